// The drawing context's base: its defaults, reference counting, pattern
// alignment, font state, the clip and state savers, and offscreen copying.
#include <gtest/gtest.h>

#include "GraphicsTestSupport.h"
#include "graphics/context/GraphicsSavers.h"
#include "graphics/drawable/Drawable.h"
#include "windows/Pane.h"

using graphics_test::RecordingGraphics;

namespace {

// Exercises the context base class by reading its public fields and by checking the strings that
// RecordingGraphics logs for drawing calls. Take returns the log and empties it, so each check
// sees just the calls made since the one before. Where the base's own behaviour matters, a test
// derives a bare context or makes a qualified call that bypasses the recorder's overrides.
// Contexts made with new are destroyed through their last Release, the others at the end of their
// scope.
TEST(GraphicsBase, ANewContextHasTheDefaultsAndOneReference)
{
    bool destroyed = false;
    auto* g = new RecordingGraphics;
    g->destroyed = &destroyed;
    EXPECT_STREQ(g->mFontName.CString(), "System");
    EXPECT_EQ(g->mFontName.Encoding(), kEncodingASCII);
    EXPECT_EQ(g->mTextSize, 12.0f);
    EXPECT_EQ(g->mTextFace, 0);
    EXPECT_EQ(g->mPenWidth, 1);
    EXPECT_EQ(g->mPenHeight, 1);
    EXPECT_EQ(g->mAlpha, 1.0f);
    EXPECT_EQ(g->mForeColor, (RGBColor{0, 0, 0}));
    EXPECT_EQ(g->mBackColor, (RGBColor{0xFFFF, 0xFFFF, 0xFFFF}));
    EXPECT_EQ(g->mOriginX, 0);
    EXPECT_EQ(g->mRefCount, 1u);
    EXPECT_FALSE(g->GetSupportsTransparency());
    g->Retain();
    g->Release();
    EXPECT_FALSE(destroyed);
    g->Release();
    EXPECT_TRUE(destroyed);
}

TEST(GraphicsBase, DestructionClearsTheCurrentContextAndDeletesAnOwnedPane)
{
    // Reports its destruction through a bool that outlives it, since the pane itself can't be
    // asked once it is deleted.
    struct CountedPane : Pane {
        bool* gone;
        CountedPane(bool* g) : Pane(Rect{0, 0, 10, 10}), gone(g) {}
        ~CountedPane() override { *gone = true; }
    };
    bool paneGone = false;
    auto* g = new RecordingGraphics(new CountedPane(&paneGone));
    // Ownership of the pane is opt-in: with this flag set, the final Release deletes the pane
    // along with the context.
    g->mOwnsPane = true;
    currentGraphics = g;
    g->Release();
    EXPECT_EQ(currentGraphics, nullptr);
    EXPECT_TRUE(paneGone);
}

TEST(GraphicsBase, PatternsAlignToTheOriginAndTheAlignment)
{
    RecordingGraphics g;
    // Both shifts are (origin + alignment) modulo 8, and two rows are enough to tell them apart.
    // For the origin (-1, -1) each shift is 7: turning the bits makes 0x55 into 0xAA, and turning
    // the rows swaps it back to 0x55. A pattern number that isn't known gives solid.
    struct Case {
        OXPatterns kind;
        int32_t ox, oy, ax, ay;
        uint8_t row0, row1;
    } cases[] = {
        {kPatternGray, 0, 0, 0, 0, 0x55, 0xAA},
        {kPatternGray, 1, 0, 0, 0, 0xAA, 0x55},  // each row rotated left by one
        {kPatternGray, 0, 1, 0, 0, 0xAA, 0x55},  // the rows rotated
        {kPatternGray, 4, 3, 5, 5, 0xAA, 0x55},  // (4+5) % 8 = 1 across, (3+5) % 8 = 0 down
        {kPatternGray, -1, -1, 0, 0, 0x55, 0xAA},  // negative origins wrap like positive ones
        {kPatternHorizontalStripes, 0, 0, 0, 0, 0xFF, 0x00},
        {kPatternHorizontalStripes, 0, 1, 0, 0, 0x00, 0xFF},
        {kPatternVerticalStripes, 1, 0, 0, 0, 0x55, 0x55},
        {kPatternSolid, 3, 3, 0, 0, 0xFF, 0xFF},
        {OXPatterns(99), 0, 0, 0, 0, 0xFF, 0xFF},
    };
    for (const Case& c : cases) {
        // The pattern is chosen before the origin and alignment are set, so the expected rows
        // appear only if those two setters realign it.
        g.PenEnumPat(c.kind);
        g.SetOrigin(c.ox, c.oy);
        g.SetPatternAlign(c.ax, c.ay);
        EXPECT_EQ(g.mAlignedPat.pat[0], c.row0) << c.kind << " " << c.ox << "," << c.oy;
        EXPECT_EQ(g.mAlignedPat.pat[1], c.row1) << c.kind << " " << c.ox << "," << c.oy;
        g.SetOrigin(0, 0);
        g.SetPatternAlign(0, 0);
    }
    // Origin and alignment are zero again at this point, so the aligned pattern must equal the
    // pattern given.
    Pattern own{{1, 2, 4, 8, 16, 32, 64, 128}};
    g.PenPat(&own);
    EXPECT_EQ(g.mPenPat, own);
    EXPECT_EQ(g.mAlignedPat, own);
}

TEST(GraphicsBase, FontStructuresSetNameSizeFaceAndUnit)
{
    RecordingGraphics g;
    // One call replaces name, size, face and unit together; the separate style members end up as
    // bits of mTextFace.
    FontStructure font{.name = "DejaVu Serif", .bold = 1, .italic = 0, .underline = 4, .textUnit = 2, .size = 18};
    g.TextFont(&font);
    EXPECT_STREQ(g.mFontName.CString(), "DejaVu Serif");
    EXPECT_EQ(g.mTextSize, 18.0f);
    EXPECT_EQ(g.mTextFace, kFaceBold | kFaceUnderline);
    EXPECT_EQ(g.mTextUnit, 2);
    g.TextFace(0xA5);
    EXPECT_EQ(g.mTextFace, 0xA5);  // the byte, zero-extended
    EXPECT_EQ(g.GetStringDirection(string()), kTextDirectionUnknown);
    EXPECT_EQ(g.GetStringDirection(string("x")), kTextDirectionUnknown);
    EXPECT_EQ(g.StringWidth(string("x"), false) > 0, true);
}

TEST(GraphicsBase, UnsupportedOperationsAnswerTheirNeutralValues)
{
    // Adds nothing to Graphics but a constructor with no pane, so the answers below are the base's
    // own. Measurements answer -1, which can't be mistaken for a real size of 0, and getPixel
    // leaves the caller's colour as it was.
    struct Plain : Graphics {
        Plain() : Graphics(nullptr) {}
    } g;
    EXPECT_EQ(g.StringWidth(string("x"), false), -1.0);
    EXPECT_EQ(g.FontAscent(), -1);
    EXPECT_EQ(g.FontDescent(), -1);
    EXPECT_EQ(g.FontLeading(), -1);
    EXPECT_EQ(g.FontHeight(), -1);
    EXPECT_EQ(g.GetWrapHeight(string("x"), 10), -1);
    EXPECT_EQ(g.GetDefaultEncoding(), kEncodingUnknown);
    EXPECT_EQ(g.GetHandle(1), nullptr);
    EXPECT_FALSE(g.HasClippingRegion());
    RGBColor c{1, 2, 3};
    g.getPixel(0, 0, &c);
    EXPECT_EQ(c, (RGBColor{1, 2, 3}));
}

TEST(GraphicsBase, RectanglesTranslateByTheOriginAndNormalise)
{
    RecordingGraphics g;
    // The origin is subtracted: top 30 - 20 = 10 and left 40 - 10 = 30. Normalising then swaps
    // edges that are the wrong way round, 50 and 10 becoming 10 and 50.
    g.SetOrigin(10, 20);
    Rect out, in{30, 40, 50, 60};
    g.TranslateRect(&out, &in);
    EXPECT_EQ(graphics_test::RectText(out), "10 30 30 50");
    Rect r{50, 60, 10, 20};
    Graphics::NormaliseRect(r);
    EXPECT_EQ(graphics_test::RectText(r), "10 20 50 60");
}

TEST(GraphicsSavers, TheClipSaverPutsBackTheClipOrRemovesIt)
{
    RecordingGraphics g;
    {
        // The saver restores in its destructor, so the inner braces decide when that happens. With
        // no clip at the start, clipRegion is nil and the restore removes the clip set in between.
        GraphicsClipSaver saver(&g);
        EXPECT_EQ(saver.clipRegion(), nullptr);
        g.ClipRect(Rect{1, 2, 3, 4});
    }
    EXPECT_FALSE(g.hasClip);
    g.ClipRect(Rect{10, 20, 30, 40});
    {
        GraphicsClipSaver saver(&g);
        ASSERT_NE(saver.clipRegion(), nullptr);
        EXPECT_EQ(saver.clipRegion()->x, 20);
        g.ClipRect(Rect{0, 0, 5, 5});
    }
    // The restored region is logged as x, y, width, height, so top 10, left 20, bottom 30, right
    // 40 reads 20 10 20 20.
    EXPECT_EQ(g.Take().back(), "ClipToNativeRegion 20 10 20 20");
}

TEST(GraphicsSavers, TheStateSaverRestoresOnceAndLeavesTheRestAlone)
{
    RecordingGraphics g;
    g.PenSize(3, 4);
    g.TextFont(string("A"));
    g.TextFace(0x1FF & 0xFF);
    g.SetAlpha(0.5f);
    GraphicsStateSaver saver(&g);
    saver.RestoreState();  // nothing stored: nothing happens
    EXPECT_TRUE(g.Take().empty());
    saver.StoreState();
    RGBColor red{0xFFFF, 0, 0}, blue{0, 0, 0xFFFF};
    g.RGBForeColor(&red);
    g.RGBBackColor(&blue);
    g.PenSize(9, 9);
    g.TextFont(string("B"));
    g.TextSize(30);
    g.TextFace(0);
    g.SetAlpha(1);
    g.SetOrigin(5, 5);
    g.MoveTo(7, 8);
    // Puts back the values held when StoreState ran, not the defaults: the pen returns to 3 by 4.
    // The size returns to 12 only because it had not been changed by then.
    saver.RestoreState();
    EXPECT_EQ(g.mForeColor, (RGBColor{0, 0, 0}));
    EXPECT_EQ(g.mPenWidth, 3);
    EXPECT_EQ(g.mPenHeight, 4);
    EXPECT_STREQ(g.mFontName.CString(), "A");
    EXPECT_EQ(g.mTextSize, 12.0f);
    EXPECT_EQ(g.mTextFace, 0xFF);
    EXPECT_EQ(g.mAlpha, 0.5f);
    EXPECT_EQ(g.mOriginX, 0);
    // Not part of the state.
    EXPECT_EQ(g.mBackColor, blue);
    EXPECT_EQ(g.mPenH, 7);
    g.PenSize(2, 2);
    saver.RestoreState();  // restored already: once only
    EXPECT_EQ(g.mPenWidth, 2);
    // A saver can be used again after a restore. ClearState drops the stored state without
    // applying it.
    saver.StoreState();
    saver.ClearState();
    EXPECT_FALSE(saver.HasStoredState());
}

// A drawable whose pieces are recorded through the context they are drawn on.
struct PieceDrawable : Drawable {
    void getSize(int32_t& width, int32_t& height) override { width = height = 0; }
    void DrawPrimitive(Graphics*, const Rect*, bool) override {}
};

TEST(GraphicsOffscreen, CopiesReachTheDrawableWithTheOriginTakenOff)
{
    // The base hands the piece to the drawable, which calls the context's
    // StretchFromOffscreen back; a context that overrides it records it.
    RecordingGraphics g;
    g.SetOrigin(5, 7);
    PieceDrawable drawable;
    // The qualified call runs the base version, which takes off the origin before the drawable
    // calls back: 20 - 5 = 15 and 30 - 7 = 23.
    g.Graphics::StretchFromOffscreen(20, 30, 40, 50, &drawable, 1, 2, 3, 4, false);
    EXPECT_EQ(g.Take(), (std::vector<std::string>{"Stretch 15 23 40 50 from 1 2 3 4"}));
    // A copy has no size of its own to draw at, so the source's 3 by 4 serves for both. The log
    // still shows 20 30, with the origin not yet taken off.
    g.Graphics::CopyFromOffscreen(20, 30, &drawable, 1, 2, 3, 4, true);
    EXPECT_EQ(g.Take(), (std::vector<std::string>{"Stretch 20 30 3 4 from 1 2 3 4 transparent"}));
    g.Graphics::CopyFromOffscreenTransparent(0, 0, &drawable, 0, 0, 8, 9);
    EXPECT_EQ(g.Take(), (std::vector<std::string>{"Stretch 0 0 8 9 from 0 0 8 9 transparent"}));
}

} // namespace

namespace {

struct CountingPagePane : Pane {
    CountingPagePane() : Pane(Rect{0, 0, 50, 100}) {}
    int pages = 0;
    void NextPage() override { ++pages; }
};

// Reserves 5 at the top and 8 at the bottom, and counts the pages it is asked to decorate.
struct Decorator : PageDecorator {
    int decorated = 0;
    int32_t TopHeight() override { return 5; }
    int32_t BottomHeight() override { return 8; }
    void DecoratePage(Graphics*) override { ++decorated; }
};

TEST(GraphicsWriteLine, WritesDownThePageAndStartsAnotherWhenFull)
{
    CountingPagePane pane;  // 50 high; lines of 14 with an ascent of 10
    RecordingGraphics g(&pane);
    // The baseline is the pen's position plus the ascent, and every line moves the pen by 14:
    // baselines 10, 24, 38. The pen is then at 42, and 42 + 14 = 56 exceeds 50, so the fourth line
    // turns the page and starts at 10 again.
    for (int i = 0; i < 4; ++i) g.WriteLine(string("l"), 3, 0);
    std::vector<std::string> drawn;
    for (const std::string& call : g.Take())
        if (call.rfind("DrawString", 0) == 0) drawn.push_back(call);
    EXPECT_EQ(drawn, (std::vector<std::string>{"DrawString \"l\" 3 10", "DrawString \"l\" 3 24",
                                               "DrawString \"l\" 3 38", "DrawString \"l\" 3 10"}));
    EXPECT_EQ(pane.pages, 1);
    EXPECT_EQ(g.mPenV, 14);

    // A decorator reserves room at the top and bottom of every new page.
    auto* decorator = new Decorator;
    g.mPageDecorator = decorator;  // owned by the context
    // From 30 a line ends at 44, which fits a page of 50 but not the 42 left above the bottom
    // margin. The new page starts below the top margin, so the baseline is 5 + 10 = 15.
    g.mPenV = 30;
    g.WriteLine(string("m"), 0, 0);  // 30 + 14 > 50 - 8
    EXPECT_EQ(pane.pages, 2);
    EXPECT_EQ(decorator->decorated, 1);
    EXPECT_EQ(g.Take().back(), "DrawString \"m\" 0 15");
}

} // namespace
