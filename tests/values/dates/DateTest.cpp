// Dates: TotalSeconds, field arithmetic, weekdays and weeks, the SQL texts,
// the GMT offset, comparison, the locale's texts and ParseDate.
#include <gtest/gtest.h>

#include <ombrix/dates.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "values/VariantTestSupport.h"
#include "core/AssertRecorder.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "platform/corefoundation/CFCalendar.h"
#include "values/dates/DatabaseDates.h"
#include "text/String.h"
#include "values/dates/DateObject.h"

using namespace valuetest;

namespace {

// Drives the date functions from outside and reads the results back as text, numbers or exception
// names. Most tests make a Date from an SQL text, change it through a setter and compare the SQL
// text that comes out. Var owns the dates and lets them go at the end of the scope. The system
// zone and the date locale are shared by the whole process, so the tests that switch them put back
// UTC and en_US before they end.
class DateTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallValueClasses(); }
};

RuntimeObject* NewDate() { return CreateInstance(DateClass()); }

// A Date at the SQL date and time text.
RuntimeObject* DateAt(const char* sql)
{
    RuntimeObject* date = NewDate();
    dateSQLDateTimeSetter(date, 0, string(sql).Storage());
    return date;
}

std::string SQL(RuntimeObject* date) { return TakeText(dateSQLDateTimeGetter(date, 0)); }

// The text is held by a string, so a raise that unwinds the call releases it.
void SetSQLDate(RuntimeObject* date, const char* text) { dateSQLDateSetter(date, 0, string(text).Storage()); }

// A text with no time part sets the time to 00:00:00 here, where SetSQLDate leaves the time of day
// alone.
void SetSQLDateTime(RuntimeObject* date, const char* text) { dateSQLDateTimeSetter(date, 0, string(text).Storage()); }

TEST_F(DateTest, TotalSecondsCountFrom1904)
{
    Var date(NewDate());
    dateTotalSecondsSetter(date, 0, 0);
    EXPECT_EQ(SQL(date), "1904-01-01 00:00:00");
    // From 1904 to 2001 there are 97 years with 25 leap days, so 97 * 365 + 25 = 35430 days, and
    // 35430 * 86400 = 3061152000.
    dateTotalSecondsSetter(date, 0, 3061152000.0);
    EXPECT_EQ(SQL(date), "2001-01-01 00:00:00");
    Var moment(DateAt("2001-01-01 00:00:00"));
    EXPECT_EQ(dateTotalSecondsGetter(moment, 0), 3061152000.0);
    // The count is signed: moments before 1904 are negative, and the last second of 1903 is -1.
    Var before(DateAt("1903-12-31 23:59:59"));
    EXPECT_EQ(dateTotalSecondsGetter(before, 0), -1.0);
}

TEST_F(DateTest, ANewDateHoldsThePresentSecond)
{
    const double unixNow = double(std::time(nullptr));
    Var date(NewDate());
    const double total = dateTotalSecondsGetter(date, 0);
    EXPECT_EQ(total, std::floor(total));
    // 2082844800 seconds lie between 1904 and 1970; the zone is UTC here.
    EXPECT_NEAR(total, unixNow + 2082844800.0, 2.0);
    EXPECT_EQ(dateGMTOffsetGetter(date, 0), 0.0);
}

TEST_F(DateTest, ANewDateTakesTheSystemZone)
{
    setenv("TZ", "Asia/Kolkata", 1);
    // The reset makes the next Date look the zone up again; a change of TZ alone could leave a
    // zone read earlier in use.
    platform::corefoundation::CFTimeZoneResetSystem();
    Var local(NewDate());
    // Back to UTC before the checks: the second Date needs it, and later tests count on a zone
    // with offset 0.
    setenv("TZ", "UTC", 1);
    platform::corefoundation::CFTimeZoneResetSystem();
    Var utc(NewDate());
    // India keeps 5.5 hours ahead of GMT all year; the wall clock moves with it.
    EXPECT_EQ(dateGMTOffsetGetter(local, 0), 5.5);
    // 5.5 * 3600 = 19800. TotalSeconds counts the local wall clock, so two dates made at one
    // instant differ by the offset between their zones. The tolerance covers the time between the
    // two creations.
    EXPECT_NEAR(dateTotalSecondsGetter(local, 0) - dateTotalSecondsGetter(utc, 0), 19800.0, 2.0);
    // Bringing it to GMT gives the same instant as the UTC date.
    dateGMTOffsetSetter(local, 0, 0);
    EXPECT_NEAR(dateTotalSecondsGetter(local, 0), dateTotalSecondsGetter(utc, 0), 2.0);
}

// A value outside the field's range carries: day 32 in January is 1 February, month 0 is December
// of the year before, and minute -1 at 12:30 is 11:59. A day that the new month or year lacks is
// cut back to the month's last day instead, so 31 January with month 2 gives 29 February, not 2
// March.
TEST_F(DateTest, SettingAFieldCarriesIntoLargerOnes)
{
    const struct {
        const char* start;
        int32_t field, value;
        const char* expected;
    } cases[] = {
        {"2004-01-10 12:00:00", kDateDay, 32, "2004-02-01 12:00:00"},
        {"2004-05-05 12:00:00", kDateMonth, 13, "2005-01-05 12:00:00"},
        {"2004-05-05 12:00:00", kDateMonth, 0, "2003-12-05 12:00:00"},
        {"2004-03-15 12:00:00", kDateDay, 0, "2004-02-29 12:00:00"},
        {"2004-03-15 12:00:00", kDateHour, 24, "2004-03-16 00:00:00"},
        {"2004-03-15 12:30:00", kDateMinute, -1, "2004-03-15 11:59:00"},
        {"2004-03-15 12:30:00", kDateSecond, 3600, "2004-03-15 13:30:00"},
        {"2004-02-29 12:00:00", kDateYear, 2003, "2003-02-28 12:00:00"},
        {"2004-01-31 12:00:00", kDateMonth, 2, "2004-02-29 12:00:00"},
        {"2004-03-15 12:00:00", kDateYear, 2004, "2004-03-15 12:00:00"},
    };
    for (const auto& c : cases) {
        Var date(DateAt(c.start));
        dateFieldSetter(date, c.field, c.value);
        EXPECT_EQ(SQL(date), c.expected) << c.start << " field " << c.field << " = " << c.value;
    }
    // The read-only fields have no effect when set.
    Var date(DateAt("2004-03-15 12:00:00"));
    const std::string before = SQL(date);
    // Take hands over the messages gathered so far and starts afresh, so each check below sees
    // one. Unsuitable field codes end in an assert, not in a raise.
    AssertRecorder recorder;
    dateFieldSetter(date, kDateDayOfYear, 3);
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"0"});
    EXPECT_EQ(dateFieldGetter(date, 9), 0);
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"0"});
    EXPECT_EQ(dateStringGetter(date, 5), nullptr);
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"formatter"});
    EXPECT_EQ(SQL(date), before);
}

TEST_F(DateTest, FractionsOfASecondSurviveFieldChanges)
{
    Var date(NewDate());
    // The .5 and its sum with 86400 are exact as doubles, so EXPECT_EQ can compare the totals. The
    // second field leaves the fraction out and reads 0.
    dateTotalSecondsSetter(date, 0, 3061152000.5);
    dateFieldSetter(date, kDateDay, 2);
    EXPECT_EQ(dateTotalSecondsGetter(date, 0), 3061152000.5 + 86400);
    EXPECT_EQ(dateFieldGetter(date, kDateSecond), 0);
}

// Days run from 1 for Sunday to 7 for Saturday, and week 1 is the one holding 1 January, however
// short. In 2004 that day was a Thursday, so week 1 had three days; 1 February is day 32, which is
// 3 + 4 * 7 + 1 and so the first day of week 6.
TEST_F(DateTest, WeekdaysDaysOfYearAndWeeks)
{
    const struct {
        const char* day;
        int32_t dayOfWeek, dayOfYear, weekOfYear;
    } cases[] = {
        {"2004-02-01 00:00:00", 1, 32, 6},   // a Sunday
        {"2004-02-07 23:59:59", 7, 38, 6},   // a Saturday
        {"2005-01-01 10:00:00", 7, 1, 1},    // 1 January on a Saturday ...
        {"2005-01-02 10:00:00", 1, 2, 2},    // ... so 2 January starts week 2
        {"2004-12-31 10:00:00", 6, 366, 53},
        {"2006-01-01 00:00:00", 1, 1, 1},
    };
    for (const auto& c : cases) {
        Var date(DateAt(c.day));
        EXPECT_EQ(dateFieldGetter(date, kDateDayOfWeek), c.dayOfWeek) << c.day;
        EXPECT_EQ(dateFieldGetter(date, kDateDayOfYear), c.dayOfYear) << c.day;
        EXPECT_EQ(dateFieldGetter(date, kDateWeekOfYear), c.weekOfYear) << c.day;
    }
    // These years put 1 January on each weekday, in leap years and others. The week must be 1
    // throughout, not the last week of the year before.
    for (int year = 1950; year <= 2050; ++year) {
        const std::string text = std::to_string(year) + "-01-01 00:00:00";
        Var date(DateAt(text.c_str()));
        EXPECT_EQ(dateFieldGetter(date, kDateWeekOfYear), 1) << year;
    }
}

TEST_F(DateTest, SQLTexts)
{
    Var date(DateAt("2004-02-03 04:05:06"));
    EXPECT_EQ(TakeText(dateSQLDateGetter(date, 0)), "2004-02-03");
    EXPECT_EQ(TakeText(dateSQLDateTimeGetter(date, 0)), "2004-02-03 04:05:06");
    stringStorage* text = dateSQLDateGetter(date, 0);
    EXPECT_EQ(text->encoding, kEncodingASCII);
    RuntimeUnlockString(text);

    // The date setter replaces the day and keeps 04:05:06. It wants three parts between hyphens
    // but reads the numbers loosely: a leading blank, a plus sign and a letter after the day all
    // pass. In the date and time setter a time needs three parts too, so 10:20 is refused, and
    // second 60 carries into the next day.
    const struct {
        bool dateOnly;
        const char* text;
        const char* expected; // nil: UnsupportedFormatException and no change
    } cases[] = {
        {true, "2004-2-3", "2004-02-03 04:05:06"},
        {true, "2004-02-03 10:20:30", "2004-02-03 04:05:06"},
        {true, "1999-12-31", "1999-12-31 04:05:06"},
        {true, " 2004- +2-3x", "2004-02-03 04:05:06"},
        {true, "2004/02/03", nullptr},
        {true, "2004-02", nullptr},
        {true, "2004-02-03-04", nullptr},
        {true, "", nullptr},
        {false, "2004-02-03", "2004-02-03 00:00:00"},
        {false, "2004-02-03 10:20:30", "2004-02-03 10:20:30"},
        {false, "2004-02-03 23:59:60", "2004-02-04 00:00:00"},
        {false, "2004-02-03 10:20", nullptr},
        {false, "2004-02-03 10:20:30:40", nullptr},
        {false, "2004/02/03 10:20:30", nullptr},
        {false, "", nullptr},
        {false, "2004-02-03 10:20:30 trailing", "2004-02-03 10:20:30"},
    };
    for (const auto& c : cases) {
        Var d(DateAt("2004-05-06 04:05:06"));
        const std::string raised = RaisedBy([&] { c.dateOnly ? SetSQLDate(d, c.text) : SetSQLDateTime(d, c.text); });
        if (c.expected) {
            EXPECT_EQ(raised, "") << c.text;
            EXPECT_EQ(SQL(d), c.expected) << c.text;
        } else {
            // A refused text must leave the date whole, with no part of the text already stored.
            EXPECT_EQ(raised, "UnsupportedFormatException") << c.text;
            EXPECT_EQ(SQL(d), "2004-05-06 04:05:06") << c.text;
        }
    }
}

TEST_F(DateTest, DatabaseDatesBothWays)
{
    Var date(DateAt("2010-11-12 13:14:15"));
    EXPECT_EQ(std::string(TextOf(OXDateToDBDate(date))), "2010-11-12 13:14:15");
    Var made(dbDateToOXDate(string("1999-01-02 03:04:05")));
    ASSERT_NE(made.get(), nullptr);
    EXPECT_EQ(made.get()->refCount, 1);
    EXPECT_EQ(SQL(made), "1999-01-02 03:04:05");
    EXPECT_EQ(RaisedBy([] { EXPECT_EQ(dbDateToOXDate(string("yesterday")), nullptr); }),
              "UnsupportedFormatException");
}

TEST_F(DateTest, GMTOffsetMovesTheWallClock)
{
    Var date(DateAt("2004-02-03 04:05:06"));
    const double before = dateTotalSecondsGetter(date, 0);
    // The setter moves the total by the difference between the offsets: from 0 to 2 adds 7200
    // seconds, then from 2 to -3.5 takes away 5.5 hours, so 06:05:06 becomes 00:35:06.
    dateGMTOffsetSetter(date, 0, 2);
    EXPECT_EQ(dateGMTOffsetGetter(date, 0), 2.0);
    EXPECT_EQ(dateTotalSecondsGetter(date, 0), before + 7200);
    EXPECT_EQ(dateFieldGetter(date, kDateHour), 6);
    dateGMTOffsetSetter(date, 0, -3.5);
    EXPECT_EQ(SQL(date), "2004-02-03 00:35:06");
    // The same instant in two zones compares equal only by TotalSeconds.
    Var other(DateAt("2004-02-03 00:35:06"));
    EXPECT_EQ(DateCompare(date, other), 0);
}

TEST_F(DateTest, Comparison)
{
    Var early(DateAt("2004-02-03 04:05:06")), late(DateAt("2004-02-03 04:05:07"));
    EXPECT_EQ(DateCompare(early, late), -1);
    EXPECT_EQ(DateCompare(late, early), 1);
    // nil sorts before a date, and two nils are equal.
    EXPECT_EQ(DateCompare(early, nullptr), 1);
    EXPECT_EQ(DateCompare(nullptr, early), -1);
    EXPECT_EQ(DateCompare(nullptr, nullptr), 0);
    Var same(DateAt("2004-02-03 04:05:06"));
    // The offset comes first because setting it moves the total by 18000 seconds; the total is
    // then put back to that of the other date. What is left differs in offset alone, which the
    // comparison ignores.
    dateGMTOffsetSetter(same, 0, 5);
    dateTotalSecondsSetter(same, 0, dateTotalSecondsGetter(early, 0));
    EXPECT_EQ(DateCompare(early, same), 0);
}

TEST_F(DateTest, LocaleTexts)
{
    Var date(DateAt("2004-02-03 16:05:06"));
    const std::string shortDate = TakeText(dateStringGetter(date, kDateShortDate));
    const std::string longDate = TakeText(dateStringGetter(date, kDateLongDate));
    const std::string mediumDate = TakeText(dateStringGetter(date, kDateAbbreviatedDate));
    const std::string shortTime = TakeText(dateStringGetter(date, kDateShortTime));
    const std::string longTime = TakeText(dateStringGetter(date, kDateLongTime));
    EXPECT_EQ(shortDate, "2/3/04");
    EXPECT_EQ(longDate, "Tuesday, February 3, 2004");
    EXPECT_EQ(mediumDate, "Feb 3, 2004");
    for (const std::string& text : {shortDate, longDate, mediumDate}) EXPECT_EQ(text.find(':'), std::string::npos) << text;
    EXPECT_EQ(shortTime.rfind("4:05", 0), 0u) << shortTime;
    EXPECT_EQ(longTime.rfind("4:05:06", 0), 0u) << longTime;
    for (const std::string& text : {shortTime, longTime}) {
        EXPECT_EQ(text.find("GMT"), std::string::npos) << text;
        EXPECT_EQ(text.find("UTC"), std::string::npos) << text;
        EXPECT_NE(text.back(), ' ') << text;
        EXPECT_NE(text.find("PM"), std::string::npos) << text;
    }
    stringStorage* s = dateStringGetter(date, kDateLongDate);
    EXPECT_EQ(s->encoding, kEncodingUTF8);
    RuntimeUnlockString(s);

    // Takes effect on dates that already exist: the same Date now gives German texts. The next
    // test reads 2/3/04 as 3 February, so en_US has to be restored.
    ReloadDateLocale("de_DE");
    EXPECT_EQ(TakeText(dateStringGetter(date, kDateShortDate)), "03.02.04");
    EXPECT_EQ(TakeText(dateStringGetter(date, kDateLongTime)), "16:05:06");
    ReloadDateLocale("en_US");
}

TEST_F(DateTest, ParseDate)
{
    Var kept(DateAt("1999-09-09 09:09:09"));
    RuntimeObject* value = kept.get();
    // parseDate takes value as both input and output and, on success, releases what it held. The
    // extra reference belongs to value, so kept still owns its own afterwards.
    RuntimeLockObject(value);
    for (const char* text : {"not a date", "", "31/31/31", "February 30 2004x"}) {
        stringStorage* s = StringFromCString(text);
        EXPECT_FALSE(parseDate(s, &value)) << text;
        RuntimeUnlockString(s);
        EXPECT_EQ(value, kept.get());
    }
    const struct {
        const char* text;
        const char* expected;
    } accepted[] = {
        {"2/3/04", "2004-02-03 00:00:00"},
        {"Feb 3, 2004", "2004-02-03 00:00:00"},
        {"February 3, 2004", "2004-02-03 00:00:00"},
        {"Tuesday, February 3, 2004", "2004-02-03 00:00:00"},
    };
    for (const auto& c : accepted) {
        stringStorage* s = StringFromCString(c.text);
        EXPECT_TRUE(parseDate(s, &value)) << c.text;
        RuntimeUnlockString(s);
        EXPECT_NE(value, kept.get());
        EXPECT_EQ(SQL(value), c.expected) << c.text;
    }
    EXPECT_EQ(kept.get()->refCount, 1); // the first success released the old value
    // value holds the date made by the last success and is no Var, so its reference is released by
    // hand.
    RuntimeUnlockObject(value);
}

TEST_F(DateTest, NilDatesAndDatesOutsideTheCalendar)
{
    EXPECT_EQ(dateFieldGetter(nullptr, kDateYear), 0);
    EXPECT_EQ(dateTotalSecondsGetter(nullptr, 0), 0.0);
    EXPECT_EQ(dateStringGetter(nullptr, kDateShortDate), nullptr);
    EXPECT_EQ(dateSQLDateGetter(nullptr, 0), nullptr);
    dateFieldSetter(nullptr, kDateYear, 3);
    dateSQLDateSetter(nullptr, 0, nullptr);
    UpdateDate(nullptr);

    Var date(NewDate());
    for (double seconds : {1e300, -1e300, std::nan(""), HUGE_VAL}) {
        // The setter accepts a number of any size, infinity and NaN included; the raise comes
        // later, when a field or text has to be worked out from it.
        dateTotalSecondsSetter(date, 0, seconds);
        EXPECT_EQ(RaisedBy([&] { EXPECT_EQ(dateFieldGetter(date, kDateYear), 0); }), "OutOfBoundsException");
        EXPECT_EQ(RaisedBy([&] { dateFieldSetter(date, kDateDay, 1); }), "OutOfBoundsException");
        EXPECT_EQ(RaisedBy([&] { TakeText(dateSQLDateTimeGetter(date, 0)); }), "OutOfBoundsException");
    }
    Var sane(DateAt("2004-02-03 04:05:06"));
    // Written as a difference because 2147483648 does not fit an int. Both ends of the range are
    // refused before the date changes.
    EXPECT_EQ(RaisedBy([&] { dateFieldSetter(sane, kDateYear, -2147483647 - 1); }), "OutOfBoundsException");
    EXPECT_EQ(RaisedBy([&] { dateFieldSetter(sane, kDateYear, 2147483647); }), "OutOfBoundsException");
    EXPECT_EQ(SQL(sane), "2004-02-03 04:05:06");
}

} // namespace
