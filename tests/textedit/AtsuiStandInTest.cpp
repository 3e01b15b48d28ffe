// The ATSUI stand-in: styles with defaults, layouts with runs and soft
// breaks, positions, cursor moves, fonts and their name records.
#include <gtest/gtest.h>

#include "AtsuTestSupport.h"
#include "platform/atsui/Fonts.h"
#include "platform/atsui/Styles.h"
#include "platform/atsui/TextLayouts.h"

using namespace platform::atsui;
using atsutest::U;

namespace {

// Keeps the text beside the layout made from it, because the layout refers to the caller's
// characters and does not copy them. A test that changes the text has to tell the layout.
struct Layout {
    std::u16string text;
    ATSUStyle style = nullptr;
    ATSUTextLayout layout = nullptr;
    explicit Layout(std::u16string t) : text(std::move(t))
    {
        atsutest::UseEngineFonts();
        ATSUCreateStyle(&style);
        // Serves as the length of the text and of its single run, so one style covers everything.
        UniCharCount n = static_cast<UniCharCount>(text.size());
        ATSUCreateTextLayoutWithTextPtr(reinterpret_cast<const UniChar*>(text.data()), 0, n, n, 1, &n, &style,
                                        &layout);
    }
    ~Layout()
    {
        // The layout goes first, as its runs refer to the style.
        ATSUDisposeTextLayout(layout);
        ATSUDisposeStyle(style);
    }
};

} // namespace

TEST(AtsuiStandIn, UnsetAttributesReadAsDefaultsWithTheNotSetStatus)
{
    atsutest::UseEngineFonts();
    ATSUStyle style = nullptr;
    ASSERT_EQ(ATSUCreateStyle(&style), noErr);
    // Starts at a value that is not the default, to show that the default is written even though
    // the status says the attribute is not set.
    uint8_t bold = 7;
    Fixed size = 0;
    EXPECT_EQ(ATSUGetAttribute(style, kATSUQDBoldfaceTag, 1, &bold, nullptr), kATSUNotSetErr);
    EXPECT_EQ(bold, 0);
    EXPECT_EQ(ATSUGetAttribute(style, kATSUSizeTag, 4, &size, nullptr), kATSUNotSetErr);
    EXPECT_EQ(size, FixedFromInt(12));
    EXPECT_EQ(StyleFont(style), DefaultFontID());
    uint8_t on = 1;
    const void* value = &on;
    ATSUAttributeTag tag = kATSUQDBoldfaceTag;
    // Bold is a one-byte value. The wrong size has to be refused, and the right one then makes the
    // attribute count as set.
    size_t wrong = 4, right = 1;
    EXPECT_EQ(ATSUSetAttributes(style, 1, &tag, &wrong, &value), kATSUInvalidAttributeSizeErr);
    EXPECT_EQ(ATSUSetAttributes(style, 1, &tag, &right, &value), noErr);
    EXPECT_EQ(ATSUGetAttribute(style, tag, 1, &bold, nullptr), noErr);
    EXPECT_EQ(bold, 1);
    ATSUStyle copy = nullptr;
    ATSUCreateAndCopyStyle(style, &copy);
    EXPECT_TRUE(SameStyle(style, copy));
    // Clearing the copy takes it back to the defaults while the original stays bold, which also
    // shows that the two share nothing.
    ATSUClearStyle(copy);
    EXPECT_FALSE(SameStyle(style, copy));
    ATSUDisposeStyle(copy);
    ATSUDisposeStyle(style);
}

TEST(AtsuiStandIn, RunsFollowInsertionsDeletionsAndRunStyles)
{
    Layout l(U(u"abcdef"));
    ATSUStyle bold = nullptr;
    ATSUCreateStyle(&bold);
    ASSERT_EQ(ATSUSetRunStyle(l.layout, bold, 2, 2), noErr);
    ATSUStyle s = nullptr;
    UniCharArrayOffset start = 0;
    UniCharCount length = 0;
    ATSUGetRunStyle(l.layout, 3, &s, &start, &length);
    EXPECT_EQ(s, bold);
    EXPECT_EQ(start, 2u);
    EXPECT_EQ(length, 2u);
    // Inserting at the end of a run grows that run.
    l.text.insert(4, u"xy");
    // The insertion may have moved the string's buffer, so the layout gets the new address before
    // it is told what changed.
    ATSUTextMoved(l.layout, reinterpret_cast<const UniChar*>(l.text.data()));
    ATSUTextInserted(l.layout, 4, 2);
    // Offset 5 is one of the new characters. The run was 2 to 4 and now reaches 6.
    ATSUGetRunStyle(l.layout, 5, &s, &start, &length);
    EXPECT_EQ(s, bold);
    EXPECT_EQ(length, 4u);
    // Deleting a whole run drops it.
    l.text.erase(2, 4);
    ATSUTextDeleted(l.layout, 2, 4);
    // The text before and after the bold run has the same style, so the two parts join into one
    // run.
    EXPECT_EQ(l.layout->runs.size(), 1u);
    ATSUDisposeStyle(bold);
}

TEST(AtsuiStandIn, BreakLineFindsWordBreaksAndReportsBreaksInsideWords)
{
    Layout l(U(u"hello world again"));
    UniCharArrayOffset found = 0;
    // Wide enough for "hello " but not "hello world".
    EXPECT_EQ(ATSUBreakLine(l.layout, 0, FixedFromInt(60), true, &found), noErr);
    // The break comes after the space, so the space stays on the first line.
    EXPECT_EQ(found, 6u);
    ItemCount n = 0;
    // With no buffer to fill, the call just reports how many breaks there are. The true passed
    // above made the break found a soft break of the layout.
    ATSUGetSoftLineBreaks(l.layout, kATSUFromTextBeginning, kATSUToTextEnd, 0, nullptr, &n);
    EXPECT_EQ(n, 1u);
    // The rest fits: the text end, no break.
    EXPECT_EQ(ATSUBreakLine(l.layout, 0, FixedFromInt(10000), false, &found), noErr);
    EXPECT_EQ(found, 17u);
    Layout word(U(u"abcdefghijklmnopqrstuvwxyz"));
    // No word ends within 40 pixels, so the line is cut inside the word and the status says so.
    // The break still lies past the start, or a loop over the lines would not advance.
    EXPECT_EQ(ATSUBreakLine(word.layout, 0, FixedFromInt(40), false, &found), kATSULineBreakInWord);
    EXPECT_GT(found, 0u);
    EXPECT_LT(found, 26u);
}

TEST(AtsuiStandIn, OffsetsAndPositionsRoundTripAndFlushMovesTheLine)
{
    Layout l(U(u"abc def"));
    ATSUCaret a, b;
    ATSUOffsetToPosition(l.layout, 0, true, &a, nullptr, nullptr);
    ATSUOffsetToPosition(l.layout, 3, true, &b, nullptr, nullptr);
    EXPECT_EQ(a.fX, 0);
    EXPECT_GT(b.fX, 0);
    // Positions are relative to the baseline and y grows downwards, so the caret starts above it
    // at a negative y and extends down.
    EXPECT_LT(a.fY, 0);
    EXPECT_GT(a.fDeltaY, 0);
    UniCharArrayOffset offset = 99;
    bool leading = false;
    // One pixel right of the caret at 3 is still nearest to 3. A point far past the end gives the
    // text length, 7.
    ATSUPositionToOffset(l.layout, 0, b.fX + FixedFromInt(1), 0, &offset, &leading, nullptr);
    EXPECT_EQ(offset, 3u);
    ATSUPositionToOffset(l.layout, 0, FixedFromInt(5000), 0, &offset, &leading, nullptr);
    EXPECT_EQ(offset, 7u);
    // Right flush on a 200-pixel line puts the end of the text at 200.
    Fixed width = FixedFromInt(200);
    Fract flush = kFractOne;
    ATSUAttributeTag tags[2] = {kATSULineWidthTag, kATSULineFlushFactorTag};
    size_t sizes[2] = {4, 4};
    const void* values[2] = {&width, &flush};
    ATSUSetLayoutControls(l.layout, 2, tags, sizes, values);
    ATSUCaret end;
    ATSUOffsetToPosition(l.layout, 7, true, &end, nullptr, nullptr);
    // Allows for rounding in the glyph widths.
    EXPECT_NEAR(DoubleFromFixed(end.fX), 200.0, 0.6);
}

TEST(AtsuiStandIn, CursorMovesByClusterAndByWord)
{
    // A word move stops at the end of a word and again at the start of the next: in "foo bar" from
    // 0 to 3, then from 3 to 4.
    struct Case {
        const char16_t* text;
        UniCharArrayOffset from;
        uint32_t movement;
        UniCharArrayOffset next;
    } cases[] = {
        {u"a\U0001F600b", 1, kATSUByCharacterCluster, 3},  // over a surrogate pair
        {u"e\u0301x", 0, kATSUByCharacterCluster, 2},      // over a combining mark
        {u"ab", 0, kATSUByCharacter, 1},
        {u"foo bar", 0, kATSUByWord, 3},
        {u"foo bar", 3, kATSUByWord, 4},
    };
    for (const Case& c : cases) {
        Layout l(U(c.text));
        UniCharArrayOffset next = 0;
        ATSUNextCursorPosition(l.layout, c.from, c.movement, &next);
        EXPECT_EQ(next, c.next) << "from " << c.from;
        UniCharArrayOffset back = 0;
        ATSUPreviousCursorPosition(l.layout, next, c.movement, &back);
        // The way back is checked for character and cluster moves, which undo each other. Word
        // moves are left out.
        if (c.movement != kATSUByWord) {
            EXPECT_EQ(back, c.from);
        }
    }
}

TEST(AtsuiStandIn, FontsHaveStableIdsNameRecordsAndInstances)
{
    atsutest::UseEngineFonts();
    ATSUFontID sans = 0;
    ASSERT_EQ(ATSUFindFontFromName("DejaVu Sans", &sans), noErr);
    // The default font must be this very face, as unset styles take their font from it.
    EXPECT_EQ(sans, DefaultFontID());
    const FontFace* face = FontByID(sans);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->family, "DejaVu Sans");
    char name[256];
    size_t length = 0;
    ItemCount index = 0;
    ASSERT_EQ(ATSUFindFontName(sans, 4, -1, -1, -1, sizeof name, name, &length, &index), noErr);
    ItemCount count = 0;
    ATSUCountFontNames(sans, &count);
    EXPECT_GT(count, 4u);
    // Bold of the family number gives the bold face.
    ATSUFontID bold = 0;
    int16_t intrinsic = 0;
    ASSERT_EQ(FMGetFontFromFontFamilyInstance(FamilyNumberOfFont(sans), 1, &bold, &intrinsic), noErr);
    EXPECT_NE(bold, sans);
    // The face found is bold itself, so the style asked for is already part of it.
    EXPECT_EQ(intrinsic, 1);
    // Inter is one variable font with named instances.
    ATSUFontID inter = 0;
    // Checked only where the font is found, so the test also passes without it.
    if (ATSUFindFontFromName("Inter", &inter) == noErr) {
        ItemCount instances = 0, axes = 0;
        ATSUCountFontInstances(inter, &instances);
        ATSUCountFontVariations(inter, &axes);
        EXPECT_GE(instances, 2u);
        EXPECT_GE(axes, 1u);
    }
    // An ID that no font has gives null, so callers have to check before they use the face.
    EXPECT_EQ(FontByID(12345), nullptr);
}

TEST(AtsuiStandIn, FontMatchingFindsAFontForJapaneseText)
{
    Layout l(U(u"ab\u65E5\u672Ccd"));
    ATSUFontID font = 0;
    UniCharArrayOffset offset = 0;
    UniCharCount length = 0;
    OSStatus status = ATSUMatchFontsToText(l.layout, 0, kATSUToTextEnd, &font, &offset, &length);
    // This status, not noErr, says that some text needs another font. Offset and length then give
    // that stretch: the two Japanese characters between "ab" and "cd".
    ASSERT_EQ(status, kATSUFontsMatched);
    EXPECT_EQ(offset, 2u);
    EXPECT_EQ(length, 2u);
    ASSERT_NE(FontByID(font), nullptr);
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // family name begins with "VL".
    EXPECT_EQ(FontByID(font)->family.rfind("VL", 0), 0u);
}
