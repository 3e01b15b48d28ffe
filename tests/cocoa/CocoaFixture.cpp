#include "CocoaFixture.h"

#include <ombrix/objects.h>

#include <stdexcept>

#include "app/ApplicationObject.h"
#include "cocoa/CocoaApplication.h"
#include "platform/appkit/RunLoop.h"

namespace cocoa_test {

std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

void TestWindow::sendEvent(platform::appkit::Event* event)
{
    // Logged before the handler runs, so the entry is there even if the handler throws.
    Log().push_back(name_ + ":event " + std::to_string(event->data1()));
    if (onEvent) onEvent(event->data1());
}

void TestWindow::set()
{
    Log().push_back(name_ + ":set");
    if (onSet) onSet();
}

OX_OBJC_DEFINE_CLASS(TestWindow, "TestWindow");
OX_OBJC_METHOD(TestWindow, "sendEvent:", &TestWindow::sendEvent);
// Registered by name because a timer reaches this method through its selector.
OX_OBJC_METHOD(TestWindow, "set", &TestWindow::set);

platform::objc::Ref<platform::appkit::Event> MakeEvent(long data1, platform::objc::Object* window)
{
    platform::appkit::EventRecord record;
    record.data1 = data1;
    record.window = window;
    return platform::appkit::Event::Make(record);
}

namespace {

RuntimeClass* gAppClass = nullptr;
RuntimeObject* gAppObject = nullptr;

// What compiled code's method does: run the function inside its exception scope.
void CallFunctionInScope(RuntimeObject*, void (*function)())
{
    // Returning normally after the catch lets the event loop go on to the next event.
    try {
        function();
    } catch (const std::exception& e) {
        Log().push_back(std::string("unhandled ") + e.what());
    }
}

} // namespace

void CocoaApplication::SetUp()
{
    Log().clear();
    savedServices_ = GetCocoaServices();
    // An App object whose class has the method compiled code supplies.
    gAppClass = RuntimeNewClass(nullptr, 1, 0, 0, 0, 0, 0);
    gAppClass->name = StringFromCString("App");
    gAppClass->instanceSize = sizeof(RuntimeObject);
    gAppClass->methods.entries[0].name = StringFromCString("_CallFunctionWithExceptionHandling");
    gAppClass->methods.entries[0].function = reinterpret_cast<RuntimeCode>(&CallFunctionInScope);
    gAppObject = RuntimeNewObject(gAppClass);
    // The lambda captures nothing and reads the global when called, which is why the object is not
    // a fixture member.
    GetApplicationObjectServices().applicationObject = [] { return gAppObject; };
    InitCocoa();
    app_ = OXNSApplication::sharedApplication();
    ASSERT_NE(app_, nullptr);
}

void CocoaApplication::TearDown()
{
    // The list holds a pointer to a fixture member, so it must be removed before the fixture is
    // destroyed.
    if (pollableAdded_) RemoveFromPollableList(&pollable_);
    platform::appkit::Application::DestroySharedApplication();
    // Back to the hooks the subsystems installed (the socket pass among them).
    GetCocoaServices() = savedServices_;
    GetApplicationObjectServices() = ApplicationObjectServices();
    // The object is released before the class it was made from is destroyed.
    RuntimeUnlockObject(gAppObject);
    gAppObject = nullptr;
    RuntimeDestroyClass(gAppClass);
    gAppClass = nullptr;
    EXPECT_EQ(platform::appkit::RunLoop::mainRunLoop()->TimerCount(), 0u);
}

OXApplicationController* CocoaApplication::controller() const
{
    // Null if the delegate is of another type.
    return dynamic_cast<OXApplicationController*>(app_->delegate());
}

void CocoaApplication::LogIdleSteps()
{
    AddToPollableList(&pollable_);
    pollableAdded_ = true;
}

} // namespace cocoa_test
