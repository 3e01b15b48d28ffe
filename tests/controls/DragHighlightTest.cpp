// The drag highlight on the backing store of a window of the headless
// window server: the frame drawn, the pixels under it put back exactly,
// also after two shows, and one fragment per screen the rectangle touches.
#include <cairo.h>

#include <ombrix/windows.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/appkit/Dragging.h"
#include "platform/appkit/Pasteboard.h"
#include "platform/appkit/View.h"
#include "platform/appkit/Window.h"
#include "platform/appkit/WindowServer.h"
#include "tests/controls/ControlTestSupport.h"
#include "windows/controls/DragHighlight.h"
#include "windows/panes/SubPane.h"
#include "windows/panes/WindowImp.h"
#include "windows/panes/WindowPane.h"
#include "windows/views/RuntimeViewWindow.h"

namespace control_test {
namespace {

namespace appkit = platform::appkit;

// Checks the drag frame by comparing raw pixels of a window's backing surface before, during and
// after it is shown. The fixture builds a form with one field, fills the surface with a known
// pattern and takes a copy of its bytes; the tests then show and hide the frame through the pane,
// the shared handler, a saver of their own or a scripted drag. Pane coordinates serve directly as
// surface coordinates, with y counted from the top. The pattern must be painted before the copy is
// taken, as the copy is what the later pixels are held against.
class DragHighlight : public ControlTest {
protected:
    window_test::Backend BackendOf() const override { return window_test::Backend::kCocoa; }

    cairo_surface_t* Backing(SubPane* pane)
    {
        return GetSubPaneWindow(pane)->GetWindowImp()->GetNSWindow()->BackingSurface();
    }
    // Every pixel a different value, so a misplaced copy shows.
    void Paint(cairo_surface_t* s)
    {
        // Cairo asks for a flush before its pixel memory is touched directly and for mark_dirty
        // after a write, or pending or cached drawing could hide the change.
        cairo_surface_flush(s);
        unsigned char* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s), height = cairo_image_surface_get_height(s);
        // The step is the stride over four bytes, so padding at the end of a row is filled too.
        // Pixel (1,0) becomes 0xFF001EEF and pixel (0,1) becomes 0xFF019919.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < stride / 4; ++x)
                reinterpret_cast<uint32_t*>(data + y * stride)[x] = 0xFF000000u | uint32_t(x * 7919 + y * 104729);
        cairo_surface_mark_dirty(s);
    }
    // Copies stride times height bytes, row padding included, so comparing two results covers the
    // whole window and also catches a stray write outside the pane.
    std::vector<unsigned char> Pixels(cairo_surface_t* s)
    {
        cairo_surface_flush(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        return {data, data + cairo_image_surface_get_stride(s) * cairo_image_surface_get_height(s)};
    }
    uint32_t At(cairo_surface_t* s, int x, int y)
    {
        cairo_surface_flush(s);
        // The row offset is counted in bytes and x in 32-bit pixels, so the cast has to come after
        // y * stride is added.
        return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s))[x];
    }
    SubPane* Field()
    {
        RuntimeView* form = MakeForm({{.name = "Field", .bounds = {20, 30, 60, 130}}});
        // With the window at global (100,100) the field's left and right edges, 30 and 130, lie at
        // global x 130 and 230. The two-screen test relies on this.
        WindowMove(&form->header, 100, 100, 300, 200);
        return Get(form, "Field")->mImp;
    }
};

TEST_F(DragHighlight, ShownTheFrameIsGreyInsideThePaneAndHiddenEveryPixelIsBack)
{
    SubPane* pane = Field();
    cairo_surface_t* backing = Backing(pane);
    Paint(backing);
    const std::vector<unsigned char> before = Pixels(backing);
    DragHighlightHandler& handler = TheDragHighlighter();
    handler.HideDragHighlight(pane);  // not shown: nothing
    EXPECT_EQ(Pixels(backing), before);

    pane->ShowDragHilite();
    EXPECT_TRUE(handler.Shown());
    if (const char* dir = std::getenv("OMBRIX_PNG_DIR"))  // to look at the frame
        GetSubPaneWindow(pane)->GetWindowImp()->GetNSWindow()->WritePNG(std::string(dir) + "/drag-highlight.png");
    const uint32_t grey = 0xFF808080u;
    EXPECT_EQ(At(backing, 30, 20), grey);    // top-left corner (left bar)
    EXPECT_EQ(At(backing, 129, 59), grey);   // bottom-right corner (right bar)
    EXPECT_EQ(At(backing, 80, 21), grey);    // top bar
    EXPECT_EQ(At(backing, 80, 58), grey);    // bottom bar
    EXPECT_NE(At(backing, 80, 40), grey);    // inside, untouched
    // The saved copy is a flat byte array: row 40 starts at 40 * stride, and index 80 is then the
    // same pixel that At reads.
    EXPECT_EQ(At(backing, 80, 40), reinterpret_cast<const uint32_t*>(before.data() + 40 * cairo_image_surface_get_stride(backing))[80]);
    pane->HideDragHilite();
    EXPECT_FALSE(handler.Shown());
    EXPECT_EQ(Pixels(backing), before);

    // Twice without hiding: the second save lies in front of the first, and
    // one hide brings back what was there before the first.
    handler.ShowDragHighlight(pane, pane->mBounds);
    // This rectangle lies 5 pixels inside the first on each side. Bar 1 then holds one fragment
    // per show, and the single hide must use up both, which the count of 0 below confirms.
    handler.ShowDragHighlight(pane, Rect{25, 35, 55, 125});
    EXPECT_EQ(handler.Bar(1).FragmentCount(), 2u);
    handler.HideDragHighlight(pane);
    EXPECT_EQ(Pixels(backing), before);
    EXPECT_EQ(handler.Bar(1).FragmentCount(), 0u);
}

TEST_F(DragHighlight, ARectangleAcrossTwoScreensIsSavedAsTwoFragments)
{
    auto& server = static_cast<appkit::HeadlessWindowServer&>(appkit::TheWindowServer());
    // The boundary between the screens runs through the field (global x 180).
    server.SetScreens({{platform::quartz::MakeRect(0, 0, 180, 1080), platform::quartz::MakeRect(0, 0, 180, 1080)},
                       {platform::quartz::MakeRect(180, 0, 1000, 1080), platform::quartz::MakeRect(180, 0, 1000, 1080)}});
    SubPane* pane = Field();
    cairo_surface_t* backing = Backing(pane);
    Paint(backing);
    const std::vector<unsigned char> before = Pixels(backing);
    ScreenFragmentSaver saver;
    saver.SaveScreen(pane, pane->mBounds);
    EXPECT_EQ(saver.FragmentCount(), 2u);
    // Red over the entire surface makes sure that a pixel the saver fails to put back cannot match
    // by chance of being left alone.
    cairo_t* cr = cairo_create(backing);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    saver.Restore(pane);
    // Inside the rectangle every pixel is back.
    for (int y = pane->mBounds.top; y < pane->mBounds.bottom; ++y)
        for (int x = pane->mBounds.left; x < pane->mBounds.right; ++x)
            ASSERT_EQ(At(backing, x, y),
                      reinterpret_cast<const uint32_t*>(before.data() + y * cairo_image_surface_get_stride(backing))[x])
                << x << "," << y;
    // The screen list belongs to the server and not to the fixture, so the split is taken back
    // here before other tests use it.
    server.SetScreens({});
}

TEST_F(DragHighlight, ADragOverAControlThatTakesItShowsTheFrameUntilItLeavesOrDrops)
{
    RuntimeClass* viewClass = Subclass("DropView", TestClasses().rect, {{"CreatePane", RuntimeCode(&ViewCreatePane)}});
    RuntimeView* form = MakeForm({{.name = "Target", .bounds = {20, 30, 60, 130}, .cls = viewClass},
                                  {.name = "Other", .bounds = {100, 30, 140, 130}, .cls = viewClass}});
    WindowMove(&form->header, 100, 100, 300, 200);
    // Target alone is told to take text. Other has the same class, so the difference in the drag
    // below comes from this call.
    controlAcceptTextDrop(&Get(form, "Target")->header);
    appkit::Window* window = form->mImp->GetWindowImp()->GetNSWindow();
    cairo_surface_t* backing = window->BackingSurface();
    Paint(backing);
    const std::vector<unsigned char> before = Pixels(backing);
    const double height = window->contentView()->frame().size.height;
    // Window points count y from the bottom, the test from the top. With a content height of 200,
    // y 40 becomes 160.
    auto at = [&](int x, int y) { return appkit::Point{double(x), height - double(y)}; };
    appkit::Pasteboard* pasteboard = appkit::Pasteboard::pasteboardWithName("highlight drag");
    pasteboard->declareTypes({});
    pasteboard->setString("words", appkit::kStringPboardType);
    const uint32_t grey = 0xFF808080u;
    struct Case {
        const char* name;
        bool drop;
    };
    // Both ways of ending the drag run on the same form and against the same saved pixels, so the
    // first round must leave nothing behind for the second.
    for (const Case c : {Case{"left", false}, Case{"dropped", true}}) {
        SCOPED_TRACE(c.name);
        appkit::ScriptedDrag drag(pasteboard, appkit::kDragOperationCopy);
        drag.MoveTo(window, at(80, 120));  // over Other, which takes no text
        EXPECT_EQ(Pixels(backing), before);
        drag.MoveTo(window, at(80, 40));
        EXPECT_EQ(At(backing, 30, 20), grey);
        EXPECT_EQ(At(backing, 80, 58), grey);
        drag.MoveTo(window, at(85, 45));  // still over it: shown once
        // A second show would add another fragment to bar 0, as the double show above does, so a
        // count of 1 means the repeated move did not draw the frame again.
        EXPECT_EQ(TheDragHighlighter().Bar(0).FragmentCount(), 1u);
        if (c.drop)
            drag.Drop(window, at(85, 45));
        else
            drag.Leave();
        EXPECT_FALSE(TheDragHighlighter().Shown());
        EXPECT_EQ(Pixels(backing), before);
    }
}

} // namespace
} // namespace control_test
