// Paragraphs of the text engine: text, lines at several widths, hit tests,
// words, clusters, styles, split, merge, clone and bullets.
#include <gtest/gtest.h>

#include "AtsuTestSupport.h"
#include "platform/atsui/FunctionTable.h"
#include "platform/atsui/Styles.h"
#include "textedit/atsuedit/AtsuPara.h"
#include "textedit/atsuedit/AtsuStyleSetters.h"

using namespace platform::atsui;

namespace {

// Fonts are set up first, since layout measures with them. Callers may pass a temporary string and
// read the paragraph afterwards, so the paragraph has to hold its own copy of the text.
std::unique_ptr<AtsuPara> Para(const std::u16string& text)
{
    atsutest::UseEngineFonts();
    auto p = std::make_unique<AtsuPara>();
    p->InsertUnicodeText(reinterpret_cast<const UniChar*>(text.data()), static_cast<uint32_t>(text.size()), 0);
    return p;
}

// The length is passed along, so the result does not depend on a terminating zero.
std::u16string Text(const AtsuPara& p) { return std::u16string(reinterpret_cast<const char16_t*>(p.Text()), p.Length()); }

// Holds no return, so any line after the first comes from wrapping.
const char16_t* kLong = u"The quick brown fox jumps over the lazy dog and keeps running far away";

} // namespace

TEST(AtsuPara, NewParagraphHasOneLineOfFifteenPixels)
{
    auto p = Para(u"");
    EXPECT_EQ(p->GetLineCount(), 1);
    EXPECT_EQ(p->GetHeight(), 15);
    EXPECT_EQ(p->GetWidth(), 0);
}

TEST(AtsuPara, InsertAndDeleteKeepTheBufferAndLength)
{
    auto p = Para(u"held");
    // Goes in after "he", ahead of "ld".
    p->InsertUnicodeText(reinterpret_cast<const UniChar*>(u"lo wor"), 6, 2);
    EXPECT_EQ(Text(*p), u"helo world");
    // A count that runs past the end is cut to it, and a start beyond the end, as in the next
    // deletion, changes nothing.
    p->DeleteText(2, 100);
    EXPECT_EQ(Text(*p), u"he");
    p->DeleteText(5, 1);
    EXPECT_EQ(Text(*p), u"he");
}

TEST(AtsuPara, LineCountsFollowTheWrapWidth)
{
    auto p = Para(kLong);
    EXPECT_EQ(p->GetLineCount(), 1);  // no wrapping
    int previous = 1;
    // From wide to narrow, so each width must give strictly more lines than the one before,
    // beginning with the single unwrapped line.
    for (int width : {400, 200, 100}) {
        p->SetWrapWidth(width);
        int lines = p->GetLineCount();
        EXPECT_GT(lines, previous) << width;
        previous = lines;
        // The fixed-point line height is multiplied first and rounded once. Adding up rounded
        // lines could drift by a pixel or more.
        EXPECT_EQ(p->GetHeight(), RoundFixed(lines * p->LineHeight()));
    }
    p->SetWrapWidth(AtsuPara::kNoWrap);
    EXPECT_EQ(p->GetLineCount(), 1);
}

TEST(AtsuPara, LineBreaksAreTheSameWithAndWithoutBatchBreaking)
{
    auto batch = Para(kLong);
    batch->SetWrapWidth(120);
    // Counted before the function is hidden, so these breaks come from the batch call.
    int lines = batch->GetLineCount();
    // Hiding affects the whole process, so the function has to be shown again before the test ends
    // or later tests would run without it.
    HideFunction("ATSUBatchBreakLines", true);
    auto loop = Para(kLong);
    loop->SetWrapWidth(120);
    EXPECT_EQ(loop->GetLineCount(), lines);
    for (int i = 0; i <= lines; ++i) EXPECT_EQ(loop->GetCharPosAtLineNum(i), batch->GetCharPosAtLineNum(i));
    HideFunction("ATSUBatchBreakLines", false);
}

TEST(AtsuPara, IncrementalBreaksMatchAFreshLayout)
{
    auto p = Para(kLong);
    p->SetWrapWidth(150);
    // Lays the lines out now, so that the two edits below start from existing breaks and have to
    // correct them.
    p->GetLineCount();
    const char16_t* word = u"extraordinarily ";
    p->InsertUnicodeText(reinterpret_cast<const UniChar*>(word), 16, 10);
    p->DeleteText(40, 5);
    // Takes the edited text, so both paragraphs hold the same characters and differ just in how
    // their breaks came about.
    auto fresh = Para(Text(*p));
    fresh->SetWrapWidth(150);
    ASSERT_EQ(p->GetLineCount(), fresh->GetLineCount());
    for (int i = 0; i <= p->GetLineCount(); ++i) EXPECT_EQ(p->GetCharPosAtLineNum(i), fresh->GetCharPosAtLineNum(i));
}

TEST(AtsuPara, LineNumbersAndLineStarts)
{
    auto cr = Para(u"ab\r");
    EXPECT_EQ(cr->GetLineNumAtCharPos(3), 1);
    auto plain = Para(u"ab");
    EXPECT_EQ(plain->GetLineNumAtCharPos(2), 0);
    EXPECT_EQ(plain->GetCharPosAtLineNum(0), 0u);
    // A line number past the last gives the text length, which is why the loops above may run up
    // to and including the line count.
    EXPECT_EQ(plain->GetCharPosAtLineNum(5), 2u);
}

TEST(AtsuPara, HitTestsPastLineEnds)
{
    auto p = Para(kLong);
    p->SetWrapWidth(150);
    ASSERT_GT(p->GetLineCount(), 2);
    uint32_t second = p->GetCharPosAtLineNum(1);
    AtsuPoint origin = p->GetLineOrigin(0);
    // A hit to the right of a wrapped line stops one before its end, because the end offset is
    // also the start of the next line and would put the caret there.
    EXPECT_EQ(p->GetCharPosAtXY(1000, origin.v, nullptr), second - 1);
    EXPECT_EQ(p->GetCharPosAtXY(0, -50, nullptr), 0u);
    auto cr = Para(u"abc\r");
    // Stops in front of the return, at 3, not behind it at 4.
    EXPECT_EQ(cr->GetCharPosAtXY(1000, cr->GetLineOrigin(0).v, nullptr), 3u);
}

TEST(AtsuPara, WordsJoinUnderscoresAndStopAtSpaces)
{
    auto p = Para(u"say foo_bar now");
    // "foo_bar" takes up 4 to 11, so 9, inside "bar", goes back over the underscore, and 5, inside
    // "foo", goes forward over it.
    EXPECT_EQ(p->FindWordStart(9), 4u);
    EXPECT_EQ(p->FindWordEnd(5), 11u);
    auto ab = Para(u"a b");
    // An offset already at the first letter of a word is its own word start.
    EXPECT_EQ(ab->FindWordStart(2), 2u);
}

TEST(AtsuPara, AdjacentCharactersAreClusters)
{
    auto pair = Para(u"a\U0001F600b");
    // The emoji is a surrogate pair at 1 and 2, so a step from either side passes over 2, the
    // offset between its halves.
    EXPECT_EQ(pair->FindAdjacentChar(1, 1), 3u);
    EXPECT_EQ(pair->FindAdjacentChar(3, -1), 1u);
    auto mark = Para(u"e\u0301x");
    EXPECT_EQ(mark->FindAdjacentChar(0, 1), 2u);
}

TEST(AtsuPara, StyleChangesSplitRunsOnlyWhereAsked)
{
    auto p = Para(u"abcdefghij");
    StyleBoolAttrSetter bold(kATSUQDBoldfaceTag, 1);
    // An empty range reports no change and must not leave an empty run behind.
    EXPECT_EQ(p->ApplyStyleChange(&bold, 3, 3), 0);
    EXPECT_EQ(p->Layout()->runs.size(), 1u);
    // Splits ten characters into 0-3, 3-6 and 6-10.
    EXPECT_EQ(p->ApplyStyleChange(&bold, 3, 6), 1);
    ASSERT_EQ(p->Layout()->runs.size(), 3u);
    ATSUStyle middle = p->Layout()->runs[1].style;
    StyleBoolAttrSetter italic(kATSUQDItalicTag, 1);
    p->ApplyStyleChange(&italic, 3, 6);
    EXPECT_EQ(p->Layout()->runs.size(), 3u);
    // The range matches the run exactly, so its style object is changed in place, not replaced.
    EXPECT_EQ(p->Layout()->runs[1].style, middle);
    EXPECT_TRUE(StyleBool(middle, kATSUQDItalicTag));
    EXPECT_FALSE(StyleBool(p->Layout()->runs[0].style, kATSUQDBoldfaceTag));
    ATSUStyle s = nullptr;
    uint32_t start = 0, length = 0;
    // Offset 6 is the border between two runs. With true the answer is the run that ends there,
    // the bold one.
    p->GetRunStyle(6, &s, &start, &length, true);
    EXPECT_EQ(s, middle);
}

TEST(AtsuPara, SplitMergeAndCloneCarryTextAndStyles)
{
    auto p = Para(u"hello world");
    EXPECT_EQ(p->Split(0), nullptr);
    StyleBoolAttrSetter bold(kATSUQDBoldfaceTag, 1);
    p->ApplyStyleChange(&bold, 6, 11);
    // Splitting at the end gives an empty paragraph that keeps the style of the last character, so
    // text typed there would go on in bold. The caller owns what Split returns.
    std::unique_ptr<AtsuPara> end(p->Split(11));
    ASSERT_TRUE(end);
    EXPECT_EQ(end->Length(), 0u);
    ATSUStyle s = nullptr;
    end->GetRunStyle(0, &s, nullptr, nullptr, false);
    EXPECT_TRUE(StyleBool(s, kATSUQDBoldfaceTag));
    std::unique_ptr<AtsuPara> tail(p->Split(4));
    EXPECT_EQ(Text(*p), u"hell");
    EXPECT_EQ(Text(*tail), u"o world");
    // Bold began at 6 and the split was at 4, so in the tail it begins at 2.
    tail->GetRunStyle(3, &s, nullptr, nullptr, false);
    EXPECT_TRUE(StyleBool(s, kATSUQDBoldfaceTag));
    p->Merge(*tail);
    EXPECT_EQ(Text(*p), u"hello world");
    p->GetRunStyle(8, &s, nullptr, nullptr, false);
    EXPECT_TRUE(StyleBool(s, kATSUQDBoldfaceTag));
    p->SetAlignmentValue(2);
    std::unique_ptr<AtsuPara> clone(p->Clone());
    EXPECT_EQ(Text(*clone), u"hello world");
    EXPECT_EQ(clone->Alignment(), 2);
    Fract flush = 0;
    ATSUGetLayoutControl(clone->Layout(), kATSULineFlushFactorTag, 4, &flush, nullptr);
    // Alignment 2 is stored in the layout as a flush factor of one half, which centres the line,
    // and the clone's layout has to carry it as well.
    EXPECT_EQ(flush, kFractOne / 2);
    // The clone has style objects of its own. As styles can be changed in place, a shared one
    // would let an edit of the clone restyle the original.
    EXPECT_NE(clone->Layout()->runs[0].style, p->Layout()->runs[0].style);
}

TEST(AtsuPara, PasswordBulletsKeepTerminators)
{
    auto p = Para(u"ab\r");
    // Replaces the stored text itself, unit for unit, but leaves the return, which ends the
    // paragraph. Switching back has to restore the characters.
    p->TempSwitchPassword(true);
    EXPECT_EQ(Text(*p), u"\u2022\u2022\r");
    p->TempSwitchPassword(false);
    EXPECT_EQ(Text(*p), u"ab\r");
}
