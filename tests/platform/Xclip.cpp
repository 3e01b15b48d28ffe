/*
 * Plays the second client in clipboard tests: it runs xclip as a child process with pipes on its
 * standard input and output, and asks the X server over separate xcb connections who owns
 * CLIPBOARD. A test can note the owner, start an xclip that takes the selection, and then wait for
 * an owner other than the noted one. The two owner queries share the small helpers for the atom
 * and the owner, which turn a failed reply into 0.
 */
#include "tests/platform/Xclip.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace test_support {

namespace {
// An absolute path, because posix_spawn does not search PATH.
constexpr const char* kXclip = "/usr/bin/xclip";
}

bool HaveXclip() { return access(kXclip, X_OK) == 0; }

std::string RunXclip(const std::string& display, std::vector<std::string> args, const std::string& input)
{
    int in[2], out[2];
    if (pipe(in) != 0) return "";
    if (pipe(out) != 0) {
        // The first pipe is already open at this point and has to be given back.
        close(in[0]);
        close(in[1]);
        return "";
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // The child must not keep the write end of its own input, or it would never see the end of
    // that input.
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // This is the child's whole environment; nothing is inherited from the test process.
    std::vector<std::string> env = {"DISPLAY=" + display, "PATH=/usr/bin:/bin"};
    // The program name goes in before the pointers are taken, since an insertion may move the
    // strings.
    args.insert(args.begin(), "xclip");
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, kXclip, &actions, nullptr, argv.data(), envp.data());
    EXPECT_EQ(spawned, 0) << "cannot run " << kXclip;
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    size_t written = 0;
    // A pipe may accept only part of the data, so the rest is offered again.
    while (spawned == 0 && written < input.size()) {
        const ssize_t n = write(in[1], input.data() + written, input.size() - written);
        if (n <= 0) break;
        written += size_t(n);
    }
    // Closing the pipe is what tells xclip that its input is complete.
    close(in[1]);
    std::string output;
    // With a blocking read the loop could hang on a quiet pipe and never get to waitpid.
    fcntl(out[0], F_SETFL, O_NONBLOCK);
    char buffer[65536];
    int status = 0;
    while (spawned == 0) {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n > 0) {
            output.append(buffer, size_t(n));
            continue;
        }
        if (waitpid(pid, &status, WNOHANG) == pid) {
            // The child may have written between the last read and its exit, so what is left in
            // the pipe is collected first.
            while (read(out[0], buffer, sizeof buffer) > 0) {}
            break;
        }
        // Sleeps until there is output, but at most 10 ms, so that an exit without output is
        // noticed too.
        pollfd p{out[0], POLLIN, 0};
        poll(&p, 1, 10);
    }
    close(out[0]);
    return output;
}

namespace {

xcb_atom_t ClipboardAtom(xcb_connection_t* c)
{
    // 9 is the length of the name; the 0 before it has the server create the atom if it does not
    // exist yet.
    xcb_intern_atom_reply_t* a = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 9, "CLIPBOARD"), nullptr);
    const xcb_atom_t atom = a ? a->atom : 0;
    free(a);
    return atom;
}

uint32_t OwnerOf(xcb_connection_t* c, xcb_atom_t selection)
{
    // The reply is allocated by xcb and freed here; a null one gives 0, the same answer as no
    // owner.
    xcb_get_selection_owner_reply_t* r = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    const uint32_t owner = r ? r->owner : 0;
    free(r);
    return owner;
}

} // namespace

uint32_t ClipboardOwner(const std::string& display)
{
    // xcb_connect returns an object even when it fails, so it is disconnected in either case.
    xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
    const uint32_t owner = OwnerOf(c, ClipboardAtom(c));
    xcb_disconnect(c);
    return owner;
}

bool WaitForClipboardOwner(const std::string& display, uint32_t notOwner)
{
    xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
    const xcb_atom_t clipboard = ClipboardAtom(c);
    bool owned = false;
    // 10000 attempts with pauses of 2 ms make the 20 s limit.
    for (int attempt = 0; attempt < 10000 && !owned; ++attempt) {
        const uint32_t owner = OwnerOf(c, clipboard);
        // With the default notOwner of 0, whichever owner is there counts.
        owned = owner != XCB_NONE && owner != notOwner;
        if (!owned) {
            pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
            poll(&p, 1, 2);
        }
    }
    xcb_disconnect(c);
    return owned;
}

} // namespace test_support
