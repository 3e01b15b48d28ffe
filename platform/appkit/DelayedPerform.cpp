/*
 * Sends a selector to a target after a delay by pairing a one-shot timer with a request object,
 * and keeps the outstanding requests in one shared list. Scheduling adds to the list, and firing
 * or cancelling removes from it, so the list holds just what can still be cancelled or counted. A
 * request and its timer refer to each other, and both ways out undo that link.
 */
#include "platform/appkit/DelayedPerform.h"

#include <algorithm>
#include <vector>

#include "platform/appkit/RunLoop.h"
#include "platform/appkit/Timer.h"
#include "platform/objc/Invocation.h"
#include "platform/objc/Registration.h"

namespace platform::appkit {

namespace {

// One pending request; its timer holds it until it fires or is cancelled.
class PerformRequest final : public objc::Object {
    OX_OBJC_CLASS(PerformRequest, objc::Object)
public:
    PerformRequest(objc::Object* target, objc::SEL selector, objc::Object* argument)
        : target(objc::Ref<objc::Object>::Retain(target)),
          selector(selector),
          argument(objc::Ref<objc::Object>::Retain(argument))
    {
    }
    void fire(Timer* timer);

    objc::Ref<objc::Object> target;
    objc::SEL selector;
    objc::Ref<objc::Object> argument;
    objc::Ref<Timer> timer;

protected:
    ~PerformRequest() override = default;
};

std::vector<objc::Ref<PerformRequest>>& Pending()
{
    // Allocated once and never deleted, so the list is still usable while other statics are being
    // destroyed at exit.
    static auto* pending = new std::vector<objc::Ref<PerformRequest>>;
    return *pending;
}

void Forget(PerformRequest* request)
{
    auto& pending = Pending();
    auto found = std::find_if(pending.begin(), pending.end(), [request](auto& r) { return r.get() == request; });
    if (found != pending.end()) pending.erase(found);
}

void PerformRequest::fire(Timer*)
{
    // The list and the timer may hold the last references, and both are let go below, so this one
    // keeps the members valid through the send.
    objc::Ref<PerformRequest> self = objc::Ref<PerformRequest>::Retain(this);
    // Removed before the send, so an action that counts, cancels or reschedules the same message
    // does not find the request now being delivered.
    Forget(this);
    timer = nullptr;
    objc::SendAction(target.get(), selector, argument.get());
}

OX_OBJC_DEFINE_CLASS(PerformRequest, "OXPerformRequest");
OX_OBJC_METHOD(PerformRequest, "fire:", &PerformRequest::fire);

} // namespace

void PerformSelectorAfterDelay(objc::Object* target, objc::SEL selector, objc::Object* argument, double delay)
{
    // A null target or selector schedules nothing; a null argument is accepted.
    if (!target || !selector) return;
    auto request = objc::Ref<PerformRequest>::Adopt(new PerformRequest(target, selector, argument));
    // The final false makes the timer fire once. The selector string must match the one registered
    // for PerformRequest::fire.
    request->timer = objc::Ref<Timer>::Retain(Timer::scheduledTimerWithTimeInterval(
        delay, request.get(), objc::SelectorFromString("fire:"), nullptr, false));
    Pending().push_back(std::move(request));
}

void CancelPreviousPerformRequests(objc::Object* target, objc::SEL selector, objc::Object* argument)
{
    std::vector<objc::Ref<PerformRequest>> cancelled;
    auto& pending = Pending();
    for (auto it = pending.begin(); it != pending.end();) {
        // The argument is compared by identity, not by equality, and a null argument matches only
        // requests made with null.
        if ((*it)->target.get() == target && (*it)->selector == selector && (*it)->argument.get() == argument) {
            // Matches are moved aside and their timers invalidated after the loop, so whatever
            // that releases cannot change the list during the iteration. Every duplicate is
            // cancelled, not just the first.
            cancelled.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& request : cancelled)
        if (request->timer) request->timer->invalidate();
}

size_t PendingPerformRequests(objc::Object* target, objc::SEL selector)
{
    return size_t(std::count_if(Pending().begin(), Pending().end(),
                                [&](auto& r) { return r->target.get() == target && r->selector == selector; }));
}

} // namespace platform::appkit
