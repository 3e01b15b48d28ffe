// Canvas and EmbeddedWindowControl: Paint with and without a Backdrop and
// the double buffer (a redraw inside Paint keeps the offscreen), the
// Graphics property on a visible and a hidden canvas, Scroll, focus and
// Tab, double clicks by distance, time, modifiers and kind, the container
// events an EmbeddedWindowControl forwards, and what a canvas shows.
#include <gtest/gtest.h>

#include <ombrix/canvas.h>
#include <ombrix/graphics.h>
#include <ombrix/pictures.h>
#include <ombrix/windows.h>

#include <string>
#include <vector>

#include "app/EventFocus.h"
#include "cocoa/controls/CocoaCanvas.h"
#include "common/ManualClock.h"
#include "controls/canvas/Canvas.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/entrypoints/Backdrops.h"
#include "graphics/context/Graphics.h"
#include "graphics/drawable/DrawablePane.h"
#include "graphics/language/RuntimeGraphics.h"
#include "graphics/pictures/PictureObject.h"
#include "platform/appkit/Clock.h"
#include "platform/appkit/InputState.h"
#include "platform/appkit/RunLoop.h"
#include "platform/appkit/Window.h"
#include "tests/controls/ButtonTestSupport.h"
#include "tests/controls/PassiveControlSupport.h"
#include "windows/panes/WindowPane.h"
#include "windows/views/EmbeddedWindowControl.h"

namespace {

namespace appkit = platform::appkit;
using control_test::Log;
using control_test::NameOf;

// Written as 0xRRGGBB, the form in which PixelNow answers a pixel.
constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00;

// What the canvases made next do.
struct CanvasScript {
    // Read by CanvasInit when a canvas is made, so these must be set before the form is.
    bool doubleBuffer = false, acceptFocus = false, acceptTabs = false, useFocusRing = false;
    // Read at each press, so a change also reaches a canvas that exists already.
    bool mouseDownTakes = false;
    std::function<void(RuntimeObject*, RuntimeObject*)> inPaint;  // run on every Paint
};
// Separate from button_test::Script(), which serves the button subclasses; the fixture resets this
// one itself.
CanvasScript& Script()
{
    static CanvasScript script;
    return script;
}

// The tests look for these lines by their start, such as "C:Paint" for the canvas that One() names
// "C".
void Note(RuntimeObject* o, const std::string& what) { Log().push_back(NameOf(o) + ":" + what); }

void OnPaint(RuntimeObject* o, RuntimeObject* g)
{
    Note(o, "Paint");
    // A red square of 20 by 20 in the canvas's own corner is what the pixel tests look for. It is
    // drawn before inPaint runs, so that hook can draw over it.
    graphicsForeColorSetter(g, 0, kRed);
    RuntimeGraphicsFillRect(g, 0, 0, 20, 20);
    // Still inside Paint: a hook that redraws the canvas comes back here nested, and has to end
    // that recursion itself.
    if (Script().inPaint) Script().inPaint(o, g);
}
bool OnMouseDown(RuntimeObject* o, int32_t x, int32_t y)
{
    Note(o, "MouseDown " + std::to_string(x) + "," + std::to_string(y));
    return Script().mouseDownTakes;
}
void OnDoubleClick(RuntimeObject* o, int32_t x, int32_t y) { Note(o, "DoubleClick " + std::to_string(x) + "," + std::to_string(y)); }
void OnGotFocus(RuntimeObject* o) { Note(o, "GotFocus"); }
void OnLostFocus(RuntimeObject* o) { Note(o, "LostFocus"); }
bool OnKeyDown(RuntimeObject* o, stringStorage* key)
{
    // A nil key logs -1, which keeps it apart from an empty string's 0.
    Note(o, "KeyDown " + std::to_string(key ? int(key->length) : -1));
    // Claims the key, so a true answer from HandleKeyPress shows that the handler was reached.
    return true;
}
void OnActivate(RuntimeObject* o) { Note(o, "Activate"); }

void CanvasInit(RuntimeObject* o)
{
    auto* c = reinterpret_cast<CanvasControl*>(o);
    c->mDoubleBuffer = Script().doubleBuffer;
    c->mAcceptFocus = Script().acceptFocus;
    c->mAcceptTabs = Script().acceptTabs;
    c->mUseFocusRing = Script().useFocusRing;
}

RuntimeClass* CanvasClassForTests()
{
    // Made once per process. button_test::Classes() goes first so that the interfaces and classes
    // it makes are in place before the subclass.
    static RuntimeClass* cls = [] {
        button_test::Classes();
        RuntimeClass* c = control_test::Subclass("Sketch", control_test::Base(CanvasClass()),
                                                 {{"Paint", RuntimeCode(&OnPaint)},
                                                  {"MouseDown", RuntimeCode(&OnMouseDown)},
                                                  {"DoubleClick", RuntimeCode(&OnDoubleClick)},
                                                  {"GotFocus", RuntimeCode(&OnGotFocus)},
                                                  {"LostFocus", RuntimeCode(&OnLostFocus)},
                                                  {"KeyDown", RuntimeCode(&OnKeyDown)},
                                                  {"Activate", RuntimeCode(&OnActivate)}});
        c->initializer = &CanvasInit;
        return c;
    }();
    return cls;
}

class Canvases : public button_test::ButtonTest {
protected:
    void SetUp() override
    {
        CanvasClassForTests();
        control_test::UsePassiveTestFonts();
        ButtonTest::SetUp();
        // Last, so every test starts from the defaults and sets what it needs before making a
        // form.
        Script() = CanvasScript{};
    }
    void TearDown() override
    {
        Script() = CanvasScript{};
        // Drawing outside a display pass asks its window for a flush later:
        // the forms close and those requests run now, while this test's
        // window server is there, so that no window of this test outlives
        // it in a request and takes a later test's window with it.
        for (RuntimeView* view : forms_) {
            // Closed first, then released: the object has to be alive while its window closes.
            RuntimeCloseWindow(&view->header);
            RuntimeUnlockObject(&view->header);
        }
        forms_.clear();
        // A date in the past makes the loop handle what is due and return without waiting.
        appkit::RunLoop::currentRunLoop()->runMode_beforeDate(appkit::kDefaultRunLoopMode, appkit::kDistantPast);
        ButtonTest::TearDown();
    }
    // A canvas "C" at (20, 30), 100 by 60, a plain control inside it.
    RuntimeView* One()
    {
        // Bounds are given as top, left, bottom, right: {30, 20, 90, 120} is left 20, top 30, and
        // {60, 80, 80, 110} puts the inner control at (80, 60), 30 by 20.
        return Form({{.name = "C", .bounds = {30, 20, 90, 120}, .cls = CanvasClassForTests()},
                     {.name = "Inside", .bounds = {60, 80, 80, 110}, .parent = "C"}});
    }
    RuntimeCanvas* Pane(RuntimeView* form) { return dynamic_cast<RuntimeCanvas*>(Get(form, "C")->mImp); }
    uint32_t PixelAt(RuntimeView* form, int x, int y)
    {
        // Draws the whole window first, so Paint runs and anything drawn outside it may be
        // covered. PixelNow is for looking at such drawing.
        NativeWindow(form)->display();
        return PixelNow(form, x, y);
    }
    // What the window holds now, without drawing it again.
    uint32_t PixelNow(RuntimeView* form, int x, int y)
    {
        appkit::Window* window = NativeWindow(form);
        cairo_surface_t* s = window->BackingSurface();
        // Cairo may still hold drawing back; without the flush the bytes read below could be old.
        cairo_surface_flush(s);
        // The backing store holds the content, top down.
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        const int px = x, py = y;
        // The stride counts bytes, so the row is found on the byte pointer and the column on
        // 32-bit pixels. With a stride of 1200, (25, 35) is at byte 35 * 1200 + 25 * 4 = 42100.
        // The mask drops the top byte, leaving 0xRRGGBB.
        return reinterpret_cast<const uint32_t*>(data + py * stride)[px] & 0xFFFFFF;
    }
};

TEST_F(Canvases, PaintDrawsInCanvasCoordinates)
{
    RuntimeView* form = One();
    Log().clear();
    NativeWindow(form)->display();
    // The canvas starts at (20, 30), so window point (25, 35) is (5, 5) in the canvas, inside the
    // square; (50, 35) below is (30, 5), beyond it.
    EXPECT_EQ(PixelAt(form, 25, 35), kRed);
    // Outside the 20 by 20 square the window's own background stays.
    EXPECT_NE(PixelAt(form, 50, 35), kRed);
    bool painted = false;
    // The window has been drawn more than once by now, so the test asks for at least one Paint and
    // not for an exact log.
    for (const std::string& line : Log()) painted |= line == "C:Paint";
    EXPECT_TRUE(painted);
}

TEST_F(Canvases, BackdropIsDrawnBeneathPaint)
{
    // The same pixels are expected with and without the double buffer; only the presence of the
    // offscreen differs.
    for (bool buffered : {false, true}) {
        // Set before One(), since the flag is copied into the control when it is made.
        Script().doubleBuffer = buffered;
        RuntimeView* form = One();
        RuntimeObject* picture = newPicture(60, 40, 32);
        ASSERT_NE(picture, nullptr);
        RuntimeObject* pg = pluginPictureGraphicsGetter(picture);
        graphicsForeColorSetter(pg, 0, kBlue);
        RuntimeGraphicsFillRect(pg, 0, 0, 60, 40);
        RuntimeUnlockObject(pg);
        canvasBackdropSetter(&Get(form, "C")->header, 0, picture);
        // The test's own reference goes before anything is drawn, so the checks below also need
        // the control to hold on to the picture.
        RuntimeUnlockObject(picture);
        EXPECT_EQ(PixelAt(form, 25, 35), kRed) << buffered;   // Paint over the backdrop
        // In the canvas this is (50, 30): outside the red 20 by 20 but inside the 60 by 40
        // picture. The next point is (80, 50), past the picture and just below the inner control,
        // which ends at window y 80.
        EXPECT_EQ(PixelAt(form, 70, 60), kBlue) << buffered;  // the backdrop alone
        EXPECT_NE(PixelAt(form, 100, 80), kBlue) << buffered; // beyond it
        EXPECT_EQ(Pane(form)->Offscreen() != nullptr, buffered);
    }
}

TEST_F(Canvases, AChangedBackdropImageInvalidatesItsCanvasOrItsWindow)
{
    RuntimeView* form = One();
    RuntimeObject* canvasPicture = newPicture(60, 40, 32);
    RuntimeObject* windowPicture = newPicture(30, 30, 32);
    canvasBackdropSetter(&Get(form, "C")->header, 0, canvasPicture);
    windowBackdropSetter(&form->header, 0, windowPicture);
    appkit::Window* window = NativeWindow(form);
    // The canvas's view and the window's content view are followed separately, to see which of the
    // two a change marks.
    auto* canvasView = dynamic_cast<appkit::View*>(Pane(form)->getControlHandle());
    ASSERT_NE(canvasView, nullptr);
    appkit::View* content = window->contentView();
    // Draws through a Graphics of the picture and touches no view, so a redraw can only be asked
    // for by the InvalidateChangedBackdrops call after it.
    auto drawInto = [](RuntimeObject* picture) {
        RuntimeObject* g = pluginPictureGraphicsGetter(picture);
        graphicsForeColorSetter(g, 0, kBlue);
        RuntimeGraphicsFillRect(g, 0, 0, 10, 10);
        RuntimeUnlockObject(g);
    };
    // Drawing clears both marks. They are asserted because every later check reads a mark as the
    // effect of the step just before it.
    window->display();
    ASSERT_FALSE(canvasView->needsDisplay());
    ASSERT_FALSE(content->needsDisplay());
    InvalidateChangedBackdrops();
    EXPECT_FALSE(canvasView->needsDisplay()) << "nothing changed since they were drawn";
    EXPECT_FALSE(content->needsDisplay());

    drawInto(canvasPicture);
    InvalidateChangedBackdrops();
    EXPECT_TRUE(canvasView->needsDisplay());
    // The canvas's picture must mark the canvas alone, not the window around it.
    EXPECT_FALSE(content->needsDisplay());
    // Drawing takes note of the picture as it is now, so a second look without a new change must
    // find nothing.
    window->display();
    InvalidateChangedBackdrops();
    EXPECT_FALSE(canvasView->needsDisplay()) << "drawn again: the change is recorded";

    drawInto(windowPicture);
    InvalidateChangedBackdrops();
    EXPECT_TRUE(content->needsDisplay());
    window->display();
    // Kept until here because the test draws into both pictures between the checks.
    RuntimeUnlockObject(windowPicture);
    RuntimeUnlockObject(canvasPicture);
}

TEST_F(Canvases, ARedrawInsidePaintKeepsTheOffscreen)
{
    Script().doubleBuffer = true;
    RuntimeView* form = One();
    RuntimeCanvas* pane = Pane(form);
    // The first drawing makes the offscreen whose survival is tested, so it has to come before the
    // hook is set.
    NativeWindow(form)->display();
    DrawablePane* before = pane->Offscreen();
    ASSERT_NE(before, nullptr);
    // One entry for each Paint: the offscreen in use and how deep the painting was nested.
    std::vector<std::pair<DrawablePane*, int>> seen;
    int depth = 0;
    // Captures local variables by reference, so it must not stay in the script once this test has
    // ended.
    Script().inPaint = [&](RuntimeObject*, RuntimeObject*) {
        seen.emplace_back(pane->Offscreen(), pane->PaintDepth());
        // Only the first Paint redraws. The nested one finds depth at 1 and just records, so the
        // recursion stops after two entries.
        if (depth++ == 0) {
            // The canvas grows meanwhile: the offscreen may not be replaced inside Paint.
            Rect r = pane->mBounds;
            // Rect fields are 16 bits wide and the sum is an int, hence the cast. The width goes
            // from 100 to 130.
            r.right = int16_t(r.right + 30);
            pane->ResizePane(&r, false);
            Graphics* g = pane->getGraphics();
            pane->Redraw(g);
            // Each getGraphics here is matched by a Release, also for the context used inside
            // Paint.
            g->Release();
        }
    };
    Graphics* g = pane->getGraphics();
    pane->Redraw(g);
    g->Release();
    // From here on redraws must neither record nor resize.
    Script().inPaint = nullptr;
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, before);
    // The nested redraw knew the larger size already, yet had to use the offscreen the outer Paint
    // was still drawing into.
    EXPECT_EQ(seen[1].first, before);
    EXPECT_EQ(seen[0].second, 1);
    EXPECT_EQ(seen[1].second, 2);
    // Depth is back at zero, which is what allows the next redraw to replace the offscreen.
    EXPECT_EQ(pane->PaintDepth(), 0);
    // The next redraw, outside Paint, makes the offscreen of the new size.
    g = pane->getGraphics();
    pane->Redraw(g);
    g->Release();
    int32_t w = 0, h = 0;
    pane->Offscreen()->getSize(w, h);
    // The original 100 plus the 30 added inside Paint.
    EXPECT_EQ(w, 130);
    // Without the flag the offscreen goes.
    reinterpret_cast<CanvasControl*>(&Get(form, "C")->header)->mDoubleBuffer = 0;
    // The flag alone changes nothing yet; the offscreen is dropped by the redraw that finds it
    // off.
    g = pane->getGraphics();
    pane->Redraw(g);
    g->Release();
    EXPECT_EQ(pane->Offscreen(), nullptr);
}

TEST_F(Canvases, GraphicsPropertyDrawsOnlyWhileVisible)
{
    RuntimeView* form = One();
    RuntimeObject* c = &Get(form, "C")->header;
    // Gets the first drawing out of the way, so that a pending one does not paint over what the
    // test draws by hand.
    NativeWindow(form)->display();
    RuntimeObject* g = canvasGraphicsGetter(c, 0);
    ASSERT_NE(g, nullptr);
    RuntimeObject* again = canvasGraphicsGetter(c, 0);
    EXPECT_EQ(again, g);  // kept in the control
    // Every call to the getter answers a reference of the caller's own, even when the object is
    // the same.
    RuntimeUnlockObject(again);
    Pane(form)->EstablishDrawingSurface();
    graphicsForeColorSetter(g, 0, kGreen);
    // Covers (40, 10) to (60, 30) in the canvas. Paint's red square ends at 20, so green at (45,
    // 15) can only come from this call.
    RuntimeGraphicsFillRect(g, 40, 10, 20, 20);
    // Drawing outside a display pass reaches the window through a later flush, and one turn of the
    // loop runs it. PixelNow then looks without drawing again.
    appkit::RunLoop::currentRunLoop()->runMode_beforeDate(appkit::kDefaultRunLoopMode, appkit::kDistantPast);
    EXPECT_EQ(PixelNow(form, 20 + 45, 30 + 15), kGreen);
    Pane(form)->ResetDrawingSurface();
    RuntimeUnlockObject(g);
    // The hidden canvas's context is clipped to nothing.
    ControlVisibleSetter(c, 0, false);
    g = canvasGraphicsGetter(c, 0);
    ASSERT_NE(g, nullptr);
    Pane(form)->EstablishDrawingSurface();
    Graphics* context = ContextOf(g);
    // A hidden canvas still has a real context, so drawing into it is allowed and simply leaves no
    // trace.
    ASSERT_NE(context, nullptr);
    graphicsForeColorSetter(g, 0, kBlue);
    // Fills the whole canvas, so blue at either point checked below would mean the clip did not
    // hold: one lies where green was drawn, the other in Paint's square.
    RuntimeGraphicsFillRect(g, 0, 0, 100, 60);
    appkit::RunLoop::currentRunLoop()->runMode_beforeDate(appkit::kDefaultRunLoopMode, appkit::kDistantPast);
    EXPECT_NE(PixelNow(form, 20 + 45, 30 + 15), kBlue);
    EXPECT_NE(PixelNow(form, 25, 35), kBlue);
    Pane(form)->ResetDrawingSurface();
    RuntimeUnlockObject(g);
    // Without a pane there is no Graphics.
    RuntimeObject* bare = RuntimeNewObject(CanvasClassForTests());
    // This object was never put on a form, so no pane was made for it.
    EXPECT_EQ(canvasGraphicsGetter(bare, 0), nullptr);
    RuntimeUnlockObject(bare);
}

TEST_F(Canvases, ScrollMovesChildrenOnlyWhenAsked)
{
    RuntimeView* form = One();
    RuntimeObject* c = &Get(form, "C")->header;
    SubPane* inside = Get(form, "Inside")->mImp;
    const Rect start = inside->mBounds;
    // A distance of zero moves nothing, even with the last argument asking for the children to
    // move.
    canvasScroll(c, 0, 0, 0, 0, -10000, -10000, true);
    EXPECT_EQ(inside->mBounds.left, start.left);
    // With the last argument false the canvas scrolls but its children stay.
    canvasScroll(c, 10, 0, 0, 0, -10000, -10000, false);
    EXPECT_EQ(inside->mBounds.left, start.left);
    // The first call that moves the child: it goes from (80, 60) to (90, 65). The two calls before
    // left it in place, so comparing with start is exact.
    canvasScroll(c, 10, 5, 0, 0, -10000, -10000, true);
    EXPECT_EQ(inside->mBounds.left, start.left + 10);
    EXPECT_EQ(inside->mBounds.top, start.top + 5);
}

TEST_F(Canvases, FocusFollowsAcceptFocusAndFiresOnce)
{
    for (bool accept : {false, true}) {
        // Set before the form is made, as the canvas copies it once. Each round therefore has a
        // form of its own.
        Script().acceptFocus = accept;
        RuntimeView* form = One();
        RuntimeCanvas* pane = Pane(form);
        EXPECT_EQ(pane->AcceptFocus(), accept);
        auto* view = dynamic_cast<appkit::View*>(pane->getControlHandle());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->acceptsFirstResponder(), accept);
        // Without AcceptFocus there is no focus to give or take, so the rest of the round does not
        // apply.
        if (!accept) continue;
        Log().clear();
        NativeWindow(form)->makeFirstResponder(view);
        EXPECT_EQ(GetFocusPane(), pane);
        // Naming no responder takes the focus from the canvas, which must fire LostFocus.
        NativeWindow(form)->makeFirstResponder(nullptr);
        // Compared as a whole, so a second GotFocus or LostFocus fails the test too.
        EXPECT_EQ(Log(), (std::vector<std::string>{"C:GotFocus", "C:LostFocus"}));
        // A disabled or hidden canvas takes no focus.
        ControlVisibleSetter(&Get(form, "C")->header, 0, false);
        EXPECT_FALSE(pane->AcceptFocus());
    }
}

TEST_F(Canvases, TabReachesKeyDownOnlyWithAcceptTabs)
{
    for (bool tabs : {false, true}) {
        Script().acceptTabs = tabs;
        RuntimeView* form = One();
        Log().clear();
        // Character 9 is Tab and 48 its key code on the Mac. The handler claims every key, so the
        // answer is true exactly when Tab reached it.
        EXPECT_EQ(Pane(form)->HandleKeyPress(9, 48, 0), tabs) << tabs;
        // Without AcceptTabs the handler must not even hear of the key.
        EXPECT_EQ(Log().size(), tabs ? 1u : 0u);
        // An ordinary key arrives whatever AcceptTabs says.
        EXPECT_TRUE(Pane(form)->HandleKeyPress('a', 0, 0));
        // Arrow keys stay with a focused canvas.
        EXPECT_FALSE(Pane(form)->CanLoseFocusOnArrowKeyPress());
    }
}

TEST_F(Canvases, DoubleClicksByDistanceTimeModifiersAndKind)
{
    // Must be in place before the first click, so that the time between clicks is exactly what the
    // test sets. Its destructor puts the former clock back.
    test_support::ManualClock clock;
    // The second click as compared with the first: its offset, the ticks after it, its modifiers,
    // and whether it is a contextual click.
    struct Click {
        int dx, dy, ticks, modifiers;
        bool contextual;
    };
    // Distance is judged on each axis by itself with 4 as the limit: (4, -4) still counts although
    // it is over 5 apart in a straight line, while 5 on one axis does not. Each of the false cases
    // changes one thing only, so a failure names its cause.
    struct Case {
        const char* name;
        Click second;
        bool doubleClick;
    } cases[] = {
        {"3 apart", {3, 3, 5, 0, false}, true},
        {"4 apart", {4, -4, 5, 0, false}, true},
        {"5 across", {5, 0, 5, 0, false}, false},
        {"5 down", {0, 5, 5, 0, false}, false},
        {"too late", {0, 0, 120, 0, false}, false},
        {"other keys", {0, 0, 5, 0x0200, false}, false},
        {"contextual", {0, 0, 5, 0, true}, false},
    };
    // The cases rest on this: 30 ticks are half a second, so 5 ticks are in time and 120 too late.
    ASSERT_EQ(GetDblTime(), 30u);
    for (const Case& c : cases) {
        // A new form for each case, so no canvas remembers a click from the case before.
        RuntimeView* form = One();
        RuntimeCanvas* pane = Pane(form);
        const int x = pane->mBounds.left + 30, y = pane->mBounds.top + 20;
        // Ten seconds, far beyond the interval, so the first click cannot pair with anything
        // earlier.
        clock.AdvanceTicks(600);
        Log().clear();
        // The first click is always plain, without modifiers; only the second one varies.
        pane->HandleClick(x, y, 0);
        clock.AdvanceTicks(c.second.ticks);
        // Contextual clicks come in by their own entry, yet still fire MouseDown.
        if (c.second.contextual) pane->HandleCMMClick(x + c.second.dx, y + c.second.dy, c.second.modifiers);
        else pane->HandleClick(x + c.second.dx, y + c.second.dy, c.second.modifiers);
        int downs = 0, doubles = 0;
        for (const std::string& line : Log()) {
            // True adds 1: the line counts if the text stands at its very start, whatever
            // coordinates follow.
            downs += line.rfind("C:MouseDown", 0) == 0;
            doubles += line.rfind("C:DoubleClick", 0) == 0;
        }
        // A double click does not replace MouseDown: both presses fire it in every case, and
        // DoubleClick comes on top.
        EXPECT_EQ(downs, 2) << c.name;
        EXPECT_EQ(doubles, c.doubleClick ? 1 : 0) << c.name;
    }
    // The interval is the person's setting: two seconds make the late click a double one.
    platform::appkit::SetDoubleClickInterval(2);
    RuntimeView* form = One();
    RuntimeCanvas* pane = Pane(form);
    Log().clear();
    pane->HandleClick(pane->mBounds.left + 1, pane->mBounds.top + 1, 0);
    // 100 ticks are about 1.67 seconds: too late for the usual half second, in time for two.
    clock.AdvanceTicks(100);
    pane->HandleClick(pane->mBounds.left + 1, pane->mBounds.top + 1, 0);
    // Put back before the check, as the setting outlives this test; 0.5 seconds are the 30 ticks
    // asserted above.
    platform::appkit::SetDoubleClickInterval(0.5);
    // DoubleClick has to be the last line, after the second click's MouseDown.
    EXPECT_EQ(Log().back().rfind("C:DoubleClick", 0), 0u);
}

TEST_F(Canvases, DisabledCanvasTakesNoClickAndMouseDownCaptures)
{
    RuntimeView* form = One();
    RuntimeCanvas* pane = Pane(form);
    // HandleClick takes window coordinates, while the handler gets the canvas's own: 5 and 6 past
    // the corner are logged as "5,6".
    const int x = pane->mBounds.left + 5, y = pane->mBounds.top + 6;
    // Read when the press arrives, so it works on the canvas made above.
    Script().mouseDownTakes = true;
    Log().clear();
    EXPECT_TRUE(pane->HandleClick(x, y, 0));
    EXPECT_EQ(Log(), std::vector<std::string>{"C:MouseDown 5,6"});
    EXPECT_EQ(GetCaptureMouse(), pane);
    // No release follows in this test, so the capture is ended by hand; otherwise the pane would
    // still hold the mouse when the test is over.
    CaptureMouse(nullptr);
    controlEnabledSetter(&Get(form, "C")->header, 0, false);
    Log().clear();
    // mouseDownTakes is still true here, so false can only mean that the disabled canvas never
    // asked the handler.
    EXPECT_FALSE(pane->HandleClick(x, y, 0));
    EXPECT_TRUE(Log().empty());
}

TEST_F(Canvases, WhatACanvasShows)
{
    // Both are copied when the canvas is made, so they come before One().
    Script().useFocusRing = true;
    Script().acceptFocus = true;
    RuntimeView* form = One();
    RuntimeObject* picture = newPicture(40, 30, 32);
    RuntimeObject* pg = pluginPictureGraphicsGetter(picture);
    graphicsForeColorSetter(pg, 0, kBlue);
    RuntimeGraphicsFillRect(pg, 0, 0, 40, 30);
    RuntimeUnlockObject(pg);
    canvasBackdropSetter(&Get(form, "C")->header, 0, picture);
    RuntimeUnlockObject(picture);
    // Focus is given before the drawing that is compared, so that the picture shows the canvas as
    // focused.
    NativeWindow(form)->makeFirstResponder(dynamic_cast<appkit::View*>(Pane(form)->getControlHandle()));
    NativeWindow(form)->display();
    control_test::ExpectWindowMatchesGolden(NativeWindow(form), "canvas-painted", 24);
}

// ---- EmbeddedWindowControl

struct Forwarded {
    // Each handler logs its own event under "T:", so a line in the log proves that the host passed
    // the event on to its template.
    static void Close(RuntimeObject*) { Log().push_back("T:Close"); }
    static void MouseMove(RuntimeObject*, int32_t x, int32_t y) { Log().push_back("T:MouseMove " + std::to_string(x) + "," + std::to_string(y)); }
    static void MouseEnter(RuntimeObject*) { Log().push_back("T:MouseEnter"); }
    static void MouseExit(RuntimeObject*) { Log().push_back("T:MouseExit"); }
    static void DropObject(RuntimeObject*, RuntimeObject*, int32_t a) { Log().push_back("T:DropObject " + std::to_string(a)); }
    // Answers true like MouseDown, while KeyDown answers false, so the test can tell a passed-on
    // answer from a fixed one.
    static bool MouseWheel(RuntimeObject*, int32_t, int32_t, int32_t, int32_t dy) { Log().push_back("T:MouseWheel " + std::to_string(dy)); return true; }
    static void Paint(RuntimeObject*, RuntimeObject*) { Log().push_back("T:Paint"); }
    static bool MouseDown(RuntimeObject*, int32_t x, int32_t y) { Log().push_back("T:MouseDown " + std::to_string(x) + "," + std::to_string(y)); return true; }
    static void MouseDrag(RuntimeObject*, int32_t, int32_t) { Log().push_back("T:MouseDrag"); }
    static void MouseUp(RuntimeObject*, int32_t, int32_t) { Log().push_back("T:MouseUp"); }
    static bool KeyDown(RuntimeObject*, stringStorage*) { Log().push_back("T:KeyDown"); return false; }
    static void GotFocus(RuntimeObject*) { Log().push_back("T:GotFocus"); }
    static void LostFocus(RuntimeObject*) { Log().push_back("T:LostFocus"); }
    static void EnableMenuItems(RuntimeObject*) { Log().push_back("T:EnableMenuItems"); }
    static void Resizing(RuntimeObject*) { Log().push_back("T:Resizing"); }
    static void Resized(RuntimeObject*) { Log().push_back("T:Resized"); }
    static void Moved(RuntimeObject*) { Log().push_back("T:Moved"); }
    static void Activate(RuntimeObject*) { Log().push_back("T:Activate"); }
};

RuntimeClass* TemplateClass()
{
    // Made once per process. There is no Open handler among these, so forwarding Open leaves no
    // line in the log.
    static RuntimeClass* cls = control_test::Subclass(
        "Panelette", control_test::Base(ContainerControlClass()),
        {{"Close", RuntimeCode(&Forwarded::Close)}, {"MouseMove", RuntimeCode(&Forwarded::MouseMove)},
         {"MouseEnter", RuntimeCode(&Forwarded::MouseEnter)}, {"MouseExit", RuntimeCode(&Forwarded::MouseExit)},
         {"DropObject", RuntimeCode(&Forwarded::DropObject)}, {"MouseWheel", RuntimeCode(&Forwarded::MouseWheel)},
         {"Paint", RuntimeCode(&Forwarded::Paint)}, {"MouseDown", RuntimeCode(&Forwarded::MouseDown)},
         {"MouseDrag", RuntimeCode(&Forwarded::MouseDrag)}, {"MouseUp", RuntimeCode(&Forwarded::MouseUp)},
         {"KeyDown", RuntimeCode(&Forwarded::KeyDown)}, {"GotFocus", RuntimeCode(&Forwarded::GotFocus)},
         {"LostFocus", RuntimeCode(&Forwarded::LostFocus)},
         {"EnableMenuItems", RuntimeCode(&Forwarded::EnableMenuItems)},
         {"Resizing", RuntimeCode(&Forwarded::Resizing)}, {"Resized", RuntimeCode(&Forwarded::Resized)},
         {"Moved", RuntimeCode(&Forwarded::Moved)}, {"Activate", RuntimeCode(&Forwarded::Activate)}});
    return cls;
}

class Embedded : public Canvases {
protected:
    void SetUp() override
    {
        Canvases::SetUp();
        host_ = RuntimeNewObject(control_test::Base(EmbeddedWindowControlClass()));
        view_ = reinterpret_cast<RuntimeView*>(RuntimeNewObject(TemplateClass()));
        // Stored without adding a reference: the fixture goes on owning the view, and TearDown has
        // to undo this by hand.
        reinterpret_cast<EmbeddedWindowControlObject*>(host_)->mView = view_;
        // Starts with a keyboard of its own; the test of menu enabling switches this on.
        view_->mSharesKeyboard = 0;
    }
    void TearDown() override
    {
        // Emptied before the host is released, so that the host's end cannot touch the view. The
        // fixture gives up its own reference to the view afterwards.
        reinterpret_cast<EmbeddedWindowControlObject*>(host_)->mView = nullptr;
        RuntimeUnlockObject(host_);
        RuntimeUnlockObject(&view_->header);
        Canvases::TearDown();
    }
    RuntimeObject* host_ = nullptr;
    RuntimeView* view_ = nullptr;
};

TEST_F(Embedded, IsACanvasAndForwardsEveryEvent)
{
    EXPECT_TRUE(ObjectIsa(host_, CanvasClass(), false));
    Log().clear();
    stringStorage* key = StringFromCString("k");
    // Called first, yet the expected log begins with Close, since the template has no handler for
    // Open.
    ewcOpen(host_);
    ewcClose(host_);
    ewcMouseMove(host_, 3, 4);
    ewcMouseEnter(host_);
    ewcMouseExit(host_);
    ewcDropObject(host_, nullptr, 2);
    // True is the template's answer handed back, and of the four numbers the handler logs the
    // last, 7.
    EXPECT_TRUE(ewcMouseWheel(host_, 1, 1, 0, 7));
    ewcPaint(host_, nullptr);
    EXPECT_TRUE(ewcMouseDown(host_, 5, 6));
    ewcMouseDrag(host_, 5, 6);
    ewcMouseUp(host_, 5, 6);
    EXPECT_FALSE(ewcKeyDown(host_, key));
    ewcGotFocus(host_);
    ewcLostFocus(host_);
    RuntimeUnlockString(key);
    // The full list in order: an event forwarded twice, left out or out of turn fails here.
    EXPECT_EQ(Log(), (std::vector<std::string>{"T:Close", "T:MouseMove 3,4", "T:MouseEnter", "T:MouseExit",
                                               "T:DropObject 2", "T:MouseWheel 7", "T:Paint", "T:MouseDown 5,6",
                                               "T:MouseDrag", "T:MouseUp", "T:KeyDown", "T:GotFocus",
                                               "T:LostFocus"}));
    // A container that shares its window's keyboard leaves menu enabling to the window.
    Log().clear();
    // Changed on the same view, to show that the flag is read at the time of the call.
    view_->mSharesKeyboard = 1;
    ewcEnableMenuItems(host_);
    EXPECT_TRUE(Log().empty());
}

TEST_F(Embedded, AMissingTemplateIsReportedAndNothingHappens)
{
    // Collects the alerts raised while it is in scope, so that they can be counted below.
    control_test::AlertRecorder alerts;
    reinterpret_cast<EmbeddedWindowControlObject*>(host_)->mView = nullptr;
    Log().clear();
    ewcClose(host_);
    // The template would have answered true; with none to ask, the answer is false.
    EXPECT_FALSE(ewcMouseDown(host_, 1, 1));
    ewcEnableMenuItems(host_);
    EXPECT_TRUE(Log().empty());
    // One alert for each of the three calls: a missing template is reported every time, not just
    // once.
    EXPECT_EQ(alerts.messages.size(), 3u);
    reinterpret_cast<EmbeddedWindowControlObject*>(host_)->mView = view_;
}

TEST_F(Embedded, ResizingLiveAndAfterwardsAndMoving)
{
    auto* canvas = reinterpret_cast<CanvasControl*>(host_);
    canvas->control.mBounds = Rect{10, 10, 50, 90};
    // A pane made directly on the host's control, with no form around it. It is a local, so it is
    // gone before TearDown releases the host.
    RuntimeCanvas pane(canvas, canvas->control.mBounds, 0);
    Log().clear();
    // Top, left, bottom, right: the size goes from 80 by 40 to 110 by 50, and the template must
    // follow.
    Rect r{10, 10, 60, 120};
    pane.ResizePane(&r, true);
    // The same rectangle again, no longer live: the size is already right, but the end of the
    // resizing must still fire Resized.
    pane.ResizePane(&r, false);
    EXPECT_EQ(view_->mBounds.right - view_->mBounds.left, 110);
    EXPECT_EQ(view_->mBounds.bottom - view_->mBounds.top, 50);
    // The same size while live only moves the pane.
    Rect moved{20, 15, 70, 125};
    // 125 - 15 = 110 and 70 - 20 = 50, so only the position differs. Moved is expected and no
    // second Resizing.
    pane.ResizePane(&moved, true);
    EXPECT_EQ(Log(), (std::vector<std::string>{"T:Resizing", "T:Resized", "T:Moved"}));
    EXPECT_EQ(pane.TemplateWindow(), view_);
}

} // namespace
