// The push button from the mouse to the compiled handlers, on the Cocoa
// back end: the click path with a handler at each step (MouseDown taking
// the click or not, the bound receivers, Action, MouseUp), Push, Default
// and Cancel through the window's keys (set before and after the pane, and
// cleared again), focus events, the frame rule at creation and placement,
// Space on the focused button, and nil controls from compiled code.
#include <gtest/gtest.h>

#include <ombrix/buttons.h>
#include <ombrix/controls.h>
#include <ombrix/windows.h>

#include "cocoa/controls/CocoaPushButton.h"
#include "tests/controls/ButtonTestSupport.h"

namespace button_test {
namespace {

namespace appkit = platform::appkit;
using control_test::Log;
using Strings = std::vector<std::string>;

class PushButtons : public ButtonTest {
protected:
    RuntimeView* OneButton(RuntimeControl** button)
    {
        RuntimeView* form = Form({{.name = "OK", .bounds = {40, 20, 60, 120}, .cls = Classes().push}});
        *button = Get(form, "OK");
        return form;
    }
    static PushButtonControl* Push(RuntimeControl* c) { return reinterpret_cast<PushButtonControl*>(c); }
};

TEST_F(PushButtons, AClickFiresMouseDownThenTheReceiversLastFirstThenAction)
{
    RuntimeControl* ok;
    RuntimeView* form = OneButton(&ok);
    RuntimeObject* first = NewReceiver("first");
    RuntimeObject* second = NewReceiver("second");
    pbAddActionNotificationReceiver(&ok->header, first);
    pbAddActionNotificationReceiver(&ok->header, second);
    Click(form, ok);
    ASSERT_GE(Log().size(), 4u);
    // The point is in the button view's coordinates: the frame rule widened it by 4 on the left.
    appkit::Button* view = ViewOf(ok);
    const appkit::Point local = view->convertPointFromView(Centre(ok), nullptr);
    const std::string down = "OK:MouseDown " + std::to_string(int(local.x)) + "," + std::to_string(int(local.y));
    EXPECT_EQ(Log(), (Strings{"OK:GotFocus", down, "second:PerformAction", "first:PerformAction", "OK:Action"}));

    // Registered twice, told twice; removed once, told once.
    Log().clear();
    pbAddActionNotificationReceiver(&ok->header, first);
    pushButtonPush(&ok->header);
    EXPECT_EQ(Log(), (Strings{"first:PerformAction", "second:PerformAction", "first:PerformAction", "OK:Action"}));
    Log().clear();
    pbRemoveActionNotificationReceiver(&ok->header, first);
    pbRemoveActionNotificationReceiver(&ok->header, second);
    pbRemoveActionNotificationReceiver(&ok->header, second);  // not listed: ignored
    pushButtonPush(&ok->header);
    EXPECT_EQ(Log(), (Strings{"first:PerformAction", "OK:Action"}));
    RuntimeUnlockObject(first);
    RuntimeUnlockObject(second);
}

TEST_F(PushButtons, AMouseDownThatTakesTheClickGetsMouseUpAndNoAction)
{
    RuntimeControl* ok;
    RuntimeView* form = OneButton(&ok);
    Script().mouseDownTakes = true;
    const appkit::Point p = Centre(ok);
    Mouse(form, appkit::kLeftMouseDown, p);
    EXPECT_FALSE(ViewOf(ok)->isHighlighted());  // AppKit does not track it
    Mouse(form, appkit::kLeftMouseUp, p);
    ASSERT_EQ(Log().size(), 3u);
    EXPECT_EQ(Log()[0], "OK:GotFocus");
    EXPECT_EQ(Log()[1].rfind("OK:MouseDown", 0), 0u);
    EXPECT_EQ(Log()[2].rfind("OK:MouseUp", 0), 0u);
    // A release outside after a refused mouse-down: nothing.
    Script().mouseDownTakes = false;
    Log().clear();
    Mouse(form, appkit::kLeftMouseDown, p);
    Mouse(form, appkit::kLeftMouseUp, {p.x + 200, p.y});
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0].rfind("OK:MouseDown", 0), 0u);
}

TEST_F(PushButtons, PushFiresActionOnceAndNoMouseEvents)
{
    RuntimeControl* ok;
    OneButton(&ok);
    pushButtonPush(&ok->header);
    EXPECT_EQ(Log(), (Strings{"OK:Action"}));
    // After Close: nothing (the object held, as compiled code holds it).
    Log().clear();
    RuntimeLockObject(&ok->header);
    ControlClose(&ok->header);
    pushButtonPush(&ok->header);
    EXPECT_TRUE(Log().empty());
    RuntimeUnlockObject(&ok->header);
}

TEST_F(PushButtons, DefaultAndCancelAnswerReturnAndEscapeThroughTheWindow)
{
    // Default set before the pane exists (by the designer), Cancel after.
    Script().isDefault = true;
    RuntimeView* form = Form({{.name = "OK", .bounds = {40, 20, 60, 120}, .cls = Classes().push}});
    Script().isDefault = false;
    RuntimeControl* ok = Get(form, "OK");
    EXPECT_TRUE(ViewOf(ok)->IsDefaultButton());
    RuntimeCloseWindow(&form->header);
    form = Form({{.name = "OK", .bounds = {40, 20, 60, 120}, .cls = Classes().push},
                 {.name = "Cancel", .bounds = {40, 140, 60, 240}, .cls = Classes().push}});
    ok = Get(form, "OK");
    RuntimeControl* cancel = Get(form, "Cancel");
    pushButtonDefaultSetter(&ok->header, 0, true);
    pushButtonCancelSetter(&cancel->header, 0, true);
    EXPECT_TRUE(ViewOf(ok)->IsDefaultButton());
    struct Case {
        const char* name;
        const char* characters;
        unsigned short keyCode;
        Strings log;
    } cases[] = {
        {"Return", "\r", 36, {"OK:Action"}},
        {"Enter", "\x03", 76, {"OK:Action"}},
        {"Escape", "\x1b", 53, {"Cancel:Action"}},
        {"a letter", "a", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log().clear();
        Key(form, c.characters, c.keyCode);
        EXPECT_EQ(Log(), c.log);
    }
    // With the default button focused the key climbs the chain twice (the
    // assistant, then the button's base class); it presses once.
    Click(form, ok);
    Log().clear();
    Key(form, "\r", 36);
    EXPECT_EQ(Log(), (Strings{"OK:Action"}));
    // Cleared, they answer no more.
    pushButtonDefaultSetter(&ok->header, 0, false);
    pushButtonCancelSetter(&cancel->header, 0, false);
    EXPECT_FALSE(ViewOf(ok)->IsDefaultButton());
    Log().clear();
    Key(form, "\r", 36);
    Key(form, "\x1b", 53);
    EXPECT_TRUE(Log().empty());
    // Clearing Cancel leaves a default button's Return alone.
    pushButtonDefaultSetter(&ok->header, 0, true);
    pushButtonCancelSetter(&ok->header, 0, false);
    Key(form, "\r", 36);
    EXPECT_EQ(Log(), (Strings{"OK:Action"}));
}

TEST_F(PushButtons, FocusMovesWithClicksAndSpaceClicksTheFocusedButton)
{
    RuntimeView* form = Form({{.name = "A", .bounds = {40, 20, 60, 120}, .cls = Classes().push},
                              {.name = "B", .bounds = {40, 140, 60, 240}, .cls = Classes().push}});
    RuntimeControl* a = Get(form, "A");
    RuntimeControl* b = Get(form, "B");
    Click(form, a);
    Log().clear();
    Key(form, " ", 49);
    EXPECT_EQ(Log(), (Strings{"A:Action"}));
    Log().clear();
    Click(form, b);
    ASSERT_GE(Log().size(), 3u);
    EXPECT_EQ(Log()[0], "A:LostFocus");
    EXPECT_EQ(Log()[1], "B:GotFocus");
    EXPECT_EQ(Log().back(), "B:Action");
}

TEST_F(PushButtons, TheFrameRuleOfTheStyleHoldsAtCreationAndEveryPlacement)
{
    struct Case {
        int32_t type;
        long bezel;
        appkit::Rect frame;  // of the pane {20, 40, 100 by 20}, in the content (y up from 200)
    } cases[] = {
        {0, appkit::kRoundedBezelStyle, {{36, 133}, {108, 32}}},
        {2, appkit::kRoundRectBezelStyle, {{40, 141}, {100, 19}}},
        {3, appkit::kRecessedBezelStyle, {{40, 141}, {100, 19}}},
        {6, appkit::kShadowlessSquareBezelStyle, {{40, 140}, {100, 20}}},
        {8, appkit::kCircularBezelStyle, {{70, 131}, {39, 38}}},
        {12, appkit::kRoundedBezelStyle, {{40, 140}, {100, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Script().buttonType = c.type;
        RuntimeView* form = Form({{.name = "B", .bounds = {40, 40, 60, 140}, .cls = Classes().push}});
        RuntimeControl* b = Get(form, "B");
        appkit::Button* view = ViewOf(b);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->bezelStyle(), c.bezel);
        EXPECT_EQ(view->showsBorderOnlyWhileMouseInside(), c.type == 3);
        const appkit::Rect made = view->frame();
        EXPECT_EQ(made.origin.x, c.frame.origin.x);
        EXPECT_EQ(made.origin.y, c.frame.origin.y);
        EXPECT_EQ(made.size.width, c.frame.size.width);
        EXPECT_EQ(made.size.height, c.frame.size.height);
        // Moved 10 points left: the same rule, 10 points on.
        RuntimeControlMove(&b->header, 30, 40, 100, 20);
        EXPECT_EQ(view->frame().origin.x, c.frame.origin.x - 10);
        EXPECT_EQ(view->frame().origin.y, c.frame.origin.y);
        EXPECT_EQ(view->frame().size.height, c.frame.size.height);
        // ButtonType changed after the pane: nothing on screen.
        pushButtonStyleSetter(&b->header, 0, 9);
        EXPECT_EQ(view->bezelStyle(), c.bezel);
    }
}

TEST_F(PushButtons, CaptionAndStyleReachThePane)
{
    RuntimeControl* ok;
    OneButton(&ok);
    stringStorage* caption = StringFromCString("&Save");
    pushButtonTitleSetter(&ok->header, 0, caption);
    EXPECT_STREQ(ViewOf(ok)->title(), "Save");
    stringStorage* back = pushButtonTitleGetter(&ok->header, 0);
    EXPECT_EQ(std::string(StringToCString(back)), "&Save");
    RuntimeUnlockString(back);
    RuntimeUnlockString(caption);
    const platform::text::Font* before = ViewOf(ok)->font();
    stringStorage* family = StringFromCString("System");
    pushButtonTextFontSetter(&ok->header, 0, family);
    RuntimeUnlockString(family);
    pushButtonBoldSetter(&ok->header, 0, true);
    pushButtonTextSizeSetter(&ok->header, 0, 18);
    EXPECT_TRUE(pushButtonBoldGetter(&ok->header, 0));
    EXPECT_EQ(pushButtonTextSizeGetter(&ok->header, 0), 18.0f);
    EXPECT_NE(ViewOf(ok)->font(), before);
    EXPECT_TRUE(ViewOf(ok)->font()->Request().bold);
    // Nil-tolerant getters stay so.
    EXPECT_EQ(pushButtonTitleGetter(nullptr, 0), nullptr);
    EXPECT_EQ(pushButtonStyleGetter(nullptr, 0), 0);
    EXPECT_FALSE(pushButtonDefaultGetter(nullptr, 0));
}

TEST_F(PushButtons, NilControlsFromCompiledCodeRaise)
{
    using control_test::RaisedBy;
    EXPECT_EQ(RaisedBy([] { pushButtonPush(nullptr); }), "NilObjectException");
    EXPECT_EQ(RaisedBy([] { pushButtonDefaultSetter(nullptr, 0, true); }), "NilObjectException");
    EXPECT_EQ(RaisedBy([] { pushButtonCancelSetter(nullptr, 0, true); }), "NilObjectException");
    EXPECT_EQ(RaisedBy([] { pushButtonTitleSetter(nullptr, 0, nullptr); }), "NilObjectException");
    EXPECT_EQ(RaisedBy([] { pbAddActionNotificationReceiver(nullptr, nullptr); }), "NilObjectException");
    EXPECT_EQ(RaisedBy([] { pbRemoveActionNotificationReceiver(nullptr, nullptr); }), "NilObjectException");
    EXPECT_EQ(RaisedBy([] { pushButtonStyleSetter(nullptr, 0, 3); }), "");  // ignored, as the Part has it
}

} // namespace
} // namespace button_test
