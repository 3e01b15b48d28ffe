/*
 * Gives the test target two callbacks with hooks and registers its methods under Objective-C
 * selectors. Both callbacks run onNext, then onEach, and append to the shared log last, so what a
 * hook logs comes before the callback's own entry.
 */
#include "Probe.h"

#include <functional>

namespace test_support {

std::vector<std::string>& ProbeLog()
{
    static std::vector<std::string> log;
    return log;
}

void Probe::Note(const std::string& what) { ProbeLog().push_back(name_ + ":" + what); }

void Probe::fire(platform::objc::Object* timer)
{
    // The exchange empties onNext before the function runs, so a hook may set a new onNext for the
    // following call.
    if (onNext) std::exchange(onNext, nullptr)();
    if (onEach) onEach(timer);
    Note("fire");
}

void Probe::sendEvent(platform::appkit::Event* event)
{
    if (onNext) std::exchange(onNext, nullptr)();
    if (onEach) onEach(event);
    Note("event " + std::to_string(event->data1()));
}

OX_OBJC_DEFINE_CLASS(Probe, "TestProbe");
OX_OBJC_METHOD(Probe, "fire:", &Probe::fire);
OX_OBJC_METHOD(Probe, "sendEvent:", &Probe::sendEvent);
OX_OBJC_METHOD(Probe, "applicationWillFinishLaunching:", &Probe::applicationWillFinishLaunching);
OX_OBJC_METHOD(Probe, "applicationDidFinishLaunching:", &Probe::applicationDidFinishLaunching);
OX_OBJC_METHOD(Probe, "applicationDidBecomeActive:", &Probe::applicationDidBecomeActive);
OX_OBJC_METHOD(Probe, "menuAction:", &Probe::menuAction);

} // namespace test_support
