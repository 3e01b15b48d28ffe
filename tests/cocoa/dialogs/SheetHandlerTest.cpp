// The sheet handler: the wait dispatches other events and ends on its own
// sheet's end event with that sheet's return code; nested sheets each get
// their own result whichever ends first; other application-defined events
// end no sheet.
#include <gtest/gtest.h>

#include "cocoa/dialogs/CocoaSheetHandler.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Event.h"
#include "platform/objc/AutoreleasePool.h"

namespace {

namespace appkit = platform::appkit;

void PostOther(long data1)
{
    appkit::Application::sharedApplication()->postEvent_atStart(
        appkit::Event::otherEventWithType(appkit::kApplicationDefined, {0, 0}, 0, 0, 0, nullptr, 0, data1, 0), false);
}

void End(CocoaSheetHandler& handler, long code)
{
    OXSheetEventTarget* target = handler.EventTarget();
    target->sheetDidEnd(nullptr, code, nullptr);
    target->release();
}

// Each test has a shared application of its own.
class SheetHandler : public testing::Test {
protected:
    void TearDown() override { appkit::Application::DestroySharedApplication(); }
};

TEST_F(SheetHandler, TheWaitEndsOnItsOwnSheetWithItsCode)
{
    platform::objc::AutoreleaseScope pool;
    CocoaSheetHandler handler;
    PostOther(99);  // another application-defined event: dispatched, no end
    End(handler, 7);
    EXPECT_EQ(handler.WaitUntilCompletion(), 7);
    EXPECT_EQ(CocoaSheetHandler::EventTargetSelector(),
              platform::objc::SelectorFromString("sheetDidEnd:returnCode:contextInfo:"));
    // The end event went to the front and is gone; the other event did not
    // end the sheet and still waits its turn.
    appkit::Event* left = appkit::Application::sharedApplication()->nextEventMatchingMask(
        appkit::kAnyEventMask, 0, appkit::kDefaultRunLoopMode, true);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->data1(), 99);
    // A wait with other events ahead of its end dispatches them first.
    PostOther(5);
    PostOther(6);
    CocoaSheetHandler later;
    appkit::Application::sharedApplication()->postEvent_atStart(
        appkit::Event::otherEventWithType(appkit::kApplicationDefined, {0, 0}, 0, 0, 0, nullptr, kSheetEndedSubtype, 3,
                                          later.ID()),
        false);
    EXPECT_EQ(later.WaitUntilCompletion(), 3);
    EXPECT_EQ(appkit::Application::sharedApplication()->nextEventMatchingMask(appkit::kAnyEventMask, 0,
                                                                               appkit::kDefaultRunLoopMode, true),
              nullptr)
        << "the events ahead were dispatched";
}

TEST_F(SheetHandler, NestedSheetsNeverSwapResults)
{
    platform::objc::AutoreleaseScope pool;
    CocoaSheetHandler outer;
    CocoaSheetHandler inner;
    // The outer sheet's end comes first, while the inner one still waits.
    End(inner, 2);
    End(outer, 1);
    EXPECT_EQ(inner.WaitUntilCompletion(), 2);
    EXPECT_EQ(outer.WaitUntilCompletion(), 1);
    EXPECT_NE(inner.ID(), outer.ID());
}

} // namespace
