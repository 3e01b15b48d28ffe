/*
 * Checks when two Doubles or two Singles count as equal within a given number of ulps, and what
 * happens when that number is out of range. The fixture installs its own AssertDelegate before
 * each test and puts the previous one back afterwards, so an assertion raised inside a comparison
 * ends up as a Report in a list. The distance tests need that list to stay empty; the range test
 * reads it.
 */
#include <ombrix/numbers.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "core/util/Assert.h"

namespace {

struct Report {
    std::string file;
    long line;
    std::string condition;
    bool hadMessage;
};

class RecordingAssert final : public AssertDelegate {
public:
    std::vector<Report> reports;
    bool AssertFired(const char* file, long line, const char* condition, const char* message) override
    {
        // A null file or condition is stored as an empty string, because a std::string must not be
        // built from null.
        reports.push_back({file ? file : "", line, condition ? condition : "", message != nullptr});
        return true;
    }
};

class AlmostEquals : public testing::Test {
protected:
    void SetUp() override
    {
        // The old delegate has to be read before the new one goes in; otherwise TearDown would
        // reinstall recorder_, which dies with the fixture.
        previous_ = GetCurrentAssertDelegate();
        InstallAssertDelegate(&recorder_);
        testing::internal::CaptureStderr();
    }
    void TearDown() override
    {
        // Ends the capture and drops the text. Googletest allows one stderr capture at a time, so
        // the next SetUp depends on this.
        testing::internal::GetCapturedStderr();
        InstallAssertDelegate(previous_);
    }
    RecordingAssert recorder_;
    AssertDelegate* previous_ = nullptr;
};

TEST_F(AlmostEquals, DoubleDistances)
{
    double one = 1.0;
    double next = std::nextafter(one, 2.0);
    double twoUp = std::nextafter(next, 2.0);
    for (int ulps : {1, 5, 4194303}) EXPECT_TRUE(RuntimeDoubleAlmostEquals(0.0, -0.0, ulps));
    EXPECT_TRUE(RuntimeDoubleAlmostEquals(one, next, 1));
    EXPECT_FALSE(RuntimeDoubleAlmostEquals(one, twoUp, 1));
    EXPECT_TRUE(RuntimeDoubleAlmostEquals(one, twoUp, 2));
    EXPECT_TRUE(RuntimeDoubleAlmostEquals(DBL_MAX, INFINITY, 1));
    EXPECT_FALSE(RuntimeDoubleAlmostEquals(-DBL_MIN, DBL_MIN, 4194303));
    // The smallest subnormals lie one step either side of zero, so they are 2 ulps apart: equal at
    // 2, unequal at 1.
    EXPECT_TRUE(RuntimeDoubleAlmostEquals(-5e-324, 5e-324, 2));
    EXPECT_FALSE(RuntimeDoubleAlmostEquals(-5e-324, 5e-324, 1));
    EXPECT_FALSE(RuntimeDoubleAlmostEquals(1.0, -1.0, 4194303));
    EXPECT_TRUE(recorder_.reports.empty());
}

TEST_F(AlmostEquals, SingleDistances)
{
    float next = std::nextafter(1.0f, 2.0f);
    EXPECT_TRUE(RuntimeSingleAlmostEquals(0.0f, -0.0f, 1));
    EXPECT_TRUE(RuntimeSingleAlmostEquals(1.0f, next, 1));
    EXPECT_FALSE(RuntimeSingleAlmostEquals(1.0f, std::nextafter(next, 2.0f), 1));
    EXPECT_TRUE(RuntimeSingleAlmostEquals(FLT_MAX, INFINITY, 1));
    EXPECT_TRUE(recorder_.reports.empty());
}

TEST_F(AlmostEquals, MaxUlpsOutOfRangeIsReported)
{
    // 4194304 is 4 * 1024 * 1024, the first value past the upper bound, and 0 is the first below
    // the lower one. The operands are equal, so the reports come from maxUlps alone.
    RuntimeSingleAlmostEquals(1.0f, 1.0f, 4194304);
    RuntimeSingleAlmostEquals(1.0f, 1.0f, 0);
    RuntimeDoubleAlmostEquals(1.0, 1.0, -3);
    ASSERT_EQ(recorder_.reports.size(), 3u);
    for (const Report& r : recorder_.reports) {
        EXPECT_EQ(r.file, "Common/RuntimeNumericFoundation");
        EXPECT_EQ(r.condition, "maxUlps > 0 and maxUlps < 4 * 1024 * 1024");
        EXPECT_FALSE(r.hadMessage);
    }
    EXPECT_EQ(recorder_.reports[0].line, 393);
    EXPECT_EQ(recorder_.reports[2].line, 427);
}

} // namespace
