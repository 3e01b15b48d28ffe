// The language's Graphics class: members reaching the context with the
// drawing offset, Clip and its chains, the cancelled-print check, the
// properties, pictures, the plug-in entry points, fonts and the offscreen.
#include <ombrix/arrays.h>
#include <ombrix/graphics.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "GraphicsTestSupport.h"
#include "common/FreshProcess.h"
#include "platform/text/FontConfiguration.h"
#include "core/classes/ObjectDefinition.h"
#include "graphics/language/GraphicsHooks.h"
#include "graphics/language/RuntimeGraphics.h"
#include "windows/Pane.h"
#include "platform/quartz/Context.h"

using graphics_test::RaisedBy;
using graphics_test::RecordingGraphics;

namespace {

// A pane that records its pages.
struct PagePane : Pane {
    explicit PagePane(Rect bounds) : Pane(bounds) {}
    int pages = 0;
    void NextPage() override { ++pages; }
};

// Every test gets a new Graphics object over a RecordingGraphics that belongs to pane_. The pane's
// corner at (100, 50) is the offset that shows up in the expected strings, so moving the pane
// changes nearly all of them.
class GraphicsClassTest : public testing::Test {
protected:
    void SetUp() override
    {
        graphics_test::RegisterLanguageClasses();
        // GetGraphicsHooks returns a reference to a shared table. The copy kept here lets a test
        // replace hooks freely, as TearDown writes the whole table back.
        savedHooks_ = GetGraphicsHooks();
        imp_ = new RecordingGraphics(&pane_);
        object_ = &NewGraphicsObject(imp_)->header;
        imp_->Release();  // the object holds it
        ASSERT_NE(object_, nullptr);
    }
    // The object is unlocked here, while pane_ is still alive, because the fixture's members are
    // destroyed only after TearDown.
    void TearDown() override
    {
        RuntimeUnlockObject(object_);
        GetGraphicsHooks() = savedHooks_;
    }
    GraphicsHooks savedHooks_;
    // The drawing calls recorded since the last look, without the bracket's own.
    std::vector<std::string> Drawn()
    {
        std::vector<std::string> drawn;
        // Take empties the record, so the calls filtered out here are gone afterwards. Clip and
        // RGBForeColor match as prefixes, but StringWidth must match in full. A test that cares
        // about one of these has to use Take directly.
        for (const std::string& call : imp_->Take())
            if (call.rfind("Clip", 0) != 0 && call.rfind("RGBForeColor", 0) != 0 && call != "StringWidth")
                drawn.push_back(call);
        return drawn;
    }

    // Rect lists top, left, bottom, right, so the height is 130 - 50 and the width 200 - 100.
    PagePane pane_{Rect{50, 100, 130, 200}};  // at (100, 50), 100 by 80
    RecordingGraphics* imp_ = nullptr;
    RuntimeObject* object_ = nullptr;
};

// Puts the values in consecutive slots from first on. Six values from slot 0 give an upper bound
// of 0 + 6 - 1 = 5. The caller owns the array and must unlock it.
RuntimeArray* IntArray(std::initializer_list<int32_t> values, int32_t first = 0)
{
    RuntimeArrayObject* array = RuntimeArrayCreateSingleDimBoundedArray(kArrayInt32, first + int32_t(values.size()) - 1);
    int32_t i = first;
    for (int32_t v : values) static_cast<int32_t*>(array->data)[i++] = v;
    return reinterpret_cast<RuntimeArray*>(array);
}

// Recorded rectangles read top, left, bottom, right, while points read across, then down. FillRect
// at 1, 2 sized 3 by 4 becomes top 50 + 2 = 52, left 100 + 1 = 101, bottom 56, right 104. Corner
// sizes of round rectangles are lengths and get no offset. A line arrives as a MoveTo and LineTo
// pair.
TEST_F(GraphicsClassTest, ShapesReachTheContextInWindowCoordinates)
{
    RuntimeGraphicsDrawRect(object_, 0, 0, 10, 10);
    RuntimeGraphicsFillRect(object_, 1, 2, 3, 4);
    RuntimeGraphicsClearRect(object_, 0, 0, 1, 1);
    RuntimeGraphicsDrawOval(object_, 5, 5, 10, 20);
    RuntimeGraphicsFillOval(object_, 5, 5, 10, 20);
    RuntimeGraphicsDrawRoundRect(object_, 0, 0, 30, 30, 4, 5);
    RuntimeGraphicsFillRoundRect(object_, 0, 0, 30, 30, 6, 7);
    RuntimeGraphicsDrawFocusRing(object_, 1, 1, 2, 2);
    RuntimeGraphicsDrawLine(object_, 1, 2, 3, 4);
    graphicsDrawStopIcon(object_, 1, 1);
    graphicsDrawNoteIcon(object_, 2, 2);
    graphicsDrawCautionIcon(object_, 3, 3);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{
                           "FrameRect 50 100 60 110", "FillRect 52 101 56 104", "EraseRect 50 100 51 101",
                           "FrameOval 55 105 75 115", "FillOval 55 105 75 115", "FrameRoundRect 50 100 80 130 4 5",
                           "FillRoundRect 50 100 80 130 6 7", "DrawFocusRing 51 101 53 103", "MoveTo 101 52",
                           "LineTo 103 54", "Icon 0 101 51 32 32", "Icon 1 102 52 32 32", "Icon 2 103 53 32 32"}));
}

TEST_F(GraphicsClassTest, PolygonsGetTheOffsetLikeEveryOtherShape)
{
    // Slot 0 is not a coordinate and passes through unchanged. Odd slots are x and gain 100, even
    // slots are y and gain 50: 1, 2 becomes 101, 52, and the unpaired 5 becomes 105.
    RuntimeArray* points = IntArray({0, 1, 2, 3, 4, 5});  // a trailing lone x as well
    graphicsFillPolygon(object_, points);
    graphicsDrawPolygon(object_, points);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"FillPolygon 0 101 52 103 54 105", "DrawPolygon 0 101 52 103 54 105"}));
    EXPECT_EQ(RuntimeDirectReadIntArray(points, 1), 1);  // the caller's array is left alone
    RuntimeUnlockArray(points);
    RuntimeArray* lone = IntArray({0});
    graphicsDrawPolygon(object_, lone);  // upper bound 0: nothing
    EXPECT_TRUE(Drawn().empty());
    RuntimeUnlockArray(lone);
    // A nil array raises, whereas a nil string or a nil picture given to its drawing member just
    // draws nothing.
    EXPECT_EQ(RaisedBy([&] { graphicsDrawPolygon(object_, nullptr); }), "NilObjectException");
    EXPECT_EQ(RaisedBy([&] { graphicsFillPolygon(object_, nullptr); }), "NilObjectException");
}

TEST_F(GraphicsClassTest, TextIsDrawnWrappedCondensedOrOnOneLine)
{
    stringStorage* text = StringFromCString("abcdefghijkl");
    RuntimeGraphicsDrawStringCondensed(object_, text, 10, 20, 0, true);  // no width: unconstrained
    // Wrapping needs a box instead of a baseline. Its top is the baseline less the ascent, 50 + 20
    // - 10 = 60, its right edge is 110 + 100 = 210, and the bottom of 32767 leaves the height
    // open.
    RuntimeGraphicsDrawStringCondensed(object_, text, 10, 20, 100, false);
    // A negative width counts as no width, just like 0.
    RuntimeGraphicsDrawString(object_, text, 10, 20, -5);
    RuntimeGraphicsDrawStringCondensed(object_, text, 10, 20, 60, true);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"DrawString \"abcdefghijkl\" 110 70",
                                                 "DrawWrapText \"abcdefghijkl\" 60 110 32767 210 0",
                                                 "DrawString \"abcdefghijkl\" 110 70",
                                                 "DrawString \"abcdef...\" 110 70 condensed"}));
    RuntimeUnlockString(text);
    RuntimeGraphicsDrawStringCondensed(object_, nullptr, 0, 0, 0, false);
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(GraphicsClassTest, MeasuringAnEmptyTextAsksNothing)
{
    stringStorage* text = StringFromCString("abc");
    EXPECT_EQ(RuntimeGraphicsStringWidth(object_, nullptr), 0);
    EXPECT_EQ(RuntimeGraphicsStringWidthPrecise(object_, nullptr), 0.0);
    EXPECT_EQ(RuntimeGraphicsStringHeight(object_, nullptr, 10), 0);
    // Take is used here because Drawn would drop a StringWidth call and hide the very thing being
    // checked.
    EXPECT_TRUE(imp_->Take().empty());
    EXPECT_EQ(RuntimeGraphicsStringWidth(object_, text), 21);
    EXPECT_EQ(RuntimeGraphicsStringWidthPrecise(object_, text), 21.0);
    EXPECT_EQ(RuntimeGraphicsStringHeight(object_, text, 77), 42);
    // The wrap width is a length, so it reaches the context as 77 without the pane's offset.
    EXPECT_EQ(imp_->Take().back(), "GetWrapHeight 77");
    EXPECT_EQ(RuntimeGraphicsStringDirection(object_, nullptr), kTextDirectionUnknown);
    EXPECT_EQ(RuntimeGraphicsTextHeight(object_), 14);
    EXPECT_EQ(RuntimeGraphicsTextAscent(object_), 10);
    RuntimeUnlockString(text);
}

TEST_F(GraphicsClassTest, PropertiesReadAndSetTheContextsState)
{
    graphicsForeColorSetter(object_, 0, 0x123456);
    // Each 8-bit channel is widened by repeating its byte, 0x12 to 0x1212, so reading the colour
    // back gives exactly the value that was set.
    EXPECT_EQ(imp_->mForeColor, (RGBColor{0x1212, 0x3434, 0x5656}));
    EXPECT_EQ(graphicsForeColorGetter(object_, 0), 0x123456u);
    stringStorage* name = StringFromCString("DejaVu Serif");
    graphicsTextFontSetter(object_, 0, name);
    RuntimeUnlockString(name);
    stringStorage* read = graphicsTextFontGetter(object_, 0);
    EXPECT_STREQ(StringToCString(read), "DejaVu Serif");
    RuntimeUnlockString(read);
    graphicsTextSizeSetter(object_, 0, 15);
    EXPECT_EQ(imp_->mTextSize, 15.0f);
    // The size is set on the context directly because the property setter takes whole numbers. The
    // getter drops the fraction, so 15.7 reads as 15, not 16.
    imp_->TextSize(15.7f);
    EXPECT_EQ(graphicsTextSizeGetter(object_, 0), 15);  // declared Integer
    GraphicsTextUnitSetter(object_, 4);
    EXPECT_EQ(GraphicsTextUnitGetter(object_), 4);
    graphicsPenWidthSetter(object_, 0, 5);
    graphicsPenHeightSetter(object_, 0, 7);
    EXPECT_EQ(graphicsPenWidthGetter(object_, 0), 5);
    EXPECT_EQ(graphicsPenHeightGetter(object_, 0), 7);
    EXPECT_EQ(graphicsWidthGetter(object_, 0), 100);
    EXPECT_EQ(graphicsHeightGetter(object_, 0), 80);
    EXPECT_TRUE(graphicsUseOldRendererGetter(object_, 0));
    // The setter has no effect: the property still reads true after being set to false.
    graphicsUseOldRendererSetter(object_, 0, false);
    EXPECT_TRUE(graphicsUseOldRendererGetter(object_, 0));
}

TEST_F(GraphicsClassTest, StyleBitsAreSetAndClearedOneByOne)
{
    // The face starts as italic, 2. Bold adds 1 to make 3, and clearing bold returns to 2, so each
    // setter must change its own bit and keep the others. At the end, clearing italic leaves just
    // underline.
    imp_->TextFace(kFaceItalic);
    graphicsBoldSetter(object_, 0, true);
    EXPECT_EQ(imp_->mTextFace, 3);
    EXPECT_TRUE(graphicsBoldGetter(object_, 0));
    graphicsBoldSetter(object_, 0, false);
    EXPECT_EQ(imp_->mTextFace, 2);
    graphicsUnderlineSetter(object_, 0, true);
    EXPECT_TRUE(graphicsUnderlineGetter(object_, 0));
    graphicsItalicSetter(object_, 0, false);
    EXPECT_FALSE(graphicsItalicGetter(object_, 0));
    EXPECT_EQ(imp_->mTextFace, kFaceUnderline);
}

TEST_F(GraphicsClassTest, PixelsAndPagesGoThroughTheContextAndThePane)
{
    // The getter's value comes from the recorder; what is tested is that both pixel members add
    // the pane's offset, 1, 2 becoming 101, 52.
    EXPECT_EQ(graphicsPixelGetter(object_, 1, 2), 0x123456u);
    graphicsPixelSetter(object_, 3, 4, 0xFF00FF);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"getPixel 101 52", "setPixel 103 54 FF00FF"}));
    RuntimeGraphicsNextPage(object_);
    EXPECT_EQ(pane_.pages, 1);
}

TEST_F(GraphicsClassTest, ClipsChainTheirOffsetsAndSizes)
{
    // The outer clip leaves 50 - 10 = 40 across for the inner one, which asked for 100. Down there
    // are 50 - 20 = 30 left, so its height of 10 stands.
    RuntimeObject* outer = RuntimeGraphicsClip(object_, 5, 5, 50, 50);
    RuntimeObject* inner = RuntimeGraphicsClip(outer, 10, 20, 100, 10);
    ASSERT_TRUE(outer && inner);
    EXPECT_EQ(graphicsWidthGetter(outer, 0), 50);
    EXPECT_EQ(graphicsWidthGetter(inner, 0), 40);   // what is left of the outer
    EXPECT_EQ(graphicsHeightGetter(inner, 0), 10);
    // Drops whatever was recorded so far, so that the next look holds this fill alone. Its place
    // adds up from both clips and the pane: left 5 + 10 + 100 = 115, top 5 + 20 + 50 = 75.
    imp_->Take();
    RuntimeGraphicsFillRect(inner, 0, 0, 1, 1);
    // (0, 0) of the inner clip is (15, 25) of the outermost drawing area.
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"FillRect 75 115 76 116"}));
    // The start lies beyond the 100 by 80 area in both directions, and the size is held at 0
    // instead of going negative.
    RuntimeObject* outside = RuntimeGraphicsClip(object_, 200, 90, 10, 10);
    EXPECT_EQ(graphicsWidthGetter(outside, 0), 0);
    EXPECT_EQ(graphicsHeightGetter(outside, 0), 0);
    RuntimeUnlockObject(outside);
    // The inner clip keeps the outer alive.
    RuntimeUnlockObject(outer);
    RuntimeGraphicsFillRect(inner, 1, 1, 1, 1);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"FillRect 76 116 77 117"}));
    RuntimeUnlockObject(inner);
}

TEST_F(GraphicsClassTest, ACancelledPrintJobTurnsMembersIntoNoOps)
{
    // Cancelling takes effect only when this hook answers true and the context is a print context.
    // The test turns them on one after the other to show that the hook alone stops nothing.
    GetGraphicsHooks().printPaneHasCancelled = [](Pane*) { return true; };
    GraphicsObject(object_)->copies = 2;
    RuntimeGraphicsDrawRect(object_, 0, 0, 10, 10);
    EXPECT_EQ(graphicsWidthGetter(object_, 0), 100);  // not a print context: members run
    imp_->SetIsPrintContext(true);
    // The rectangle drawn before the context became a print context is still in the record and has
    // to go before the check for no drawing.
    imp_->Take();
    RuntimeGraphicsDrawRect(object_, 0, 0, 10, 10);
    EXPECT_TRUE(Drawn().empty());
    // Under cancellation, members with a result answer nil or zero. A caller of Clip therefore has
    // to be ready for nil.
    EXPECT_EQ(RuntimeGraphicsClip(object_, 0, 0, 5, 5), nullptr);
    EXPECT_EQ(graphicsWidthGetter(object_, 0), 0);
    EXPECT_EQ(graphicsForeColorGetter(object_, 0), 0u);
    EXPECT_EQ(graphicsTextFontGetter(object_, 0), nullptr);
    EXPECT_EQ(graphicsCopiesGetter(object_, 0), 2);  // without the check
    EXPECT_TRUE(graphicsUseOldRendererGetter(object_, 0));
    // The hook is asked again on later calls, so the same object works once more as soon as it
    // answers false.
    GetGraphicsHooks().printPaneHasCancelled = [](Pane*) { return false; };
    EXPECT_EQ(graphicsWidthGetter(object_, 0), 100);
}

TEST_F(GraphicsClassTest, PicturesAreCutAndStretchedFromTheirPixels)
{
    // This drawable reports a size of 0 by 0 and paints nothing. The sizes in the expected strings
    // can thus come only from pixelWidth and pixelHeight, and the recorder's Stretch entry is the
    // sole trace of a drawing.
    struct NoPixels : Drawable {
        void getSize(int32_t& width, int32_t& height) override { width = height = 0; }
        void DrawPrimitive(Graphics*, const Rect*, bool) override {}
    } drawable;
    PictureParts parts;
    parts.pixels = &drawable;
    parts.pixelWidth = 100;
    parts.pixelHeight = 50;
    RuntimeGraphics* g = GraphicsObject(object_);
    // The eight numbers follow the argument order of DrawPictureParts: destination place and size,
    // then source place and size. A size of -10000 stands for one left out. In the second case the
    // source spans -10 to 90, so 90 pixels remain. In the fourth, a start at 50 leaves 50 of 100
    // source pixels, and the drawn width shrinks to 100 * 50 / 100 = 50.
    struct Case {
        int32_t x, y, w1, h1, sx, sy, w2, h2;
        std::string drawn;  // "" for nothing
    } cases[] = {
        {10, 20, -10000, -10000, 0, 0, -10000, -10000, "Stretch 110 70 100 50 from 0 0 100 50"},
        // A start 10 left of the picture: the drawing moves 10 right, 90 pixels of it.
        {0, 0, -10000, -10000, -10, 0, -10000, -10000, "Stretch 110 50 90 50 from 0 0 90 50"},
        // The source size defaults to the drawn size, then is held to the pixels.
        {0, 0, 200, -10000, -10, 0, -10000, -10000, "Stretch 110 50 100 50 from 0 0 100 50"},
        // Past the right edge: the source is shortened, the drawing in proportion.
        {0, 0, -10000, -10000, 50, 0, -10000, -10000, "Stretch 100 50 50 50 from 50 0 50 50"},
        {0, 0, -10000, -10000, 0, -5, -10000, -10000, "Stretch 100 55 100 45 from 0 0 100 45"},
        {0, 0, 0, -10000, 0, 0, -10000, -10000, ""},
        {0, 0, -10000, 0, 0, 0, -10000, -10000, ""},  // a height below 1 draws nothing
        {0, 0, -10000, -10000, 0, 0, -10000, 0, ""},
        {0, 0, -10000, -10000, 0, 0, -10000, -3, ""},
    };
    for (const Case& c : cases) {
        DrawPictureParts(g, parts, c.x, c.y, c.w1, c.h1, c.sx, c.sy, c.w2, c.h2);
        std::vector<std::string> drawn = Drawn();
        if (c.drawn.empty())
            EXPECT_TRUE(drawn.empty()) << c.w1 << "x" << c.h1;
        else
            EXPECT_EQ(drawn, std::vector<std::string>{c.drawn});
    }
    // Through the member: a nil picture, then no picture layer, then one.
    RuntimeGraphicsDrawPicture(object_, nullptr, 0, 0, -10000, -10000, 0, 0, -10000, -10000);
    // The Graphics object stands in for a picture; all that matters here is that it isn't nil.
    RuntimeGraphicsDrawPicture(object_, object_, 0, 0, -10000, -10000, 0, 0, -10000, -10000);
    EXPECT_TRUE(Drawn().empty());
    // The hook is a lambda without captures, which can reach a static but not a local. The value
    // is assigned on a separate line so that it is refreshed each time the test runs, not just the
    // first time.
    static PictureParts sParts;
    sParts = parts;
    sParts.transparent = true;
    GetGraphicsHooks().pictureParts = [](RuntimeObject*, PictureParts* out) { return *out = sParts, true; };
    RuntimeGraphicsDrawPicture(object_, object_, 0, 0, -10000, -10000, 0, 0, -10000, -10000);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"Stretch 100 50 100 50 from 0 0 100 50 transparent"}));
}

TEST_F(GraphicsClassTest, ShapesArePlottedThroughThePlotter)
{
    // Removes any plotter already installed, so that the next call meets an empty hook.
    GetGraphicsHooks().plotObject = nullptr;
    RuntimeGraphicsDrawObject(object_, object_);  // no plotter: nothing
    static std::vector<int32_t> sPlotted;
    sPlotted.clear();
    GetGraphicsHooks().plotObject = [](RuntimeGraphics*, RuntimeObject*, int32_t dx, int32_t dy, int32_t depth) {
        sPlotted = {dx, dy, depth};
    };
    RuntimeGraphicsDrawObjectXY(object_, object_, 3, 4);
    // The plotter receives 3 and 4 as they were given, without the pane's offset.
    EXPECT_EQ(sPlotted, (std::vector<int32_t>{3, 4, 128}));
    RuntimeGraphicsDrawObjectXY(object_, nullptr, 3, 4);
    EXPECT_EQ(sPlotted, (std::vector<int32_t>{3, 4, 128}));
}

TEST_F(GraphicsClassTest, NilObjectsAreLeftAlone)
{
    // A nil receiver raises nothing: drawing members return quietly and those with a result answer
    // zero or nil.
    RuntimeGraphicsDrawRect(nullptr, 0, 0, 1, 1);
    EXPECT_EQ(graphicsWidthGetter(nullptr, 0), 0);
    EXPECT_EQ(RuntimeGraphicsClip(nullptr, 0, 0, 1, 1), nullptr);
    EXPECT_EQ(OMBRGraphicsDC(nullptr), nullptr);
    RuntimeGraphicsDestructor(nullptr);
}

TEST(GraphicsClassDefinition, HasItsRowsAndLeavesOutThoseOfUnbuiltClasses)
{
    ObjectDefinition* defn = GraphicsClass();
    EXPECT_STREQ(defn->className.CString(), "Graphics");
    // The two counts pin the class definition, so adding or removing a property or method means
    // changing them here.
    EXPECT_EQ(ListLength(defn->GetPropertyListHead()), 15);
    // DrawPicture and DrawObject are in with pictures and shapes.
    EXPECT_EQ(ListLength(defn->methods), 25);
    EXPECT_EQ(defn->objectSize, kGraphicsInstanceSize);
    EXPECT_STREQ(defn->finalizer.linkName, "RuntimeGraphicsDestructor");
}

TEST(GraphicsPlugins, TheNativeContextAndSelectingNilEndsDrawing)
{
    graphics_test::RegisterLanguageClasses();
    RuntimeObject* offscreen = RuntimeGraphicsNewOffscreen(10, 10);
    ASSERT_NE(offscreen, nullptr);
    void* dc = OMBRGraphicsDC(offscreen);
    EXPECT_NE(dc, nullptr);
    // Selector 2 yields the quartz Context as a plain handle, hence the cast. Its Cairo() must be
    // the same pointer that OMBRGraphicsDC returned.
    auto* port = reinterpret_cast<platform::quartz::Context*>(RuntimeGraphicsHandleGetter(offscreen, 2));
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(static_cast<void*>(port->Cairo()), dc);
    SelectGraphics(offscreen);
    Pane pane(Rect{0, 0, 1, 1});
    pane.SelectPane();
    EXPECT_EQ(Pane::currentPane, &pane);
    // Selecting nil clears currentPane, so it doesn't go on pointing at the local pane after the
    // test returns.
    SelectGraphics(nullptr);
    EXPECT_EQ(Pane::currentPane, nullptr);
    RuntimeUnlockObject(offscreen);
}

TEST(GraphicsOffscreen, DrawsIntoAnImageWrittenAsPNG)
{
    graphics_test::RegisterLanguageClasses();
    // A zero width and a height of 40000 are refused with nil; no exception is expected.
    EXPECT_EQ(RuntimeGraphicsNewOffscreen(0, 10), nullptr);
    EXPECT_EQ(RuntimeGraphicsNewOffscreen(10, 40000), nullptr);
    RuntimeObject* g = RuntimeGraphicsNewOffscreen(30, 20);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(graphicsWidthGetter(g, 0), 30);
    EXPECT_EQ(graphicsHeightGetter(g, 0), 20);
    graphicsForeColorSetter(g, 0, 0x00FF00);
    RuntimeGraphicsFillRect(g, 5, 5, 10, 10);
    // The square covers 5 to 14 in both directions: (6, 6) lies inside it, while (20, 6) still has
    // the white background.
    EXPECT_EQ(graphicsPixelGetter(g, 6, 6), 0x00FF00u);
    EXPECT_EQ(graphicsPixelGetter(g, 20, 6), 0xFFFFFFu);
    std::string path = graphics_test::ArtifactPath("offscreen.png");
    EXPECT_TRUE(RuntimeGraphicsWriteOffscreenPNG(g, path.c_str()));
    EXPECT_GT(std::filesystem::file_size(path), 50u);
    // Only the offscreen object itself can be written. A clip made from it is refused, even one
    // that starts at its corner, and so is a null path.
    RuntimeObject* clipped = RuntimeGraphicsClip(g, 0, 0, 5, 5);
    EXPECT_FALSE(RuntimeGraphicsWriteOffscreenPNG(clipped, path.c_str()));
    EXPECT_FALSE(RuntimeGraphicsWriteOffscreenPNG(g, nullptr));
    RuntimeUnlockObject(clipped);
    RuntimeUnlockObject(g);
}

TEST(GraphicsFonts, FontCountAndFontListTheFamilies)
{
    graphics_test::RegisterLanguageClasses();
    ASSERT_EQ(getFontCount(), 3);
    stringStorage* first = getFontName(0);
    EXPECT_STREQ(StringToCString(first), "DejaVu Sans");
    EXPECT_EQ(first->encoding, kEncodingUTF8);
    RuntimeUnlockString(first);
    // Outside the list: the empty string, nothing raised.
    for (int32_t index : {3, -1, INT32_MAX}) {
        EXPECT_EQ(RaisedBy([index] { RuntimeUnlockString(getFontName(index)); }), "");
        EXPECT_EQ(getFontName(index), nullptr);
    }
}

} // namespace

namespace {

// A font configuration of the test fonts in which DejaVu Serif is scanned
// under a name that begins with ".", with a cache of its own so the
// renamed family never reaches the shared one. It lives in the build tree:
// the fresh processes that read it make it again as they start.
std::string HiddenFamilyConfig()
{
    const std::filesystem::path dir = std::filesystem::path(OMBRIX_TEST_SUPPORT_DIR) / "hidden-font-family";
    // Creates the parent directory as well and accepts ones that already exist, so the function
    // can run repeatedly. The file itself is rewritten from the start each time.
    std::filesystem::create_directories(dir / "cache");
    const std::string path = (dir / "fonts.conf").string();
    FILE* f = std::fopen(path.c_str(), "w");
    // The rules reject the whole directory and then take back two files, since in fontconfig an
    // accept rule overrides a reject rule. The rename has the scan target, so it applies while the
    // font files are read, before families are listed. The one %s is filled with the private cache
    // directory.
    std::fprintf(f,
                 "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n"
                 "  <dir>/usr/share/fonts/truetype/dejavu</dir>\n  <cachedir>%s</cachedir>\n"
                 "  <selectfont><rejectfont><glob>/usr/share/fonts/truetype/dejavu/*</glob></rejectfont>\n"
                 "    <acceptfont><glob>/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf</glob>\n"
                 "      <glob>/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf</glob></acceptfont></selectfont>\n"
                 "  <match target=\"scan\"><test name=\"family\"><string>DejaVu Serif</string></test>\n"
                 "    <edit name=\"family\" mode=\"assign\"><string>.Hidden Serif</string></edit></match>\n"
                 "</fontconfig>\n",
                 (dir / "cache").c_str());
    std::fclose(f);
    return path;
}

// Calling getFontCount takes the process's font list if nothing has taken it yet, so where this is
// first called matters to the tests below. Each name is copied before its string is unlocked, and
// a nil name becomes an empty one.
std::vector<std::string> FontNames()
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < getFontCount(); ++i) {
        stringStorage* name = getFontName(i);
        names.emplace_back(name ? StringToCString(name) : "");
        RuntimeUnlockString(name);
    }
    return names;
}

TEST(GraphicsFonts, BuildFontListLeavesOutHiddenNamesOnlyWhenItTakesTheListFirst)
{
    const std::string config = HiddenFamilyConfig();
    // The list is taken once per process: each story runs in a process
    // started anew, not a fork that inherits this one's list.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // The flag applies to the whole test program, which is why the previous style is saved above
    // and put back at the end.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Taken by FontCount first: the hidden name is listed, and a later
    // buildFontList changes nothing.
    test_support::InFreshProcess([&] {
        // The configuration has to be chosen before anything asks for the fonts, because the list
        // is fixed from then on.
        ASSERT_TRUE(platform::text::UseFontConfigFile(config));
        EXPECT_EQ(FontNames(), (std::vector<std::string>{".Hidden Serif", "DejaVu Sans"}));
        buildFontList();
        EXPECT_EQ(FontNames(), (std::vector<std::string>{".Hidden Serif", "DejaVu Sans"}));
    });
    // Taken by buildFontList first: the list is filtered for good.
    test_support::InFreshProcess([&] {
        ASSERT_TRUE(platform::text::UseFontConfigFile(config));
        buildFontList();
        EXPECT_EQ(FontNames(), (std::vector<std::string>{"DejaVu Sans"}));
        // Filtering leaves one family, so index 1, valid in the unfiltered list, is now outside
        // and yields nil.
        stringStorage* outside = getFontName(1);
        EXPECT_EQ(outside, nullptr);
    });
    GTEST_FLAG_SET(death_test_style, style);
}

} // namespace
