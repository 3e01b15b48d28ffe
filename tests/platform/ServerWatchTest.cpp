// The run loop's watch on the window server's descriptor: a server that
// replaces another and gets the same descriptor number is watched, even
// when the old server's last readiness left that watch disarmed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>

#include "platform/appkit/RunLoop.h"
#include "platform/appkit/ServerEventPump.h"
#include "platform/appkit/WindowServer.h"

namespace {

using namespace platform::appkit;

// A server whose display is a pipe: readable once a byte is written, each
// read of the display counted and the byte taken.
class PipeServer final : public WindowServer {
public:
    PipeServer() { [[maybe_unused]] int ok = pipe(fds_); }
    ~PipeServer() override
    {
        close(fds_[0]);
        close(fds_[1]);
    }
    const char* Name() const override { return "pipe"; }
    int EventDescriptor() const override { return fds_[0]; }
    void Ring() { [[maybe_unused]] ssize_t n = write(fds_[1], "x", 1); }
    int reads = 0;

protected:
    void DisplayRead() override
    {
        ++reads;
        char byte;
        [[maybe_unused]] ssize_t n = read(fds_[0], &byte, 1);
    }

private:
    int fds_[2] = {-1, -1};
};

// One look at the watched descriptors, with no sleep.
void LookOnce() { RunLoop::mainRunLoop()->WaitUntil(0, 0); }

TEST(ServerWatch, ANewServerWithTheOldDescriptorNumberIsWatchedAgain)
{
    auto first = std::make_unique<PipeServer>();
    PipeServer* old = first.get();
    std::unique_ptr<WindowServer> previous = SetWindowServer(std::move(first));
    WatchWindowServer();
    const int number = old->EventDescriptor();
    old->Ring();
    // The readiness is taken while another server is in place: nothing
    // re-arms the old watch.
    std::unique_ptr<WindowServer> gone = SetWindowServer(std::make_unique<HeadlessWindowServer>());
    LookOnce();
    gone.reset();

    auto second = std::make_unique<PipeServer>();
    PipeServer* now = second.get();
    if (now->EventDescriptor() != number) {
        SetWindowServer(std::move(previous));
        GTEST_SKIP() << "the new pipe did not get the old descriptor number";
    }
    SetWindowServer(std::move(second));
    WatchWindowServer();
    now->Ring();
    LookOnce();
    EXPECT_GE(now->reads, 1) << "the new server's readiness runs the pump";
    UnwatchWindowServer();
    SetWindowServer(std::move(previous));
}

} // namespace
