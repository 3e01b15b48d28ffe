// Carbon events: a class and a kind, a time, and named parameters of a
// type with their bytes; reference-counted; posted to a queue or sent to
// the handlers installed on a target. The small part of the legacy event
// system that custom views of the legacy kind stand on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/carbon/MacErrors.h"

namespace platform::carbon {

using OSType = uint32_t;
using OSStatus = int32_t;

constexpr OSStatus eventNotHandledErr = -9874;
constexpr OSStatus eventParameterNotFoundErr = -9870;
constexpr OSStatus errDataSizeMismatch = -30591;
constexpr OSStatus dragNotAcceptedErr = -1857;

class CarbonEvent {
public:
    // A new event (one reference) of the class and kind at the time (seconds).
    static CarbonEvent* Create(OSType eventClass, uint32_t kind, double time);
    void Retain() { ++refs_; }
    void Release();
    OSType Class() const { return class_; }
    uint32_t Kind() const { return kind_; }
    double Time() const { return time_; }
    void SetTime(double time) { time_ = time; }

    void SetParameter(OSType name, OSType type, size_t size, const void* data);
    // Copies at most bufferSize bytes; eventParameterNotFoundErr when absent.
    OSStatus GetParameter(OSType name, OSType type, size_t bufferSize, size_t* actualSize, void* data) const;
    // The parameter's type and size; eventParameterNotFoundErr when absent.
    OSStatus GetParameterType(OSType name, OSType* type) const;
    OSStatus GetParameterSize(OSType name, size_t* size) const;

private:
    CarbonEvent(OSType eventClass, uint32_t kind, double time) : class_(eventClass), kind_(kind), time_(time) {}
    struct Parameter {
        OSType type;
        std::string bytes;
    };
    OSType class_;
    uint32_t kind_;
    double time_;
    int refs_ = 1;
    std::map<OSType, Parameter> params_;
};

// The current event time, seconds since the system started.
double GetCurrentEventTime();

// An event queue: posted events wait in order of priority, then arrival.
class EventQueue {
public:
    ~EventQueue();
    void Post(CarbonEvent* event, int16_t priority);  // retains it
    // The next event (the caller's reference), nil when empty.
    CarbonEvent* Take();
    size_t Count() const { return events_.size(); }

private:
    std::vector<std::pair<int16_t, CarbonEvent*>> events_;
};

EventQueue* GetMainEventQueue();

// Handlers on a target: called for the event types they registered, the
// most recently installed first, until one answers other than
// eventNotHandledErr.
struct EventTypeSpec {
    OSType eventClass;
    uint32_t eventKind;
};
class EventTarget;
using EventHandlerProc = OSStatus (*)(EventTarget* callRef, CarbonEvent* event, void* userData);

class EventTarget {
public:
    virtual ~EventTarget() = default;
    // An installed handler's number, for adding types or removing it.
    int InstallEventHandler(EventHandlerProc proc, const std::vector<EventTypeSpec>& types, void* userData);
    void AddEventTypesToHandler(int handler, const std::vector<EventTypeSpec>& types);
    void RemoveEventHandler(int handler);
    // The handlers, then the target's own handling (HandleByDefault).
    OSStatus SendEvent(CarbonEvent* event);
    // From inside a handler of this target: the handlers installed before
    // the running one, then the target's own handling; eventNotHandledErr
    // when no handler of the event is running on the target.
    OSStatus CallNextHandler(CarbonEvent* event);
    size_t CountHandlers() const { return handlers_.size(); }

protected:
    // What the target does with an event no handler took.
    virtual OSStatus HandleByDefault(CarbonEvent*) { return eventNotHandledErr; }

private:
    struct Handler {
        int id;
        EventHandlerProc proc;
        std::vector<EventTypeSpec> types;
        void* userData;
    };
    // The handlers of the event from the position down, then the default.
    OSStatus Dispatch(CarbonEvent* event, const std::vector<Handler>& handlers, size_t below);
    // One dispatch in progress: its event, its handlers and the one running.
    struct Call {
        CarbonEvent* event;
        const std::vector<Handler>* handlers;
        size_t running;
    };
    std::vector<Handler> handlers_;
    std::vector<Call> calls_;
    int nextId_ = 1;
};

// The next handler of the event on the target whose handler is running
// (the call reference a handler was given).
OSStatus CallNextEventHandler(EventTarget* callRef, CarbonEvent* event);

} // namespace platform::carbon
