#pragma once
#include "exchange/ClsMovin.h"
#include "data/Statement.h"

namespace orv {

class Database;

// Writes staged rows into the table FLBDTIN of an open fiscal-year database, by name, with one
// prepared insert.
class StagingTable : public StagedRowSink {
public:
    explicit StagingTable(Database& fyDatabase);
    void add(const StagedRow& row) override;

private:
    Statement m_insert;
};

} // namespace orv
