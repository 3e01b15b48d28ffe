// The run loop's ring of events against a plain deque: pushes at either end
// across growth and the wrap of its positions, takes from the front and
// from the middle, taking every match, swaps and clears, with each event's
// references counted throughout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "AppEvents.h"
#include "platform/appkit/EventRing.h"

namespace {

using platform::appkit::Event;
using platform::appkit::EventRing;
using platform::objc::Ref;
using test_support::AppEvent;

// Drives two rings and two deques of data1 values through one repeatable run of operations. After
// every step it compares the ring just used, by size and then by content, with the deque of the
// same index. Contents reads by index and takes nothing, so comparing leaves the ring as it was.
// Events are told apart by data1 alone, which works because each one made gets the next unused
// number.
std::vector<long> Contents(const EventRing& ring)
{
    std::vector<long> out;
    for (size_t i = 0; i < ring.size(); ++i) out.push_back(ring[i]->data1());
    return out;
}

TEST(EventRing, EveryOperationMatchesAPlainDequeAndKeepsOneReferencePerQueuedEvent)
{
    // Every event made stays alive here too, so its count shows whether the
    // rings hold exactly one reference while it is queued.
    std::vector<Ref<Event>> made;
    EventRing rings[2];
    std::deque<long> models[2];
    uint32_t state = 777;
    auto next = [&state](uint32_t bound) {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % bound;
    };
    auto checkCounts = [&] {
        for (const Ref<Event>& event : made) {
            const long queued = std::count(models[0].begin(), models[0].end(), event->data1()) +
                                std::count(models[1].begin(), models[1].end(), event->data1());
            ASSERT_EQ(event->retainCount(), 1u + queued) << event->data1();
        }
    };
    for (int step = 0; step < 6000; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const size_t r = next(2);
        EventRing& ring = rings[r];
        std::deque<long>& model = models[r];
        // Nine of the sixteen values push and four take a single event, so the rings tend to fill
        // up between clears. A take drawn for an empty model does nothing, and the comparison
        // below still runs.
        const uint32_t op = next(16);
        if (op <= 5) {
            made.push_back(AppEvent(static_cast<long>(made.size())));
            ring.push_back(made.back());
            model.push_back(made.back()->data1());
        } else if (op <= 8) {
            made.push_back(AppEvent(static_cast<long>(made.size())));
            ring.push_front(made.back());
            model.push_front(made.back()->data1());
        } else if (op <= 11 && !model.empty()) {
            Ref<Event> taken = ring.pop_front();
            EXPECT_EQ(taken->data1(), model.front());
            model.pop_front();
        } else if (op == 12 && !model.empty()) {
            // The check for an empty model also keeps the bound above zero, since next divides by
            // it.
            const size_t at = next(static_cast<uint32_t>(model.size()));
            Ref<Event> taken = ring.TakeAt(at);
            EXPECT_EQ(taken->data1(), model[at]);
            model.erase(model.begin() + static_cast<long>(at));
        } else if (op == 13 && next(4) == 0) {
            const long divisor = 2 + next(3);
            EventRing out;
            // With 3, 8, 5, 4 queued and a divisor of 2, out gets 8, 4 and the ring keeps 3, 5,
            // both in queue order.
            ring.TakeAll([&](Event* e) { return e->data1() % divisor == 0; }, out);
            std::vector<long> expected;
            for (long v : model)
                if (v % divisor == 0) expected.push_back(v);
            std::erase_if(model, [&](long v) { return v % divisor == 0; });
            EXPECT_EQ(Contents(out), expected);
        } else if (op == 14) {
            // ring and model name array slots, so swapping both pairs keeps each ring beside its
            // own model.
            rings[0].swap(rings[1]);
            std::swap(models[0], models[1]);
        } else if (op == 15 && next(16) == 0) {
            ring.clear();
            model.clear();
        }
        ASSERT_EQ(ring.size(), model.size());
        ASSERT_EQ(Contents(ring), std::vector<long>(model.begin(), model.end()));
        if (step % 500 == 0) checkCounts();
    }
    checkCounts();
    // Emptying both rings first leaves made as the one holder, so each count must be back at 1.
    rings[0].clear();
    rings[1].clear();
    for (const Ref<Event>& event : made) EXPECT_EQ(event->retainCount(), 1u);
}

} // namespace
