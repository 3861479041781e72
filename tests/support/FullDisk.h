#pragma once
#include <csignal>
#include <sys/resource.h>

namespace orv::test {

// A disk that fills up, without root: while this lives, no file of the process grows past
// `bytes`. A write that would go further is cut short and the next one fails with "File too
// large", as writes on a full disk fail with "No space left on device". The signal the system
// sends for such a write is ignored meanwhile, so the write just fails.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_before);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_before;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_handler);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit m_before{};
    void (*m_handler)(int) = nullptr;
};

} // namespace orv::test
