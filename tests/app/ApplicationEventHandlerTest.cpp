// The application's handler of platform events: modifiers are kept and a
// command key enables the menus, a menu command runs its item unless a
// contextual menu takes it, scrap events go to the focus pane; nothing is
// handled without the services that do the work.
#include <gtest/gtest.h>

#include "app/ApplicationEventHandler.h"
#include "app/ApplicationQuit.h"
#include "app/EventFocus.h"
#include "app/EventQueue.h"
#include "app/WindowServices.h"
#include "app/services/EventModifiers.h"
#include "platform/appkit/Event.h"

namespace appkit = platform::appkit;

namespace {

// What the fake services saw, apart from contextual, which is an input: the answer the fake gives
// when asked whether a contextual menu takes the command.
struct Calls {
    int enables = 0;
    int runs = 0;
    int scraps = 0;
    bool contextual = false;
};
// Global because the fakes are lambdas without captures and have no other way to reach it.
Calls gCalls;

class ApplicationEventHandler : public testing::Test {
protected:
    void SetUp() override
    {
        gCalls = {};
        savedWindows_ = GetWindowServices();
        savedApplication_ = GetApplicationServices();
        WindowServices& windows = GetWindowServices();
        windows.enableMenuItems = [](bool) { ++gCalls.enables; };
        windows.contextualMenuHit = [](RuntimeObject*) { return gCalls.contextual; };
        // The comma expression counts the call and then returns 0, which HandleScrapEvent is
        // expected to pass on as its result.
        windows.paneScrapCopy = [](SubPane*, void*) { return ++gCalls.scraps, int32_t(0); };
        windows.paneScrapPaste = nullptr;
        GetApplicationServices().runMenuItem = [](RuntimeObject*) { ++gCalls.runs; };
        InstallEventQueue();
    }
    void TearDown() override
    {
        // The scrap test puts the address of a local variable here, which must not stay in the
        // queue after that test.
        EnvironmentQueue()->mFocusPane = nullptr;
        GetWindowServices() = savedWindows_;
        GetApplicationServices() = savedApplication_;
    }
    WindowServices savedWindows_;
    ApplicationServices savedApplication_;
};

TEST_F(ApplicationEventHandler, ModifiersAreKeptAndTheCommandKeyEnablesTheMenus)
{
    // The modifiers are stored although the answer is "not handled". The platform's shift mask is
    // turned into the application's own modifier value.
    EXPECT_EQ(HandleModifiersChanged(appkit::kShiftKeyMask), kEventNotHandled);
    EXPECT_EQ(gLastModifiers, kShiftModifier);
    EXPECT_EQ(gCalls.enables, 0);
    HandleModifiersChanged(appkit::kCommandKeyMask);
    EXPECT_EQ(gCalls.enables, 1);
}

TEST_F(ApplicationEventHandler, MenuCommandsRunTheirItemUnlessAContextualMenuTakesIt)
{
    int item = 0;
    // Only the address matters: the fakes ignore their argument, so the integer is never used as
    // an object.
    auto* object = reinterpret_cast<RuntimeObject*>(&item);
    EXPECT_EQ(HandleMenuCommand(nullptr), kEventNotHandled);
    EXPECT_EQ(HandleMenuCommand(object), 0);
    EXPECT_EQ(gCalls.runs, 1);
    gCalls.contextual = true;
    EXPECT_EQ(HandleMenuCommand(object), kEventNotHandled);
    // Still 1 from the earlier command, so the contextual menu kept the item from running.
    EXPECT_EQ(gCalls.runs, 1);
}

TEST_F(ApplicationEventHandler, ScrapEventsNeedAFocusPaneAndAScrap)
{
    int scrap = 0, pane = 0;
    EXPECT_EQ(HandleScrapEvent(true, &scrap), kEventNotHandled);
    EnvironmentQueue()->mFocusPane = reinterpret_cast<SubPane*>(&pane);
    EXPECT_EQ(HandleScrapEvent(true, nullptr), kEventNotHandled);
    EXPECT_EQ(HandleScrapEvent(true, &scrap), 0);
    EXPECT_EQ(HandleScrapEvent(false, &scrap), kEventNotHandled);  // no paste service
    // Of the four calls, only the copy with both a pane and a scrap reached a service.
    EXPECT_EQ(gCalls.scraps, 1);
}

} // namespace
