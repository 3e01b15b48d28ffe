// StyledTextPrinter over the text engine: blocks drawn one after the other
// until EOF, Width rewrapping, the printer's text apart from its source,
// and the missing-destination report.
#include <gtest/gtest.h>

#include <ombrix/atsuedit.h>
#include <ombrix/graphics.h>

#include <cairo.h>

#include "AtsuTestSupport.h"
#include "StyledTextTestSupport.h"
#include "common/HeldObject.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/util/Assert.h"
#include "graphics/context/Graphics.h"
#include "graphics/language/RuntimeGraphics.h"
#include "platform/quartz/Context.h"
#include "textedit/atsuedit/AtsuEdit.h"
#include "textedit/atsuedit/AtsuStyledPrinter.h"

using atsutest::Insert;
using atsutest::TextOf;

namespace {

// Gives each test a fresh white picture of 300 by 240, so that any dark pixel found later was
// drawn by the printer.
struct Printer : testing::Test {
    void SetUp() override
    {
        atsutest::UseEngineFonts();
        // Registers the graphics class when the lookup does not find it, since the offscreen
        // graphics is an object of that class.
        if (!LookupObjectDefinition(GraphicsClass())) PluginLookupObjectDefinition(GraphicsClass());
        graphics = RuntimeGraphicsNewOffscreen(300, 240);
        ASSERT_TRUE(graphics);
        graphicsForeColorSetter(graphics, 0, 0xFFFFFF);
        RuntimeGraphicsFillRect(graphics, 0, 0, 300, 240);
    }
    void TearDown() override { RuntimeUnlockObject(graphics); }
    cairo_surface_t* Surface()
    {
        // Reaches the cairo surface behind the runtime graphics, so that the pixel helpers can
        // read what was drawn. The surface is borrowed and needs no release.
        auto* context = static_cast<platform::quartz::Context*>(ContextOf(graphics)->GetHandle(0));
        return cairo_get_target(context->Cairo());
    }
    RuntimeObject* graphics = nullptr;
};

} // namespace

TEST_F(Printer, ThreeBlocksThenEOF)
{
    AtsuEdit source;
    // Four paragraphs, the first too long for one line at a width of 260. Three blocks of 40
    // pixels are to use them up.
    const std::u16string text = u"First paragraph of the printed text, long enough to wrap.\rSecond paragraph.\r"
                                u"Third paragraph here.\rThe last one.";
    Insert(source, text);
    source.SetBoolAttribute(AtsuEdit::kBold, AtsuEdit::kOn, 0, 5);
    RuntimeObject* object = NewAtsuPrintingObject(&source, graphics, 260);
    ASSERT_TRUE(object);
    auto* printer = reinterpret_cast<StyledPrinterObject*>(object);
    // The tops are 50 apart and the blocks 40 high, so a block that keeps to its height leaves the
    // next one's area untouched.
    int tops[] = {10, 60, 110};
    for (int i = 0; i < 3; ++i) {
        // Checked before each block, so EOF must not come early: the third block, which draws the
        // last text, is the one that sets it.
        EXPECT_FALSE(printer->eof) << i;
        AtsuStyledPrinterDrawBlock(printer, 20, tops[i], 40);
        EXPECT_GT(atsutest::SurfaceDarkPixels(Surface(), 20, tops[i], 280, tops[i] + 40), 0) << i;
    }
    // The engine's blocks: two lines, two lines, the rest.
    EXPECT_TRUE(printer->eof);
    AtsuStyledPrinterDrawBlock(printer, 20, 160, 40);  // after EOF nothing
    EXPECT_EQ(atsutest::SurfaceDarkPixels(Surface(), 0, 160, 300, 240), 0);
    // The blocks start at 20 across, so the margin to their left has to stay white.
    EXPECT_EQ(atsutest::SurfaceDarkPixels(Surface(), 0, 0, 19, 240), 0);
    atsutest::WriteSurfacePNG(Surface(), "atsui-printer-blocks.png");
    // The source keeps its text; the printer worked on a copy.
    EXPECT_EQ(TextOf(source), text);
    RuntimeUnlockObject(object);
}

TEST_F(Printer, WidthRewrapsAndAnEmptyTextEndsAtOnce)
{
    AtsuEdit source;
    Insert(source, u"words words words words words words");
    RuntimeObject* object = NewAtsuPrintingObject(&source, graphics, 280);
    auto* printer = reinterpret_cast<StyledPrinterObject*>(object);
    AtsuEdit* engine = PrinterEngine(printer);
    ASSERT_TRUE(engine);
    // Counted at the first width, 280, as the number that the narrower width has to exceed.
    int32_t wide = engine->GetLineCount();
    // The setter has to update two places, the printer's own field and the engine's wrap width. If
    // the second were missed, the property would read 60 while the lines stayed wide.
    styledPrinterWidthSetter(object, 0, 60);
    EXPECT_EQ(printer->width, 60);
    EXPECT_EQ(engine->mWrapWidth, 60);
    // Brings the breaks up to date with the new width before the lines are counted.
    engine->RecalculateLineBreaks();
    EXPECT_GT(engine->GetLineCount(), wide);
    RuntimeUnlockObject(object);

    // A null source gives a printer without text. Its first block finds nothing to draw and sets
    // EOF.
    RuntimeObject* empty = NewAtsuPrintingObject(nullptr, graphics, 100);
    auto* emptyPrinter = reinterpret_cast<StyledPrinterObject*>(empty);
    styledPrinterDrawBlock(empty, 0, 0, 50);
    EXPECT_TRUE(emptyPrinter->eof);
    RuntimeUnlockObject(empty);
}

TEST_F(Printer, AStyledTextBecomesThePrintersText)
{
    HeldObject held = sttest::NewStyledText();
    // A borrowed pointer, valid as long as held lives.
    RuntimeObject* text = held.get();
    AppendStyledTextRun(text, sttest::MakeRun({.text = "Bold start ", .bold = true}).get());
    AppendStyledTextRun(text, sttest::MakeRun({.text = "and plain end"}).get());
    RuntimeObject* object = AtsuStyledTextPrinterNew(text, graphics, 200);
    ASSERT_TRUE(object);
    AtsuEdit* engine = PrinterEngine(reinterpret_cast<StyledPrinterObject*>(object));
    ASSERT_TRUE(engine);
    EXPECT_EQ(TextOf(*engine), u"Bold start and plain end");
    // The first run is 11 units long with its space, so 0 to 4 lies wholly in the bold run and 12
    // to 20 wholly in the plain one.
    EXPECT_EQ(engine->GetBoolAttribute(AtsuEdit::kBold, 0, 4), AtsuEdit::kOn);
    EXPECT_EQ(engine->GetBoolAttribute(AtsuEdit::kBold, 12, 20), AtsuEdit::kOff);
    RuntimeUnlockObject(object);
}

TEST_F(Printer, NoDestinationIsReported)
{
    AtsuEdit source;
    Insert(source, u"text");
    // A printer can be made without a destination. The lack of one is reported when a block is
    // drawn.
    RuntimeObject* object = NewAtsuPrintingObject(&source, nullptr, 100);
    auto* printer = reinterpret_cast<StyledPrinterObject*>(object);
    struct Recorder final : AssertDelegate {
        std::vector<std::string> conditions;
        bool AssertFired(const char*, long, const char* condition, const char*) override
        {
            // The condition may be null, and a std::string must not be built from a null pointer.
            conditions.push_back(condition ? condition : "");
            return true;
        }
    } recorder;
    // Kept so that it can be put back. The recorder is a local object, and a delegate left
    // installed would point to it after the test has ended.
    AssertDelegate* previous = GetCurrentAssertDelegate();
    InstallAssertDelegate(&recorder);
    AtsuStyledPrinterDrawBlock(printer, 0, 0, 50);
    InstallAssertDelegate(previous);
    // Compares the exact text of the condition, so rewording that assertion in the printer breaks
    // this test.
    EXPECT_EQ(recorder.conditions, std::vector<std::string>{"obj and obj->dest"});
    // The block gave up before it used any text: EOF is not set and the engine still holds
    // everything.
    EXPECT_FALSE(printer->eof);
    EXPECT_EQ(TextOf(*PrinterEngine(printer)), u"text");
    RuntimeUnlockObject(object);
}
