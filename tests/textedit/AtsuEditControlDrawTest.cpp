// What the edit pane draws, offscreen: the edit-text frame, both scroll
// bars with the box between them, the focus ring of the focused pane, the
// selection, and the underlines of inline input of each highlight kind.
// Written as atsui-pane.png and looked at.
#include "AtsuPaneSupport.h"

#include <ombrix/graphics.h>

#include <cairo.h>

#include <cstring>

#include "app/EventFocus.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "graphics/context/Graphics.h"
#include "graphics/language/RuntimeGraphics.h"
#include "platform/carbon/TextServices.h"
#include "platform/quartz/Context.h"

namespace atsupane {
namespace {

namespace carbon = platform::carbon;

class PaneDrawing : public PaneTest {
protected:
    void SetUp() override
    {
        PaneTest::SetUp();
        if (!LookupObjectDefinition(GraphicsClass())) PluginLookupObjectDefinition(GraphicsClass());
        graphics_ = RuntimeGraphicsNewOffscreen(400, 240);
        ASSERT_TRUE(graphics_);
        graphicsForeColorSetter(graphics_, 0, 0xFFFFFF);
        RuntimeGraphicsFillRect(graphics_, 0, 0, 400, 240);
    }
    void TearDown() override
    {
        SetFocusPane(nullptr);
        RuntimeUnlockObject(graphics_);
        PaneTest::TearDown();
    }
    Graphics* G() { return ContextOf(graphics_); }
    cairo_surface_t* Surface()
    {
        auto* context = static_cast<platform::quartz::Context*>(G()->GetHandle(0));
        return cairo_get_target(context->Cairo());
    }
    uint32_t Pixel(int x, int y)
    {
        cairo_surface_t* s = Surface();
        cairo_surface_flush(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        uint32_t p = 0;
        std::memcpy(&p, data + y * cairo_image_surface_get_stride(s) + 4 * x, 4);
        return p & 0xFFFFFF;
    }
    RuntimeObject* graphics_ = nullptr;
};

TEST_F(PaneDrawing, FrameScrollBarsFocusRingAndInlineUnderlines)
{
    // Left: a focused multi-line pane with both scroll bars, a selection
    // and inline input; right: a plain bordered pane without the focus.
    AtsuEditControl* pane = MakePane(true, true, true, true, Rect{20, 20, 200, 220});
    pane->setMultiline(true);
    pane->SetText(string("The portable editor\rin its own pane,\rwith a frame and a ring.\r"));
    pane->SetBoldRange(4, 8, true);
    RGBColor red{0xC000, 0, 0};
    pane->SetSelection(20, 22);
    pane->setSelectionTextColor(red);
    AtsuEditControl* plain = MakePane(false, true, false, false, Rect{20, 240, 50, 380});
    plain->SetText(string("Plain field"));
    SetFocusPane(pane);
    ASSERT_EQ(GetFocusPane(false), pane);
    EXPECT_TRUE(pane->mFocusRingShown);
    pane->SetSelection(62, 62);
    const std::vector<carbon::TextRange> ranges = {{0, 4, 2}, {4, 8, 3}, {8, 12, 4}, {12, 16, 5}, {16, 16, 1}};
    ASSERT_EQ(carbon::InputMethodUpdate(u"kanakana", 0, ranges), 0);

    pane->DrawIntoOffscreen(G(), 20, 20);
    plain->DrawIntoOffscreen(G(), 240, 20);
    atsutest::WriteSurfacePNG(Surface(), "atsui-pane.png");

    // The frame is on the bounds' outer pixel; the ring lies outside it.
    EXPECT_NE(Pixel(100, 20), 0xFFFFFFu);
    EXPECT_NE(Pixel(100, 18), 0xFFFFFFu);
    EXPECT_NE(Pixel(300, 20), 0xFFFFFFu);
    EXPECT_EQ(Pixel(300, 18), 0xFFFFFFu);  // no ring round the plain pane
    // The box between the scroll bars is drawn.
    EXPECT_NE(Pixel(212, 192), 0xFFFFFFu);
    // Text inside the content.
    EXPECT_GT(atsutest::SurfaceDarkPixels(Surface(), 22, 22, 190, 40), 0);
    EXPECT_GT(atsutest::SurfaceDarkPixels(Surface(), 242, 22, 378, 48), 0);
}

} // namespace
} // namespace atsupane
