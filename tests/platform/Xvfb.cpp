/*
 * Starts an Xvfb process for a test and stops it again with the object. The constructor hands the
 * server the write end of a pipe as descriptor 3 and reads the display number from the other end
 * up to the newline; the destructor ends the process and reaps it.
 */
#include "Xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace test_support {

Xvfb::Xvfb(std::vector<std::string> layout)
{
    int fds[2];
    // Close-on-exec keeps the pipe's own descriptors out of the server; the copy made as fd 3
    // stays open.
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The server writes its display number to fd 3 of its own.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-noreset"};
    args.insert(args.end(), layout.begin(), layout.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int rc = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With this end closed, a server that dies early ends the read below instead of leaving it to
    // the watchdog.
    close(fds[1]);
    if (rc != 0) {
        // Keeps the destructor from signalling a process that was not started.
        pid_ = -1;
        close(fds[0]);
        return;
    }
    std::string number;
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 30000) <= 0) break;  // watchdog
        char c;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    // A server that reports 99 gives ":99"; with no digits read the name stays empty.
    if (!number.empty()) display_ = ":" + number;
}

Xvfb::~Xvfb()
{
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status;
    // Waiting reaps the child, so no zombie is left behind.
    waitpid(pid_, &status, 0);
}

} // namespace test_support
