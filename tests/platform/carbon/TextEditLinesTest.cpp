// The TextEdit record's word wrap, its double clicks by words, and the
// faces it draws itself (outline, shadow, underline, a slanted italic).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "PortCanvas.h"
#include "platform/appkit/Clock.h"
#include "platform/appkit/WindowServer.h"
#include "platform/carbon/MouseTracking.h"
#include "platform/carbon/TextEdit.h"
#include "tests/platform/ControlGolden.h"

namespace {

using namespace platform::carbon;

double gNow = 1000.0;
double TestClock() { return gNow; }

class TextEditLines : public testing::Test {
protected:
    void SetUp() override
    {
        control_test::UseTestFonts();
        previous_ = platform::appkit::SetWindowServer(std::make_unique<platform::appkit::HeadlessWindowServer>());
        previousClock_ = platform::appkit::SetClockSourceForTesting(&TestClock);
        ScriptMouseTracking({});
    }
    void TearDown() override
    {
        platform::appkit::SetClockSourceForTesting(previousClock_);
        platform::appkit::SetWindowServer(std::move(previous_));
    }
    std::unique_ptr<platform::appkit::WindowServer> previous_;
    platform::appkit::ClockSource previousClock_ = nullptr;
};

// A record of the text, with lines at Returns only.
TEHandle MakeRecord(const std::string& text, bool styled = false)
{
    TEHandle te = styled ? TEStyleNew({0, 0, 100, 32767}, {0, 0, 100, 32767}) : TENew({0, 0, 100, 32767}, {0, 0, 100, 32767});
    te->crOnly = -1;
    TESetText(text.data(), int32_t(text.size()), te);
    return te;
}

// The caret's x of each offset of a one-line text.
std::vector<int> CaretXs(const std::string& text)
{
    TEHandle te = MakeRecord(text);
    std::vector<int> xs;
    for (int32_t i = 0; i <= int32_t(text.size()); ++i) xs.push_back(TEGetPoint(i, te).h);
    TEDispose(te);
    return xs;
}

TEST_F(TextEditLines, WordWrapBreaksAtTheDestinationsWidthAsATable)
{
    struct Case {
        const char* text;
        const char* fitting;  // the widest line the destination holds
        std::vector<int32_t> starts;
    } cases[] = {
        {"one two three", "one two", {0, 8}},
        {"one two three", "three", {0, 4, 8}},
        {"one two three", "one two three", {0}},
        {"one two\rthree four", "three", {0, 4, 8, 14}},
        {"abcdefghij", "abcde", {0, 5}},     // a word wider than the line breaks at a byte
        {"one  two", "one", {0, 5}},         // spaces stay at the end of the line they follow
        {"one   ", "one", {0}},
        {"", "one", {0}},
        {"one\r\r", "one", {0, 4, 5}},
    };
    for (const Case& c : cases) {
        const std::vector<int> xs = CaretXs(c.fitting);
        const int16_t width = int16_t(xs.back() + 2);
        TEHandle te = TENew({0, 0, 100, width}, {0, 0, 100, width});
        EXPECT_EQ(te->crOnly, 0);
        TESetText(c.text, int32_t(std::strlen(c.text)), te);
        TECalText(te);
        EXPECT_EQ(te->lineStarts, c.starts) << c.text << " in the width of " << c.fitting;
        TEDispose(te);
    }
}

TEST_F(TextEditLines, WrappedLinesAreMeasuredClickedAndMovedThrough)
{
    const std::vector<int> xs = CaretXs("one two");
    const int16_t width = int16_t(xs.back() + 2);
    TEHandle te = TENew({0, 0, 100, width}, {0, 0, 100, width});
    const char text[] = "one two three four";
    TESetText(text, int32_t(sizeof text - 1), te);
    TECalText(te);
    ASSERT_EQ(te->lineStarts, (std::vector<int32_t>{0, 8, 14}));
    const int16_t h = TEGetHeight(0, 0, te);
    EXPECT_EQ(TEGetHeight(2, 0, te), 3 * h);
    // The start of a wrapped line is on it, at its left.
    EXPECT_EQ(TEGetPoint(8, te).v, h);
    EXPECT_EQ(TEGetPoint(8, te).h, 0);
    EXPECT_EQ(TEGetOffset({int16_t(h + 2), 1}, te), 8);
    EXPECT_EQ(TEGetOffset({int16_t(2 * h + 2), 1}, te), 14);
    // Down from the first line keeps the column; an edit wraps anew.
    TESetSelect(1, 1, te);
    TEKey(31, te);
    EXPECT_EQ(te->selStart, 9);
    TESetSelect(0, 0, te);
    TEInsert("x", 1, te);
    TECalText(te);
    EXPECT_NE(te->lineStarts, (std::vector<int32_t>{0, 8, 14}));
    // Wider, fewer lines.
    te->destRect.right = 32767;
    TECalText(te);
    te->linesDirty = true;
    TECalText(te);
    EXPECT_EQ(te->lineStarts, (std::vector<int32_t>{0}));
    TEDispose(te);
}

TEST_F(TextEditLines, StyledWrappedLinesTakeTheHeightOfTheirOwnStyles)
{
    const std::vector<int> xs = CaretXs("small small");
    const int16_t width = int16_t(xs.back() + 2);
    TEHandle te = TEStyleNew({0, 0, 300, width}, {0, 0, 300, width});
    const char text[] = "small small BIG";
    TESetText(text, int32_t(sizeof text - 1), te);
    TESetSelect(12, 15, te);
    TESetStyle(doSize, {0, 0, 36, {}}, false, te);
    TECalText(te);
    ASSERT_EQ(te->lineStarts, (std::vector<int32_t>{0, 12}));
    const int16_t first = TEGetHeight(0, 0, te), second = TEGetHeight(1, 1, te);
    EXPECT_GT(second, 2 * first);
    EXPECT_EQ(TEGetPoint(13, te).v, first);
    EXPECT_EQ(TEGetOffset({int16_t(first + second - 2), 0}, te), 12);
    // A click below the first line's height but above the second line's bottom is on the second.
    EXPECT_EQ(TEGetOffset({int16_t(first + 1), int16_t(xs.back() + 40)}, te), 15);
    TEDispose(te);
}

TEST_F(TextEditLines, FacesWidenAndNarrowTheTextAsTheClassicDrawingDid)
{
    // The advance of ten bytes in each face, against plain.
    auto width = [](uint8_t face) {
        TEHandle te = MakeRecord("mmmmmmmmmm", true);
        TESetSelect(0, 10, te);
        TESetStyle(doFace, {0, face, 12, {}}, false, te);
        const int w = TEGetPoint(10, te).h - TEGetPoint(0, te).h;
        TEDispose(te);
        return w;
    };
    // The spacing goes between the characters: nine gaps.
    const int plain = width(0);
    EXPECT_EQ(width(8), plain + 9);    // outline
    EXPECT_EQ(width(16), plain + 18);  // shadow
    EXPECT_EQ(width(24), plain + 18);  // shadow holds the outline
    EXPECT_EQ(width(64), plain + 9);   // extended
    EXPECT_EQ(width(32), plain - 9);   // condensed
    EXPECT_EQ(width(4), plain);        // underline takes no room
}

TEST_F(TextEditLines, DoubleClicksSelectWordsAsATable)
{
    struct Case {
        const char* text;
        int onByte;  // the click lands on the middle of this byte; -1: right of the line
        int start, end;
    } cases[] = {
        {"hello, big  world", 2, 0, 5},
        {"hello, big  world", 0, 0, 5},
        {"hello, big  world", 4, 0, 5},
        {"hello, big  world", 5, 5, 6},     // punctuation alone
        {"hello, big  world", 6, 6, 7},     // a run of spaces
        {"hello, big  world", 10, 10, 12},
        {"hello, big  world", 8, 7, 10},
        {"hello, big  world", -1, 12, 17},  // past the end: the last word
        {"caf\x8E au lait", 1, 0, 4},       // a Mac Roman letter is part of its word
        {"x2y_z", 1, 0, 3},                 // digits too; '_' is not
        {"ab\rcd", 4, 3, 5},                // words end at a Return
    };
    for (const Case& c : cases) {
        const std::string text = c.text;
        TEHandle te = MakeRecord(text);
        int16_t x;
        int16_t v = 2;
        if (c.onByte < 0) {
            x = int16_t(TEGetPoint(int32_t(text.size()), te).h + 30);
        } else {
            const QDPoint a = TEGetPoint(c.onByte, te), b = TEGetPoint(c.onByte + 1, te);
            x = int16_t((a.h + b.h) / 2);
            v = int16_t(a.v + 2);
        }
        TEClick({v, x}, false, te);
        TEClick({v, x}, false, te);
        EXPECT_EQ(te->selStart, c.start) << c.text << " byte " << c.onByte;
        EXPECT_EQ(te->selEnd, c.end) << c.text << " byte " << c.onByte;
        TEDispose(te);
    }
}

TEST_F(TextEditLines, DoubleClicksNeedTheSamePlaceAndTimeAndDragByWords)
{
    TEHandle te = MakeRecord("hello, big world");
    const QDPoint e = TEGetPoint(1, te);
    const QDPoint inHello{int16_t(e.v + 2), int16_t(e.h + 2)};
    TEClick(inHello, false, te);
    gNow += 0.6;  // past the double-click time: a caret again
    TEClick(inHello, false, te);
    EXPECT_EQ(te->selStart, te->selEnd);
    TEClick(inHello, false, te);
    EXPECT_EQ(te->selStart, 0);
    EXPECT_EQ(te->selEnd, 5);
    TEClick(inHello, false, te);  // a third click starts afresh
    EXPECT_EQ(te->selStart, te->selEnd);
    // Elsewhere is no double click.
    TEClick({inHello.v, int16_t(TEGetPoint(9, te).h)}, false, te);
    EXPECT_EQ(te->selStart, te->selEnd);
    // A double click dragged to "big" takes both words whole.
    TEClick(inHello, false, te);
    const QDPoint b = TEGetPoint(8, te);
    ScriptMouseTracking({{{int16_t(b.v + 2), int16_t(b.h + 1)}, true}, {{int16_t(b.v + 2), int16_t(b.h + 1)}, false}});
    BeginMouseTracking(inHello, nullptr);
    TEClick(inHello, false, te);
    EXPECT_EQ(te->selStart, 0);
    EXPECT_EQ(te->selEnd, 10);
    // Shift never doubles: it extends.
    TEClick(inHello, true, te);
    EXPECT_EQ(te->selStart, 0);
    EXPECT_EQ(te->selEnd, TEGetOffset(inHello, te));
    TEDispose(te);
}

TEST_F(TextEditLines, OutlineShadowAndSlantedItalicDrawAsTheGoldenShows)
{
    carbon_test::PortCanvas canvas(260, 64);
    TEHandle te = TEStyleNew({4, 4, 60, 256}, {4, 4, 60, 256});
    const char text[] = "Outline Shadow italic under\rbold blue text wraps at the width of the record";
    TESetText(text, int32_t(sizeof text - 1), te);
    auto face = [&](int from, int to, uint8_t bits) {
        TESetSelect(from, to, te);
        TESetStyle(doFace, {0, bits, 12, {}}, false, te);
    };
    face(0, 7, 8);
    face(8, 14, 16);
    face(15, 21, 2);
    face(22, 27, 4 | 2);
    face(28, 32, 1);
    TESetSelect(28, 44, te);
    TESetStyle(doColor, {0, 0, 12, {0, 0, 0xCCCC}}, false, te);
    TESetSelect(4, 18, te);
    TEActivate(te);
    TEUpdate(te->viewRect, te);
    TECalText(te);
    EXPECT_GE(te->lineStarts.size(), 3u);  // the second paragraph wraps
    canvas.ExpectMatchesGolden("textedit-faces");
    TEDispose(te);
}

} // namespace
