#pragma once
// A short wait for files held by another connection (HeldFile.h) while the object lives, so that a
// held file is given up on at once rather than after the seconds a user waits; the wait set
// before is put back as it goes.
#include "data/BusyTimeout.h"

namespace orv::test {

class BusyTimeoutScope {
public:
    explicit BusyTimeoutScope(int milliseconds = 20) : m_before(setBusyTimeout(milliseconds)) {}
    ~BusyTimeoutScope() { setBusyTimeout(m_before); }
    BusyTimeoutScope(const BusyTimeoutScope&) = delete;
    BusyTimeoutScope& operator=(const BusyTimeoutScope&) = delete;

private:
    int m_before;
};

} // namespace orv::test
