// The TextEdit record stand-in: keys and the limit, insert and delete,
// lines at Returns, style runs through every edit, the continuous-style
// query, the 'styl' scrap both ways (a bad one ignored), the private scrap
// over the scrap, clicks tracked from scripted input, and drawing.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "PortCanvas.h"
#include "tests/platform/ControlGolden.h"
#include "platform/appkit/Scrap.h"
#include "platform/appkit/WindowServer.h"
#include "platform/carbon/MouseTracking.h"
#include "platform/carbon/StyleScrap.h"
#include "platform/carbon/TextEdit.h"
#include "platform/text/FontFamilies.h"

namespace {

using namespace platform::carbon;

struct Record {
    explicit Record(bool styled = false, const char* text = "")
        : te(styled ? TEStyleNew({3, 3, 20, 32767}, {3, 3, 20, 200}) : TENew({3, 3, 20, 32767}, {3, 3, 20, 200}))
    {
        te->crOnly = -1;
        TESetText(text, int32_t(std::strlen(text)), te);
    }
    ~Record() { TEDispose(te); }
    std::string Text() const { return std::string(TEGetText(te)); }
    TEHandle te;
};

class TextEdit : public testing::Test {
protected:
    void SetUp() override
    {
        control_test::UseTestFonts();
        previous_ = platform::appkit::SetWindowServer(std::make_unique<platform::appkit::HeadlessWindowServer>());
        platform::appkit::SetScrapPeer(nullptr);
        platform::appkit::ClearCurrentScrap();
    }
    void TearDown() override { platform::appkit::SetWindowServer(std::move(previous_)); }
    std::unique_ptr<platform::appkit::WindowServer> previous_;
};

TextStyle Bold() { return {0, 1, 12, {0, 0, 0}}; }

TEST_F(TextEdit, KeysEditTheSelectionAsATable)
{
    struct Case {
        const char* text;
        int start, end;
        uint8_t key;
        const char* after;
        int caretStart, caretEnd;
    } cases[] = {
        {"abc", 3, 3, 'd', "abcd", 4, 4},
        {"abc", 1, 2, 'X', "aXc", 2, 2},       // typing replaces the selection
        {"abc", 1, 1, 8, "bc", 0, 0},          // Backspace deletes the byte before
        {"abc", 0, 0, 8, "abc", 0, 0},         // at the start nothing
        {"abc", 0, 3, 8, "", 0, 0},            // a selection goes whole
        {"abc", 1, 1, 28, "abc", 0, 0},        // left
        {"abc", 3, 3, 29, "abc", 3, 3},        // right at the end stays
        {"abc", 1, 2, 28, "abc", 1, 1},        // a selection collapses to its start
        {"abc", 1, 2, 29, "abc", 2, 2},        // or its end
        {"ab\rcd", 4, 4, 30, "ab\rcd", 1, 1},  // up keeps the column
        {"ab\rcd", 1, 1, 31, "ab\rcd", 4, 4},  // down too
        {"ab\rcd", 4, 4, 31, "ab\rcd", 5, 5},  // down from the last line goes to the end
        {"ab", 2, 2, 13, "ab\r", 3, 3},        // Return is a byte like any other
    };
    for (const Case& c : cases) {
        Record r(false, c.text);
        TESetSelect(c.start, c.end, r.te);
        EXPECT_TRUE(TEKey(c.key, r.te));
        EXPECT_EQ(r.Text(), c.after) << c.text << " key " << int(c.key);
        EXPECT_EQ(r.te->selStart, c.caretStart) << c.text << " key " << int(c.key);
        EXPECT_EQ(r.te->selEnd, c.caretEnd) << c.text << " key " << int(c.key);
    }
}

TEST_F(TextEdit, TheTextStopsAtItsLimitWithNothingLost)
{
    std::string full(size_t(kTEMaxLength), 'x');
    Record r;
    TESetText(full.data(), int32_t(full.size()) + 100, r.te);  // a longer text is cut to the limit
    EXPECT_EQ(TEGetText(r.te).size(), size_t(kTEMaxLength));
    EXPECT_FALSE(TEKey('y', r.te));
    EXPECT_FALSE(TEInsert("yy", 2, r.te));
    EXPECT_EQ(TEGetText(r.te).size(), size_t(kTEMaxLength));
    TESetSelect(0, 1, r.te);
    EXPECT_TRUE(TEKey('y', r.te));  // a replaced byte makes room for one
    EXPECT_EQ(r.Text()[0], 'y');
    TESetSelect(0, 0, r.te);
    EXPECT_FALSE(TEInsert("zz", 2, r.te));
    EXPECT_EQ(r.Text()[0], 'y');
}

TEST_F(TextEdit, InsertKeepsTheSelectionAfterTheTextAndLinesBreakAtReturnsOnly)
{
    Record r(false, "one two");
    TESetSelect(4, 7, r.te);
    EXPECT_TRUE(TEInsert("\r", 1, r.te));
    EXPECT_EQ(r.Text(), "one \rtwo");
    EXPECT_EQ(r.te->selStart, 5);
    EXPECT_EQ(r.te->selEnd, 8);
    TECalText(r.te);
    EXPECT_EQ(r.te->lineStarts, (std::vector<int32_t>{0, 5}));
    TEDelete(r.te);
    EXPECT_EQ(r.Text(), "one \r");
    TECalText(r.te);
    EXPECT_EQ(r.te->lineStarts, (std::vector<int32_t>{0, 5}));  // the empty last line
    // A long line does not wrap.
    std::string longLine(500, 'w');
    TESetText(longLine.data(), 500, r.te);
    TECalText(r.te);
    EXPECT_EQ(r.te->lineStarts.size(), 1u);
}

TEST_F(TextEdit, StyleRunsFollowInsertsAndDeletes)
{
    Record r(true, "abcdef");
    TESetSelect(2, 4, r.te);
    TESetStyle(doFace, Bold(), false, r.te);
    ASSERT_EQ(r.te->runs.size(), 3u);
    EXPECT_EQ(r.te->runs[1].start, 2);
    EXPECT_EQ(r.te->runs[1].style.tsFace, 1);
    EXPECT_EQ(r.te->runs[2].start, 4);
    // Typing after a bold byte is bold; the runs move with the text.
    TESetSelect(3, 3, r.te);
    TEKey('X', r.te);
    EXPECT_EQ(r.Text(), "abcXdef");
    EXPECT_EQ(TEStyleAt(3, r.te).tsFace, 1);
    EXPECT_EQ(r.te->runs[2].start, 5);
    // Deleting the bold bytes leaves two plain runs merged into one.
    TESetSelect(2, 5, r.te);
    TEDelete(r.te);
    EXPECT_EQ(r.Text(), "abef");
    ASSERT_EQ(r.te->runs.size(), 1u);
    // The deleted text's style is what the next byte typed there takes.
    TEKey('Y', r.te);
    EXPECT_EQ(TEStyleAt(2, r.te).tsFace, 1);
    // A style set at a caret applies to the next byte typed only.
    TESetSelect(0, 0, r.te);
    TESetStyle(doSize, {0, 0, 24, {0, 0, 0}}, false, r.te);
    EXPECT_EQ(r.te->runs.size(), 3u);
    TEKey('Z', r.te);
    EXPECT_EQ(TEStyleAt(0, r.te).tsSize, 24);
    EXPECT_EQ(TEStyleAt(1, r.te).tsSize, 12);
}

TEST_F(TextEdit, SetReplaceAndContinuousStyle)
{
    Record r(true, "abcdef");
    TESetSelect(0, 3, r.te);
    TESetStyle(doFace, {0, 3, 12, {}}, false, r.te);  // bold italic
    TESetSelect(3, 6, r.te);
    TESetStyle(doFace, {0, 1, 12, {}}, false, r.te);  // bold
    TESetSelect(0, 6, r.te);
    int16_t mode = doFace | doSize | doFont;
    TextStyle s;
    EXPECT_TRUE(TEContinuousStyle(&mode, &s, r.te));
    EXPECT_EQ(s.tsFace, 1);  // only bold is over all of it
    // Turning bold off face by face, as the edit pane does, leaves italic.
    for (int f = 1; f < 128; ++f)
        TEReplaceStyle(doFace, {0, uint8_t(f), 0, {}}, {0, uint8_t(f & ~1), 0, {}}, false, r.te);
    EXPECT_EQ(TEStyleAt(0, r.te).tsFace, 2);
    EXPECT_EQ(TEStyleAt(4, r.te).tsFace, 0);
    EXPECT_EQ(r.te->drawCount, 0u);  // no redraw was asked
    // Mixed sizes are not continuous.
    TESetSelect(0, 1, r.te);
    TESetStyle(doSize, {0, 0, 18, {}}, true, r.te);
    EXPECT_EQ(r.te->drawCount, 1u);
    TESetSelect(0, 6, r.te);
    mode = doSize | doColor;
    EXPECT_FALSE(TEContinuousStyle(&mode, &s, r.te));
    EXPECT_EQ(mode, doColor);
    // Toggle: all bold turns off, some bold turns on.
    TESetSelect(0, 6, r.te);
    TESetStyle(doToggle | doFace, Bold(), false, r.te);
    EXPECT_EQ(TEStyleAt(0, r.te).tsFace & 1, 1);
    TESetStyle(doToggle | doFace, Bold(), false, r.te);
    EXPECT_EQ(TEStyleAt(0, r.te).tsFace & 1, 0);
    // Plain records have no runs and ignore style calls.
    Record plain(false, "abc");
    TESetSelect(0, 3, plain.te);
    TESetStyle(doFace, Bold(), false, plain.te);
    EXPECT_EQ(TEStyleAt(0, plain.te).tsFace, 0);
    EXPECT_FALSE(TEGetStyleScrapHandle(plain.te).has_value());
}

TEST_F(TextEdit, StyleScrapsRoundTripAndBadOnesAreIgnored)
{
    Record r(true, "hello world");
    TESetSelect(6, 11, r.te);
    TESetStyle(doFace | doColor, {0, 4, 12, {0xFFFF, 0, 0}}, false, r.te);
    TESetSelect(4, 8, r.te);
    std::optional<std::string> scrap = TEGetStyleScrapHandle(r.te);
    ASSERT_TRUE(scrap.has_value());
    std::vector<ScrpSTElement> elements =
        DecodeStyleScrap(reinterpret_cast<const uint8_t*>(scrap->data()), scrap->size());
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0].scrpStartChar, 0);
    EXPECT_EQ(elements[1].scrpStartChar, 2);
    EXPECT_EQ(elements[1].scrpFace, 4);
    EXPECT_EQ(elements[1].scrpColor.red, 0xFFFF);
    EXPECT_GT(elements[0].scrpHeight, elements[0].scrpAscent);

    Record copy(true);
    ASSERT_TRUE(TEStyleInsert("o wo", 4, &*scrap, copy.te));
    EXPECT_EQ(copy.Text(), "o wo");
    EXPECT_EQ(TEStyleAt(1, copy.te).tsFace, 0);
    EXPECT_EQ(TEStyleAt(2, copy.te).tsFace, 4);
    EXPECT_EQ(TEStyleAt(3, copy.te).tsColor.red, 0xFFFF);

    ScrpSTElement e{};
    e.scrpSize = 12;
    e.scrpFace = 1;
    auto scrapOf = [](std::vector<ScrpSTElement> es) { return EncodeStyleScrap(es); };
    ScrpSTElement late = e, early = e;
    late.scrpStartChar = 9;  // past the text
    early.scrpStartChar = 0;
    std::string countTooBig = scrapOf({e});
    countTooBig[1] = 5;
    const std::string bad[] = {
        countTooBig,              // five records promised, one there
        scrapOf({e, late}),       // an offset outside the text
        scrapOf({late, early}),   // offsets going back
        std::string("\xFF\xFF", 2),
        std::string(1, '\0'),
    };
    for (const std::string& s : bad) {
        Record plainIn(true);
        ASSERT_TRUE(TEStyleInsert("abc", 3, &s, plainIn.te));
        EXPECT_EQ(plainIn.Text(), "abc");
        EXPECT_EQ(plainIn.te->runs.size(), 1u);
        EXPECT_EQ(TEStyleAt(0, plainIn.te).tsFace, 0);
    }
}

TEST_F(TextEdit, CopyAndPasteThroughTheScrapWithStyles)
{
    Record from(true, "plain bold");
    TESetSelect(6, 10, from.te);
    TESetStyle(doFace, Bold(), false, from.te);
    TESetSelect(4, 10, from.te);
    platform::appkit::ClearCurrentScrap();
    TECopy(from.te);
    EXPECT_EQ(TEToScrap(), 0);
    EXPECT_EQ(platform::appkit::GetScrapFlavor(platform::appkit::kScrapFlavorText), std::string("n bold"));
    EXPECT_TRUE(platform::appkit::GetScrapFlavor(0x7374796C).has_value());

    Record to(true, "<>");
    EXPECT_EQ(TEFromScrap(), 0);
    TESetSelect(1, 1, to.te);
    EXPECT_TRUE(TEPaste(to.te));
    EXPECT_EQ(to.Text(), "<n bold>");
    EXPECT_EQ(to.te->selStart, 7);
    EXPECT_EQ(TEStyleAt(1, to.te).tsFace, 0);
    EXPECT_EQ(TEStyleAt(4, to.te).tsFace, 1);
    EXPECT_EQ(TEStyleAt(7, to.te).tsFace, 0);

    TESetSelect(0, 1, to.te);
    TECut(to.te);
    EXPECT_EQ(to.Text(), "n bold>");
    EXPECT_EQ(TEScrapText(), "<");
    // A paste that would pass the limit changes nothing.
    std::string full(size_t(kTEMaxLength), 'x');
    Record fullRecord(false, full.c_str());
    TESetSelect(0, 0, fullRecord.te);
    EXPECT_FALSE(TEPaste(fullRecord.te));
    EXPECT_EQ(TEGetText(fullRecord.te).size(), size_t(kTEMaxLength));
    // No 'TEXT' on the scrap: TEFromScrap says so.
    platform::appkit::ClearCurrentScrap();
    EXPECT_NE(TEFromScrap(), 0);
}

TEST_F(TextEdit, ClicksAreTrackedToTheRelease)
{
    Record r(false, "hello\rworld");
    const QDPoint start = TEGetPoint(1, r.te);
    const QDPoint end = TEGetPoint(9, r.te);
    EXPECT_GT(end.v, start.v);
    EXPECT_EQ(TEGetOffset(start, r.te), 1);
    EXPECT_EQ(TEGetOffset({int16_t(end.v + 2), end.h}, r.te), 9);
    ScriptMouseTracking({{{int16_t(end.v + 2), int16_t(end.h - 30)}, true}, {{int16_t(end.v + 2), end.h}, false}});
    BeginMouseTracking({int16_t(start.v + 2), start.h}, nullptr);
    TEClick({int16_t(start.v + 2), start.h}, false, r.te);
    EXPECT_EQ(r.te->selStart, 1);
    EXPECT_EQ(r.te->selEnd, 9);
    // Shift extends from the far end of the selection.
    ScriptMouseTracking({});
    TEClick(TEGetPoint(11, r.te), true, r.te);
    EXPECT_EQ(r.te->selStart, 1);
    EXPECT_EQ(r.te->selEnd, 11);
    // Below the text is its last line; right of a line its end, left of it its start.
    EXPECT_EQ(TEGetOffset({900, 5}, r.te), 6);
    EXPECT_EQ(TEGetOffset({900, 900}, r.te), 11);
    EXPECT_EQ(TEGetOffset({int16_t(start.v + 2), -50}, r.te), 0);
}

TEST_F(TextEdit, ActiveRecordsBlinkTheCaret)
{
    Record r(false, "abc");
    TEIdle(r.te);
    EXPECT_FALSE(r.te->caretShown);
    TEActivate(r.te);
    EXPECT_TRUE(r.te->caretShown);
    TEIdle(r.te);
    EXPECT_FALSE(r.te->caretShown);
    TEKey('d', r.te);  // an edit shows it again
    EXPECT_TRUE(r.te->caretShown);
    TEDeactivate(r.te);
    EXPECT_FALSE(r.te->caretShown);
}

TEST_F(TextEdit, AutoViewScrollsTheCaretIntoView)
{
    Record r(false, "");
    TEAutoView(true, r.te);
    std::string longLine(200, 'm');
    TEInsert(longLine.data(), 200, r.te);
    carbon_test::PortCanvas canvas(220, 40);
    TEUpdate(r.te->viewRect, r.te);
    EXPECT_LT(r.te->destRect.left, 3);
    const QDPoint caret = TEGetPoint(r.te->selEnd, r.te);
    EXPECT_LE(caret.h, r.te->viewRect.right);
    EXPECT_GE(caret.h, r.te->viewRect.left);
}

TEST_F(TextEdit, StyledRecordWithASelectionDraws)
{
    carbon_test::PortCanvas canvas(220, 48);
    TEHandle te = TEStyleNew({4, 4, 44, 32767}, {4, 4, 44, 216});
    te->crOnly = -1;
    const char text[] = "Plain bold italic\rred underlined";
    TESetText(text, int32_t(sizeof text - 1), te);
    TESetSelect(6, 10, te);
    TESetStyle(doFace, {0, 1, 12, {}}, false, te);
    TESetSelect(11, 17, te);
    TESetStyle(doFace, {0, 2, 12, {}}, false, te);
    TESetSelect(18, 32, te);
    TESetStyle(doFace | doColor, {0, 4, 12, {0xDDDD, 0, 0}}, false, te);
    TESetSelect(2, 12, te);
    TEActivate(te);
    TEUpdate(te->viewRect, te);
    EXPECT_GT(canvas.CountInked(4, 4, 216, 44), 200);
    canvas.ExpectMatchesGolden("textedit-styled-selection");
    TEDispose(te);
}

} // namespace
