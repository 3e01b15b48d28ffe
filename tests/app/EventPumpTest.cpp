// The classic event pump driven directly: event filters in registration
// order, platform events fetched as classic records, the pump's wait, and
// suspend and resume.
#include "app/EventPump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LanguageClasses.h"
#include "app/Timer.h"
#include "common/ManualClock.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/RunLoop.h"
#include "platform/objc/AutoreleasePool.h"

namespace {

namespace appkit = platform::appkit;

// One "label:what" entry for each filter call, in the order of the calls.
std::vector<std::string> gSeen;

// The reference value must be a C string, the label the filter was installed with. A mouse-down
// seen by the first filter is logged as "first:1".
void Filter(ClassicEvent* event, void* refCon)
{
    gSeen.push_back(std::string(static_cast<const char*>(refCon)) + ":" + std::to_string(event->what));
}

// The main run loop's queue is shared by the whole process, so events are discarded both before
// and after each test. Leftovers would otherwise be counted as this test's events.
class EventPumpTest : public testing::Test {
protected:
    void SetUp() override
    {
        gSeen.clear();
        appkit::RunLoop::mainRunLoop()->DiscardEvents(appkit::kAnyEventMask);
    }
    void TearDown() override { appkit::RunLoop::mainRunLoop()->DiscardEvents(appkit::kAnyEventMask); }
    // The false puts the event at the end of the queue, so events are fetched in the order of
    // posting.
    static void Post(appkit::Event* event) { appkit::RunLoop::mainRunLoop()->PostEvent(event, false); }
    // The events the factories autorelease go with the test.
    platform::objc::AutoreleaseScope pool_;
};

TEST_F(EventPumpTest, FiltersRunInRegistrationOrderWithTheirOwnReferenceValues)
{
    // Filters are never freed: two per process run are enough for every repetition.
    static const bool installed = [] {
        // Static, because the filters stay installed after the test and keep using these labels.
        static char first[] = "first", second[] = "second";
        InstallNativeEventFilter(&Filter, first);
        InstallNativeEventFilter(&Filter, second);
        return true;
    }();
    ASSERT_TRUE(installed);
    Post(appkit::Event::mouseEventWithType(appkit::kLeftMouseDown, {12, 34}, 0, 0, 0, nullptr, 0, 1, 1));
    Post(appkit::Event::keyEventWithType(appkit::kKeyDown, {0, 0}, 1ul << 20, 0, 0, nullptr, "a", "a", false, 0));
    EXPECT_TRUE(EventPump(false));
    EXPECT_TRUE(EventPump(false));
    EXPECT_FALSE(EventPump(false)) << "nothing left, and the pump may not wait";
    // Each event passes through both filters before the next is fetched. The mouse-down arrives as
    // kind 1 and the key-down as kind 3.
    EXPECT_EQ(gSeen, (std::vector<std::string>{"first:1", "second:1", "first:3", "second:3"}));
}

TEST_F(EventPumpTest, PlatformEventsBecomeClassicRecords)
{
    ClassicEvent event;
    Post(appkit::Event::keyEventWithType(appkit::kKeyDown, {0, 0}, (1ul << 20) | (1ul << 17), 0, 0, nullptr, "Q", "q",
                                         true, 12));
    // The mask lets every kind of event through, and the 0 means no waiting.
    ASSERT_TRUE(GetNextEvent(0xFFFF, &event, 0));
    EXPECT_EQ(event.what, 5) << "a repeat is an auto-key";
    // The low byte is the character without modifiers, 'q' (0x71) and not the 'Q' that was typed;
    // the key code 12 goes in the next byte, which makes 0x0C71.
    EXPECT_EQ(event.message, uint32_t('q') | 12u << 8);
    // The platform's command flag, bit 20, becomes 0x0100, and its shift flag, bit 17, becomes
    // 0x0200.
    EXPECT_EQ(event.modifiers, 0x0100 | 0x0200);
    Post(appkit::Event::mouseEventWithType(appkit::kLeftMouseUp, {7, 9}, 0, 0, 0, nullptr, 0, 1, 1));
    ASSERT_TRUE(GetNextEvent(0xFFFF, &event, 0));
    EXPECT_EQ(event.what, 2);
    EXPECT_EQ(event.h, 7);
    EXPECT_EQ(event.v, 9);
    EXPECT_FALSE(GetNextEvent(0xFFFF, &event, 0));
    EXPECT_FALSE(GetFloaterEvent(&event));
}

TEST_F(EventPumpTest, TheWaitFollowsTheNextTimer)
{
    // With a clock that moves only by hand, no time passes between starting the timer and asking
    // for the wait, so the full period is left.
    test_support::ManualClock clock;
    EXPECT_EQ(EventPumpWait(false), 0);
    EXPECT_EQ(EventPumpWait(true), 86400) << "nothing pending: a day";
    app_test::ClassMaker classes;
    RuntimeClass* cls = classes.Base("Timer", sizeof(TimerControl), RuntimeTimerConstructor, RuntimeTimerDestructor,
                                     {"Action"});
    RuntimeObject* timer = RuntimeNewObject(cls);
    timerPeriodSetter(timer, 0, 250);
    timerModeSetter(timer, 0, kTimerModeSingle);
    // The period is in milliseconds and the wait in seconds: 250 gives 0.25.
    EXPECT_NEAR(EventPumpWait(true), 0.25, 1e-9);
    // Released while its class still exists, since the class maker destroys the class at the end
    // of the scope.
    RuntimeUnlockObject(timer);
}

TEST_F(EventPumpTest, SuspendAndResumeTrackWhetherTheApplicationIsActive)
{
    // Both records are of kind 15; the message tells them apart, 0 for suspend and 1 for resume.
    const ClassicEvent suspend{15, 0, 0, 0, 0, 0}, resume{15, 1, 0, 0, 0, 0};
    ApplicationHandleSuspendResume(&suspend);
    EXPECT_FALSE(ApplicationIsActiveForPump());
    // A mouse-up in the background counts as a resume.
    Post(appkit::Event::mouseEventWithType(appkit::kLeftMouseUp, {1, 1}, 0, 0, 0, nullptr, 0, 1, 1));
    EXPECT_TRUE(EventPump(false));
    EXPECT_TRUE(ApplicationIsActiveForPump());
    ApplicationHandleSuspendResume(&resume);
    EXPECT_TRUE(ApplicationIsActiveForPump());
    // The menu choice comes back unchanged, and 0 stays 0.
    EXPECT_EQ(HandleMenuHelper(0x00030002), 0x00030002u);
    EXPECT_EQ(HandleMenuHelper(0), 0u);
}

} // namespace
