// The AppKit disclosure triangle of the lists: its value is its button's
// state, a click tracked inside and outside the rectangle, the frames of
// the opening and closing animations (never the old state after the new
// one), the controller's default frame, and what a drawn triangle looks
// like; and the QuickDraw bottleneck path of the list's legacy widgets.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cocoa/listbox/CocoaListboxTriangle.h"
#include "cocoa/panes/PaneBridgeSupport.h"
#include "graphics/drawable/OffscreenImage.h"
#include "graphics/context/Graphics.h"
#include "ListboxGolden.h"
#include "listbox/ListboxQuickDraw.h"
#include "listbox/NuListbox.h"
#include "platform/carbon/MouseTracking.h"
#include "platform/carbon/QuickDrawBottlenecks.h"
#include "platform/quartz/Context.h"
#include "windows/panes/CocoaPaneDelegate.h"

namespace {

namespace appkit = platform::appkit;
namespace carbon = platform::carbon;
namespace objc = platform::objc;
namespace quartz = platform::quartz;

// A triangle whose drawn facings and pauses are written down.
struct LoggingTriangle final : CocoaListboxTriangle {
    using CocoaListboxTriangle::CocoaListboxTriangle;
    void DrawTriangleFacing(Graphics* g, Rect r, int facing) override
    {
        facings.push_back(facing);
        CocoaListboxTriangle::DrawTriangleFacing(g, r, facing);
    }
    void PauseTicks(int ticks) override { pauses.push_back(ticks); }
    std::vector<int> facings;
    std::vector<int> pauses;
};

class Triangle : public bridge_test::PaneBridge {
protected:
    void SetUp() override
    {
        PaneBridge::SetUp();
        listbox_golden::UseTestFonts();
    }
    void TearDown() override
    {
        // Showing and hiding the button marked the window for display.
        host_->displayIfNeeded();
        PaneBridge::TearDown();
    }
    LoggingTriangle* Make(Rect r = Rect{20, 20, 32, 32})
    {
        return new LoggingTriangle(1, windowPane_, -1, r);
    }
};

TEST_F(Triangle, TheValueIsTheButtonsStateAndReadsClosedAtFirst)
{
    LoggingTriangle* t = Make();
    EXPECT_EQ(t->getValue(), 0);  // the initial state is not used
    for (int v : {1, -3, 4, 7}) {
        t->setValue(v);
        EXPECT_EQ(t->getValue(), 1) << v;
    }
    t->setValue(0);
    EXPECT_EQ(t->getValue(), 0);
    OXNSButton* button = t->controller()->button();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isHidden());
    EXPECT_EQ(button->bezelStyle(), appkit::kDisclosureBezelStyle);
    EXPECT_EQ(t->GetMacHandle(), static_cast<void*>(button));
    // An empty frame gives a 17 x 17 button at the origin.
    objc::Ref<OXListboxTriangleController> c = OXListboxTriangleController::Make(appkit::Rect{}, nullptr);
    EXPECT_EQ(c->button()->frame().size.width, 17);
    EXPECT_EQ(c->button()->frame().size.height, 17);
    EXPECT_EQ(c->button()->frame().origin.x, 0);
    c->removeRefs();  // the button lets go of its controller
}

TEST_F(Triangle, AClickTrackedInsideChangesOutsideDoesNot)
{
    LoggingTriangle* t = Make();
    const Rect r{20, 20, 32, 32};
    unsigned char changed = 1;
    // Outside the rectangle: false, nothing changed.
    EXPECT_FALSE(t->handleTriangleClick(Point{5, 5}, r, 0, changed));
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(t->getValue(), 0);
    // Pressed inside, dragged out and released outside: true, unchanged,
    // and the old state shown again.
    carbon::ScriptMouseTracking({{{25, 60}, true}, {{25, 60}, false}});
    EXPECT_TRUE(t->handleTriangleClick(Point{25, 25}, r, 0, changed));
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(t->facings, (std::vector<int>{4, 0}));
    EXPECT_EQ(t->getValue(), 0);
    EXPECT_TRUE(t->controller()->button()->isHidden());
    // Released inside a closed triangle: it opens (the stored 4 reads 1).
    t->facings.clear();
    carbon::ScriptMouseTracking({{{25, 60}, true}, {{26, 26}, true}, {{26, 26}, false}});
    EXPECT_TRUE(t->handleTriangleClick(Point{25, 25}, r, 0, changed));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(t->getValue(), 1);
    EXPECT_EQ(t->facings, (std::vector<int>{4, 0, 4, 4}));
}

TEST_F(Triangle, AnimationsNeverShowTheOldStateAfterTheNewOne)
{
    LoggingTriangle* t = Make();
    t->animateChange(Rect{20, 20, 32, 32}, 1);
    EXPECT_EQ(t->facings, (std::vector<int>{0, 2, 4, 1}));
    EXPECT_EQ(t->pauses, (std::vector<int>{2, 2, 2}));
    t->facings.clear();
    t->animateChange(Rect{20, 20, 32, 32}, 0);
    EXPECT_EQ(t->facings, (std::vector<int>{4, 2, 0, 3}));
    // After the first frame only the new state shows.
    for (const int* frames : {CocoaListboxTriangle::kOpeningFacings, CocoaListboxTriangle::kClosingFacings}) {
        const bool opening = frames == CocoaListboxTriangle::kOpeningFacings;
        bool sawNew = false;
        for (int i = 0; i < 4; ++i) {
            const bool open = frames[i] == 1 || frames[i] == 4, closed = frames[i] == 0 || frames[i] == 3;
            const bool isNew = opening ? open : closed, isOld = opening ? closed : open;
            if (sawNew) {
                EXPECT_FALSE(isOld) << i;
            }
            sawNew = sawNew || isNew;
        }
    }
}

TEST_F(Triangle, ClosedAndOpenLookRight)
{
    LoggingTriangle* t = Make();
    OffscreenImage image(40, 20);
    Graphics* g = image.NewGraphics();
    t->drawTriangle(g, Rect{4, 4, 16, 16}, 0);
    t->drawTriangle(g, Rect{4, 24, 16, 36}, 1);
    EXPECT_EQ(t->getValue(), 1);  // the last drawn state
    g->Release();
    quartz::ContextRef pixels = image.Context();
    listbox_golden::ExpectMatchesGolden(*pixels, "listbox-triangles", 40);
    // Closed points right: its ink is taller than wide; open points down.
    auto ink = [&](int x0, int x1) {
        int left = 99, right = -1, top = 99, bottom = -1;
        for (int y = 0; y < 20; ++y)
            for (int x = x0; x < x1; ++x)
                if ((image.PixelAt(x, y) & 0xFF) < 0x80) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        return std::make_pair(right - left, bottom - top);
    };
    const auto closed = ink(0, 20), open = ink(20, 40);
    EXPECT_GT(closed.second, closed.first);
    EXPECT_GT(open.first, open.second);
}

// ---- The QuickDraw bottleneck path

struct PortFixture {
    PortFixture() : store(quartz::Context::CreateBitmap(nullptr, 20, 10, 80, quartz::PixelFormat::XRGB32))
    {
        port.context = store.get();
        store->BeginDrawing();
        // The port's space is top-down like the window's.
        store->TranslateCTM(0, 10);
        store->ScaleCTM(1, -1);
    }
    ~PortFixture() { store->EndDrawing(); }
    uint32_t At(int x, int y)
    {
        uint32_t rgb = 0;
        store->Flush();
        store->ReadPixel({x + 0.5, y + 0.5}, &rgb);  // the user space is top-down
        return rgb;
    }
    quartz::ContextRef store;
    carbon::GrafPort port;
};

TEST(ListCustomQD, ErasesInTheRowColourAndErasesBeforeABitsTransfer)
{
    PortFixture f;
    carbon::PortScope scope(&f.port);
    carbon::RGBForeColor({0, 0, 0xFFFF});
    carbon::RGBBackColor({0xFFFF, 0, 0});
    carbon::PaintRect({0, 0, 10, 20});
    EXPECT_EQ(f.At(3, 3), 0x0000FFu);
    {
        ListCustomQD custom(nullptr, 2, 1);
        ASSERT_TRUE(custom.Installed());
        EXPECT_EQ(ListCustomQD::CurrentRow(), 2);
        EXPECT_EQ(ListCustomQD::CurrentColumn(), 1);
        // A 2 x 2 source copied into a 4 x 4 target: the target is erased
        // first (red), then the pixels land scaled.
        const uint32_t pixels[4] = {0x00FF00, 0x00FF00, 0x00FF00, 0x00FF00};
        carbon::QDPixMap source{pixels, 2, 2, 2};
        carbon::CopyBits(source, {0, 0, 2, 2}, {0, 0, 4, 4}, 0);
        EXPECT_EQ(f.At(1, 1), 0x00FF00u);
        carbon::EraseRect({0, 10, 4, 14});
        EXPECT_EQ(f.At(11, 1), 0xFF0000u);
    }
    // Restored: the port has its standard procedures again.
    EXPECT_EQ(carbon::GetPortGrafProcs(&f.port), nullptr);
    EXPECT_EQ(ListCustomQD::CurrentRow(), -1);
}

// The row and column of -1 are internal errors, reported as the library
// reports them: the report ends the application.
TEST(ListCustomQDDeathTest, ARowOrColumnOfMinusOneIsAnInternalError)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            PortFixture f;
            carbon::PortScope scope(&f.port);
            ListCustomQD noRow(nullptr, -1, 0);
        },
        testing::ExitedWithCode(1), "-1 != row");
    EXPECT_EXIT(
        {
            PortFixture f;
            carbon::PortScope scope(&f.port);
            ListCustomQD noColumn(nullptr, 0, -1);
        },
        testing::ExitedWithCode(1), "-1 != column");
}

TEST(ListCustomQD, InTheLegacySelectionLookASelectedRowErasesInTheSelectionColour)
{
    struct Rows final : NuListbox, NuListboxDelegate, NuListboxProvider {
        Rows() : NuListbox(this, this, nullptr, 0, Rect{0, 0, 100, 100}, 1, 0) {}
        long GetRowHeight(long) override { return 16; }
        void InvalidateCell(long, long) override {}
        void InvalidateRow(long) override {}
        void InvalidateColumn(long) override {}
        void InvalidateRowAndAllAfter(long) override {}
        void InvalidateColumnAndAllAfter(long) override {}
        void HandleDrawEnvironment(Graphics*, const Rect&) override {}
        void HandleDrawRow(Graphics*, int, const Rect&, unsigned char) override {}
        void HandleHighlightRow(Graphics*, int, const Rect&, unsigned char) override {}
        void HandleExternalClick(int, int, int) override {}
        int HandleRowClick(int, int, int, int) override { return 0; }
    };
    Rows* rows = new Rows;
    rows->InsertRows(0, 3);
    rows->SetSelection(1, 0);
    PortFixture f;
    carbon::PortScope scope(&f.port);
    carbon::RGBBackColor({0xFFFF, 0xFFFF, 0xFFFF});
    ListCustomQD::LegacySelectionLook() = true;
    {
        ListCustomQD custom(rows, 1, 0);
        carbon::EraseRect({0, 0, 10, 20});
    }
    ListCustomQD::LegacySelectionLook() = false;
    EXPECT_NE(f.At(5, 5), 0xFFFFFFu);
    rows->Close();
}

} // namespace
