// The text engine's document: paragraphs from CR, LF and CRLF, deletions
// across paragraphs, the selection, the limit, text in and out in several
// encodings, styles with the typing style, and runs exchanged with
// StyleRun objects.
#include <gtest/gtest.h>

#include <ombrix/strings.h>

#include "AtsuTestSupport.h"
#include "StyledTextTestSupport.h"
#include "common/HeldObject.h"
#include "platform/atsui/Styles.h"
#include "textedit/StyleRuns.h"
#include "textedit/atsuedit/AtsuEdit.h"

using namespace platform::atsui;
using atsutest::Insert;
using atsutest::TextOf;

namespace {

// Each test builds its own engine, changes it through AtsuEdit's calls and reads the result back
// through getters and fields. Insert replaces the selection and leaves the caret after the new
// text, so later steps depend on where the last insertion ended. Offsets count UTF-16 units, each
// CR included, and a range stops before its end offset. An empty range in the style calls
// addresses the typing style at the caret.
constexpr uint32_t kShiftJIS = 0x0A01;  // kTextEncodingShiftJIS

struct Engine : AtsuEdit {
    Engine() { atsutest::UseEngineFonts(); }
};

} // namespace

TEST(AtsuEdit, NewEngineIsOneEmptyParagraphWithACaret)
{
    Engine e;
    EXPECT_EQ(e.GetTextLength(), 0u);
    EXPECT_EQ(e.mParagraphs.size(), 1u);
    EXPECT_EQ(e.mSelStart, 0u);
    EXPECT_EQ(e.mSelEnd, 0u);
}

// CRLF is stored as one CR, while a lone LF stays and still splits. Whatever follows the last
// terminator counts as a paragraph even when empty, so \r\n\r\n is kept as two CRs and makes three
// paragraphs.
TEST(AtsuEdit, TerminatorsMakeParagraphs)
{
    struct Case {
        const char16_t* text;
        const char16_t* kept;
        size_t paragraphs;
    } cases[] = {
        {u"a\r\nb", u"a\rb", 2}, {u"a\nb", u"a\nb", 2}, {u"a\rb\rc", u"a\rb\rc", 3},
        {u"\uFEFFab", u"ab", 1}, {u"a\r", u"a\r", 2},   {u"\r\n\r\n", u"\r\r", 3},
    };
    for (const Case& c : cases) {
        Engine e;
        Insert(e, c.text);
        EXPECT_EQ(TextOf(e), std::u16string(c.kept));
        EXPECT_EQ(e.mParagraphs.size(), c.paragraphs);
        EXPECT_EQ(e.mSelStart, std::u16string(c.kept).size());
    }
}

// The CRs sit at 3 and 7 of eleven units. Deleting five units from 1 takes bc, the CR and de, so a
// and f meet in one paragraph. A count past the end stops at the end, and an emptied text still
// has one paragraph.
TEST(AtsuEdit, DeletionsAcrossParagraphs)
{
    struct Case {
        uint32_t start, count;
        const char16_t* left;
        size_t paragraphs;
    } cases[] = {
        {3, 1, u"abcdef\rghi", 2},   // the CR joins two paragraphs
        {4, 7, u"abc\r", 2},         // from a paragraph start to the text end
        {0, 11, u"", 1},             // everything
        {1, 5, u"af\rghi", 2},      // inside P to inside Q
        {4, 3, u"abc\r\rghi", 3},    // a paragraph's text without its CR
        {2, 100, u"ab", 1},          // start inside P through the end
        {0, 4, u"def\rghi", 2},      // P whole
    };
    for (const Case& c : cases) {
        Engine e;
        Insert(e, u"abc\rdef\rghi");
        e.DeleteText(c.start, c.count);
        EXPECT_EQ(TextOf(e), std::u16string(c.left)) << c.start << "+" << c.count;
        EXPECT_EQ(e.mParagraphs.size(), c.paragraphs) << c.start << "+" << c.count;
    }
}

// Each end of the selection moves on its own when 2 up to 5 is deleted: before 2 it stays, inside
// it goes to 2, behind it moves left by 3. So 3 to 9 becomes 2 to 6.
TEST(AtsuEdit, DeletionMovesTheSelection)
{
    struct Case {
        uint32_t selStart, selEnd, start, count, wantStart, wantEnd;
    } cases[] = {
        {8, 10, 2, 3, 5, 7},  // after: moves left
        {1, 6, 2, 3, 1, 3},   // around: shrinks
        {3, 4, 2, 3, 2, 2},   // inside: collapses at start
        {3, 9, 2, 3, 2, 6},   // from inside to after
        {0, 1, 2, 3, 0, 1},   // before: unchanged
    };
    for (const Case& c : cases) {
        Engine e;
        Insert(e, u"0123456789");
        e.SetSelection(c.selStart, c.selEnd);
        e.DeleteText(c.start, c.count);
        EXPECT_EQ(e.mSelStart, c.wantStart);
        EXPECT_EQ(e.mSelEnd, c.wantEnd);
    }
}

TEST(AtsuEdit, LimitTruncatesAndGuardsUserEdits)
{
    Engine e;
    Insert(e, u"abcdef");
    e.SetMaxLength(3);
    EXPECT_EQ(TextOf(e), u"abc");
    // The text already fills the limit of three. Adding x would make four units, while replacing
    // the first unit keeps three.
    EXPECT_FALSE(e.IsChangeAllowed(0, 0, 0, sttest::UTF8("x"), false));
    EXPECT_TRUE(e.IsChangeAllowed(0, 1, 0, sttest::UTF8("x"), false));
    e.mReadOnly = true;
    EXPECT_FALSE(e.IsChangeAllowed(0, 1, 0, sttest::UTF8("x"), false));
    e.SetMaxLength(-5);
    EXPECT_EQ(e.mTextLimit, 0u);
}

// Each string carries its own encoding, so three encodings meet in one text of seven units, with
// the euro sign at 5 and the kanji at 6. An end of -1 means the end of the text.
TEST(AtsuEdit, TextGoesInAndOutInEncodings)
{
    Engine e;
    const char roman[] = {'c', 'a', 'f', static_cast<char>(0x8E)};  // é in Mac Roman
    e.InsertString(string::FromBytes(roman, 4, kEncodingMacRoman));
    e.InsertString(sttest::UTF8(" \xE2\x82\xAC"));  // a euro sign
    const char sjis[] = {static_cast<char>(0x93), static_cast<char>(0xFA)};  // 日
    e.InsertString(string::FromBytes(sjis, 2, kShiftJIS));
    EXPECT_EQ(TextOf(e), u"caf\u00E9 \u20AC\u65E5");
    string utf8 = e.GetTextString(0, -1, kEncodingUTF8);
    EXPECT_EQ(sttest::Std(utf8), "caf\xC3\xA9 \xE2\x82\xAC\xE6\x97\xA5");
    string back = e.GetTextString(6, -1, kShiftJIS);
    ASSERT_EQ(back.Length(), 2);
    EXPECT_EQ(static_cast<unsigned char>(back.CString()[0]), 0x93);
    string utf16 = e.GetTextString(0, 3, kEncodingUTF16);
    EXPECT_EQ(utf16.Length(), 6);
    char* ascii = nullptr;
    uint32_t n = 0;
    // Four characters give four bytes, with the accented letter as its Mac Roman byte. The caller
    // owns the returned array and frees it with delete[].
    e.GetAsciiText(0, 4, &ascii, &n);
    ASSERT_EQ(n, 4u);
    EXPECT_EQ(static_cast<unsigned char>(ascii[3]), 0x8E);
    delete[] ascii;
}

// The words of interest are 4 to 7 and 8 to 13. Past the end the two searches differ: the start
// search answers 0, not the 8 where the last word begins, and the end search answers the text
// length.
TEST(AtsuEdit, WordsDoNotCrossParagraphs)
{
    Engine e;
    Insert(e, u"one two\rthree");
    EXPECT_EQ(e.FindWordStart(6), 4u);
    EXPECT_EQ(e.FindWordEnd(8), 13u);
    EXPECT_EQ(e.FindWordStart(0xFFFFFFFF), 0u);
    EXPECT_EQ(e.FindWordEnd(500), 13u);
}

TEST(AtsuEdit, TypingStyleIsKeptForTheCaretAndDroppedWhenItMoves)
{
    Engine e;
    Insert(e, u"plain");
    // The empty range changes no character: 0 to 5 still reads off while the caret reads on, and
    // the next insertion takes the bold.
    e.SetBoolAttribute(AtsuEdit::kBold, AtsuEdit::kOn, 5, 5);
    EXPECT_EQ(e.GetBoolAttribute(AtsuEdit::kBold, 0, 5), AtsuEdit::kOff);
    EXPECT_EQ(e.GetBoolAttribute(AtsuEdit::kBold, 5, 5), AtsuEdit::kOn);
    Insert(e, u"BOLD");
    EXPECT_EQ(e.GetBoolAttribute(AtsuEdit::kBold, 5, 9), AtsuEdit::kOn);
    EXPECT_EQ(e.GetBoolAttribute(AtsuEdit::kBold, 0, 9), AtsuEdit::kMixed);
    e.SetBoolAttribute(AtsuEdit::kItalic, AtsuEdit::kOn, 9, 9);
    e.SetSelection(2, 2);
    e.SetSelection(9, 9);
    Insert(e, u"x");
    EXPECT_EQ(e.GetBoolAttribute(AtsuEdit::kItalic, 9, 10), AtsuEdit::kOff);
}

// Differing values give a marker: -1 for size, an empty string for font, black for colour. A black
// result can therefore also mean uniformly black text.
TEST(AtsuEdit, MixedGettersOverRanges)
{
    Engine e;
    Insert(e, u"aaaa\rbbbb");
    e.SetIntAttribute(AtsuEdit::kSize, 18, 0, 2);
    EXPECT_EQ(e.GetIntAttribute(AtsuEdit::kSize, 0, 2), 18);
    EXPECT_EQ(e.GetIntAttribute(AtsuEdit::kSize, 0, 4), -1);
    EXPECT_EQ(e.GetIntAttribute(AtsuEdit::kSize, 5, 9), 12);
    e.SetTextColor({0xFFFF, 0, 0}, 5, 9);
    RGBColor c;
    e.GetTextColor(&c, 6, 8);
    EXPECT_EQ(c, (RGBColor{0xFFFF, 0, 0}));
    e.GetTextColor(&c, 0, 9);
    EXPECT_EQ(c, (RGBColor{0, 0, 0}));
    e.SetFont(sttest::UTF8("DejaVu Serif"), 0, 4);
    EXPECT_EQ(sttest::Std(e.GetFont(0, 4)), "DejaVu Serif");
    EXPECT_EQ(sttest::Std(e.GetFont(0, 9)), "");
}

// A range over the whole text changes both encodings, while the partial range 1 to 2 changes only
// the selection's.
TEST(AtsuEdit, EncodingsFollowTheFont)
{
    Engine e;
    Insert(e, u"text");
    e.SetFont(sttest::UTF8("System.UTF8"), 0, -1);
    EXPECT_EQ(e.mTextEncoding, kEncodingUTF8);
    EXPECT_EQ(e.mSelTextEncoding, kEncodingUTF8);
    e.SetSelection(1, 2);
    e.SetFont(sttest::UTF8("System"), 1, 2);
    EXPECT_EQ(e.mTextEncoding, kEncodingUTF8);
    EXPECT_EQ(e.mSelTextEncoding, 0u);
}

TEST(AtsuEdit, RunsGoOutAsStyleRunsAndComeBack)
{
    Engine e;
    Insert(e, u"plain bold\rnext");
    e.SetBoolAttribute(AtsuEdit::kBold, AtsuEdit::kOn, 6, 11);
    e.SetTextColor({0x1234, 0xFF00, 0x00FF}, 6, 11);
    ASSERT_EQ(e.GetStyleCount(), 3);
    HeldObject run = HeldObject::Adopt(e.GetStyleRun(1));
    StyleRunData* data = sttest::AsRun(run);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(sttest::Std(RunText(data)), "bold\r");
    EXPECT_TRUE(data->bold);
    // 0x1234 is 4660, and 4660 / 257 gives 18, or 0x12. 0xFF00 gives 254, or 0xFE, and 0x00FF
    // falls to 0.
    EXPECT_EQ(data->textColor, 0x12FE00u);  // c / 257 per channel
    EXPECT_EQ(data->size, 12.0f);
    EXPECT_EQ(sttest::Std(RunFont(data)), "DejaVu Sans");
    EXPECT_EQ(HeldObject::Adopt(e.GetStyleRun(3)).get(), nullptr);
    HeldObject range = HeldObject::Adopt(e.MakeTextRangeForStyle(1));
    auto* r = reinterpret_cast<RangeObject*>(range.get());
    EXPECT_EQ(r->startPos, 6);
    EXPECT_EQ(r->length, 5);

    // The size of 0 arrives in the text as 13. On the way in each colour byte is widened, 0xFF to
    // 0xFFFF, reversing the division above.
    HeldObject inserted = sttest::MakeRun({"NEW", false, true, false, 0x00FF00, "DejaVu Serif", 0});
    e.SetSelection(0, 0);
    e.InsertStyleRun(inserted.get(), 0);
    EXPECT_EQ(TextOf(e).substr(0, 8), u"NEWplain");
    EXPECT_EQ(sttest::AsRun(inserted)->size, 0.0f);  // the caller's run is left as it was
    EXPECT_EQ(e.GetIntAttribute(AtsuEdit::kSize, 0, 3), 13);
    EXPECT_EQ(e.GetBoolAttribute(AtsuEdit::kItalic, 0, 3), AtsuEdit::kOn);
    RGBColor c;
    e.GetTextColor(&c, 0, 3);
    EXPECT_EQ(c, (RGBColor{0, 0xFFFF, 0}));
    EXPECT_EQ(sttest::Std(e.GetFont(0, 3)), "DejaVu Serif");
    EXPECT_EQ(e.mSelStart, 0u);  // an insertion at the caret leaves it before the run

    e.RemoveStyleRun(0);
    EXPECT_EQ(TextOf(e).substr(0, 5), u"plain");
    EXPECT_EQ(e.mSelStart, 0u);
}

// The selection is exactly the bold run, and the new text takes the style of what it replaces, not
// of the plain text before it.
TEST(AtsuEdit, ReplacingAWholeRunKeepsItsStyle)
{
    Engine e;
    Insert(e, u"ab cd");
    e.SetBoolAttribute(AtsuEdit::kBold, AtsuEdit::kOn, 3, 5);
    e.SetSelection(3, 5);
    Insert(e, u"XYZ");
    EXPECT_EQ(TextOf(e), u"ab XYZ");
    EXPECT_EQ(e.GetBoolAttribute(AtsuEdit::kBold, 3, 6), AtsuEdit::kOn);
}
