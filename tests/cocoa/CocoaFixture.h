// The shared application of the Cocoa layer for one test: an App object
// stand-in whose "_CallFunctionWithExceptionHandling" catches what a handler
// throws (as compiled code's exception scope would), recording hooks for
// the services the idle step calls, and a window that logs its events.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Pollable.h"
#include "cocoa/CocoaServices.h"
#include "cocoa/OXApplicationController.h"
#include "cocoa/OXNSApplication.h"
#include "platform/appkit/Event.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/objc/Registration.h"

namespace cocoa_test {

std::vector<std::string>& Log();

// A window of the platform: logs "name:event N" for every event it gets.
class TestWindow final : public platform::objc::Object {
    OX_OBJC_CLASS(TestWindow, platform::objc::Object)
public:
    explicit TestWindow(std::string name) : name_(std::move(name)) {}
    void sendEvent(platform::appkit::Event* event);
    void set();  // as a cursor: logs "name:set"
    std::function<void(long)> onEvent;
    std::function<void()> onSet;

private:
    std::string name_;
};

class LoggingPollable final : public Pollable {
public:
    void Poll() override { Log().push_back("poll"); }
};

platform::objc::Ref<platform::appkit::Event> MakeEvent(long data1, platform::objc::Object* window);

class CocoaApplication : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    OXNSApplication* app() const { return app_; }
    OXApplicationController* controller() const;
    // Adds a pollable that logs "poll", so that each idle step shows in the log.
    void LogIdleSteps();

    OXNSApplication* app_ = nullptr;
    CocoaServices savedServices_;
    LoggingPollable pollable_;
    bool pollableAdded_ = false;
    platform::objc::AutoreleaseScope pool_;
};

} // namespace cocoa_test
