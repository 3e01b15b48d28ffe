// The run loop's queue of events: references in one ring of slots, pushed
// and taken at either end without a call or an allocation once the ring has
// grown to the queue's usual length, and swapped whole in constant time
// (which is how a batch of posted events changes hands).
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

#include "platform/appkit/Event.h"
#include "platform/objc/Object.h"

namespace platform::appkit {

class EventRing {
public:
    EventRing() = default;
    EventRing(const EventRing&) = delete;
    EventRing& operator=(const EventRing&) = delete;

    bool empty() const { return count_ == 0; }
    size_t size() const { return count_; }

    // The event at position i from the front (i < size()).
    Event* operator[](size_t i) const { return slots_[(head_ + i) & mask_].get(); }
    Event* front() const { return slots_[head_].get(); }

    void push_back(objc::Ref<Event> event)
    {
        if (count_ == capacity()) Grow();
        slots_[(head_ + count_) & mask_] = std::move(event);
        ++count_;
    }
    void push_front(objc::Ref<Event> event)
    {
        if (count_ == capacity()) Grow();
        head_ = (head_ - 1) & mask_;
        slots_[head_] = std::move(event);
        ++count_;
    }
    // Takes the first event off the queue (the queue must not be empty).
    objc::Ref<Event> pop_front()
    {
        objc::Ref<Event> event = std::move(slots_[head_]);
        head_ = (head_ + 1) & mask_;
        --count_;
        return event;
    }
    // Moves the reference at position i out, leaving its slot empty until
    // the queue is cleared.
    objc::Ref<Event> MoveOut(size_t i) { return std::move(Slot(i)); }
    // Takes the event at position i off the queue; the later ones move up.
    objc::Ref<Event> TakeAt(size_t i)
    {
        objc::Ref<Event> event = std::move(Slot(i));
        for (; i + 1 < count_; ++i) Slot(i) = std::move(Slot(i + 1));
        --count_;
        return event;
    }
    // Takes every event the test (bool(Event*)) accepts off the queue, in
    // order, into out; the others keep their order.
    template <typename Accept>
    void TakeAll(Accept&& accept, EventRing& out)
    {
        size_t kept = 0;
        for (size_t i = 0; i < count_; ++i) {
            if (accept(Slot(i).get()))
                out.push_back(std::move(Slot(i)));
            else if (kept++ != i)
                Slot(kept - 1) = std::move(Slot(i));
        }
        count_ = kept;
    }
    // Drops every reference (the ring keeps its slots).
    void clear()
    {
        for (size_t i = 0; i < count_; ++i) Slot(i) = nullptr;
        head_ = 0;
        count_ = 0;
    }
    void swap(EventRing& other) noexcept
    {
        std::swap(slots_, other.slots_);
        std::swap(mask_, other.mask_);
        std::swap(head_, other.head_);
        std::swap(count_, other.count_);
    }

private:
    static constexpr size_t kFirstCapacity = 16;

    size_t capacity() const { return slots_ ? mask_ + 1 : 0; }
    objc::Ref<Event>& Slot(size_t i) { return slots_[(head_ + i) & mask_]; }

    // Twice the slots (a power of two, so positions wrap with the mask),
    // the events moved to the front in order.
    [[gnu::noinline]] void Grow()
    {
        const size_t capacity = slots_ ? 2 * (mask_ + 1) : kFirstCapacity;
        auto slots = std::make_unique<objc::Ref<Event>[]>(capacity);
        for (size_t i = 0; i < count_; ++i) slots[i] = std::move(Slot(i));
        slots_ = std::move(slots);
        mask_ = capacity - 1;
        head_ = 0;
    }

    std::unique_ptr<objc::Ref<Event>[]> slots_;
    size_t mask_ = 0;
    size_t head_ = 0;
    size_t count_ = 0;
};

} // namespace platform::appkit
