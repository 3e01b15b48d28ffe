// The one way the library starts other programs. A program runs from an
// argument vector with posix_spawn (never through a shell unless the vector
// names one); the child keeps only its standard input and gets one pipe as
// both standard output and standard error, every other descriptor closed.
//
// A synchronous run reads that pipe through poll into a growing buffer. When
// the output is not wanted it is still read and dropped, so the child never
// blocks on a full pipe. With a deadline, a child still running then gets
// SIGTERM and, after a short grace, SIGKILL, both sent to its own process
// group.
//
// An asynchronous start leaves the child running with its output and error
// where the library's are; the idle step reaps it with waitpid(WNOHANG). No
// SIGCHLD handler is installed, and no started child is left a zombie for
// longer than until the next idle step.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <string>
#include <vector>

namespace platform::libsystem {

struct ProcessCommand {
    std::string program;             // a path, or a name looked up on PATH
    std::vector<std::string> arguments;  // argv[1] on; argv[0] is the program
    bool searchPath = false;         // look the program up on PATH
};

struct ProcessResult {
    int spawnError = 0;    // errno of the start; 0 when the child ran
    int status = 0;        // the wait status (WIFEXITED etc.) when it ran
    bool timedOut = false; // the deadline passed and the child was ended
    std::string output;    // standard output and error, when captured

    bool Started() const { return spawnError == 0; }
    // Exited by itself with status 0.
    bool Succeeded() const;
};

constexpr int kNoDeadline = -1;

// Runs the command to its end. deadlineMilliseconds < 0 waits without limit.
ProcessResult RunProcess(const ProcessCommand& command, bool captureOutput,
                         int deadlineMilliseconds = kNoDeadline);

// Starts the command and leaves it running; the idle step reaps it. Returns
// the errno of the start (0 on success) and sets *pid when given.
int StartProcess(const ProcessCommand& command, pid_t* pid = nullptr);

// Waits up to the time for a child of StartProcess. True with its wait
// status when it ended (it is reaped then); false while it runs on.
bool AwaitStartedProcess(pid_t pid, int milliseconds, int* status);

namespace detail {
// The number of started children not reaped yet, readable without the
// lock: the idle step reaps at every pass, nearly always with nothing
// started.
extern constinit std::atomic<size_t> gStartedCount;
void ReapStartedProcesses();
} // namespace detail

// Reaps every started child that has ended; the idle step calls it.
inline void ReapFinishedProcesses()
{
    if (detail::gStartedCount.load() != 0) detail::ReapStartedProcesses();
}
// Started children not reaped yet.
size_t UnreapedProcessCount();

} // namespace platform::libsystem
