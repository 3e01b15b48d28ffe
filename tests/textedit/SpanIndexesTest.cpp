// The portable store finds a range's runs by binary search; these tables
// pin it against the literal walk over every entry.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "StyledTextTestSupport.h"
#include "textedit/StyledTextBaseImp.h"

namespace {

using namespace sttest;

// Each entry is the closed interval [start, start + length]: the last one
// holding start is begin, the first holding start + length is end, and the
// walk stops once both are set.
void LiteralSpan(const std::vector<StyledTextBaseImp::RunEntry>& runs, long start, long length, long* begin, long* end)
{
    if (start < 0 || length < 0) {
        *begin = 0;
        *end = -1;
        return;
    }
    *begin = *end = -1;
    for (size_t i = 0; i < runs.size(); ++i) {
        const long s = runs[i].start, e = s + runs[i].length;
        if (s <= start && start <= e) *begin = long(i);
        if (s <= start + length && start + length <= e && *end < 0) *end = long(i);
        if (*begin >= 0 && *end >= 0) break;
    }
    if (*begin < 0) *begin = 0;
    if (*end < 0) *end = long(runs.size()) - 1;
}

// A store whose entries have these lengths (alternating bold so that nothing merges).
void Fill(StyledTextBaseImp& store, const std::vector<int>& lengths)
{
    bool bold = false;
    for (int n : lengths) {
        HeldObject run = MakeRun({.text = std::string(size_t(n), 'x'), .bold = bold});
        store.AppendStyleRun(AsRun(run));
        bold = !bold;
    }
    store.StyleRunCount();  // merge: the empty first entry goes
}

TEST(SpanIndexes, BinarySearchAgreesWithTheLiteralWalk)
{
    UseStyledTextClasses();
    const std::vector<std::vector<int>> layouts = {{3, 3}, {1}, {2, 5, 1, 4}, {1, 1, 1, 1, 1}};
    for (const auto& layout : layouts) {
        StyledTextBaseImp store;
        Fill(store, layout);
        long total = 0;
        for (int n : layout) total += n;
        for (long start = -1; start <= total + 2; ++start)
            for (long length = -1; length <= total + 2; ++length) {
                long b1, e1, b2, e2;
                store.StyleRunSpanIndexes(start, length, &b1, &e1);
                LiteralSpan(store.Entries(), start, length, &b2, &e2);
                EXPECT_EQ(b1, b2) << start << "," << length;
                EXPECT_EQ(e1, e2) << start << "," << length;
            }
    }
}

TEST(SpanIndexes, BoundariesBelongAsTheRulesSay)
{
    UseStyledTextClasses();
    StyledTextBaseImp store;
    Fill(store, {3, 3});  // abc | def
    struct Case {
        long start, length, begin, end;
    } cases[] = {
        {3, 2, 1, 1},   // starts on the boundary, ends in the later run
        {3, 0, 0, 0},   // an empty range on the boundary is the earlier run
        {2, 2, 0, 1},   // spans both
        {0, 3, 0, 0},   // ends on the boundary: the earlier run
        {6, 0, 1, 1},   // the end of the text
        {-1, 2, 0, -1}, // negative: empty
    };
    for (const Case& c : cases) {
        long b, e;
        store.StyleRunSpanIndexes(c.start, c.length, &b, &e);
        EXPECT_EQ(b, c.begin) << c.start << "," << c.length;
        EXPECT_EQ(e, c.end) << c.start << "," << c.length;
    }
}

TEST(SpanIndexes, ANewStoreIsOneEmptyRun)
{
    UseStyledTextClasses();
    StyledTextBaseImp store;
    ASSERT_EQ(store.Entries().size(), 1u);
    EXPECT_EQ(store.Entries()[0].length, 0);
    EXPECT_EQ(store.StyleRunCount(), 1);
    long b, e;
    store.StyleRunSpanIndexes(0, 0, &b, &e);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(e, 0);
}

} // namespace
