// Events injected into the headless window reach the panes of nested views
// at window coordinates; what a pane refuses goes to its window or up the
// responder chain; the handled flags hold for the rest of a click or key.
#include "PaneBridgeSupport.h"

#include "app/EventFocus.h"
#include "app/MainLoop.h"
#include "cocoa/cursors/CocoaMouseCursor.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Cursor.h"
#include "windows/panes/CocoaPaneDelegate.h"

namespace appkit = platform::appkit;
namespace objc = platform::objc;
using namespace bridge_test;

namespace {

using Strings = std::vector<std::string>;

// The inner pane's left edge is 60 in the window and the box's is 30, so its view sits at 30
// within the box's view. The events, however, carry window coordinates, such as 70,60.
TEST_F(PaneBridge, ClicksReachTheInnermostPaneAtWindowCoordinates)
{
    ViewPane* box = AddPane(windowPane_, "box", Rect{20, 30, 180, 280});
    ViewPane* inner = AddPane(box, "inner", Rect{50, 60, 90, 160});
    EXPECT_EQ(ViewOf(inner)->superview(), ViewOf(box));
    EXPECT_EQ(ViewOf(inner)->frame().origin.x, 30);  // within the box's view
    Mouse(appkit::kLeftMouseDown, 70, 60, appkit::kCommandKeyMask | appkit::kShiftKeyMask);
    Mouse(appkit::kLeftMouseDragged, 75, 62);
    Mouse(appkit::kLeftMouseUp, 75, 62);
    // Focus arrives before the click. The modifiers 768 are 0x300, the command bit 0x100 and the
    // shift bit 0x200 together.
    EXPECT_EQ(Log(), (Strings{"inner:gained", "inner:click 70,60 768", "inner:drag 75,62", "inner:up 75,62"}));
    EXPECT_EQ(GetFocusPane(), inner);
}

// Refusing the click does not stop the pane from gaining the focus first. The controller's flag
// stays false, and the drag and mouse up that follow are withheld.
TEST_F(PaneBridge, AClickThePaneRefusesSendsNoDragOrMouseUp)
{
    ViewPane* pane = AddPane(windowPane_, "pane", Rect{20, 30, 180, 280});
    pane->takesClicks = false;
    Mouse(appkit::kLeftMouseDown, 40, 40);
    Mouse(appkit::kLeftMouseDragged, 45, 45);
    Mouse(appkit::kLeftMouseUp, 45, 45);
    EXPECT_EQ(Log(), (Strings{"pane:gained", "pane:click 40,40 0"}));
    EXPECT_FALSE(ControllerOf(pane)->mouseHanlded());
}

// A refused key is offered to the pane first and then to the window, and the two may see different
// codes. Shift with character 25 reaches the window as 9, a tab, while without shift it stays 25.
// An empty text still arrives at both, as 0.
TEST_F(PaneBridge, KeysThePaneRefusesReachItsWindowConvertedAsTheTableSays)
{
    struct Case {
        const char* characters;
        unsigned long flags;
        Strings log;
    };
    const Case cases[] = {
        {"a", 0, {"pane:key 97", "window:key 97"}},
        {"\xEF\x9C\x80", 0, {"pane:key 30", "window:key 0"}},  // up arrow: the window gets its low byte
        {"\x19", appkit::kShiftKeyMask, {"pane:key 25", "window:key 9"}},
        {"\x19", 0, {"pane:key 25", "window:key 25"}},
        {"", 0, {"pane:key 0", "window:key 0"}},
    };
    ViewPane* pane = AddPane(windowPane_, "pane", Rect{20, 30, 180, 280});
    // Keys go to the first responder, so the pane's view must hold that place before any is sent.
    ASSERT_TRUE(host_->makeFirstResponder(ViewOf(pane)));
    for (const Case& c : cases) {
        // Also drops the entries logged while the pane became first responder, so each row sees
        // only its own key.
        Log().clear();
        Key(appkit::kKeyDown, c.characters, 0, c.flags);
        EXPECT_EQ(Log(), c.log) << c.characters;
        EXPECT_FALSE(ControllerOf(pane)->keyHanlded());
    }
    // A key up after a refused key down is not delivered.
    Log().clear();
    // The last row left the handled flag false, and that alone decides here: the key up never
    // reaches pane or window.
    Key(appkit::kKeyUp, "a", 0);
    EXPECT_TRUE(Log().empty());
}

// Takes every key by returning true, and notes each text with its encoding number, so a test sees
// both the bytes and how they are labelled.
struct RecordingDelegate : PaneDelegate {
    bool KeyDown(const string& text) override
    {
        keys.push_back(std::string(text.CString()) + "/" + std::to_string(text.Encoding()));
        return true;
    }
    bool KeyUp(const string& text) override
    {
        ups.push_back(std::string(text.CString()));
        return true;
    }
    std::vector<std::string> keys, ups;
};

// A character of two or three bytes arrives as one text labelled UTF-8, not as one call for each
// byte.
TEST_F(PaneBridge, TextBeyondAsciiReachesKeyDownWholeAsUTF8)
{
    ViewPane* pane = AddPane(windowPane_, "pane", Rect{20, 30, 180, 280});
    RecordingDelegate delegate;
    pane->addDelegate(&delegate);
    ASSERT_TRUE(host_->makeFirstResponder(ViewOf(pane)));
    Key(appkit::kKeyDown, "\xC3\xA9", 0);
    Key(appkit::kKeyDown, "\xE2\x82\xAC", 0);
    EXPECT_EQ(delegate.keys, (Strings{"\xC3\xA9/" + std::to_string(kEncodingUTF8), "\xE2\x82\xAC/" + std::to_string(kEncodingUTF8)}));
    EXPECT_TRUE(ControllerOf(pane)->keyHanlded());
    // The key down before it was taken, so this key up is delivered, unlike the one after a
    // refused key.
    Key(appkit::kKeyUp, "\xE2\x82\xAC", 0);
    EXPECT_EQ(delegate.ups, (Strings{"\xE2\x82\xAC"}));
    pane->Close();  // before its delegate goes
}

// The focus moves only after both the pane and its window have refused the Tab. Shift reverses the
// direction, so the second key leads from b back to a.
TEST_F(PaneBridge, AnUnhandledTabMovesTheFirstResponderAlongTheKeyViews)
{
    ViewPane* a = AddPane(windowPane_, "a", Rect{10, 10, 40, 100});
    ViewPane* b = AddPane(windowPane_, "b", Rect{50, 10, 80, 100});
    ASSERT_TRUE(host_->makeFirstResponder(ViewOf(a)));
    Log().clear();
    Key(appkit::kKeyDown, "\t", 48);
    EXPECT_EQ(host_->firstResponder(), ViewOf(b));
    EXPECT_EQ(GetFocusPane(), b);
    Key(appkit::kKeyDown, "\t", 48, appkit::kShiftKeyMask);
    EXPECT_EQ(host_->firstResponder(), ViewOf(a));
    windowPane_->takesKeys = true;  // the window takes the Tab: nothing moves
    Key(appkit::kKeyDown, "\t", 48);
    // Had the window refused this Tab too, b would be first responder now, as after the first one.
    EXPECT_EQ(host_->firstResponder(), ViewOf(a));
}

// A refused wheel climbs to the enclosing pane with the same window point. Deltas change sign and
// lose their fraction: -1.0 becomes 1, and 2.7 becomes -2.
TEST_F(PaneBridge, AWheelTheInnerPaneRefusesGoesToTheEnclosingPane)
{
    ViewPane* outer = AddPane(windowPane_, "outer", Rect{20, 30, 180, 280});
    ViewPane* inner = AddPane(outer, "inner", Rect{50, 60, 90, 160});
    Mouse(appkit::kMouseMoved, 70, 60);
    Log().clear();
    outer->takesWheel = true;
    Wheel(70, 60, 0, -1.0);
    EXPECT_EQ(Log(), (Strings{"inner:wheel 70,60 0,1", "outer:wheel 70,60 0,1"}));
    Log().clear();
    inner->takesWheel = true;
    Wheel(70, 60, 2.7, 0);
    // The outer pane would still take the wheel, but it is not asked once the inner one has.
    EXPECT_EQ(Log(), (Strings{"inner:wheel 70,60 -2,0"}));
}

TEST_F(PaneBridge, MouseCrossingsReachPanesWithControlsInTheKeyWindow)
{
    int control = 0;
    PaneControlServices& controls = GetPaneControlServices();
    // Answers yes for any control, so the move function below gets called.
    controls.wantsMouseEvents = [](RuntimeControl*, bool) { return true; };
    controls.fireMouseMove = [](RuntimeControl*, int x, int y) {
        Log().push_back("control:move " + std::to_string(x) + "," + std::to_string(y));
    };
    ViewPane* pane = AddPane(windowPane_, "pane", Rect{20, 30, 60, 130});
    pane->SetRunControl(reinterpret_cast<RuntimeControl*>(&control));
    pane->ConstructionCompleted();
    // Starts outside the pane, so that the next move is a real crossing into it.
    Mouse(appkit::kMouseMoved, 10, 10);
    Log().clear();
    Mouse(appkit::kMouseMoved, 40, 35);
    // The control gets the point relative to its pane: 40 - 30 = 10 and 35 - 20 = 15.
    EXPECT_EQ(Log(), (Strings{"pane:enter", "control:move 10,15"}));
    Log().clear();
    // Beyond the pane's right edge at 130. Leaving sends the exit and no further move to the
    // control.
    Mouse(appkit::kMouseMoved, 200, 150);
    EXPECT_EQ(Log(), (Strings{"pane:exit"}));
}

TEST_F(PaneBridge, TheCursorOfThePaneUnderTheMouseBecomesCurrent)
{
    ViewPane* pane = AddPane(windowPane_, "pane", Rect{20, 30, 60, 130});
    CocoaMouseCursor ibeam(kIBeamCursor);
    // The mouse rests outside the pane while its cursor is set, which shows that setting it
    // changes nothing until the mouse comes in.
    Mouse(appkit::kMouseMoved, 5, 5);
    pane->setMouseCursor(&ibeam);
    EXPECT_EQ(appkit::Cursor::currentCursor()->Name(), "arrow");
    Mouse(appkit::kMouseMoved, 40, 35);
    EXPECT_EQ(appkit::Cursor::currentCursor()->Name(), "IBeam");
    Mouse(appkit::kMouseMoved, 5, 5);
    EXPECT_EQ(appkit::Cursor::currentCursor()->Name(), "arrow");
    // The cursor is a local object and the pane still exists when it goes, so the pane must let go
    // of it first.
    pane->setMouseCursor(nullptr);
}

TEST_F(PaneBridge, UpdatingTheMouseCursorChoosesThePanesCursorAgainWhileTheApplicationIsActive)
{
    ViewPane* pane = AddPane(windowPane_, "pane", Rect{20, 30, 60, 130});
    CocoaMouseCursor ibeam(kIBeamCursor);
    pane->setMouseCursor(&ibeam);
    Mouse(appkit::kMouseMoved, 40, 35);
    ASSERT_EQ(appkit::Cursor::currentCursor()->Name(), "IBeam");
    // Asking for the shared application creates it when there is none, so this must be noted first
    // to know whether to destroy it at the end.
    const bool hadApplication = appkit::Application::Shared() != nullptr;
    appkit::Application* app = appkit::Application::sharedApplication();
    const bool wasActive = app->isActive();
    // In the background the cursor is left as it is.
    app->deactivate();
    // A cursor that the pane would not choose, so finding it unchanged proves that the update did
    // nothing.
    appkit::Cursor::crosshairCursor()->set();
    UpdateMouseCursor();
    EXPECT_EQ(appkit::Cursor::currentCursor()->Name(), "crosshair");
    app->activateIgnoringOtherApps(true);
    UpdateMouseCursor();
    EXPECT_EQ(appkit::Cursor::currentCursor()->Name(), "IBeam");
    // Puts back the active state, and then the absence of an application, as they were before the
    // test.
    if (!wasActive) app->deactivate();
    if (!hadApplication) appkit::Application::DestroySharedApplication();
    pane->setMouseCursor(nullptr);
    appkit::Cursor::arrowCursor()->set();  // as the next test finds it
}

TEST_F(PaneBridge, HelpTagsAndDropTypesReachTheView)
{
    ViewPane* pane = AddPane(windowPane_, "pane", Rect{20, 30, 60, 130});
    pane->SetHelpTag(string("Press here"));
    EXPECT_EQ(ViewOf(pane)->toolTip(), "Press here");
    EXPECT_TRUE(pane->HasAnyHelp());
    pane->acceptTypeDrop(string("utxt"));
    pane->acceptTypeDrop(string("zzzz"));
    pane->acceptTypeDrop(string("utxt"));  // once
    pane->acceptFileDrop(string("text"));
    // Types are listed in the order they were first accepted, and the second "utxt" adds nothing.
    // A file type registers the type for file names.
    EXPECT_EQ(ViewOf(pane)->registeredDraggedTypes(),
              (Strings{"NSStringPboardType", "CorePasteboardFlavorType 0x7A7A7A7A", "NSFilenamesPboardType"}));
    ControllerOf(pane)->removeDropType("NSStringPboardType");
    EXPECT_EQ(ViewOf(pane)->registeredDraggedTypes().size(), 2u);
}

// Pane rectangles run down from the top and view frames run up from the bottom, so y is the
// window's height less the pane's bottom.
TEST_F(PaneBridge, HidingAndMovingAPaneMoveItsView)
{
    ViewPane* pane = AddPane(windowPane_, "pane", Rect{20, 30, 60, 130});
    pane->ShowPane(false);
    EXPECT_TRUE(ViewOf(pane)->isHidden());
    pane->ShowPane(true);
    EXPECT_FALSE(ViewOf(pane)->isHidden());
    pane->MovePane(Rect{100, 10, 150, 60}, false);
    const appkit::Rect frame = ViewOf(pane)->frame();
    EXPECT_EQ(frame.origin.x, 10);
    EXPECT_EQ(frame.origin.y, 50);  // 200 - 150: y up
    EXPECT_EQ(frame.size.width, 50);
    EXPECT_EQ(frame.size.height, 50);
}

} // namespace

namespace {

TEST_F(PaneBridge, AClosedPanesViewLeavesTheWindow)
{
    ViewPane* pane = AddPane(windowPane_, "pane", Rect{20, 30, 60, 130});
    // The extra reference keeps the view alive past `Close`, so that its superview can still be
    // read.
    platform::objc::Ref<platform::appkit::View> view = platform::objc::Ref<platform::appkit::View>::Retain(ViewOf(pane));
    ASSERT_TRUE(host_->makeFirstResponder(view.get()));
    pane->Close();
    EXPECT_EQ(view->superview(), nullptr);
    // The closed pane's view was first responder, and the window itself takes that place.
    EXPECT_EQ(host_->firstResponder(), host_.get());
    Log().clear();
    Mouse(platform::appkit::kLeftMouseDown, 40, 35);
    EXPECT_TRUE(Log().empty());
}

} // namespace

#include "windows/panes/ControlEventHandler.h"

namespace {

// Builds the view, controller and pane by hand, because the pane's type is local to the test.
// Control events go unanswered until the handler is installed, and again once the pane is closed.
TEST_F(PaneBridge, ThePerControlHandlerTurnsControlEventsIntoPaneCalls)
{
    struct ActionPane : ViewPane {
        using ViewPane::ViewPane;
        // Logs the action and then lets the base class decide the result.
        int HandleAction(int action) override
        {
            Log().push_back(name + ":action " + std::to_string(action));
            return SubPane::HandleAction(action);
        }
        bool HandleCmdKeyPress(unsigned char ch, unsigned char, short) override
        {
            Log().push_back(name + ":cmd " + std::to_string(ch));
            return true;
        }
    };
    auto* pane = new ActionPane(windowPane_, "pane", Rect{20, 30, 60, 130});
    objc::Ref<OXNSView> view = OXNSView::Make(appkit::Rect{}, false);
    objc::Ref<OXPaneController> controller = OXPaneController::MakeWithControl(view.get(), pane);
    view->setDelegate(controller.get());
    pane->mCocoaDelegate->SetController(controller.get());
    controller->addSubView(view.get());
    RecordingDelegate delegate;
    pane->addDelegate(&delegate);
    EXPECT_EQ(view->SendControlEvent({.kind = appkit::ControlEvent::Command, .command = kControlCommandCode}),
              appkit::kControlEventNotHandled);  // not installed yet
    InstallMacStandardControlEventHandler(pane);
    EXPECT_EQ(view->SendControlEvent({.kind = appkit::ControlEvent::Command, .command = kControlCommandCode}), 0);
    // A command code other than the control's own is left for others to handle.
    EXPECT_EQ(view->SendControlEvent({.kind = appkit::ControlEvent::Command, .command = 1}),
              appkit::kControlEventNotHandled);
    // The text is split into characters: 'a' reaches the pane's key method and the delegate, but
    // the two-byte é only the delegate.
    EXPECT_EQ(view->SendControlEvent({.kind = appkit::ControlEvent::TextInput, .text = "a\xC3\xA9"}), 0);
    // With the command bit 0x100 the text goes to the command key method instead, so the delegate
    // does not see it. The raw key below takes the same way.
    EXPECT_EQ(view->SendControlEvent({.kind = appkit::ControlEvent::TextInput, .text = "q", .modifiers = 0x100}), 0);
    EXPECT_EQ(view->SendControlEvent({.kind = appkit::ControlEvent::RawKeyDown, .character = 'w', .modifiers = 0x100}), 0);
    EXPECT_EQ(Log(), (Strings{"pane:action 2000", "pane:key 97", "pane:cmd 113", "pane:cmd 119"}));
    EXPECT_EQ(delegate.keys.size(), 2u);  // 'a' and the UTF-8 é
    // The delegate is a local object, so the pane is closed while it still exists.
    pane->Close();
    EXPECT_EQ(view->SendControlEvent({.kind = appkit::ControlEvent::Draw}), appkit::kControlEventNotHandled);
}

} // namespace
