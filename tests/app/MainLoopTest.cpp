// The interrupt chord, the shut-down flag and the small main-loop services.
#include <gtest/gtest.h>

#include "app/BusyCursor.h"
#include "app/EventQueue.h"
#include "app/MainLoop.h"
#include "app/PlatformLayer.h"
#include "app/WindowServices.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/RunLoop.h"

namespace {

using namespace platform::appkit;

void PostKey(const char* key, unsigned long modifiers)
{
    EventRecord record;
    record.type = kKeyDown;
    record.characters = key;
    record.charactersIgnoringModifiers = key;
    record.modifierFlags = modifiers;
    RunLoop::mainRunLoop()->PostEvent(Event::Make(record).get(), false);
}

TEST(CommandStop, TheCancelChordInTheQueueSetsTheStickyFlag)
{
    RunLoop::mainRunLoop()->DiscardEvents(kAnyEventMask);
    ClearCommandStop();
    PostKey(".", 0);                // a plain full stop is typing
    PostKey("q", kCommandKeyMask);  // another command key
    EXPECT_FALSE(CheckCommandStop());
    EXPECT_FALSE(HasCommandStop());
    PostKey(".", kCommandKeyMask | kShiftKeyMask);
    EXPECT_TRUE(CheckCommandStop());
    EXPECT_EQ(RunLoop::mainRunLoop()->QueuedEventCount(), 2u) << "only the chord is taken off the queue";
    EXPECT_FALSE(CheckCommandStop());
    EXPECT_TRUE(HasCommandStop()) << "sticky until cleared";
    ClearCommandStop();
    EXPECT_FALSE(HasCommandStop());
    PostKey("\x1b", 0);
    EXPECT_TRUE(CheckCommandStop());
    ClearCommandStop();
    RunLoop::mainRunLoop()->DiscardEvents(kAnyEventMask);
}

// The key is translated through the keyboard layout with the modifiers
// other than command: the character it came with does not decide. (The
// earlier form looked only at that character, which with command held need
// not be the full stop the key types.)
TEST(CommandStop, TheKeyThatTheLayoutTypesAsAFullStopIsTheChord)
{
    constexpr uint32_t kCommand = 0x100, kShift = 0x200, kCapsLock = 0x400;
    struct Row {
        uint16_t charCode;
        uint16_t keyCode;
        uint32_t modifiers;
        bool chord;
    };
    const Row rows[] = {
        {'.', 47, kCommand, true},            // the full-stop key
        {0, 47, kCommand, true},              // whatever character came with it
        {'.', 65, kCommand, true},            // the keypad's full stop
        {'.', 47, kCommand | kCapsLock, true},
        {'>', 47, kCommand | kShift, false},  // shifted, the key types '>'
        {'.', 0, kCommand, false},            // key 0 types 'a'
        {',', 43, kCommand, false},
        {0, '.', kCommand, false},            // key code 46 types 'm'
    };
    for (const Row& row : rows)
        EXPECT_EQ(IsCommandStop(row.charCode, row.keyCode, row.modifiers), row.chord)
            << row.charCode << " " << row.keyCode << " " << std::hex << row.modifiers;
}

TEST(MainLoopServices, ForeLayerStateAndDeferredDrops)
{
    int switched = -1;
    static int* sSwitched;
    sSwitched = &switched;
    GetWindowServices().switchWindowLayer = [](int layer) { *sSwitched = layer; };
    SetForeLayer(3);
    GetWindowServices().switchWindowLayer = nullptr;
    EXPECT_EQ(switched, 3);
    EXPECT_EQ(GetForeLayer(), 3);

    SetApplicationState(7);
    EXPECT_EQ(GetApplicationState(), 7);

    // Records stay on the list for the process (an empty list at start is
    // checked by the AtStart test): these go after whatever is there.
    DeferredDrop* last = DeferredDropList();
    while (last && last->next) last = last->next;
    auto* view = reinterpret_cast<RuntimeView*>(0x10);
    DeferredDrop* first = AddDeferredDrop(view, nullptr, nullptr);
    DeferredDrop* second = AddDeferredDrop(nullptr, nullptr, nullptr);
    EXPECT_TRUE(HasDeferredDrop());
    EXPECT_EQ(last ? last->next : DeferredDropList(), first);
    EXPECT_EQ(first->next, second);
    EXPECT_EQ(second->next, nullptr);
    EXPECT_EQ(first->view, view);
}

TEST(MainLoopServices, ShutdownSetsTheFlagAndStopsThePlatformLoop)
{
    static int terminated;
    terminated = 0;
    PlatformLayer saved = GetPlatformLayer();
    GetPlatformLayer().terminate = [] { ++terminated; };
    SignalShutdown();
    GetPlatformLayer() = saved;
    EXPECT_TRUE(IsAppShuttingDown());
    EXPECT_EQ(terminated, 1);
}

TEST(MainLoopServices, ForegroundFollowsTheApplicationsActivation)
{
    EXPECT_TRUE(InBackground()) << "no application yet";
    Application* app = Application::sharedApplication();
    app->activateIgnoringOtherApps(true);
    EXPECT_TRUE(IsApplicationForeground());
    app->deactivate();
    EXPECT_TRUE(InBackground());
    Application::DestroySharedApplication();
}

TEST(MainLoopServices, TheDragManagerIsThere)
{
    EXPECT_TRUE(IsDragManagerInstalled());
}

// Start-up makes the application's event layer once; it is layer 0 and the
// current layer, with no focus, capture or messages.
TEST(MainLoopServices, InstallEventQueueMakesTheApplicationLayerOnce)
{
    InstallEventQueue();
    PumpedEventQueue* layer = EnvironmentQueue();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(CurrentQueue(), layer);
    EXPECT_EQ(layer->Layer(), 0);
    EXPECT_EQ(layer->mFirstMessage, nullptr);
    InstallEventQueue();
    EXPECT_EQ(EnvironmentQueue(), layer) << "made once";
}

} // namespace
