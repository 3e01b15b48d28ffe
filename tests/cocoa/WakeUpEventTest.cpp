// The platform layer's wake-up: an application-defined event posted from
// any thread, whose dispatch is followed by the idle step, so that work
// noticed off the main thread (a serial port's input) gets its turn.
#include <gtest/gtest.h>

#include <thread>

#include "CocoaFixture.h"
#include "app/IdleWork.h"
#include "app/PlatformLayer.h"
#include "cocoa/CocoaApplication.h"
#include "platform/appkit/RunLoop.h"

namespace {

using namespace cocoa_test;

using WakeUp = CocoaApplication;

TEST_F(WakeUp, IsAnApplicationDefinedEventNamedWake)
{
    ASSERT_EQ(GetPlatformLayer().postWakeUp, &CIPostWakeUp);
    std::thread([] { GetPlatformLayer().postWakeUp(); }).join();
    auto event = platform::appkit::RunLoop::mainRunLoop()->TakeEvent(platform::appkit::kAnyEventMask, true);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->type(), unsigned(platform::appkit::kApplicationDefined));
    EXPECT_EQ(event->data1(), kWakeUpEventKind);
    EXPECT_EQ(event->window(), nullptr);
}

TEST_F(WakeUp, PostedFromAnotherThreadItRunsTheIdleStepOfTheSleepingLoop)
{
    LogIdleSteps();
    GetCocoaServices().runFireSerial = [] {
        Log().push_back("serial");
        TerminateCocoa();
    };
    // The loop sleeps until the wake-up arrives from the other thread,
    // which first raises the serial bit as the serial watcher does.
    std::thread poster([] {
        RaiseIdleWork(kIdleWorkSerial);
        GetPlatformLayer().postWakeUp();
    });
    RunCocoaEventLoop();
    poster.join();
    EXPECT_EQ(Log(), (std::vector<std::string>{"poll", "serial"}));
}

} // namespace
