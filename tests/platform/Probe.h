// A target for timer actions, delegate callbacks and window events in the
// platform tests: every message it gets appends "name:selector" to one log.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/appkit/Event.h"
#include "platform/objc/Object.h"
#include "platform/objc/Registration.h"

namespace test_support {

std::vector<std::string>& ProbeLog();

class Probe : public platform::objc::Object {
    OX_OBJC_CLASS(Probe, platform::objc::Object)
public:
    explicit Probe(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    void fire(platform::objc::Object* timer);
    void sendEvent(platform::appkit::Event* event);
    void applicationWillFinishLaunching(platform::objc::Object*) { Note("willFinishLaunching"); }
    void applicationDidFinishLaunching(platform::objc::Object*) { Note("didFinishLaunching"); }
    void applicationDidBecomeActive(platform::objc::Object*) { Note("didBecomeActive"); }
    void menuAction(platform::objc::Object*) { Note("menuAction"); }

    // Runs once at the next action or event, before it is logged.
    std::function<void()> onNext;
    // Runs at every action or event.
    std::function<void(platform::objc::Object*)> onEach;

    void Note(const std::string& what);

protected:
    ~Probe() override { ProbeLog().push_back(name_ + ":dealloc"); }

private:
    std::string name_;
};

} // namespace test_support
