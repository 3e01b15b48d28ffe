// The window panes' platform half and its controller on the headless
// window server: the native window each type gets, showing and selecting
// by type, geometry in top-left coordinates, resize limits, and what a
// person does to the native window reaching the pane's operations in the
// pane's coordinates.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/EventFocus.h"
#include "app/EventQueue.h"
#include "cocoa/windows/OXWindowController.h"
#include "cocoa/windows/WindowImpCocoa.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Panel.h"
#include "platform/appkit/Screen.h"
#include "platform/appkit/ServerEventPump.h"
#include "platform/appkit/Window.h"
#include "platform/appkit/WindowFrame.h"
#include "platform/objc/AutoreleasePool.h"
#include "windows/panes/CocoaPaneDelegate.h"
#include "windows/panes/WindowImpServices.h"
#include "windows/panes/WindowPane.h"

namespace {

namespace appkit = platform::appkit;
namespace objc = platform::objc;

// One log for all the windows of a test, so that the order of calls across two windows can be
// checked, such as one deactivating before the other activates. It outlives the tests, and SetUp
// empties it.
std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

// A window pane that logs what the controller calls.
struct RecordingWindow : Window {
    // While the Window constructor runs, the overrides below are not yet in effect, so nothing
    // that opening the pane calls on itself reaches the log.
    RecordingWindow(Rect bounds, int32_t type, unsigned char closeBox = 1, unsigned char resizable = 1,
                    unsigned char zoomBox = 1, unsigned char minimizeBox = 1)
        : Window(string("A window"), bounds, type, closeBox, 0, resizable, zoomBox, 0, 0, 0, minimizeBox)
    {
    }
    void Activate() override { Log().push_back("Activate"); }
    void Deactivate() override { Log().push_back("Deactivate"); }
    // Like the other overrides it does not call the base class, so a test sees the call and its
    // arguments without the pane's own reaction. True reports the click as handled.
    bool HandleClick(int x, int y, int modifiers) override
    {
        Log().push_back("HandleClick " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(modifiers));
        return true;
    }
    void HandleMouseUp(int x, int y) override { Log().push_back("HandleMouseUp " + std::to_string(x) + "," + std::to_string(y)); }
    bool HandleKeyPress(unsigned char ch, unsigned char key, short modifiers) override
    {
        Log().push_back("HandleKeyPress " + std::string(1, char(ch)) + " " + std::to_string(key) + " " +
                        std::to_string(modifiers));
        return true;
    }
    // The log keeps only the deltas; the position of the wheel event is not checked.
    bool HandleMouseWheel(long x, long y, long dx, long dy) override
    {
        Log().push_back("HandleMouseWheel " + std::to_string(dx) + "," + std::to_string(dy));
        return true;
    }
    void MouseMoved(int x, int y) override { Log().push_back("MouseMoved " + std::to_string(x) + "," + std::to_string(y)); }
    void Moved() override { Log().push_back("Moved"); }
    void Resizing(Rect) override { Log().push_back("Resizing"); }
    void Resized() override { Log().push_back("Resized"); }
    // True refuses the close and the window stays visible, which is why the flag is returned as it
    // is.
    bool CloseBoxClicked() override
    {
        Log().push_back("CloseBoxClicked");
        return refuseClose;
    }
    void Minimize() override { Log().push_back("Minimize"); }
    void Maximize() override { Log().push_back("Maximize"); }
    void Restore() override { Log().push_back("Restore"); }
    // The Rect carries sizes here, not edges: left is the least width and bottom the greatest
    // height. The fields left alone keep the limits the caller filled in.
    void RestrictSize(Rect& limits) override
    {
        if (restrict) {
            limits.left = 200;
            limits.bottom = 900;
        }
    }
    bool refuseClose = false;
    bool restrict = false;
};

// Each test runs on a fresh headless server with an empty event queue and log and no focus pane.
// Panes come from Make, which records them so that TearDown can close them.
class WindowImps : public testing::Test {
protected:
    void SetUp() override
    {
        InstallEventQueue();
        // The focus pane is global, so one left by an earlier test must not receive this test's
        // keys.
        SetFocusPane(nullptr);
        auto server = std::make_unique<appkit::HeadlessWindowServer>();
        // The raw pointer is taken before the move hands the server over. It is good until
        // TearDown installs the previous server again.
        server_ = server.get();
        previous_ = appkit::SetWindowServer(std::move(server));
        // The click count is kept outside the fixture; without the reset a click could be counted
        // together with one from an earlier test.
        appkit::ResetClickCounting();
        Log().clear();
    }
    void TearDown() override
    {
        // A test that closes a pane itself sets its entry to null, otherwise the pane would be
        // closed a second time here.
        for (auto& [imp, pane] : made_)
            if (pane) pane->Close();  // the pane's destructor closes and deletes its platform half
        made_.clear();
        appkit::SetWindowServer(std::move(previous_));
    }

    // A pane of the type with its platform half, content at the global rectangle.
    std::pair<WindowImpCocoa*, RecordingWindow*> Make(int32_t type, Rect bounds = Rect{100, 50, 300, 350},
                                                      unsigned char closeBox = 1, unsigned char resizable = 1,
                                                      unsigned char zoomBox = 1, unsigned char minimizeBox = 1)
    {
        auto* pane = new RecordingWindow(bounds, type, closeBox, resizable, zoomBox, minimizeBox);
        auto* imp = dynamic_cast<WindowImpCocoa*>(pane->GetWindowImp());
        // EXPECT and not ASSERT, since a fatal assertion returns without a value and this method
        // must return the pair.
        EXPECT_NE(imp, nullptr);
        made_.push_back({imp, pane});
        return {imp, pane};
    }

    // Brings what the server has queued to the windows. An act such as UserMove or Post has to be
    // followed by this before its effects are checked.
    void Deliver() { appkit::DeliverServerEvents(); }

    appkit::HeadlessWindowServer* server_ = nullptr;
    std::unique_ptr<appkit::WindowServer> previous_;
    std::vector<std::pair<WindowImpCocoa*, RecordingWindow*>> made_;
    objc::AutoreleaseScope pool_;
};

TEST_F(WindowImps, EachTypeGetsItsStyleAndLevel)
{
    using appkit::kClosableWindowMask, appkit::kMiniaturizableWindowMask, appkit::kResizableWindowMask,
        appkit::kTitledWindowMask, appkit::kUtilityWindowMask;
    // The four flags are what the pane asks for, and the mask is what its type grants. Type 3, for
    // example, is asked for a close box and a minimize box and gets neither, while types 5 and 14
    // end up with an empty mask. Type 20 keeps the three boxes but has no title bar.
    struct Case {
        int32_t type;
        unsigned char close, resizable, zoom, minimize;
        unsigned long style;
        long level;
        bool panel;
    } cases[] = {
        {0, 1, 1, 0, 1, kTitledWindowMask | kClosableWindowMask | kResizableWindowMask | kMiniaturizableWindowMask,
         appkit::kNormalWindowLevel, false},
        {1, 1, 0, 0, 0, kTitledWindowMask | kUtilityWindowMask | kClosableWindowMask, appkit::kFloatingWindowLevel, true},
        // Borderless modal: resizable only through the zoom box.
        {2, 1, 1, 0, 1, 0, appkit::kModalPanelWindowLevel, false},
        {2, 0, 0, 1, 0, kResizableWindowMask, appkit::kModalPanelWindowLevel, false},
        {3, 1, 1, 0, 1, kTitledWindowMask | appkit::kDocModalWindowMask | kResizableWindowMask,
         appkit::kModalPanelWindowLevel, false},
        {5, 1, 1, 0, 1, 0, appkit::kFloatingWindowLevel, false},
        {7, 1, 1, 1, 1, kUtilityWindowMask | kResizableWindowMask, appkit::kFloatingWindowLevel, false},
        {9, 1, 0, 0, 1, kTitledWindowMask | kUtilityWindowMask | appkit::kNonactivatingPanelMask | kClosableWindowMask |
                            kMiniaturizableWindowMask,
         appkit::kFloatingWindowLevel, true},
        {11, 0, 0, 0, 0, kTitledWindowMask | appkit::kTexturedBackgroundWindowMask, appkit::kNormalWindowLevel, false},
        // A modeless dialog never gets a minimize box, and resizes only by its zoom box.
        {13, 1, 1, 0, 1, kTitledWindowMask | kClosableWindowMask, appkit::kNormalWindowLevel, false},
        {14, 1, 1, 0, 1, 0, appkit::kShieldingWindowLevel, false},
        {20, 1, 1, 0, 1, kClosableWindowMask | kResizableWindowMask | kMiniaturizableWindowMask,
         appkit::kNormalWindowLevel, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The style is worked out from the numbers alone, so the whole table is checked without
        // making a window.
        const WindowImpCocoa::NativeStyle s = WindowImpCocoa::StyleForType(c.type, c.close, c.resizable, c.zoom, c.minimize);
        EXPECT_EQ(s.styleMask, c.style);
        EXPECT_EQ(s.level, c.level);
        EXPECT_EQ(s.panel, c.panel);
    }
    EXPECT_FALSE(WindowImpCocoa::StyleForType(6, 1, 1, 1, 1).setShadow);
    auto [imp, pane] = Make(1);
    // The panel flag of the table decides the class of the native window: type 1 has it set, so
    // its window must be a Panel and not a plain Window.
    auto* panel = dynamic_cast<appkit::Panel*>(imp->GetNSWindow());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isFloatingPanel());
    EXPECT_EQ(imp->GetNSWindow()->title(), "A window");
    EXPECT_EQ(imp->GetNSWindow()->delegate(), imp->GetController());
    EXPECT_FALSE(imp->GetWindowVisble());  // made off screen
    EXPECT_TRUE(imp->CanMinimize());
}

TEST_F(WindowImps, GeometryIsTopLeftGlobal)
{
    // Top 100, left 50, bottom 300, right 350: the content is 300 wide and 200 high. getBounds
    // answers that size from an origin of 0, and only the screen version adds the position.
    auto [imp, pane] = Make(0, Rect{100, 50, 300, 350});
    const Rect b = imp->getBounds();
    EXPECT_EQ(b.top, 0);
    EXPECT_EQ(b.left, 0);
    EXPECT_EQ(b.bottom, 200);
    EXPECT_EQ(b.right, 300);
    Rect s = imp->getBoundsInScreenCoordinates();
    EXPECT_EQ(s.top, 100);
    EXPECT_EQ(s.left, 50);
    EXPECT_EQ(s.bottom, 300);
    EXPECT_EQ(s.right, 350);

    Rect out{};
    // The arguments are left, then top, the reverse of the order in Rect. The rectangle given back
    // is the content alone: 120 + 200 = 320 and 70 + 300 = 370.
    imp->SetWindowPosition(&out, 70, 120);
    EXPECT_EQ(out.top, 120);
    EXPECT_EQ(out.left, 70);
    EXPECT_EQ(out.bottom, 320);
    EXPECT_EQ(out.right, 370);
    s = imp->getBoundsInScreenCoordinates();
    EXPECT_EQ(s.top, 120);

    // A new size keeps the top edge and the title bar's height.
    imp->SetWindowSize(&out, 250, 150);
    // The top left stays at (70, 120), so the new right edge is 70 + 250 = 320 and the new bottom
    // 120 + 150 = 270.
    s = imp->getBoundsInScreenCoordinates();
    EXPECT_EQ(s.top, 120);
    EXPECT_EQ(s.bottom, 270);
    EXPECT_EQ(s.right, 320);
    EXPECT_EQ(out.top, 120 - int(appkit::kHeadlessTitleBarHeight));  // the frame with its title bar
    EXPECT_EQ(out.bottom, 270);
    // Neither call needs Deliver to reach the pane. Together they give one Moved, and a new size
    // reports Restore before Resized.
    EXPECT_EQ(Log(), (std::vector<std::string>{"Moved", "Restore", "Resized"}));
}

TEST_F(WindowImps, ResizeLimitsPassThroughThePane)
{
    auto [imp, pane] = Make(0);
    // With restrict off the pane leaves the limits alone, so the defaults of 64 and 3200 reach the
    // native window in both directions.
    imp->SetWindowResizeLimits();
    EXPECT_EQ(imp->GetNSWindow()->minSize().width, 64);
    EXPECT_EQ(imp->GetNSWindow()->minSize().height, 64);
    EXPECT_EQ(imp->GetNSWindow()->maxSize().width, 3200);
    EXPECT_EQ(imp->GetNSWindow()->maxSize().height, 3200);
    pane->restrict = true;
    // The limits are asked for only when this is called, so it has to run again after the pane's
    // answer has changed. Only the two values the pane set differ afterwards.
    imp->SetWindowResizeLimits();
    EXPECT_EQ(imp->GetNSWindow()->minSize().width, 200);
    EXPECT_EQ(imp->GetNSWindow()->maxSize().height, 900);
    // A person's resize stays within them.
    imp->ShowWindow();
    // The asked size breaks one limit in each direction: the width of 100 is raised to 200 and the
    // height of 1000 is cut to 900.
    server_->UserResize(imp->GetNSWindow()->ServerWindow(), {100, 1000});
    Deliver();
    EXPECT_EQ(imp->getBounds().right, 200);
    EXPECT_EQ(imp->getBounds().bottom, 900);
}

TEST_F(WindowImps, ShowingAndSelectingFollowTheType)
{
    struct Case {
        int32_t type;
        bool shownByShow;
        bool shownBySelect;
    } cases[] = {{0, true, true}, {8, true, true}, {2, false, false}, {3, false, false}, {10, false, false},
                 {12, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto [imp, pane] = Make(c.type);
        // For types 2, 3, 10 and 12 this leaves the window hidden, and hiding a window that was
        // not shown must do no harm.
        imp->ShowWindow();
        EXPECT_EQ(imp->GetWindowVisble(), c.shownByShow);
        imp->HideWindow();
        EXPECT_FALSE(imp->GetWindowVisble());
        // Modal types go to the application delegate's modal sessions,
        // which this test has none of; sheets need a parent.
        imp->SelectWindow();
        EXPECT_EQ(imp->GetWindowVisble(), c.shownBySelect);
        // Hidden again before the next pass: a type 10 window without a parent goes onto the key
        // window, so one left showing would change the later results.
        imp->HideWindow();
    }
}

TEST_F(WindowImps, ASheetGoesOntoItsParentOrTheKeyWindow)
{
    auto [parentImp, parentPane] = Make(0, Rect{100, 100, 400, 500});
    // Selecting makes this the key window, which the sheet falls back on while it has no parent.
    parentImp->SelectWindow();
    auto [sheetImp, sheetPane] = Make(10, Rect{0, 0, 100, 200});
    sheetImp->SelectWindow();  // no parent: the key window
    EXPECT_EQ(sheetImp->GetNSWindow()->sheetParent(), parentImp->GetNSWindow());
    EXPECT_TRUE(sheetImp->GetWindowVisble());
    // Hiding a sheet has to detach it as well, or the parent would keep it attached and the next
    // SelectWindow would not start afresh.
    sheetImp->HideWindow();
    EXPECT_EQ(parentImp->GetNSWindow()->attachedSheet(), nullptr);
    // From here on the parent comes from the pane and no longer from the key window.
    sheetPane->mParentWindow = parentPane;
    sheetImp->SelectWindow();
    EXPECT_EQ(parentImp->GetNSWindow()->attachedSheet(), sheetImp->GetNSWindow());
    // Closes the platform half alone. The pane is still recorded and is closed by TearDown, so a
    // closed platform half has to stand a second close.
    sheetImp->Close();
    EXPECT_EQ(parentImp->GetNSWindow()->attachedSheet(), nullptr);
    EXPECT_FALSE(sheetImp->GetWindowVisble());
}

TEST_F(WindowImps, ActivationWaitsForTheEndOfOpening)
{
    auto [imp, pane] = Make(0);
    imp->SelectWindow();
    EXPECT_TRUE(imp->IsActive());
    EXPECT_TRUE(Log().empty());  // key before the Open events ran: nothing yet
    // The activation held back since SelectWindow is passed on here, once.
    imp->hasFinishedOpen();
    EXPECT_EQ(Log(), (std::vector<std::string>{"Activate"}));
    auto [other, otherPane] = Make(0);
    other->SelectWindow();
    // The Deactivate is the first window's. The second one has become key too, but its opening
    // never finishes in this test, so its Activate stays unreported.
    EXPECT_EQ(Log(), (std::vector<std::string>{"Activate", "Deactivate"}));
    Log().clear();
    imp->SelectWindow();  // the other one resigns first
    // The Deactivate comes from the second window, although its Activate was never logged: only
    // activation waits for the end of opening. The first window has finished opening and is told
    // at once.
    EXPECT_EQ(Log(), (std::vector<std::string>{"Deactivate", "Activate"}));
}

TEST_F(WindowImps, APersonsActsReachThePane)
{
    auto [imp, pane] = Make(0, Rect{100, 50, 300, 350});
    imp->SelectWindow();
    imp->hasFinishedOpen();
    const appkit::ServerWindowId id = imp->GetNSWindow()->ServerWindow();
    // Drops the Activate that hasFinishedOpen has just logged, so that the list below starts with
    // the first act.
    Log().clear();

    // The close box: the pane may refuse.
    pane->refuseClose = true;
    server_->UserClickCloseBox(id);
    Deliver();
    EXPECT_TRUE(imp->GetWindowVisble());
    pane->refuseClose = false;

    // Gives the first Moved of the list; the two further ones belong to zooming out and in.
    server_->UserMove(id, {60, 110});
    Deliver();
    server_->UserZoom(id);
    Deliver();
    EXPECT_TRUE(imp->IsZoomedOut());
    imp->ZoomInWindow();
    EXPECT_FALSE(imp->IsZoomedOut());
    // The log below shows that this adds nothing: there is one Restore for the zoom in above, and
    // the last one belongs to DeminiaturizeWindow.
    imp->ZoomInWindow();  // not zoomed: nothing
    server_->UserMinimize(id);
    Deliver();
    // Called on the platform half directly, so its Restore arrives without a Deliver, unlike the
    // Minimize before it.
    imp->DeminiaturizeWindow();
    EXPECT_EQ(Log(), (std::vector<std::string>{"CloseBoxClicked", "Moved",
                                               // zoom out: the frame moves and grows
                                               "Moved", "Maximize", "Resized",
                                               // zoom in
                                               "Moved", "Restore", "Resized", "Minimize", "Restore"}));

    // Clicks, keys and the wheel in the pane's coordinates (top left).
    Log().clear();
    // The server counts in its own global coordinates, so clicking exactly on the content's origin
    // must arrive as (0, 0) in the pane.
    const appkit::Point origin = imp->GetNSWindow()->ContentOnServer().origin;
    server_->UserClick({origin.x, origin.y});
    // The command key arrives in the pane's own modifier bits as 256, and key code 0 with the
    // character a gives "a 0 256".
    server_->Post({.kind = appkit::ServerEventKind::KeyDown, .window = id, .modifiers = appkit::kCommandKeyMask,
                   .keyCode = 0, .characters = "a"});
    appkit::ServerEvent wheel{.kind = appkit::ServerEventKind::Wheel, .window = id, .location = {5, 5}};
    // The delta reaches the pane with its sign reversed and its fraction dropped: 1.7 becomes -1,
    // not -2.
    wheel.deltaY = 1.7;
    server_->Post(wheel);
    Deliver();
    EXPECT_EQ(Log(), (std::vector<std::string>{"HandleClick 0,0 0", "HandleMouseUp 0,0", "HandleKeyPress a 0 256",
                                               "HandleMouseWheel 0,-1"}));

    // Mouse moves while the window accepts them.
    Log().clear();
    imp->SetAcceptsMouseMovedEvents(1);
    // Here the location is already relative to the window's content, unlike the click above, so
    // (30, 40) arrives unchanged.
    server_->Post({.kind = appkit::ServerEventKind::MouseMoved, .window = id, .location = {30, 40}});
    Deliver();
    EXPECT_EQ(Log(), (std::vector<std::string>{"MouseMoved 30,40"}));

    // A closed window's controller passes nothing on.
    imp->Close();
    EXPECT_FALSE(imp->GetWindowVisble());
    pane->Close();
    // The pane is gone after Close, and the null entry keeps TearDown from closing it again.
    made_.front().second = nullptr;
    Log().clear();
    // The id was taken while the window was open, so the event is addressed to a window that no
    // longer exists and must not reach the deleted pane.
    server_->Post({.kind = appkit::ServerEventKind::KeyDown, .window = id, .characters = "b"});
    Deliver();
    EXPECT_TRUE(Log().empty());
}

TEST_F(WindowImps, EachTypeDrawsItsFrame)
{
    // With the variable set the pictures stay in that directory, one for each type; otherwise they
    // go to /tmp and are removed as soon as they have been written.
    const char* keep = std::getenv("OMBRIX_KEEP_PNG");
    for (int32_t type : {0, 1, 2, 3, 4, 5, 7, 8, 9, 11, 13}) {
        SCOPED_TRACE(type);
        auto [imp, pane] = Make(type, Rect{100, 100, 220, 340});
        appkit::Window* w = imp->GetNSWindow();
        w->setTitle(("Type " + std::to_string(type)).c_str());
        imp->SelectWindow();
        imp->hasFinishedOpen();
        w->display();
        // Asked of the window's real style mask and not of the type, so the check on the title bar
        // height needs no table of its own.
        const bool titled = (w->styleMask() & appkit::kTitledWindowMask) != 0;
        EXPECT_EQ(w->Decoration().top, titled ? appkit::kHeadlessTitleBarHeight : 0);
        const std::string path = std::string(keep ? keep : "/tmp") + "/pane-window-type-" + std::to_string(type) + ".png";
        ASSERT_TRUE(w->WriteFramePNG(path));
        if (!keep) std::remove(path.c_str());
        imp->HideWindow();
    }
}

TEST_F(WindowImps, TheServiceMakesThePlatformHalf)
{
    // The pane's constructor makes its platform half through this pointer, so it has to be set
    // before any pane is made.
    ASSERT_NE(GetWindowImpServices().makeWindowImp, nullptr);
    // Made without Make, so the fixture does not know this pane and the test closes it itself.
    auto* pane = new RecordingWindow(Rect{10, 10, 110, 210}, 8);
    // The pane made its platform half through the service.
    ASSERT_NE(dynamic_cast<WindowImpCocoa*>(pane->GetWindowImp()), nullptr);
    EXPECT_EQ(pane->GetWindowImp()->GetNSWindow()->title(), "A window");
    EXPECT_NE(pane->GetCocoaDelegate()->GetController(), nullptr);
    pane->Close();
}

} // namespace
