/*
 * Exercises the list of sockets and the polling pass with a stub that does no network traffic.
 * Listen puts a stub on the shared list, NetIdle polls what is on it, and Shutdown or destruction
 * takes the stub off again. The list, the pending flag, the polling task's user count and the
 * debugger suspension are global, so a test has to leave them as it found them. The exact list
 * sizes checked here depend on that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "net/SocketCore.h"
#include "platform/appkit/RunLoop.h"

namespace {

// A socket that records its polls and runs an optional action from Poll.
class ProbeSocket final : public SocketCore {
public:
    // A null control makes a socket without a language object, and a null log turns recording off.
    ProbeSocket(SocketCoreControl* control, std::vector<ProbeSocket*>* log) : SocketCore(control), mLog(log) {}
    void Poll() override
    {
        // Recorded before the action runs, so the log keeps the order of the polls whatever the
        // action does to other sockets.
        if (mLog) mLog->push_back(this);
        if (mAction) mAction();
    }
    bool MoreDataToSend() override { return mMoreToSend; }
    std::vector<ProbeSocket*>* mLog;
    std::function<void()> mAction;
    bool mMoreToSend = false;
};

// A socket object that reference counting leaves alone.
SocketCoreControl UncountedObject()
{
    SocketCoreControl object{};
    // These objects live on the test's stack, so nothing may free them when a reference is
    // dropped.
    object.header.refCount = 0;
    return object;
}

TEST(SocketCore, NetInitSucceedsAndAnEmptyPassClearsPending)
{
    EXPECT_EQ(NetInit(), 0);
    EXPECT_TRUE(IsNetInitialized());
    ProbeSocket socket(nullptr, nullptr);
    // Data left to send is what makes the pass return true and set the pending flag. After
    // Shutdown the list is empty, and the next pass clears the flag.
    socket.mMoreToSend = true;
    socket.Listen(1);
    EXPECT_TRUE(NetIdle(false));
    EXPECT_TRUE(SocketsHavePendingData());
    socket.Shutdown(false);
    EXPECT_FALSE(NetIdle(false));
    EXPECT_FALSE(SocketsHavePendingData());
}

TEST(SocketCore, RegistrationIsOnceAndThePassPollsNewestFirst)
{
    std::vector<ProbeSocket*> log;
    ProbeSocket first(nullptr, &log), second(nullptr, &log);
    first.Listen(80);
    second.Listen(81);
    // Listening again updates the port from 80 to 82 but adds no second entry and does not move
    // the socket: it is still polled after the newer one.
    first.Listen(82);
    EXPECT_EQ(gSocketList().size(), 2u);
    EXPECT_EQ(first.mPort, 82u);
    NetIdle(false);
    EXPECT_EQ(log, (std::vector<ProbeSocket*>{&second, &first}));
}

TEST(SocketCore, InternalOnlyPassSkipsSocketsWithALanguageObject)
{
    std::vector<ProbeSocket*> log;
    SocketCoreControl object = UncountedObject();
    // Only the first socket has a control object, so the internal pass must leave it out and poll
    // the other.
    ProbeSocket language(&object, &log), delegateDriven(nullptr, &log);
    language.Listen(1);
    delegateDriven.Listen(2);
    NetIdle(true);
    EXPECT_EQ(log, (std::vector<ProbeSocket*>{&delegateDriven}));
    log.clear();
    NetIdle(false);
    EXPECT_EQ(log.size(), 2u);
}

TEST(SocketCore, ASocketDestroyedDuringThePassIsNotPolledAndThePassGoesOn)
{
    std::vector<ProbeSocket*> log;
    // On the heap, so that it can be destroyed separately from the others. The pass runs newest,
    // middle, oldest, which puts the destroyed socket between two live ones.
    auto* oldest = new ProbeSocket(nullptr, &log);
    auto* middle = new ProbeSocket(nullptr, &log);
    ProbeSocket newest(nullptr, &log);
    oldest->Listen(1);
    middle->Listen(2);
    newest.Listen(3);
    // The newest socket, polled first, destroys the middle one.
    newest.mAction = [&] {
        delete middle;
        middle = nullptr;
    };
    // Keeps the address for comparing with the log after the action has cleared the variable; it
    // is not dereferenced.
    ProbeSocket* destroyed = middle;
    NetIdle(false);
    EXPECT_EQ(std::count(log.begin(), log.end(), destroyed), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), oldest), 1);
    EXPECT_EQ(log.front(), &newest);
    delete oldest;
    EXPECT_EQ(gSocketList().size(), 1u);
    newest.Shutdown(false);
}

TEST(SocketCore, ErrorBitShutsTheSocketDownAndResetsIt)
{
    ProbeSocket socket(nullptr, nullptr);
    socket.Listen(5);
    socket.mConnected = true;
    socket.mLastError = 102;
    // The bit is set by hand, so FireEvents can be checked without a real failure.
    socket.mEvents = kErrorBit;
    socket.mDataReceivedPending = true;
    socket.FireEvents();
    EXPECT_EQ(gSocketList().size(), 0u);
    EXPECT_FALSE(socket.IsConnected());
    EXPECT_EQ(socket.GetEvents(), 0u);
    EXPECT_TRUE(socket.mDataReceivedPending);  // only a full reset clears it
}

TEST(SocketCore, PollingTaskFollowsTheLiveSocketCount)
{
    // Compared with a starting value, because sockets that live elsewhere in the process count as
    // well.
    int32_t before = SocketPollingUsers();
    {
        ProbeSocket socket(nullptr, nullptr);
        // Construction alone adds a user; the socket is not listening.
        EXPECT_EQ(SocketPollingUsers(), before + 1);
        EXPECT_TRUE(SocketPollingTaskActive());
    }
    EXPECT_EQ(SocketPollingUsers(), before);
    if (before == 0) {
        EXPECT_FALSE(SocketPollingTaskActive());
        EXPECT_EQ(platform::appkit::RunLoop::mainRunLoop()->TimerCount(), 0u) << "asleep, it has no platform timer";
    }
    // A new socket wakes the task again after it went to sleep.
    ProbeSocket again(nullptr, nullptr);
    EXPECT_TRUE(SocketPollingTaskActive());
}

TEST(SocketCore, DebuggerLookupCountsOnlySocketsWithALanguageObject)
{
    SocketCoreControl a = UncountedObject(), b = UncountedObject();
    ProbeSocket first(&a, nullptr), plain(nullptr, nullptr), second(&b, nullptr);
    first.Listen(1);
    plain.Listen(2);
    second.Listen(3);
    // The socket in the middle is skipped and takes up no index, so index 1 is the third one.
    // Unlike the pass, the lookup goes from oldest to newest.
    EXPECT_EQ(DebuggerSocketCount(nullptr, 0), 2);
    EXPECT_EQ(DebuggerSocketLookup(nullptr, 0), AsObject(&a));
    EXPECT_EQ(DebuggerSocketLookup(nullptr, 1), AsObject(&b));
    EXPECT_EQ(DebuggerSocketLookup(nullptr, 2), nullptr);
    EXPECT_EQ(DebuggerSocketLookup(nullptr, -1), nullptr);
}

TEST(SocketCore, DebuggerSuspensionNests)
{
    DebuggerSuspendSocketDispatcher();
    DebuggerSuspendSocketDispatcher();
    DebuggerResumeSocketDispatcher();
    // Two suspensions minus one resume leave one, so the dispatcher is still held.
    EXPECT_TRUE(IsSuspendedForDebugger());
    DebuggerResumeSocketDispatcher();
    EXPECT_FALSE(IsSuspendedForDebugger());
}

} // namespace
