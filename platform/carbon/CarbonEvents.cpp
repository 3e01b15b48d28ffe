/*
 * Implements reference-counted events, a priority queue that holds them, and targets that offer
 * them to handlers. An event starts with its creator's reference; Post adds one for the queue, and
 * Take hands that one to the caller. SendEvent takes no reference, so the sender must keep the
 * event alive throughout. Each running handler is recorded in calls_, which is how CallNextHandler
 * knows where to go on. Nothing here locks.
 */
#include "platform/carbon/CarbonEvents.h"

#include <time.h>

#include <algorithm>
#include <cstring>

namespace platform::carbon {

CarbonEvent* CarbonEvent::Create(OSType eventClass, uint32_t kind, double time)
{
    return new CarbonEvent(eventClass, kind, time);
}

void CarbonEvent::Release()
{
    if (--refs_ == 0) delete this;
}

void CarbonEvent::SetParameter(OSType name, OSType type, size_t size, const void* data)
{
    // Replaces an earlier parameter of the same name. Nil data stores an empty value, whatever the
    // size says.
    params_[name] = {type, std::string(static_cast<const char*>(data), data ? size : 0)};
}

// The type asked for is ignored, and the bytes come back as stored. A short buffer is no error: 8
// bytes read into a buffer of 4 copy 4, report 8 and return noErr, so callers compare the sizes
// themselves. Nil data asks for the size alone.
OSStatus CarbonEvent::GetParameter(OSType name, OSType, size_t bufferSize, size_t* actualSize, void* data) const
{
    auto it = params_.find(name);
    if (it == params_.end()) return eventParameterNotFoundErr;
    const std::string& bytes = it->second.bytes;
    if (actualSize) *actualSize = bytes.size();
    if (data) std::memcpy(data, bytes.data(), std::min(bufferSize, bytes.size()));
    return noErr;
}

OSStatus CarbonEvent::GetParameterType(OSType name, OSType* type) const
{
    auto it = params_.find(name);
    if (it == params_.end()) return eventParameterNotFoundErr;
    if (type) *type = it->second.type;
    return noErr;
}

OSStatus CarbonEvent::GetParameterSize(OSType name, size_t* size) const
{
    auto it = params_.find(name);
    if (it == params_.end()) return eventParameterNotFoundErr;
    if (size) *size = it->second.bytes.size();
    return noErr;
}

double GetCurrentEventTime()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

EventQueue::~EventQueue()
{
    for (auto& [priority, event] : events_) event->Release();
}

void EventQueue::Post(CarbonEvent* event, int16_t priority)
{
    if (!event) return;
    event->Retain();
    // Higher priority first; equal priorities keep their order.
    auto at = std::find_if(events_.begin(), events_.end(), [&](const auto& e) { return e.first < priority; });
    events_.insert(at, {priority, event});
}

// The queue's reference passes to the caller, who must Release the event.
CarbonEvent* EventQueue::Take()
{
    if (events_.empty()) return nullptr;
    CarbonEvent* event = events_.front().second;
    events_.erase(events_.begin());
    return event;
}

EventQueue* GetMainEventQueue()
{
    // Never deleted, so the queue stays usable while other statics are destroyed at exit.
    static EventQueue* queue = new EventQueue;
    return queue;
}

int EventTarget::InstallEventHandler(EventHandlerProc proc, const std::vector<EventTypeSpec>& types, void* userData)
{
    handlers_.push_back({nextId_, proc, types, userData});
    return nextId_++;
}

void EventTarget::AddEventTypesToHandler(int handler, const std::vector<EventTypeSpec>& types)
{
    // An unknown number changes nothing. A type listed twice does no harm, as Dispatch only asks
    // whether any entry matches.
    for (Handler& h : handlers_)
        if (h.id == handler) h.types.insert(h.types.end(), types.begin(), types.end());
}

void EventTarget::RemoveEventHandler(int handler)
{
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [&](const Handler& h) { return h.id == handler; }),
                    handlers_.end());
}

OSStatus EventTarget::SendEvent(CarbonEvent* event)
{
    if (!event) return eventNotHandledErr;
    // A copy: a handler may install or remove handlers.
    const std::vector<Handler> handlers = handlers_;
    return Dispatch(event, handlers, handlers.size());
}

OSStatus EventTarget::Dispatch(CarbonEvent* event, const std::vector<Handler>& handlers, size_t below)
{
    // The most recently installed first.
    for (size_t i = below; i-- > 0;) {
        const Handler& h = handlers[i];
        const bool wants = std::any_of(h.types.begin(), h.types.end(), [&](const EventTypeSpec& t) {
            return t.eventClass == event->Class() && t.eventKind == event->Kind();
        });
        if (!wants) continue;
        // The pointer stays valid because the list lives in SendEvent's frame, which outlasts
        // every nested call. With A, B and C installed in that order, C runs at position 2; if it
        // calls CallNextHandler, Dispatch starts below 2 and tries B, then A, then the default.
        calls_.push_back({event, &handlers, i});
        const OSStatus status = h.proc(this, event, h.userData);
        calls_.pop_back();
        if (status != eventNotHandledErr) return status;
    }
    return HandleByDefault(event);
}

OSStatus EventTarget::CallNextHandler(CarbonEvent* event)
{
    // Searched from the innermost call, so a handler reached through CallNextHandler goes on from
    // its own position and not from an outer one.
    for (size_t i = calls_.size(); i-- > 0;) {
        if (calls_[i].event != event) continue;
        // Copied because the nested Dispatch pushes onto calls_, which may move its elements.
        const Call call = calls_[i];
        return Dispatch(event, *call.handlers, call.running);
    }
    return eventNotHandledErr;
}

OSStatus CallNextEventHandler(EventTarget* callRef, CarbonEvent* event)
{
    return callRef && event ? callRef->CallNextHandler(event) : eventNotHandledErr;
}

} // namespace platform::carbon
