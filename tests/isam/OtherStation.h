// A second station for the sharing tests: a forked process with an engine of its own, started in
// mode 2, that runs its steps one at a time when the test asks for the next one, and lives on
// (holding whatever it took) until the test ends it.
#pragma once

#include "isam/IsamEngine.h"

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// A forked second station running its steps one at a time, each when the test asks for it.
class OtherStation
{
public:
    using Step = std::function<int(IsamEngine&, IsamFileBlock*&)>;

    explicit OtherStation(std::vector<Step> steps)
    {
        if (::pipe(m_toChild) != 0 || ::pipe(m_toParent) != 0)
            return;
        m_pid = ::fork();
        if (m_pid != 0) {
            // Only the station may hold the other ends, or a station that died would never be
            // seen to be gone.
            ::close(m_toChild[0]);
            ::close(m_toParent[1]);
            // Asking a station that is gone fails instead of ending the test.
            ::signal(SIGPIPE, SIG_IGN);
            return;
        }
        ::close(m_toChild[1]);
        ::close(m_toParent[0]);
        IsamEngine e;
        if (!e.IsamInit(2, 16))
            ::_exit(9);
        // Contention is answered at once instead of after the real waits.
        e.env().locks.setSleeper([](int) {});
        IsamFileBlock* fb = nullptr;
        for (const Step& s : steps) {
            char c = 0;
            if (::read(m_toChild[0], &c, 1) != 1)
                ::_exit(0);
            const int r = s(e, fb);
            if (::write(m_toParent[1], &r, sizeof r) != sizeof r)
                ::_exit(8);
        }
        // The station keeps what its last step took (its locks above all) until the test ends
        // it; leaving now would hand the locks back at a moment the test does not control.
        char c = 0;
        while (::read(m_toChild[0], &c, 1) > 0) { }
        ::_exit(0);
    }
    ~OtherStation()
    {
        ::close(m_toChild[1]);
        ::close(m_toParent[0]);
        // Ended here rather than left to see the pipe close: a station forked later holds a
        // copy of this pipe's end as long as it lives.
        if (m_pid > 0)
            kill();
    }
    OtherStation(const OtherStation&) = delete;
    OtherStation& operator=(const OtherStation&) = delete;

    // Runs the next step and returns its result; -1 when the station is gone.
    int next()
    {
        const char c = 1;
        int r = -1;
        if (::write(m_toChild[1], &c, 1) != 1 || ::read(m_toParent[0], &r, sizeof r) != sizeof r)
            return -1;
        return r;
    }
    void kill()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
    }

private:
    int m_toChild[2] { -1, -1 };
    int m_toParent[2] { -1, -1 };
    pid_t m_pid = -1;
};
