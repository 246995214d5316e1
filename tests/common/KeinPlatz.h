// A full disk for one scope: no file of this process may grow (a file-size limit of 0), so every
// write into a file fails with EFBIG, as on a full disk it fails with ENOSPC. Creating, renaming
// and deleting files still work. The signal the limit raises is ignored meanwhile; the end puts
// limit and signal back.
#pragma once

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

class KeinPlatz
{
public:
    KeinPlatz()
    {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_grenze);
        struct rlimit null = m_grenze;
        null.rlim_cur = 0;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &null), 0);
    }
    ~KeinPlatz()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_grenze);
        std::signal(SIGXFSZ, m_signal);
    }
    KeinPlatz(const KeinPlatz&) = delete;
    KeinPlatz& operator=(const KeinPlatz&) = delete;

private:
    struct rlimit m_grenze
    {
    };
    void (*m_signal)(int) = nullptr;
};
