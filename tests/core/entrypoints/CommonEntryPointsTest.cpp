// The common run-time entry points: the hook compiled loops call, time,
// colours, objects, windows and focus through the neighbour services, the
// numeric helpers, and opening URLs with the desktop's opener.
#include <gtest/gtest.h>

#include <ombrix/globals.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "core/AssertRecorder.h"
#include "core/ObjectTestSupport.h"
#include "common/ManualClock.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "core/entrypoints/CommonEntryPoints.h"
#include "core/entrypoints/NeighbourServices.h"
#include "core/startup/Startup.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/RunLoop.h"
#include "platform/carbon/SysBeep.h"

using namespace testsupport;
namespace fs = std::filesystem;

namespace {

// What the fake services saw.
struct Seen {
    int triggers = 0;
    // The argument of the latest trigger call only; earlier ones are overwritten.
    bool lastOnlyWithTimer = false;
    int checks = 0;
    int netIdles = 0;
    int polls = 0;
    int breaks = 0;
    int modalSteps = 0;
    std::vector<int32_t> sleeps;
    std::vector<void*> focusPanes;
    std::vector<RuntimeObject*> focusControls;
    // Holds the event class, the event id and the target signature, in that order.
    uint32_t appleEvent[3] = {};
};
// The fake services capture nothing, so what they record and what they hand out is kept in
// globals. FakeServices resets the record, the application object and the window list when it is
// built.
Seen gSeen;
RuntimeObject* gApp = nullptr;
std::vector<RuntimeObject*> gWindows;
// The one control for which the fake reports a pane; any other control gets none.
RuntimeObject* gPaneBacked = nullptr;

// Replaces the neighbour services for the length of a test.
class FakeServices {
public:
    // The real table is copied before the body overwrites it, so the destructor can put it back.
    FakeServices() : saved_(GetNeighbourServices())
    {
        gSeen = Seen{};
        savedDebugBuild_ = gDebugBuild;
        // Polling and the Control-C check belong to debug builds, so they stay off unless a test
        // turns them on.
        gDebugBuild = false;
        gApp = nullptr;
        gWindows.clear();
        NeighbourServices& s = GetNeighbourServices();
        // Starts from an empty table, so a service not set below is absent. The colour test relies
        // on this to see what happens without themeColor.
        s = NeighbourServices{};
        s.triggerBackgroundTasks = [](bool only) {
            ++gSeen.triggers;
            gSeen.lastOnlyWithTimer = only;
        };
        s.checkCommandStop = [] {
            ++gSeen.checks;
            return false;
        };
        s.netIdle = [](bool) { ++gSeen.netIdles; };
        s.pollPollableList = [] { ++gSeen.polls; };
        s.debugBreakASAP = [] { ++gSeen.breaks; };
        s.modalEvents = [](bool wait, bool dispatch) {
            // Stepping the events from a run-time call must neither wait for an event nor dispatch
            // one.
            EXPECT_FALSE(wait);
            EXPECT_FALSE(dispatch);
            ++gSeen.modalSteps;
        };
        s.threadSleepCurrent = [](int32_t ms) { gSeen.sleeps.push_back(ms); };
        s.applicationObject = [] { return gApp; };
        s.forEachWindow = [](bool (*visit)(RuntimeObject*, void*), void* refcon) {
            // The walk ends as soon as the visitor returns false, and windows are visited in list
            // order, front first.
            for (RuntimeObject* window : gWindows)
                if (!visit(window, refcon)) return;
        };
        // The address of gSeen is only a recognisable non-null value; nothing reads it as a pane.
        s.paneOfControl = [](RuntimeObject* control) -> void* { return control == gPaneBacked ? &gSeen : nullptr; };
        s.setFocusPane = [](void* pane) { gSeen.focusPanes.push_back(pane); };
        s.setControlFocus = [](RuntimeObject* control) { gSeen.focusControls.push_back(control); };
        s.newAppleEvent = [](uint32_t cls, uint32_t id, uint32_t signature) -> RuntimeObject* {
            gSeen.appleEvent[0] = cls;
            gSeen.appleEvent[1] = id;
            gSeen.appleEvent[2] = signature;
            return nullptr;
        };
    }
    ~FakeServices()
    {
        GetNeighbourServices() = saved_;
        gDebugBuild = savedDebugBuild_;
    }

private:
    NeighbourServices saved_;
    bool savedDebugBuild_ = false;
};

class CommonEntryPoints : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallExceptionClasses();
        // Each test starts from the clock's first moment, as the process does.
        ResetBackgroundTaskTimingForTesting();
    }
    // Members are built in this order before SetUp runs and destroyed in reverse. The manual clock
    // therefore already exists when the timing is reset, and the real services come back last.
    FakeServices services;
    test_support::ManualClock clock;
    ClassScope scope;
};

TEST_F(CommonEntryPoints, TicksAndMicrosecondsFollowTheClock)
{
    const uint32_t ticks = RuntimeTicks();
    // A tick is a sixtieth of a second, rounded down: 1.5 seconds make 90 ticks.
    EXPECT_EQ(ticks, static_cast<uint32_t>(std::floor(clock.Seconds() * 60)));
    clock.AdvanceTicks(3);
    EXPECT_EQ(RuntimeTicks(), ticks + 3);
    EXPECT_DOUBLE_EQ(RuntimeMicroseconds(), std::floor(clock.Seconds() * 1e6));
    const uint32_t beeps = platform::carbon::BeepCount();
    RuntimeBeep();
    EXPECT_EQ(platform::carbon::BeepCount(), beeps + 1);
}

TEST_F(CommonEntryPoints, BackgroundTasksRunOncePerTickAndTheCancelCheckEverySixtyTicks)
{
    // The first call checks.
    clock.AdvanceTicks(61);
    RuntimeBackgroundTask();
    ASSERT_EQ(gSeen.checks, 1);
    // Clears the counts so that the numbers below start at the check just made.
    gSeen = Seen{};

    RuntimeBackgroundTask();
    EXPECT_EQ(gSeen.triggers, 0) << "twice within one tick runs the tasks once";
    clock.AdvanceTicks(1);
    RuntimeBackgroundTask();
    EXPECT_EQ(gSeen.triggers, 1);
    EXPECT_TRUE(gSeen.lastOnlyWithTimer);
    // One tick has passed since the check, so this makes 60. The tasks run, as this is a new tick,
    // but the check waits for the 61st, which the next advance brings.
    clock.AdvanceTicks(59);
    RuntimeBackgroundTask();
    EXPECT_EQ(gSeen.checks, 0) << "60 ticks since the check are not more than 60";
    clock.AdvanceTicks(1);
    RuntimeBackgroundTask();
    EXPECT_EQ(gSeen.triggers, 3);
    EXPECT_EQ(gSeen.checks, 1);
    EXPECT_EQ(gSeen.netIdles + gSeen.polls, 0) << "only a debug build polls";

    // A tick count that went back (the counter wrapped) checks at once.
    test_support::ManualClock earlier(10.0);
    RuntimeBackgroundTask();
    // Far fewer than 61 ticks have been counted since the last check, and still it runs. A lower
    // count must be taken as due, or the check would stay away until the counter caught up again.
    EXPECT_EQ(gSeen.checks, 2);
}

test_support::ManualClock* gClock = nullptr;

TEST_F(CommonEntryPoints, WorkThatTakesATickDoesNotRunTheTasksAgainAtOnce)
{
    gClock = &clock;
    // The work itself uses up a tick: started at tick T, it ends at T + 1. If the time were noted
    // only before the work, the second call, made at T + 1, would run the tasks again, and slow
    // work would repeat without a pause.
    GetNeighbourServices().triggerBackgroundTasks = [](bool) {
        ++gSeen.triggers;
        gClock->AdvanceTicks(1);
    };
    clock.AdvanceTicks(1);
    RuntimeBackgroundTask();
    EXPECT_EQ(gSeen.triggers, 1);
    RuntimeBackgroundTask();
    EXPECT_EQ(gSeen.triggers, 1) << "the tick the work ended in counts as done";
    clock.AdvanceTicks(1);
    RuntimeBackgroundTask();
    EXPECT_EQ(gSeen.triggers, 2);
    // The clock it points to belongs to the fixture and ends with this test.
    gClock = nullptr;
}

TEST_F(CommonEntryPoints, ADebugBuildPollsAndBreaksOnControlC)
{
    gDebugBuild = true;
    using namespace platform::appkit;
    auto key = [](const char* characters, unsigned long modifiers) {
        EventRecord record;
        record.type = kKeyDown;
        record.modifierFlags = modifiers;
        record.characters = characters;
        record.charactersIgnoringModifiers = characters;
        RunLoop::mainRunLoop()->PostEvent(Event::Make(record).get(), false);
    };
    RunLoop* loop = RunLoop::mainRunLoop();
    // The queue belongs to the shared main loop, so leftovers are removed before events are
    // counted.
    loop->DiscardEvents(kAnyEventMask);
    key("c", 0);                // no control key: not the interrupt
    clock.AdvanceTicks(1);
    RuntimeBackgroundTask();
    EXPECT_EQ(gSeen.netIdles, 1);
    EXPECT_EQ(gSeen.polls, 1);
    EXPECT_EQ(gSeen.breaks, 0);
    // The plain c was looked at and left in the queue for whoever handles it.
    EXPECT_EQ(loop->QueuedEventCount(), 1u);

    // Control-C arrives as character 3 with the control modifier set. The queue then holds two
    // events, and the check below shows that only the plain c is left.
    key("\x03", kControlKeyMask);
    clock.AdvanceTicks(1);
    RuntimeBackgroundTask();
    EXPECT_EQ(gSeen.breaks, 1);
    EXPECT_EQ(loop->QueuedEventCount(), 1u) << "the interrupt key press is taken off the queue";
    loop->DiscardEvents(kAnyEventMask);
}

TEST_F(CommonEntryPoints, DoEventsStepsAndSleepsUnlessNegative)
{
    RuntimeDoEvents(-1);
    RuntimeDoEvents(0);
    RuntimeDoEvents(25);
    EXPECT_EQ(gSeen.modalSteps, 3);
    // All three calls step the events. The call with -1 does not sleep at all, while 0 is still
    // passed on as a sleep.
    EXPECT_EQ(gSeen.sleeps, (std::vector<int32_t>{0, 25}));
}

TEST_F(CommonEntryPoints, ColoursComeFromTheThemeAndTheSystem)
{
    EXPECT_EQ(getFrameColor(), 0u) << "without the controls' theme colours";
    // Repeats index + 1 in each of the three bytes, so a colour shows which index was asked for:
    // index 3 gives 0x040404. The getters listed below must therefore ask for indexes 0 to 6 in
    // that order.
    GetNeighbourServices().themeColor = [](int32_t index) { return 0x010101u * static_cast<uint32_t>(index + 1); };
    const uint32_t expected[] = {0x010101, 0x020202, 0x030303, 0x040404, 0x050505, 0x060606, 0x070707};
    const uint32_t actual[] = {getFrameColor(),      getFillColor(),       getTextColor(),    getLightTingeColor(),
                               getDarkTingeColor(),  getLightBevelColor(), getDarkBevelColor()};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(actual[i], expected[i]) << i;
    // These two do not follow the index pattern of the fake theme; they have fixed values.
    EXPECT_EQ(GetDisabledTextColor(), 0x7F7F7Fu);
    EXPECT_EQ(getHilightColor(), 0xB5D5FFu);
}

TEST_F(CommonEntryPoints, WindowsAreCountedAndHandedOutFrontToBack)
{
    RuntimeClass* windowClass = MakeClass({"TestWindow", nullptr, 0, false});
    RuntimeObject* front = RuntimeNewObject(windowClass);
    RuntimeObject* back = RuntimeNewObject(windowClass);
    EXPECT_EQ(getWindowCount(), 0);
    EXPECT_EQ(getWindow(0), nullptr);
    gWindows = {front, back};
    EXPECT_EQ(getWindowCount(), 2);
    RuntimeObject* second = getWindow(1);
    EXPECT_EQ(second, back);
    EXPECT_EQ(back->refCount, 2) << "one reference for the caller";
    RuntimeUnlockObject(second);
    // With two windows the indexes are 0 and 1, so the count itself is already out of range and
    // gives nil, as does a negative index.
    EXPECT_EQ(getWindow(getWindowCount()), nullptr);
    EXPECT_EQ(getWindow(-1), nullptr);
    // The list holds no references, so it is emptied before the windows are released.
    gWindows.clear();
    RuntimeUnlockObject(front);
    RuntimeUnlockObject(back);
}

TEST_F(CommonEntryPoints, TheAppObjectAndFocus)
{
    EXPECT_EQ(getAppObject(), nullptr);
    RuntimeClass* cls = MakeClass({"TestApp", nullptr, 0, false});
    gApp = RuntimeNewObject(cls);
    RuntimeObject* app = getAppObject();
    EXPECT_EQ(app, gApp);
    EXPECT_EQ(gApp->refCount, 2);
    RuntimeUnlockObject(app);

    RuntimeObject* control = RuntimeNewObject(cls);
    // The application object also plays a control that has a pane, so one class is enough for both
    // cases.
    gPaneBacked = gApp;
    formSetFocus(gApp);
    formSetFocus(control);
    // A nil control must reach neither service. Of the three calls, the first sets a pane, the
    // second a control and this one nothing.
    formSetFocus(nullptr);
    EXPECT_EQ(gSeen.focusPanes, (std::vector<void*>{&gSeen}));
    EXPECT_EQ(gSeen.focusControls, (std::vector<RuntimeObject*>{control}));
    gPaneBacked = nullptr;
    RuntimeUnlockObject(control);
    RuntimeUnlockObject(gApp);
    gApp = nullptr;
    // Without the classes of other subsystems there is nothing to make.
    EXPECT_EQ(getArrowCursor(), nullptr);
    EXPECT_EQ(getAppleEventTarget(nullptr, nullptr), nullptr);
}

TEST_F(CommonEntryPoints, AnAppleEventIsMadeForTheCodesOfItsTexts)
{
    RuntimeObject* event = newAppleEventObject(string("aevt").Storage(), string("odoc").Storage(), nullptr);
    EXPECT_EQ(event, nullptr);
    // The four characters are packed with the first in the highest byte: a, e, v, t are 0x61,
    // 0x65, 0x76, 0x74.
    EXPECT_EQ(gSeen.appleEvent[0], 0x61657674u);
    EXPECT_EQ(gSeen.appleEvent[1], 0x6F646F63u);
    EXPECT_EQ(gSeen.appleEvent[2], 0u) << "an empty signature targets this process";
    newAppleEventObject(string("ab").Storage(), nullptr, string("MACS").Storage());
    // A text of two characters fills the two high bytes and leaves the rest zero. A nil id becomes
    // four 0x3F bytes, whereas a nil signature, as above, becomes 0.
    EXPECT_EQ(gSeen.appleEvent[0], 0x61620000u);
    EXPECT_EQ(gSeen.appleEvent[1], 0x3F3F3F3Fu);
    EXPECT_EQ(gSeen.appleEvent[2], 0x4D414353u);
}

TEST_F(CommonEntryPoints, ObjectIsaReportsADefinitionWithoutARunTimeClass)
{
    static ObjectDefinition sKnown, sUnknown;
    DefineClass(sKnown, {.name = "IsaKnown"});
    DefineClass(sUnknown, {.name = "IsaUnknown"});
    // Has the same name as sKnown, which is how the definition is matched to a run-time class.
    // Nothing is made for sUnknown.
    RuntimeClass* cls = MakeClass({"IsaKnown", nullptr, 0, false});
    RuntimeObject* object = RuntimeNewObject(cls);
    AssertRecorder recorder;
    EXPECT_TRUE(ObjectIsa(object, &sKnown, true));
    EXPECT_FALSE(ObjectIsa(object, &sUnknown, false));
    EXPECT_TRUE(recorder.messages.empty());
    // The last argument asks for the report. The same question with false was answered without
    // one, and the answer is false either way.
    EXPECT_FALSE(ObjectIsa(object, &sUnknown, true));
    EXPECT_FALSE(ObjectIsa(object, nullptr, true));
    ASSERT_EQ(recorder.messages.size(), 2u);
    const std::string prefix =
        "Someone called ObjectIsa, passing in an ObjectDefinition that we could not lookup.  The object we're "
        "looking for is: ";
    EXPECT_EQ(recorder.messages[0], prefix + "IsaUnknown");
    EXPECT_EQ(recorder.messages[1], prefix + "unknown");
    RuntimeUnlockObject(object);
}

TEST(NeighbourServicesOfThisBuild, TheApplicationLayerFillsInItsPart)
{
    // This test does not use the fixture, so it sees the table the program filled in, not the fake
    // one.
    const NeighbourServices& s = GetNeighbourServices();
    EXPECT_NE(s.triggerBackgroundTasks, nullptr);
    EXPECT_NE(s.checkCommandStop, nullptr);
    EXPECT_NE(s.hasCommandStop, nullptr);
    EXPECT_NE(s.pollPollableList, nullptr);
    EXPECT_NE(s.modalEvents, nullptr);
    EXPECT_NE(s.threadSleepCurrent, nullptr);
    EXPECT_NE(s.applicationObject, nullptr);
}

TEST(CompilerHelpers, FloatsTruncateTowardZeroAndSaturate)
{
    struct Case {
        double value;
        int32_t expected;
    };
    // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int before
    // the minus is applied. NaN also gives the lowest int.
    const Case cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {1e10, 2147483647},
        {-1e10, -2147483647 - 1},
        {2147483647.0, 2147483647},
        {-2147483648.0, -2147483647 - 1},
        {std::numeric_limits<double>::quiet_NaN(), -2147483647 - 1},
        {std::numeric_limits<double>::infinity(), 2147483647},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FPToInt(c.value), c.expected) << c.value;
        // As a float, 2147483647.0 rounds up to 2147483648.0, which is out of range, so the single
        // version reaches the same answer only by saturating.
        EXPECT_EQ(SingleToInt(static_cast<float>(c.value)), c.expected) << c.value;
    }
    EXPECT_EQ(IntToFP(-2147483647 - 1), -2147483648.0);
}

// A fake desktop opener on PATH that records its arguments.
class FakeOpener {
public:
    explicit FakeOpener(int exitCode)
    {
        char pattern[] = "/tmp/ombrix-opener-XXXXXX";
        // mkdtemp writes the final name into its argument, so the pattern has to be a writable
        // array.
        dir_ = mkdtemp(pattern);
        record_ = dir_ / "arguments";
        const fs::path script = dir_ / "xdg-open";
        // The stream is a temporary, so the script is written and closed by the end of this
        // statement, before it is made executable. The quoted "$@" keeps an argument with spaces
        // in one piece, and the exit code is the one the test chose.
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << record_.string()
                              << "'\nexit " << exitCode << "\n";
        chmod(script.c_str(), 0755);
        const char* path = std::getenv("PATH");
        savedPath_ = path ? path : "";
        // PATH is replaced, not extended, so the desktop's real opener cannot be found by mistake.
        // The script names its shell by full path and needs only printf.
        setenv("PATH", dir_.c_str(), 1);
    }
    ~FakeOpener()
    {
        setenv("PATH", savedPath_.c_str(), 1);
        // With an error code remove_all reports a failure instead of throwing, which a destructor
        // must not do.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    // The arguments of the last run, one a line; empty when it did not run.
    std::string Arguments() const
    {
        // If the opener never ran there is no file, the stream fails to open and the result is
        // empty.
        std::ifstream in(record_);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Without this, a launch that is refused would still show the arguments of the one before.
    void Forget() const { fs::remove(record_); }

private:
    fs::path dir_;
    fs::path record_;
    std::string savedPath_;
};

TEST(LaunchURL, RunsTheOpenerWithTheURLAsItsOnlyArgument)
{
    FakeOpener opener(0);
    // Contains a space, a semicolon, quotes and a command substitution. A shell would split the
    // text or create the file; passed directly, it arrives as one argument and unchanged.
    const std::string url = "https://example.org/a b;$(touch /tmp/ombrix-pwned)'\"&x=1";
    EXPECT_EQ(LaunchURL(string(url.c_str()), true), 0);
    EXPECT_EQ(opener.Arguments(), url + "\n");
    EXPECT_FALSE(fs::exists("/tmp/ombrix-pwned"));

    opener.Forget();
    GlobalShowURL(string("mailto:someone@example.org").Storage());
    EXPECT_EQ(opener.Arguments(), "mailto:someone@example.org\n");
}

TEST(LaunchURL, OnlyWebSchemesAreOpened)
{
    FakeOpener opener(0);
    // The bare "http" has the name of a permitted scheme but nothing after it, "-h" would look
    // like an option to the opener, and the last one begins well but contains a line break. All
    // must return -50 without starting the opener.
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "-h", "ssh://host", "", "http",
                                "https://example.org/\nfile:///etc/passwd"}) {
        opener.Forget();
        EXPECT_EQ(LaunchURL(string(refused), true), -50) << refused;
        EXPECT_EQ(opener.Arguments(), "") << refused;
    }
    // The scheme is compared without regard to case, but the opener receives the address as it was
    // written.
    for (const char* opened : {"http://example.org", "HTTPS://example.org", "ftp://example.org/file"}) {
        opener.Forget();
        EXPECT_EQ(LaunchURL(string(opened), true), 0) << opened;
        EXPECT_EQ(opener.Arguments(), std::string(opened) + "\n");
    }
}

TEST(LaunchURL, TheOpenersFailureIsReported)
{
    {
        FakeOpener failing(3);
        // The opener's exit code 3 is not passed on; the caller sees -1.
        EXPECT_EQ(LaunchURL(string("https://example.org"), true), -1);
    }
    FakeOpener opener(0);
    // No opener can be found here, which gives -43 and not the -1 of an opener that ran and
    // failed. The opener object stays alive so that its destructor restores PATH afterwards.
    setenv("PATH", "/nonexistent-ombrix-dir", 1);
    EXPECT_EQ(LaunchURL(string("https://example.org"), true), -43);
}

} // namespace
