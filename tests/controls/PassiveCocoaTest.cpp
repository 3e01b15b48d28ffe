// Labels, group boxes and shapes on the Cocoa back end (a headless window
// server): events sent to the native window reach each control's handlers,
// the selectable label keeps its own selection and copies it to the
// clipboard, the label's AppKit settings, the text field's controller
// search, a moved line clearing its old place, and the window's pixels.
#include <ombrix/classes.h>
#include <ombrix/passivecontrols.h>
#include <ombrix/windows.h>

#include <cstddef>

#include "app/EventFocus.h"
#include "cocoa/controls/CocoaStaticText.h"
#include "cocoa/panes/OXPaneController.h"
#include "controls/groupbox/GroupBox.h"
#include "controls/labels/StaticText.h"
#include "controls/shapes/ShapeClasses.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/Scrap.h"
#include "platform/appkit/Window.h"
#include "platform/objc/Registration.h"
#include "tests/controls/PassiveControlSupport.h"
#include "windows/panes/WindowImp.h"
#include "windows/panes/WindowPane.h"

namespace control_test {
namespace {

namespace appkit = platform::appkit;
namespace objc = platform::objc;


class PassiveCocoa : public ControlTest {
protected:
    window_test::Backend BackendOf() const override { return window_test::Backend::kCocoa; }
    void SetUp() override
    {
        ControlTest::SetUp();
        PassiveClassesOf();
        UsePassiveTestFonts();
        MouseDownAnswer() = true;
    }
    void TearDown() override
    {
        ReleaseMouse();
        ControlTest::TearDown();
    }
    RuntimeView* Form()
    {
        RuntimeView* form = MakeForm(PassiveLayout());
        WindowMove(&form->header, 100, 100, 300, 200);
        RuntimeShowWindow(&form->header);
        Native(form)->displayIfNeeded();
        Log().clear();
        return form;
    }
    appkit::Window* Native(RuntimeView* form)
    {
        Window* pane = reinterpret_cast<Window*>(form->mImp);
        return pane && pane->GetWindowImp() ? pane->GetWindowImp()->GetNSWindow() : nullptr;
    }
    // Window content coordinates (y down) to the window's base space.
    appkit::Point Base(RuntimeView* form, int x, int y)
    {
        const double h = Native(form)->contentView()->frame().size.height;
        return {x + 0.5, h - y - 0.5};
    }
    void Mouse(RuntimeView* form, unsigned type, int x, int y, unsigned long flags = 0, long clicks = 1)
    {
        appkit::Window* window = Native(form);
        appkit::EventRecord r{.type = appkit::EventType(type), .location = Base(form, x, y), .modifierFlags = flags,
                              .windowNumber = window->windowNumber(), .window = window};
        r.clickCount = type == appkit::kLeftMouseDragged ? 0 : clicks;
        window->sendEvent(appkit::Event::Make(r).get());
    }
    void Key(RuntimeView* form, const char* characters, unsigned long flags)
    {
        appkit::Window* window = Native(form);
        appkit::EventRecord r{.type = appkit::kKeyDown, .modifierFlags = flags, .windowNumber = window->windowNumber(),
                              .window = window, .characters = characters, .charactersIgnoringModifiers = characters};
        window->sendEvent(appkit::Event::Make(r).get());
    }
    void Click(RuntimeView* form, int x, int y)
    {
        Mouse(form, appkit::kLeftMouseDown, x, y);
        Mouse(form, appkit::kLeftMouseUp, x, y);
    }
};

TEST_F(PassiveCocoa, ClicksThroughTheWindowReachEachControl)
{
    RuntimeView* form = Form();
    struct Case {
        int x, y;
        std::vector<std::string> log;
    } cases[] = {
        {30, 50, {"Label:MouseDown 10 10", "Label:MouseUp 10 10"}},
        {15, 100, {"Box:MouseDown 5 90", "Box:MouseUp 5 90"}},      // inside the frame
        {12, 12, {"Box:MouseDown 2 2", "Box:MouseUp 2 2"}},         // on the border
        {30, 150, {"Rect:MouseDown 20 20", "Rect:MouseUp 20 20"}},
        {100, 150, {"Round:MouseDown 30 20", "Round:MouseUp 30 20"}},
        {165, 150, {"Oval:MouseDown 25 20", "Oval:MouseUp 25 20"}},
        {245, 90, {"Line:MouseDown 36 71", "Line:MouseUp 36 71"}},  // on the line
    };
    for (const Case& c : cases) {
        Log().clear();
        Click(form, c.x, c.y);
        EXPECT_EQ(Log(), c.log) << c.x << "," << c.y;
    }
    // Off the line but inside its pane: nothing.
    Log().clear();
    Click(form, 270, 40);
    EXPECT_TRUE(Log().empty());
    // A MouseDown that answers False gets no MouseUp.
    MouseDownAnswer() = false;
    Click(form, 30, 150);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Rect:MouseDown 20 20"}));
}

TEST_F(PassiveCocoa, TheWindowShowsEveryControl)
{
    RuntimeView* form = Form();
    ExpectWindowMatchesGolden(Native(form), "passive-window", 24);
    // Focused: a selectable label that is first responder shows the ring.
    RuntimeControl* label = Get(form, "Label");
    staticSelectableSetter(&label->header, 0, true);
    OXStaticText* field = static_cast<CocoaStaticText*>(label->mImp)->textField();
    Native(form)->makeKeyAndOrderFront(nullptr);
    Native(form)->makeFirstResponder(field);
    EXPECT_TRUE(Native(form)->isKeyWindow());
    EXPECT_TRUE(field->ShowsFocus());
    field->setSelectedRange({0, 4});
    Native(form)->displayIfNeeded();
    ExpectWindowMatchesGolden(Native(form), "passive-window-focused", 24);
    staticSelectableSetter(&label->header, 0, false);
    Native(form)->displayIfNeeded();
    // Disabled: the label greys, the shapes and the box stay as they are.
    controlEnabledSetter(&Get(form, "Label")->header, 0, false);
    controlEnabledSetter(&Get(form, "Box")->header, 0, false);
    Native(form)->displayIfNeeded();
    ExpectWindowMatchesGolden(Native(form), "passive-window-disabled", 24);
}

std::string ScrapText()
{
    const std::optional<std::string> bytes = appkit::GetScrapFlavor(appkit::kScrapFlavorUnicode);
    std::string text;
    if (!bytes) return text;
    for (size_t i = 0; i + 1 < bytes->size(); i += 2) text.push_back(char((*bytes)[i + 1]));  // ASCII here
    return text;
}

TEST_F(PassiveCocoa, ASelectableLabelSelectsByDragAndWordAndCopies)
{
    RuntimeView* form = Form();
    RuntimeControl* label = Get(form, "Label");
    staticSelectableSetter(&label->header, 0, true);
    auto* field = static_cast<CocoaStaticText*>(label->mImp)->textField();
    ASSERT_TRUE(field && field->isSelectable());
    appkit::ClearCurrentScrap();

    // A drag from the start across "Name:" selects it.
    Mouse(form, appkit::kLeftMouseDown, 22, 45);
    const int end = 60;
    Mouse(form, appkit::kLeftMouseDragged, end, 45);
    Mouse(form, appkit::kLeftMouseUp, end, 45);
    EXPECT_EQ(Log().front(), "Label:MouseDown 2 5");  // the label's MouseDown fires first
    EXPECT_EQ(Native(form)->FirstResponderView(), field);
    EXPECT_EQ(field->SelectedText().substr(0, 4), "Name");
    Key(form, "c", appkit::kCommandKeyMask);
    EXPECT_EQ(ScrapText(), field->SelectedText());

    // A double click takes the word; command-A everything; shift-right grows it.
    Mouse(form, appkit::kLeftMouseDown, 80, 45, 0, 2);
    Mouse(form, appkit::kLeftMouseUp, 80, 45, 0, 2);
    EXPECT_EQ(field->SelectedText(), "Ada");  // the word under x 80
    Key(form, "a", appkit::kCommandKeyMask);
    EXPECT_EQ(field->SelectedText(), "Name: Ada Lovelace");
    EXPECT_EQ(field->selectedRange(), (appkit::Range{0, 18}));
    field->setSelectedRange({0, 2});
    Key(form, "\xEF\x9C\x83", appkit::kShiftKeyMask);  // right arrow
    EXPECT_EQ(field->SelectedText(), "Nam");

    // Unselectable: the window has no first responder and a click selects nothing.
    staticSelectableSetter(&label->header, 0, false);
    EXPECT_EQ(Native(form)->FirstResponderView(), nullptr);
    EXPECT_FALSE(staticSelectableGetter(&label->header, 0));
    Log().clear();
    Mouse(form, appkit::kLeftMouseDown, 22, 45);
    Mouse(form, appkit::kLeftMouseDragged, 60, 45);
    Mouse(form, appkit::kLeftMouseUp, 60, 45);
    EXPECT_EQ(field->SelectedText(), "");
    EXPECT_EQ(Log().front(), "Label:MouseDown 2 5");
}

TEST_F(PassiveCocoa, LabelSettingsReachTheTextField)
{
    RuntimeView* form = Form();
    RuntimeControl* label = Get(form, "Label");
    OXStaticText* field = static_cast<CocoaStaticText*>(label->mImp)->textField();
    ASSERT_TRUE(field);
    EXPECT_FALSE(field->isEditable());
    EXPECT_FALSE(field->isBordered());
    EXPECT_FALSE(field->drawsBackground());
    EXPECT_FALSE(field->wraps());
    SetString(staticCaptionSetter, &label->header, "&Save");
    EXPECT_EQ(field->StringValue(), "Save");
    struct Case {
        int32_t align;
        appkit::TextAlignment shown;
    } cases[] = {{1, appkit::TextAlignment::Center}, {3, appkit::TextAlignment::Center},
                 {2, appkit::TextAlignment::Right}, {0, appkit::TextAlignment::Left}};
    for (const Case& c : cases) {
        staticTextAlignSetter(&label->header, 0, c.align);
        EXPECT_EQ(field->alignment(), c.shown) << c.align;  // 3 keeps the previous alignment
    }
    staticTextColorSetter(&label->header, 0, 0xFF8000);
    EXPECT_EQ(field->textColor(), appkit::ColorWithOXColor(0xFF8000));
    StaticTextMultilineSetter(&label->header, 0, 1);
    EXPECT_TRUE(field->wraps());
    EXPECT_TRUE(field->acceptsFirstResponder());
}

// A plain object with a delegate: the search goes on through it.
class Relay final : public objc::Object {
    OX_OBJC_CLASS(Relay, objc::Object)
public:
    objc::Object* delegate() const { return next; }
    objc::Object* next = nullptr;
};

TEST_F(PassiveCocoa, TheTextFieldFindsItsControllerAlongTheDelegateChain)
{
    RuntimeView* form = Form();
    OXStaticText* field = static_cast<CocoaStaticText*>(Get(form, "Label")->mImp)->textField();
    objc::Object* controller = field->delegate();
    EXPECT_EQ(field->oxController(), controller);
    objc::Ref<Relay> a = objc::Ref<Relay>::Adopt(new Relay), b = objc::Ref<Relay>::Adopt(new Relay);
    a->next = b.get();
    b->next = controller;
    field->setDelegate(a.get());
    EXPECT_EQ(field->oxController(), controller);
    b->next = a.get();  // a cycle ends the search
    EXPECT_EQ(field->oxController(), nullptr);
    objc::Ref<objc::String> typed = objc::Ref<objc::String>::Adopt(objc::String::FromUTF8("x"));
    EXPECT_EQ(field->textView_shouldChangeTextInRange_replacementString(nullptr, {0, 1}, typed.get()), objc::YES);
    field->setDelegate(controller);
}

TEST_F(PassiveCocoa, AMovedLineClearsItsOldPlace)
{
    RuntimeView* form = Form();
    appkit::Window* window = Native(form);
    uint32_t before = 0;
    window->BackingContext()->ReadPixel(Base(form, 245, 90), &before);
    EXPECT_LT(before & 0xFF, 0x80u);  // the line is there
    linePosSetter(&Get(form, "Line")->header, offsetof(LineObject, x2), 210);  // now upright at x 210
    window->displayIfNeeded();
    uint32_t after = 0;
    window->BackingContext()->ReadPixel(Base(form, 245, 90), &after);
    EXPECT_GT(after & 0xFF, 0xC0u);  // gone from there
    uint32_t upright = 0;
    window->BackingContext()->ReadPixel(Base(form, 210, 90), &upright);
    EXPECT_LT(upright & 0xFF, 0x80u);
    // The Cocoa line draws into offscreen pictures as the portable one does.
    Canvas offscreen(60, 160);
    Get(form, "Line")->mImp->DrawIntoOffscreen(offscreen.g(), 10, 5);
    const Rect ink = offscreen.InkBounds();
    EXPECT_LE(ink.left, 10);
    EXPECT_GE(ink.bottom, 140);
}

} // namespace
} // namespace control_test

using control_test::Relay;
OX_OBJC_DEFINE_CLASS(Relay, "PassiveTestRelay");
OX_OBJC_METHOD(Relay, "delegate", &Relay::delegate);
