#include "CocoaFixture.h"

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
OX_OBJC_METHOD(TestWindow, "set", &TestWindow::set);

platform::objc::Ref<platform::appkit::Event> MakeEvent(long data1, platform::objc::Object* window)
{
    platform::appkit::EventRecord record;
    record.data1 = data1;
    record.window = window;
    return platform::appkit::Event::Make(record);
}

namespace {

char gAppObject;

// What compiled code's method does: run the function inside its exception scope.
void CallFunctionInScope(RuntimeObject*, void (*function)())
{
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
    ApplicationObjectServices& services = GetApplicationObjectServices();
    services.applicationObject = [] { return reinterpret_cast<RuntimeObject*>(&gAppObject); };
    services.findMethodByName = [](RuntimeObject*, const char* name) -> ApplicationMethod {
        return std::string(name) == "_CallFunctionWithExceptionHandling"
                   ? reinterpret_cast<ApplicationMethod>(&CallFunctionInScope)
                   : nullptr;
    };
    InitCocoa();
    app_ = OXNSApplication::sharedApplication();
    ASSERT_NE(app_, nullptr);
}

void CocoaApplication::TearDown()
{
    if (pollableAdded_) RemoveFromPollableList(&pollable_);
    platform::appkit::Application::DestroySharedApplication();
    GetCocoaServices() = CocoaServices();
    GetApplicationObjectServices() = ApplicationObjectServices();
    EXPECT_EQ(platform::appkit::RunLoop::mainRunLoop()->TimerCount(), 0u);
}

OXApplicationController* CocoaApplication::controller() const
{
    return dynamic_cast<OXApplicationController*>(app_->delegate());
}

void CocoaApplication::LogIdleSteps()
{
    AddToPollableList(&pollable_);
    pollableAdded_ = true;
}

} // namespace cocoa_test
