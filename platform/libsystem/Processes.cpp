/*
 * Runs child processes in two ways. RunProcess blocks until the child has ended, reading its
 * output through a pipe and stopping its process group when a deadline passes. StartProcess
 * returns without waiting and puts the pid on a shared list; AwaitStartedProcess or
 * ReapStartedProcesses takes it off once waitpid no longer reports it as running. One mutex guards
 * the list, and an atomic count mirrors its length.
 */
#include "platform/libsystem/Processes.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>

extern char** environ;

namespace platform::libsystem {

// The length of the started list, readable without the lock; the functions here store it while
// holding the lock, so it follows the list's changes in order.
constinit std::atomic<size_t> detail::gStartedCount{0};

namespace {

constexpr int kGraceMilliseconds = 1000;
constexpr size_t kReadPiece = 1 << 16;
// A larger pipe lets a writing child run longer between our reads.
constexpr int kPipeCapacity = 1 << 20;

std::mutex& StartedLock()
{
    static std::mutex lock;
    return lock;
}

// Call only with StartedLock held. Being local to the function, the list is built on first use, so
// it also works while other static objects are still being constructed.
std::vector<pid_t>& Started()
{
    static std::vector<pid_t> pids;
    return pids;
}


void Forget(pid_t pid)
{
    std::lock_guard<std::mutex> hold(StartedLock());
    std::vector<pid_t>& pids = Started();
    pids.erase(std::remove(pids.begin(), pids.end(), pid), pids.end());
    detail::gStartedCount.store(pids.size());
}

int64_t NowMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

int OpenPidDescriptor(pid_t pid) { return int(syscall(SYS_pidfd_open, pid, 0)); }

// Waits until the child has ended or the time is up (-1: no limit).
bool WaitForExit(int pidfd, int milliseconds)
{
    if (pidfd < 0) return false;
    pollfd watch{pidfd, POLLIN, 0};
    int ready;
    while ((ready = poll(&watch, 1, milliseconds)) < 0 && errno == EINTR) {
    }
    return ready > 0;
}

int Reap(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return 0;
    return status;
}

// Spawns with the child's signals at their defaults and unblocked (the
// library ignores SIGPIPE for its sockets; a child should not inherit that).
int Spawn(const ProcessCommand& command, const posix_spawn_file_actions_t* actions, bool ownGroup, pid_t& pid)
{
    std::vector<char*> argv;
    argv.reserve(command.arguments.size() + 2);
    argv.push_back(const_cast<char*>(command.program.c_str()));
    for (const std::string& argument : command.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (ownGroup) {
        flags |= POSIX_SPAWN_SETPGROUP;
        // Group 0 makes the child lead a new group whose ID is its pid, so RunProcess can signal
        // it and the descendants that stay in the group.
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    posix_spawnattr_setflags(&attributes, flags);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    const int error = command.searchPath
                          ? posix_spawnp(&pid, command.program.c_str(), actions, &attributes, argv.data(), environ)
                          : posix_spawn(&pid, command.program.c_str(), actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    return error;
}

// Reads what is there; false at the end of the output or on an error.
bool ReadAvailable(int fd, bool capture, std::string& output)
{
    char piece[kReadPiece];
    for (;;) {
        const ssize_t got = read(fd, piece, sizeof piece);
        if (got > 0) {
            // Output that is not wanted is still read, so the child does not block on a full pipe.
            if (capture) output.append(piece, size_t(got));
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        // EAGAIN means the pipe is empty but still open; at the end of the output or on another
        // error RunProcess closes its read end.
        return got < 0 && errno == EAGAIN;
    }
}

} // namespace

bool ProcessResult::Succeeded() const
{
    return spawnError == 0 && !timedOut && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

ProcessResult RunProcess(const ProcessCommand& command, bool captureOutput, int deadlineMilliseconds)
{
    ProcessResult result;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        result.spawnError = errno;
        return result;
    }
    fcntl(fds[1], F_SETPIPE_SZ, kPipeCapacity);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    // Actions run in the order added: descriptors 1 and 2 must be duplicated from the pipe before
    // everything from 3 up is closed.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    const bool deadline = deadlineMilliseconds >= 0;
    pid_t pid = 0;
    result.spawnError = Spawn(command, &actions, deadline, pid);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent keeps its copy of the write end, the pipe cannot report the end of the
    // output.
    close(fds[1]);
    if (result.spawnError != 0) {
        close(fds[0]);
        return result;
    }

    const int64_t end = deadline ? NowMilliseconds() + deadlineMilliseconds : 0;
    // Only the parent's read end becomes non-blocking; ReadAvailable relies on this to return when
    // the pipe is empty, even if a grandchild still holds it open.
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    const int pidfd = OpenPidDescriptor(pid);
    int pipeFd = fds[0];
    bool exited = false;
    while (!exited) {
        pollfd watch[2] = {{pipeFd, POLLIN, 0}, {pidfd, POLLIN, 0}};
        int timeout = -1;
        // Recomputed on each pass so that arriving output does not extend the deadline; max keeps
        // a passed deadline from going negative, which poll would take as no limit.
        if (deadline) timeout = int(std::max<int64_t>(0, end - NowMilliseconds()));
        // Without a pid descriptor the end of the output stands for the end.
        if (pipeFd < 0 && pidfd < 0) break;
        const int ready = poll(watch, 2, timeout);
        if (ready < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (ready == 0) {
            result.timedOut = true;
            break;
        }
        if (watch[0].revents && !ReadAvailable(pipeFd, captureOutput, result.output)) {
            close(pipeFd);
            // poll ignores a negative descriptor, so the loop goes on watching the pid descriptor
            // alone.
            pipeFd = -1;
        }
        if (watch[1].revents) exited = true;
    }
    if (result.timedOut) {
        // Only a call with a deadline can time out, and such a child leads its own group, so the
        // negative pid addresses that group.
        kill(-pid, SIGTERM);
        if (!WaitForExit(pidfd, kGraceMilliseconds)) kill(-pid, SIGKILL);
    }
    // What the child wrote before it ended is still in the pipe.
    if (pipeFd >= 0) {
        ReadAvailable(pipeFd, captureOutput, result.output);
        close(pipeFd);
    }
    if (pidfd >= 0) close(pidfd);
    result.status = Reap(pid);
    return result;
}

int StartProcess(const ProcessCommand& command, pid_t* pidOut)
{
    ReapFinishedProcesses();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = 0;
    const int error = Spawn(command, &actions, false, pid);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return error;
    {
        std::lock_guard<std::mutex> hold(StartedLock());
        Started().push_back(pid);
        detail::gStartedCount.store(Started().size());
    }
    if (pidOut) *pidOut = pid;
    return 0;
}

bool AwaitStartedProcess(pid_t pid, int milliseconds, int* status)
{
    const int pidfd = OpenPidDescriptor(pid);
    if (pidfd >= 0) {
        WaitForExit(pidfd, milliseconds);
        close(pidfd);
    }
    int got = 0;
    const pid_t done = waitpid(pid, &got, WNOHANG);
    // Zero means the child still runs, and it stays on the list for a later reap. A negative
    // result leaves no status to collect, so the pid is dropped and the call returns false.
    if (done == 0) return false;
    Forget(pid);
    if (done < 0) return false;
    if (status) *status = got;
    return true;
}

void detail::ReapStartedProcesses()
{
    std::lock_guard<std::mutex> hold(StartedLock());
    std::vector<pid_t>& pids = Started();
    for (size_t i = 0; i < pids.size();) {
        int status = 0;
        // Nonzero covers both a collected child and a failed waitpid. The index stays put after an
        // erase: with 10, 11, 12 on the list and 10 finished, 11 moves to index 0 and is checked
        // next.
        if (waitpid(pids[i], &status, WNOHANG) != 0) {
            pids.erase(pids.begin() + long(i));
        } else {
            ++i;
        }
    }
    detail::gStartedCount.store(pids.size());
}

size_t UnreapedProcessCount()
{
    std::lock_guard<std::mutex> hold(StartedLock());
    return Started().size();
}

} // namespace platform::libsystem
