// The 'styl' scrap read against the text it styles, strictly (all or
// nothing) and leniently (starts clamped into order), from one table of
// good and bad scraps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/carbon/StyleScrap.h"

namespace {

// Builds a scrap with the given starts, taken as they are, so that wrong orders and negative
// starts can be made too. The size of 12 only fills the record.
std::string ScrapOf(const std::vector<int32_t>& starts)
{
    std::vector<ScrpSTElement> elements;
    for (int32_t start : starts) {
        ScrpSTElement e{};
        e.scrpStartChar = start;
        e.scrpSize = 12;
        elements.push_back(e);
    }
    return EncodeStyleScrap(elements);
}

// Keeps just the starts, so a whole reading compares with one short list.
std::vector<int32_t> StartsOf(const std::vector<ScrpSTElement>& elements)
{
    std::vector<int32_t> out;
    for (const ScrpSTElement& e : elements) out.push_back(e.scrpStartChar);
    return out;
}

TEST(StyleScrapReading, StrictRefusesWhatClampedPutsInOrder)
{
    // A scrap is a two-byte count, high byte first, then 20 bytes for each element. The cases with
    // a bad count replace the first two bytes and keep the elements; strings with a zero byte in
    // them are given their length, or they would end there.
    const std::string three = ScrapOf({0, 2, 4});
    struct Case {
        const char* what;
        std::string scrap;
        int64_t length;
        std::vector<int32_t> strict, clamped;
    } cases[] = {
        {"sound", three, 6, {0, 2, 4}, {0, 2, 4}},
        {"empty", "", 6, {}, {}},
        {"one byte", "\x01", 6, {}, {}},
        {"count zero", std::string(2, '\0') + three.substr(2), 6, {}, {}},
        {"count negative", std::string("\x80\x00", 2) + three.substr(2), 6, {}, {}},
        {"count past the data", std::string("\x00\x05", 2) + three.substr(2), 6, {}, {0, 2, 4}},
        {"last element cut short", three.substr(0, three.size() - 1), 6, {}, {0, 2}},
        {"start negative", ScrapOf({-4, 2}), 6, {}, {0, 2}},
        {"start at the end", ScrapOf({0, 6}), 6, {}, {0, 6}},
        {"start past the end", ScrapOf({0, 90}), 6, {}, {0, 6}},
        {"starts going back", ScrapOf({0, 4, 2}), 6, {}, {0, 4, 4}},
        {"starts repeated", ScrapOf({0, 2, 2}), 6, {}, {0, 2, 2}},
        {"a first start after zero", ScrapOf({1, 3}), 6, {1, 3}, {1, 3}},
        {"an empty text takes any rising start", ScrapOf({0, 5}), 0, {0, 5}, {0, 0}},
    };
    // Clamping moves a start into the text and never below the one before: with length 6, 90
    // becomes 6, and in 0, 4, 2 the 2 becomes 4. A first start of 1 stays.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto* data = reinterpret_cast<const uint8_t*>(c.scrap.data());
        EXPECT_EQ(StartsOf(ReadStyleScrapStrict(data, c.scrap.size(), c.length)), c.strict);
        EXPECT_EQ(StartsOf(ReadStyleScrapClamped(data, c.scrap.size(), c.length)), c.clamped);
    }
    // 22 bytes would be one element, but null data must read as empty whatever size is claimed.
    EXPECT_TRUE(ReadStyleScrapStrict(nullptr, 22, 6).empty());
    EXPECT_TRUE(ReadStyleScrapClamped(nullptr, 22, 6).empty());
}

TEST(StyleScrapReading, TheExtentSaysWhatTheCountGivesAndTheDataHolds)
{
    const std::string two = ScrapOf({0, 3});
    // Two elements take 2 + 2 * 20 = 42 bytes, so 41 bytes hold only one whole element while the
    // count still gives two. A negative count gives zero, and an extent with no elements is not
    // whole.
    struct Case {
        std::string scrap;
        size_t given, held;
        bool whole;
    } cases[] = {
        {two, 2, 2, true},
        {two.substr(0, 41), 2, 1, false},
        {std::string("\x00\x07", 2) + two.substr(2), 7, 2, false},
        {std::string("\xFF\xFF", 2) + two.substr(2), 0, 0, false},
        {std::string(2, '\0'), 0, 0, false},
    };
    for (const Case& c : cases) {
        const StyleScrapExtent extent =
            MeasureStyleScrap(reinterpret_cast<const uint8_t*>(c.scrap.data()), c.scrap.size());
        EXPECT_EQ(extent.given, c.given);
        EXPECT_EQ(extent.held, c.held);
        EXPECT_EQ(extent.Whole(), c.whole);
    }
}

} // namespace
