// Popup menus, combo boxes and the toolbar on a real display (a private
// Xvfb, no window manager), through the whole stack: XTEST opens a popup
// and picks a row by dragging, then by the arrows and Return; typing into
// a combo box completes and a click in its list picks a value; a toolbar
// click pushes a toggle and a drop-down's choice fires DropDownMenuAction;
// the window read back equals the same form drawn headless. The menus'
// tracking reads the display itself, so each gesture is sent before the
// click that opens the menu is delivered. No sleeps: the run loop waits for
// the display's input, under a watchdog.
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <ombrix/menus.h>
#include <ombrix/popups.h>
#include <ombrix/toolbar.h>
#include <ombrix/windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/EventQueue.h"
#include "cocoa/controls/CocoaComboBox.h"
#include "cocoa/toolbar/ToolbarImpCocoa.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Clock.h"
#include "platform/appkit/PopUpButton.h"
#include "platform/appkit/RunLoop.h"
#include "platform/appkit/ServerEventPump.h"
#include "platform/appkit/WindowServer.h"
#include "platform/text/FontConfiguration.h"
#include "tests/controls/PopupTestSupport.h"
#include "tests/controls/X11FormSuite.h"
#include "tests/platform/X11Peer.h"
#include "tests/platform/Xvfb.h"
#include "windows/menus/MenuClasses.h"
#include "windows/panes/WindowImp.h"
#include "windows/panes/WindowPane.h"
#include "windows/views/RuntimeViewWindow.h"

namespace {

namespace appkit = platform::appkit;
using control_test::Log;
using Strings = std::vector<std::string>;

// X keycodes of the keys the tests type.
constexpr uint8_t kReturn = 36, kUp = 111, kA = 38, kP = 33;

std::string ToolName(RuntimeObject* item)
{
    auto* tool = reinterpret_cast<ToolItemObject*>(item);
    return tool && tool->mName ? StringToCString(tool->mName) : "?";
}
void OnToolAction(RuntimeObject*, RuntimeObject* item) { Log().push_back("Action " + ToolName(item)); }
void OnDropDown(RuntimeObject*, RuntimeObject* item, RuntimeObject* hit)
{
    stringStorage* s = hit ? RuntimeMenuItemTextGetter(hit, 0) : nullptr;
    Log().push_back("DropDownMenuAction " + ToolName(item) + " " + (s ? StringToCString(s) : "nil"));
    RuntimeUnlockString(s);
}

struct Classes {
    RuntimeClass *form, *bar;
};
const Classes& TheClasses()
{
    static const Classes classes = [] {
        popup_test::Classes();
        control_test::Base(ToolItemClass());
        control_test::Base(ToolButtonClass());
        Classes c{};
        c.form = control_test::PlacedForm<60, 80, 320, 200>("PopupForm");
        c.bar = control_test::Subclass("XBar", control_test::Base(ToolbarClass()),
                                       {{"Action", RuntimeCode(&OnToolAction)},
                                        {"DropDownMenuAction", RuntimeCode(&OnDropDown)}});
        return c;
    }();
    return classes;
}

class X11Popups : public control_test::X11FormSuite {
protected:
    void SetUp() override
    {
        X11FormSuite::SetUp();
        if (SetUpStopped()) return;
        TheClasses();
        popup_test::Script() = popup_test::PopupScript{};
    }
    void TearDown() override
    {
        CloseForm();
        for (RuntimeObject* o : owned_) RuntimeUnlockObject(o);
        owned_.clear();
        for (stringStorage* s : strings_) RuntimeUnlockString(s);
        strings_.clear();
        X11FormSuite::TearDown();
        popup_test::Script() = popup_test::PopupScript{};
        Log().clear();
    }
    stringStorage* S(const std::string& text)
    {
        strings_.push_back(popup_test::Str(text));
        return strings_.back();
    }
    void MakeForm(std::vector<control_test::Layout> layout)
    {
        control_test::SetLayout(std::move(layout));
        NewForm(TheClasses().form);
        ShowForm();
    }
    RuntimeObject* Object(const char* name) { return &Get(name)->header; }
    appkit::View* ViewOf(const char* name) { return dynamic_cast<appkit::View*>(Get(name)->mImp->getControlHandle()); }
    // A point of a view (its own coordinates) on the screen.
    std::pair<int16_t, int16_t> OnScreen(appkit::View* view, double x, double y) { return ScreenPoint(view, {x, y}); }
    void MoveTo(std::pair<int16_t, int16_t> p) { peer_.MoveTo(p.first, p.second); }
    void Press() { peer_.Press(); }
    void Release() { peer_.Release(); }
    void Type(uint8_t keycode) { peer_.Type(keycode); }
    // Everything sent so far has reached the display.
    void Flush() { peer_.RoundTrip(); }
    bool WaitViewable()
    {
        server_->Sync();
        return test_support::WaitViewable(peer_, *server_, *Native());
    }
    bool Logged(const std::string& line) const { return std::find(Log().begin(), Log().end(), line) != Log().end(); }
    RuntimeObject* Button(const char* name, int32_t style, const char* caption)
    {
        RuntimeObject* b = RuntimeNewObject(LookupObjectDefinition(ToolButtonClass()));
        stringSetter(b, offsetof(ToolItemObject, mName), S(name));
        reinterpret_cast<ToolButtonObject*>(b)->mStyle = style;
        ToolButtonCaptionSetter(b, 0, S(caption));
        owned_.push_back(b);
        return b;
    }
    RuntimeObject* Menu(const Strings& titles)
    {
        RuntimeObject* base = RuntimeNewObject(LookupObjectDefinition(MenuItemClass()));
        RuntimeMenuItemTextSetter(base, 0, S("Menu"));
        for (const std::string& title : titles) {
            RuntimeObject* item = RuntimeNewObject(LookupObjectDefinition(MenuItemClass()));
            RuntimeMenuItemTextSetter(item, 0, S(title));
            RuntimeMenuItemAutoEnableSetter(item, 0, false);
            RuntimeMenuItemAppend(base, item);
            RuntimeUnlockObject(item);
        }
        owned_.push_back(base);
        return base;
    }

    std::vector<RuntimeObject*> owned_;
    std::vector<stringStorage*> strings_;
};

TEST_F(X11Popups, APopupPicksARowByDragAndByArrowsAndReturn)
{
    UseX11();
    popup_test::Script().initialRows = {"Apple", "Banana", "Cherry"};
    popup_test::Script().listIndex = 0;
    MakeForm({{.name = "P", .bounds = {20, 20, 40, 180}, .cls = popup_test::Classes().popup}});
    ASSERT_TRUE(WaitViewable());
    Log().clear();
    // Press on the button, drag two rows down (the menu opens with the
    // selected row over the button), release.
    auto* button = dynamic_cast<appkit::PopUpButton*>(ViewOf("P"));
    const appkit::Rect face = button->FaceRect();
    const double cy = face.MinY() + face.size.height / 2;
    MoveTo(OnScreen(button, 40, cy));
    Press();
    MoveTo(OnScreen(button, 40, cy + 40));
    Release();
    Flush();
    ASSERT_TRUE(RunUntil([&] { return RuntimeComboBoxSelectionGetter(Object("P"), 0) == 2; }));
    EXPECT_TRUE(Logged("P:Change 2"));
    // A click at the button's top edge, above every row, leaves the menu
    // open; Up moves from Cherry to Banana and Return chooses it.
    Log().clear();
    MoveTo(OnScreen(button, 40, 1));
    Press();
    Release();
    Type(kUp);
    Type(kReturn);
    Flush();
    ASSERT_TRUE(RunUntil([&] { return RuntimeComboBoxSelectionGetter(Object("P"), 0) == 1; }));
    EXPECT_TRUE(Logged("P:Change 1"));
}

TEST_F(X11Popups, TypingIntoAComboBoxCompletesAndAListClickPicks)
{
    UseX11();
    popup_test::Script().initialRows = {"Apple", "Apricot", "Banana"};
    popup_test::Script().autoComplete = true;
    MakeForm({{.name = "C", .bounds = {20, 20, 42, 180}, .cls = popup_test::Classes().combo}});
    ASSERT_TRUE(WaitViewable());
    auto* box = dynamic_cast<OXNSComboBox*>(ViewOf("C"));
    MoveTo(OnScreen(box, 20, 12));
    Press();
    Release();
    Flush();
    ASSERT_TRUE(RunUntil([&] { return box->currentEditor() != nullptr; }));
    Type(kA);
    Type(kP);
    Flush();
    auto text = [&] { return popup_test::Take(RuntimeComboBoxTextGetter(Object("C"), 0)); };
    ASSERT_TRUE(RunUntil([&] { return text() == "apple"; })) << text();
    EXPECT_EQ(RuntimeComboBoxSelStartGetter(Object("C"), 0), 2);
    EXPECT_EQ(RuntimeComboBoxSelLengthGetter(Object("C"), 0), 3);
    // The arrow opens the list below the field; a click on its third row picks it.
    Log().clear();
    const appkit::Rect arrow = box->ArrowRect();
    MoveTo(OnScreen(box, arrow.MinX() + 5, 5));
    Press();
    Release();
    MoveTo(OnScreen(box, 30, box->bounds().size.height + 2 * 20 + 10));
    Press();
    Release();
    Flush();
    ASSERT_TRUE(RunUntil([&] { return text() == "Banana"; })) << text();
    EXPECT_TRUE(Logged("C:Change 2"));
    EXPECT_TRUE(Logged("C:TextChanged Banana"));
}

TEST_F(X11Popups, ToolbarClicksPushAToggleAndADropDownChoiceActs)
{
    UseX11();
    MakeForm({{.name = "T", .bounds = {0, 0, 30, 300}, .cls = TheClasses().bar}});
    ASSERT_TRUE(WaitViewable());
    RuntimeObject* toggle = Button("bold", kToolStyleToggleButton, "Bold");
    RuntimeObject* drop = Button("colour", kToolStyleDropDown, "Colour");
    ToolButtonDropDownMenuSetter(drop, 0, Menu({"Red", "Green", "Blue"}));
    ToolbarAppendItem(Object("T"), toggle);
    ToolbarAppendItem(Object("T"), drop);
    Native()->display();
    appkit::Toolbar* bar = dynamic_cast<ToolbarImpCocoa*>(Get("T")->mImp)->Controller()->toolbar();
    const std::vector<appkit::Rect> places = bar->LayoutItems(bar->StripView()->bounds().size.width);
    MoveTo(OnScreen(bar->StripView(), places[0].MinX() + places[0].size.width / 2, 20));
    Press();
    Release();
    Flush();
    ASSERT_TRUE(RunUntil([&] { return ToolButtonPushedGetter(toggle, 0); }));
    EXPECT_TRUE(Logged("Action bold"));
    // The drop-down opens its menu below (its first row over the button);
    // the drag down a row picks Green.
    auto* popup = dynamic_cast<appkit::PopUpButton*>(bar->ItemAt(1)->view());
    ASSERT_NE(popup, nullptr);
    const appkit::Rect face = popup->FaceRect();
    const double cy = face.MinY() + face.size.height / 2;
    MoveTo(OnScreen(popup, 10, cy));
    Press();
    MoveTo(OnScreen(popup, 10, cy + 20));
    Release();
    Flush();
    ASSERT_TRUE(RunUntil([&] { return Logged("DropDownMenuAction colour Green"); }));
}

TEST_F(X11Popups, TheWindowReadBackEqualsItsHeadlessTwin)
{
    auto layout = [] {
        popup_test::Script().initialRows = {"Apple", "Banana"};
        popup_test::Script().listIndex = 1;
        return std::vector<control_test::Layout>{
            {.name = "T", .bounds = {0, 0, 30, 300}, .cls = TheClasses().bar},
            {.name = "P", .bounds = {20, 20, 40, 180}, .cls = popup_test::Classes().popup},
            {.name = "C", .bounds = {60, 20, 82, 180}, .cls = popup_test::Classes().combo}};
    };
    auto fill = [&] {
        ToolbarAppendItem(Object("T"), Button("open", kToolStylePushButton, "Open"));
        ToolbarAppendItem(Object("T"), Button("sep", kToolStyleSeparator, ""));
        RuntimeObject* toggle = Button("bold", kToolStyleToggleButton, "Bold");
        ToolbarAppendItem(Object("T"), toggle);
        ToolButtonPushedSetter(toggle, 0, true);
        Native()->display();
    };
    std::unique_ptr<appkit::WindowServer> saved = appkit::SetWindowServer(std::make_unique<appkit::HeadlessWindowServer>());
    MakeForm(layout());
    fill();
    const std::vector<uint32_t> headless = test_support::BackingPixels(*Native());
    const int w = cairo_image_surface_get_width(Native()->BackingSurface());
    const int h = cairo_image_surface_get_height(Native()->BackingSurface());
    CloseForm();
    appkit::SetWindowServer(std::move(saved));

    UseX11();
    MakeForm(layout());
    fill();
    ASSERT_TRUE(WaitViewable());
    Native()->display();
    server_->Sync();
    const std::vector<uint32_t> got = peer_.ReadBack(test_support::XWindowOf(*server_, *Native()), w, h);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(test_support::DifferingPixels(got, headless), 0);
}

} // namespace
