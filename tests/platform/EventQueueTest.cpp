// The run loop's event queue as its takers see it: one queue in post order
// with posts at the start in front, whatever was posted between takes,
// during a dispatch or from other threads, and the queue's reference to
// each event from its post until it is taken or discarded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <thread>
#include <vector>

#include "AppEvents.h"
#include "Probe.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Clock.h"
#include "platform/objc/AutoreleasePool.h"

namespace {

using namespace platform::appkit;
using platform::objc::AutoreleaseScope;
using platform::objc::MakeRef;
using platform::objc::Ref;
using test_support::Probe;
using test_support::ProbeLog;

using test_support::AppEvent;

class EventQueue : public testing::Test {
protected:
    void SetUp() override
    {
        ProbeLog().clear();
        loop_->DiscardEvents(kAnyEventMask);
        app_ = Application::sharedApplication();
    }
    void TearDown() override
    {
        Application::DestroySharedApplication();
        EXPECT_EQ(loop_->QueuedEventCount(), 0u);
    }

    // Takes every queued event, answering their data1 in order.
    std::vector<long> Drain()
    {
        std::vector<long> order;
        while (Ref<Event> event = loop_->TakeEvent(kAnyEventMask, true)) order.push_back(event->data1());
        return order;
    }

    RunLoop* loop_ = RunLoop::mainRunLoop();
    Application* app_ = nullptr;
    AutoreleaseScope pool_;
};

// The queue against a plain deque of (type, data1) through a long run of
// posts at either end, takes and peeks through masks, takes by test,
// discards and counts, so that every mix of what was posted since the last
// take and what was taken over already is met.
TEST_F(EventQueue, EveryOperationMatchesAPlainDequeOverALongMixedRun)
{
    struct Entry {
        EventType type;
        long data1;
    };
    const EventType kTypes[] = {kApplicationDefined, kKeyDown, kLeftMouseDown, kMouseMoved};
    auto maskOf = [&](unsigned bits) {
        EventMask mask = 0;
        for (unsigned i = 0; i < 4; ++i)
            if (bits & (1u << i)) mask |= EventMaskFromType(kTypes[i]);
        return mask;
    };
    std::deque<Entry> model;
    uint32_t state = 12345;
    auto next = [&state](uint32_t bound) {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % bound;
    };
    long serial = 0;
    for (int step = 0; step < 4000; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const uint32_t op = next(10);
        const EventType type = kTypes[next(4)];
        const EventMask mask = maskOf(1 + next(15));
        auto firstMatch = [&](EventMask m) {
            return std::find_if(model.begin(), model.end(),
                                [&](const Entry& e) { return (EventMaskFromType(e.type) & m) != 0; });
        };
        if (op <= 2) {
            loop_->PostEvent(AppEvent(++serial, nullptr, type).get(), false);
            model.push_back({type, serial});
        } else if (op == 3) {
            loop_->PostEvent(AppEvent(++serial, nullptr, type).get(), true);
            model.push_front({type, serial});
        } else if (op <= 5) {
            Ref<Event> taken = loop_->TakeEvent(mask, true);
            auto it = firstMatch(mask);
            ASSERT_EQ(taken.get() != nullptr, it != model.end());
            if (taken) {
                EXPECT_EQ(taken->data1(), it->data1);
                model.erase(it);
            }
        } else if (op == 6) {
            Ref<Event> peeked = loop_->TakeEvent(mask, false);
            auto it = firstMatch(mask);
            ASSERT_EQ(peeked.get() != nullptr, it != model.end());
            if (peeked) {
                EXPECT_EQ(peeked->data1(), it->data1);
            }
        } else if (op == 7) {
            const long odd = 1;
            Ref<Event> taken = loop_->TakeFirstEvent([&](Event* e) { return e->data1() % 2 == odd; });
            auto it = std::find_if(model.begin(), model.end(), [&](const Entry& e) { return e.data1 % 2 == odd; });
            ASSERT_EQ(taken.get() != nullptr, it != model.end());
            if (taken) {
                EXPECT_EQ(taken->data1(), it->data1);
                model.erase(it);
            }
        } else if (op == 8 && next(8) == 0) {
            loop_->DiscardEvents(mask);
            std::erase_if(model, [&](const Entry& e) { return (EventMaskFromType(e.type) & mask) != 0; });
        } else {
            EXPECT_EQ(loop_->QueuedEventCount(), model.size());
        }
    }
    std::vector<long> expected;
    for (const Entry& e : model) expected.push_back(e.data1);
    EXPECT_EQ(Drain(), expected);
}

TEST_F(EventQueue, PostsAtTheStartGoBeforeEventsAlreadyTakenOverByTheLoop)
{
    // Cases: what is queued and taken before, what is posted then (+n at
    // the end, -n at the start), and the order that follows.
    struct Case {
        std::vector<long> before;
        size_t takenBefore;
        std::vector<long> then;
        std::vector<long> order;
    };
    const Case cases[] = {
        {{1, 2, 3}, 1, {-4}, {4, 2, 3}},
        {{1, 2, 3}, 1, {-4, -5}, {5, 4, 2, 3}},
        {{1, 2, 3}, 1, {6, -4, 7, -5}, {5, 4, 2, 3, 6, 7}},
        {{1, 2}, 2, {-4, 5}, {4, 5}},
        {{}, 0, {-1, 2, -3}, {3, 1, 2}},
        {{1, 2, 3}, 0, {-4, 5}, {4, 1, 2, 3, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.then));
        for (long n : c.before) loop_->PostEvent(AppEvent(n).get(), false);
        for (size_t i = 0; i < c.takenBefore; ++i) ASSERT_NE(loop_->TakeEvent(kAnyEventMask, true).get(), nullptr);
        for (long n : c.then) loop_->PostEvent(AppEvent(n < 0 ? -n : n).get(), n < 0);
        EXPECT_EQ(loop_->QueuedEventCount(), c.order.size());
        EXPECT_EQ(Drain(), c.order);
    }
}

TEST_F(EventQueue, EventsPostedDuringADispatchComeInQueueOrder)
{
    // Event 1's handler posts 10 at the end and 20 at the start while 2 and
    // 3 wait: 20 comes next, 10 after 3; 20's handler stops the loop.
    auto window = MakeRef<Probe>("w");
    window->onEach = [&](platform::objc::Object* object) {
        auto* event = static_cast<Event*>(object);
        if (event->data1() == 1) {
            app_->postEvent_atStart(AppEvent(10, window.get()).get(), false);
            app_->postEvent_atStart(AppEvent(20, window.get()).get(), true);
        }
        if (event->data1() == 10) app_->stop(nullptr);
    };
    for (long n : {1, 2, 3}) app_->postEvent_atStart(AppEvent(n, window.get()).get(), false);
    app_->run();
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"w:event 1", "w:event 20", "w:event 2", "w:event 3",
                                                    "w:event 10"}));
}

TEST_F(EventQueue, AModalPassTakesAsManyEventsAsWereQueuedAtItsStart)
{
    // Two queued; the first one's handler posts one at the start, which the
    // pass takes as its second, leaving event 2 for the next pass.
    auto panel = MakeRef<Probe>("panel");
    ModalSession session = app_->beginModalSessionForWindow(panel.get());
    app_->postEvent_atStart(AppEvent(1, panel.get()).get(), false);
    app_->postEvent_atStart(AppEvent(2, panel.get()).get(), false);
    panel->onNext = [&] { app_->postEvent_atStart(AppEvent(9, panel.get()).get(), true); };
    EXPECT_EQ(app_->runModalSession(session), kRunContinuesResponse);
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"panel:event 1", "panel:event 9"}));
    EXPECT_EQ(Drain(), std::vector<long>{2});
    app_->endModalSession(session);
}

TEST_F(EventQueue, TheQueueHoldsOneReferenceFromThePostUntilTheTakeOrTheDiscard)
{
    Ref<Event> kept = AppEvent(1);
    Ref<Event> discarded = AppEvent(2, nullptr, kKeyDown);
    Ref<Event> dropped = AppEvent(3);
    loop_->PostEvent(kept.get(), false);
    loop_->PostEvent(discarded.get(), true);
    ASSERT_NE(loop_->TakeEvent(kAnyEventMask, false).get(), nullptr);  // a peek, answered with its own reference
    loop_->PostEvent(dropped.get(), false);
    EXPECT_EQ(kept->retainCount(), 2u);
    EXPECT_EQ(discarded->retainCount(), 2u);
    EXPECT_EQ(dropped->retainCount(), 2u);

    loop_->DiscardEvents(EventMaskFromType(kKeyDown));
    EXPECT_EQ(discarded->retainCount(), 1u);
    {
        Ref<Event> taken = loop_->TakeEvent(kAnyEventMask, true);
        ASSERT_EQ(taken.get(), kept.get());
        EXPECT_EQ(kept->retainCount(), 2u) << "the queue's reference went to the taker";
    }
    EXPECT_EQ(kept->retainCount(), 1u);
    // The application's end lets go of what is still queued.
    Application::DestroySharedApplication();
    app_ = Application::sharedApplication();
    EXPECT_EQ(dropped->retainCount(), 1u);
}

TEST_F(EventQueue, PostsFromOtherThreadsArriveWholeAndInEachThreadsOrder)
{
    constexpr int kThreads = 4;
    constexpr long kEach = 500;
    std::vector<Ref<Event>> events;
    for (int t = 0; t < kThreads; ++t)
        for (long i = 0; i < kEach; ++i) events.push_back(AppEvent(t * kEach + i));
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back([&, t] {
            for (long i = 0; i < kEach; ++i) app_->postEvent_atStart(events[size_t(t * kEach + i)].get(), false);
        });
    std::vector<long> last(kThreads, -1);
    long received = 0;
    while (received < kThreads * kEach) {
        AutoreleaseScope pool;
        Event* e = app_->nextEventMatchingMask(kAnyEventMask, kDistantFuture, kDefaultRunLoopMode, true);
        ASSERT_NE(e, nullptr);
        const long t = e->data1() / kEach;
        EXPECT_GT(e->data1(), last[size_t(t)]) << "thread " << t;
        last[size_t(t)] = e->data1();
        ++received;
    }
    for (std::thread& poster : posters) poster.join();
    EXPECT_EQ(loop_->QueuedEventCount(), 0u);
    for (const Ref<Event>& event : events) EXPECT_EQ(event->retainCount(), 1u);
}

} // namespace
