// The StyledText, StyleRun, Range, Paragraph and StyledTextPrinter classes
// through their entry points, over the attributed-string store every new
// StyledText gets.
#include <gtest/gtest.h>

#include <climits>

#include "StyledTextTestSupport.h"
#include "graphics/fonts/CocoaFont.h"
#include "platform/appkit/WindowServer.h"
#include "platform/text/FontManager.h"
#include "textedit/CocoaStyledText.h"
#include "textedit/StyledTextBaseImp.h"
#include "textedit/StyledTextClasses.h"
#include "core/classes/BuiltinRuntimeClasses.h"

namespace {

using namespace sttest;
namespace quartz = platform::quartz;

// UseStyledTextClasses has to run before NewStyledText, since CreateInstance works from the class
// it registers. A fresh object is built for each test, and mText holds it until the fixture is
// destroyed.
class StyledTextClass : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseStyledTextClasses();
        mText = NewStyledText();
    }
    RuntimeObject* text() const { return mText.get(); }
    void SetText(const std::string& value) { StyledTextSetter(text(), 0, UTF8(value).Storage()); }
    std::string Text() const { return Std(string::Adopt(StyledTextGetter(text(), 0))); }
    void Append(const RunSpec& spec)
    {
        HeldObject run = MakeRun(spec);
        AppendStyledTextRun(text(), run.get());
    }
    HeldObject mText;
};

TEST_F(StyledTextClass, ANewObjectHasNoRunsAndEmptyText)
{
    EXPECT_EQ(StyledTextRunCountGetter(text(), 0), 0);
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(StyledTextParagraphCountGetter(text(), 0), 0);
    // With no paragraphs, index 0 answers nil instead of raising; once there is text, a negative
    // index raises OutOfBoundsException.
    EXPECT_EQ(StyledTextParagraphGetter(text(), 0), nullptr);
    StyledTextSetAlignment(text(), 0, 3);  // nothing to align
    EXPECT_EQ(Text(), "");
    Append({.text = "abc"});
    EXPECT_EQ(StyledTextRunCountGetter(text(), 0), 1);
    HeldObject range = HeldObject::Adopt(TextRangeGetter(text(), 0));
    auto* r = reinterpret_cast<RangeObject*>(range.get());
    EXPECT_EQ(r->startPos, 0);
    EXPECT_EQ(r->length, 3);
}

TEST_F(StyledTextClass, SettingTextReplacesEveryRunByOnePlainRun)
{
    Append({.text = "ab", .bold = true});
    Append({.text = "cd", .color = 0xFF0000});
    SetText("hello");
    EXPECT_EQ(StyledTextRunCountGetter(text(), 0), 1);
    EXPECT_EQ(Text(), "hello");
    // Bold sat on the first old run and red on the second; the checks at 0 and at 4 show that
    // neither style leaks into the new text.
    EXPECT_FALSE(StyledTextGetBold(text(), 0, 5));
    EXPECT_EQ(StyledTextGetColor(text(), 4, 1), 0u);
}

TEST_F(StyledTextClass, BoldOverAPartLeavesThreeRunsWhoseFontsDifferOnlyInBoldness)
{
    Append({.text = "abcdefgh", .font = "DejaVu Serif", .size = 11});
    // Characters 2 to 4 turn bold, which splits the one run into ab, cde and fgh; hence only index
    // 1 is bold below.
    StyledTextSetBold(text(), 2, 3, true);
    ASSERT_EQ(StyledTextRunCountGetter(text(), 0), 3);
    for (int32_t i = 0; i < 3; ++i) {
        HeldObject run = HeldObject::Adopt(StyledTextRunGetter(text(), i));
        EXPECT_EQ(Std(string::Adopt(StyleRunGetFont(run.get(), 0))), "DejaVu Serif");
        EXPECT_EQ(StyleRunSizeGetter(run.get(), 0), 11);
        EXPECT_EQ(AsRun(run)->bold != 0, i == 1);
    }
    EXPECT_TRUE(StyledTextGetBold(text(), 2, 1));
    EXPECT_FALSE(StyledTextGetBold(text(), 1, 1));
    EXPECT_TRUE(StyledTextGetBold(text(), 4, 3));  // the range's start decides
}

TEST_F(StyledTextClass, SizesConvertAsSingleToIntegerAndReadBackAsSet)
{
    Append({.text = "abc"});
    auto* store = reinterpret_cast<StyledTextObject*>(text())->store;
    store->SetSizeRange(0, 1, 10.75f);
    store->SetSizeRange(1, 1, -3.5f);
    // Conversion cuts toward zero: 10.75 gives 10 where rounding would give 11, and -3.5 gives -3
    // where flooring would give -4. The store still holds 10.75, which a float represents without
    // error, so it can be compared with plain equality.
    EXPECT_EQ(StyledTextGetSize(text(), 0, 1), 10);
    EXPECT_EQ(StyledTextGetSize(text(), 1, 1), -3);
    EXPECT_EQ(store->GetSizeRange(0, 1, nullptr), 10.75f);
    StyledTextSetSize(text(), 2, 1, 20);
    EXPECT_EQ(StyledTextGetSize(text(), 2, 1), 20);
    HeldObject run = MakeRun({.text = "x", .size = 8.9f});
    EXPECT_EQ(StyleRunSizeGetter(run.get(), 0), 8);
    StyleRunSizeSetter(run.get(), 0, 15);
    EXPECT_EQ(AsRun(run)->size, 15.0f);
}

TEST_F(StyledTextClass, RangesCheckedInSixtyFourBits)
{
    Append({.text = "abcdefgh"});
    // Each pair strains a different part of the check. INT32_MAX + INT32_MAX wraps to -2 in 32
    // bits and would look like an end before the text's end; 2 + INT32_MAX wraps negative as well.
    // The pair -1, 1 ends at 0 and 3, -2 ends at 1, so testing the end alone would miss both.
    for (auto [start, length] : {std::pair{INT32_MAX, INT32_MAX}, {2, INT32_MAX}, {-1, 1}, {3, -2}}) {
        EXPECT_EQ(RaisedBy([&] { StyledTextSetBold(text(), start, length, true); }), "OutOfBoundsException")
            << start << "," << length;
        EXPECT_EQ(RaisedBy([&] { EXPECT_FALSE(StyledTextGetBold(text(), start, length)); }), "OutOfBoundsException");
    }
    // A refused range must not have split the run before it raised.
    EXPECT_EQ(StyledTextRunCountGetter(text(), 0), 1);
}

TEST_F(StyledTextClass, NilRunsAndBadIndexesRaise)
{
    Append({.text = "ab"});
    EXPECT_EQ(RaisedBy([&] { AppendStyledTextRun(text(), nullptr); }), "NilObjectException");
    EXPECT_EQ(RaisedBy([&] { InsertStyledTextRun(text(), nullptr, 0); }), "NilObjectException");
    EXPECT_EQ(RaisedBy([&] { EXPECT_EQ(StyledTextRunGetter(text(), 1), nullptr); }), "OutOfBoundsException");
    EXPECT_EQ(RaisedBy([&] { RemoveStyledTextRun(text(), 5); }), "OutOfBoundsException");
    // The paragraph getter is tried with a negative index, because an index past the last one
    // answers the last paragraph, as the 99 case in the next test shows.
    EXPECT_EQ(RaisedBy([&] { EXPECT_EQ(StyledTextParagraphGetter(text(), -1), nullptr); }), "OutOfBoundsException");
    EXPECT_EQ(RaisedBy([&] { StyledTextSetAlignment(text(), -1, 2); }), "OutOfBoundsException");
    EXPECT_EQ(Text(), "ab");
}

TEST_F(StyledTextClass, ParagraphsCarryTheirAlignment)
{
    // The text is a, b, return, return, c, d at positions 0 to 5. The empty stretch between the
    // two returns makes no paragraph, and a paragraph's length leaves its return out, so the two
    // paragraphs start at 0 and 4 with length 2 each.
    SetText("ab\r\rcd");
    EXPECT_EQ(StyledTextParagraphCountGetter(text(), 0), 2);
    StyledTextSetAlignment(text(), 1, 3);
    struct Expect {
        int32_t index, start, length, alignment;
    } expected[] = {{0, 0, 2, 0}, {1, 4, 2, 3}, {99, 4, 2, 3}};
    for (const Expect& e : expected) {
        HeldObject p = HeldObject::Adopt(StyledTextParagraphGetter(text(), e.index));
        auto* paragraph = reinterpret_cast<ParagraphObject*>(p.get());
        ASSERT_NE(paragraph, nullptr);
        EXPECT_EQ(paragraph->range.startPos, e.start) << e.index;
        EXPECT_EQ(paragraph->range.length, e.length) << e.index;
        // The Range getter is handed the paragraph object itself, so a paragraph must be readable
        // as a range; for the second one it answers 4 + 2 = 6.
        EXPECT_EQ(RangeEndPosGetter(p.get(), 0), e.start + e.length);
        EXPECT_EQ(paragraph->alignment, e.alignment) << e.index;
    }
    StyledTextSetAlignment(text(), 1, 0);
    HeldObject p = HeldObject::Adopt(StyledTextParagraphGetter(text(), 1));
    EXPECT_EQ(reinterpret_cast<ParagraphObject*>(p.get())->alignment, 0);
}

TEST_F(StyledTextClass, ARangeFollowsItsFieldsAndLeavesTheRunAlone)
{
    Append({.text = "abc"});
    Append({.text = "defg", .bold = true});
    HeldObject range = HeldObject::Adopt(TextRangeGetter(text(), 1));
    EXPECT_EQ(RangeEndPosGetter(range.get(), 0), 7);
    // The length is written straight into the field by its offset. The end is worked out on
    // reading, 3 + 5 = 8, and a second fetch still gives length 4 because changing the range does
    // not touch the run.
    intSetter(range.get(), offsetof(RangeObject, length), 5);
    EXPECT_EQ(RangeEndPosGetter(range.get(), 0), 8);
    HeldObject again = HeldObject::Adopt(TextRangeGetter(text(), 1));
    EXPECT_EQ(reinterpret_cast<RangeObject*>(again.get())->length, 4);
}

TEST_F(StyledTextClass, ColoursFontsAndUnitsReadBack)
{
    Append({.text = "red", .color = 0xFF0000});
    Append({.text = "text", .font = "System"});
    HeldObject run = HeldObject::Adopt(StyledTextRunGetter(text(), 0));
    EXPECT_EQ(AsRun(run)->textColor, 0xFF0000u);
    EXPECT_EQ(StyledTextGetColor(text(), 1, 1), 0xFF0000u);
    StyledTextSetColor(text(), 3, 2, 0x123456);
    EXPECT_EQ(StyledTextGetColor(text(), 4, 1), 0x123456u);
    StyledTextSetFont(text(), 0, 3, UTF8("No Such Font").Storage());
    EXPECT_EQ(Std(string::Adopt(StyledTextGetFont(text(), 0, 1))), "No Such Font");
    EXPECT_EQ(Std(string::Adopt(StyledTextGetFont(text(), 3, 1))), "System");
}

TEST_F(StyledTextClass, ThePrinterStoresWidthAndDrawsNothing)
{
    HeldObject printer = HeldObject::Adopt(CreateInstance(StyledTextPrinterClass()));
    ASSERT_NE(printer.get(), nullptr);
    styledPrinterWidthSetter(printer.get(), 0, 300);
    EXPECT_EQ(intGetter(printer.get(), offsetof(StyledPrinterObject, width)), 300);
    styledPrinterDrawBlock(printer.get(), 10, 20, 100);
    EXPECT_EQ(boolGetter(printer.get(), offsetof(StyledPrinterObject, eof)), 0);
    EXPECT_EQ(RaisedBy([] { styledPrinterDrawBlock(nullptr, 0, 0, 0); }), "NilObjectException");
}

TEST_F(StyledTextClass, ARunWithoutItsRecordAnswersEmptyText)
{
    // CreateInstance alone leaves the run without its record. The getters then answer nil and the
    // font setter does nothing rather than create the record; StyleRunOXConstructor creates it,
    // after which the text reads back.
    auto* raw = reinterpret_cast<StyleRunData*>(CreateInstance(StyleRunClass()));
    HeldObject run = HeldObject::Adopt(&raw->header);
    EXPECT_EQ(StyleRunGetText(run.get(), 0), nullptr);
    StyleRunSetFont(run.get(), 0, UTF8("x").Storage());
    EXPECT_EQ(StyleRunGetFont(run.get(), 0), nullptr);
    StyleRunOXConstructor(run.get(), UTF8("made").Storage());
    EXPECT_EQ(Std(string::Adopt(StyleRunGetText(run.get(), 0))), "made");
}

TEST_F(StyledTextClass, AStyledTextWithoutAStoreAnswersNothing)
{
    auto* object = reinterpret_cast<StyledTextObject*>(text());
    // The finalizer is called by hand to reach the state without a store. It must leave the
    // pointer null, since the same object is still used below and is released later with the
    // fixture.
    StyledTextClassFinalizer(text());
    EXPECT_EQ(object->store, nullptr);
    EXPECT_EQ(StyledTextRunCountGetter(text(), 0), 0);
    EXPECT_EQ(StyledTextGetter(text(), 0), nullptr);
    EXPECT_EQ(StyledTextRunGetter(text(), 0), nullptr);
    StyledTextSetBold(text(), 0, 1, true);
    // A store the object does not own stays alive with the object.
    StyledTextBaseImp shared;
    object->store = &shared;
    // shared is a local of this test, so the object must be told not to delete it.
    object->ownsStore = 0;
    SetText("xy");
    EXPECT_EQ(Text(), "xy");
    EXPECT_EQ(shared.StyleRunCount(), 1);
}

// ---- Fonts of the attributed store

TEST(StyledTextFonts, SystemNamesAtSizeZeroAreTheSystemFonts)
{
    UseStyledTextClasses();
    namespace text = platform::text;
    // No size is given, so the lookup takes the size from the control size belonging to the name.
    const text::Font& regular = CocoaFontFromFontStruct(nullptr, FontStructure{.name = "System"});
    const text::Font& small = CocoaFontFromFontStruct(nullptr, FontStructure{.name = "SmallSystem"});
    EXPECT_EQ(regular.Request().size, text::SystemFontSizeForControlSize(text::ControlSize::Regular));
    EXPECT_EQ(small.Request().size, text::SystemFontSizeForControlSize(text::ControlSize::Small));
    EXPECT_EQ(regular.FaceFamily(), "DejaVu Sans");
    // Addresses are compared: an empty name has to yield the very same font object as System.
    EXPECT_EQ(&CocoaFontFromFontStruct(nullptr, FontStructure{.name = ""}), &regular);
}

TEST(StyledTextFonts, ItalicWithoutAnItalicFaceIsAnOblique)
{
    UseStyledTextClasses();
    namespace text = platform::text;
    // DejaVu Sans has an oblique face of its own; a family with no slanted face is sheared.
    const text::Font& serif = CocoaFontFromFontStruct(nullptr, FontStructure{.name = "DejaVu Sans Mono", .italic = 1, .size = 12});
    EXPECT_TRUE(serif.Request().italic);
    auto attributes = AttributesDictionaryFromFont(nullptr, FontStructure{.name = "DejaVu Sans", .italic = 1, .size = 12});
    // This round trip passes through the private attributes, so the unit comes back as 0; the bare
    // dictionary further down holds just a font and answers 2.
    const FontStructure back = FontFromAttributesDictionary(*attributes);
    EXPECT_EQ(back.italic, 1);
    EXPECT_EQ(back.textUnit, 0);
    // Without the private attributes the platform font speaks.
    platform::appkit::AttributeDictionary bare;
    bare.Set(platform::appkit::NSFontAttributeName, &text::ConvertFontToHaveTrait(text::FontWithName("DejaVu Sans", 9), text::kBoldFontMask));
    const FontStructure fromFont = FontFromAttributesDictionary(bare);
    EXPECT_EQ(Std(fromFont.name), "DejaVu Sans");
    EXPECT_EQ(fromFont.size, 9.0f);
    EXPECT_EQ(fromFont.textUnit, 2);
    EXPECT_TRUE(fromFont.bold);
}

TEST(StyledTextFonts, TextUnitsFollowTheScreen)
{
    UseStyledTextClasses();
    // The first three units pass the size through. Unit 3 counts 72 points to one, 0.5 * 72 = 36,
    // and unit 4 has 25.4 to every 72 points, 10 * 72 / 25.4 = 28.3465.
    struct Case {
        uint8_t unit;
        float size;
        double points;
    } cases[] = {{0, 10, 10}, {1, 10, 10}, {2, 10, 10}, {3, 0.5f, 36}, {4, 10, 28.3465}};
    for (const Case& c : cases)
        EXPECT_NEAR(ConvertPointsToTextUnit(nullptr, c.size, c.unit), c.points, 1e-3) << int(c.unit);
    // A screen that reports its physical size sets the dots per inch.
    auto* headless = dynamic_cast<platform::appkit::HeadlessWindowServer*>(&platform::appkit::TheWindowServer());
    if (headless) {
        const quartz::Rect frame = quartz::MakeRect(0, 0, 1600, 1000);
        // 254 goes with the frame's height: 1000 / (254 / 25.4) = 100 dots per inch, while the
        // width of 1600 would give 160. So 1 in unit 3 and 25.4 in unit 4 both come to 100.
        headless->SetScreens({{frame, frame, 254}});  // 1000 pixels in 10 inches
        EXPECT_NEAR(ConvertPointsToTextUnit(nullptr, 1, 3), 100, 1e-3);
        EXPECT_NEAR(ConvertPointsToTextUnit(nullptr, 25.4f, 4), 100, 1e-3);
        // The server is shared beyond this test, so the screens are cleared to keep 100 dots per
        // inch out of later conversions.
        headless->SetScreens({});
    }
    // The runs keep the size in its unit while the platform font gets points.
    CocoaStyledText store;
    HeldObject run = MakeRun({.text = "abc", .font = "DejaVu Serif", .size = 10});
    store.AppendStyleRun(AsRun(run));
    EXPECT_EQ(store.GetSizeRange(0, 1, nullptr), 10.0f);
}

} // namespace
