// The Date implementation over the calendar and date-formatter stand-ins:
// the wall-clock time is kept as seconds since 1 January 2001 and always
// read in GMT, so that its calendar fields are the local fields.
#include <ombrix/exceptions.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "core/util/Assert.h"
#include "platform/corefoundation/CFCalendar.h"
#include "platform/corefoundation/CFDateFormatter.h"
#include "values/dates/DateObject.h"

namespace cf = platform::corefoundation;

namespace {

// The zone at offset 0 and the Gregorian calendar set to it, made by the
// first Date and kept for the process.
struct SharedCalendar {
    cf::CFTimeZoneRef gmt = cf::CFTimeZoneCreateWithTimeIntervalFromGMT(0);
    cf::CFCalendarRef calendar = cf::CFCalendarCreateGregorian();
    // The calendar must read times in the zone at offset 0: a Date already holds wall-clock
    // seconds, and another zone would shift its fields a second time.
    SharedCalendar() { cf::CFCalendarSetTimeZone(calendar, gmt); }
};

SharedCalendar& Shared()
{
    // The object is never deleted, so Dates that are still in use while the process shuts down can
    // reach it.
    static SharedCalendar* shared = new SharedCalendar;
    return *shared;
}

// The locale and formatters of the texts and of parsing, made on first use.
struct Formatters {
    cf::CFLocaleRef locale = nullptr;
    // Indexed by DateImp::DateFormat. A null entry means that the formatter has not been made yet
    // or could not be made.
    cf::CFDateFormatterRef text[5] = {};
    std::vector<cf::CFDateFormatterRef> parsers;
    bool parsersMade = false;

    void Drop()
    {
        // The formatters were made with the old locale, so they go together with it. Clearing the
        // entries and parsersMade makes TextFormatter and Parsers build new ones at the next use.
        for (cf::CFDateFormatterRef& formatter : text) {
            cf::CFDateFormatterRelease(formatter);
            formatter = nullptr;
        }
        for (cf::CFDateFormatterRef parser : parsers) cf::CFDateFormatterRelease(parser);
        parsers.clear();
        parsersMade = false;
        cf::CFLocaleRelease(locale);
        locale = nullptr;
    }
    cf::CFLocaleRef Locale()
    {
        // A null locale stands for the current one, which is looked up here once and then kept
        // until Drop.
        if (!locale) locale = cf::CFLocaleCopyCurrent();
        return locale;
    }
};

Formatters& TheFormatters()
{
    static Formatters* formatters = new Formatters;
    return *formatters;
}

// Removes every letter z of either case from the formatter's pattern, so that no zone is shown.
void RemoveZoneLetters(cf::CFDateFormatterRef formatter)
{
    // The copied pattern belongs to this function and is released as soon as its UTF-16 units are
    // in the vector.
    CFStringRef pattern = cf::CFDateFormatterCopyFormat(formatter);
    const cf::CFIndex n = cf::CFStringGetLength(pattern);
    std::vector<uint16_t> units(size_t(n > 0 ? n : 0));
    if (n > 0) cf::CFStringGetCharacters(pattern, cf::CFRange{0, n}, units.data());
    cf::CFRelease(pattern);
    std::vector<uint16_t> kept;
    for (uint16_t unit : units)
        if (unit != 'z' && unit != 'Z') kept.push_back(unit);
    // Only the letters go, not the spaces around them: "h:mm:ss a z" becomes "h:mm:ss a " with a
    // space at the end, which GetDateString trims from the finished text.
    CFStringRef stripped = cf::CFStringCreateWithCharacters(kept.data(), cf::CFIndex(kept.size()));
    cf::CFDateFormatterSetFormat(formatter, stripped);
    cf::CFRelease(stripped);
}

// Both text formatters and parsers need this, so that formatting and parsing use the same
// wall-clock reading of mSeconds as the shared calendar.
void SetGMTAndGregorian(cf::CFDateFormatterRef formatter)
{
    cf::CFDateFormatterSetTimeZone(formatter, Shared().gmt);
    cf::CFDateFormatterSetGregorianCalendar(formatter);
}

cf::CFDateFormatterRef TextFormatter(DateImp::DateFormat format)
{
    struct Styles {
        cf::CFDateFormatterStyle date, time;
    };
    // The rows follow the order of DateImp::DateFormat, from ShortDate to LongTime, because the
    // format value is the index. A new format needs a row here, a place in Formatters::text and a
    // wider range check below.
    static constexpr Styles kStyles[] = {
        {cf::kCFDateFormatterShortStyle, cf::kCFDateFormatterNoStyle},
        {cf::kCFDateFormatterFullStyle, cf::kCFDateFormatterNoStyle},
        {cf::kCFDateFormatterMediumStyle, cf::kCFDateFormatterNoStyle},
        {cf::kCFDateFormatterNoStyle, cf::kCFDateFormatterShortStyle},
        {cf::kCFDateFormatterNoStyle, cf::kCFDateFormatterLongStyle},
    };
    if (format < 0 || format > 4) return nullptr;
    Formatters& formatters = TheFormatters();
    // A reference into the cache, so the assignment below stores the formatter for later calls. If
    // creation fails the entry stays null and the next call tries again.
    cf::CFDateFormatterRef& formatter = formatters.text[format];
    if (!formatter) {
        formatter = cf::CFDateFormatterCreate(formatters.Locale(), kStyles[format].date, kStyles[format].time);
        if (formatter) {
            SetGMTAndGregorian(formatter);
            // A time style may show a zone, and here that would be GMT, which is not the zone of
            // the wall clock.
            RemoveZoneLetters(formatter);
        }
    }
    return formatter;
}

const std::vector<cf::CFDateFormatterRef>& Parsers()
{
    Formatters& formatters = TheFormatters();
    if (!formatters.parsersMade) {
        // Set before the loop, so a style whose parser cannot be made is left out and not tried
        // again until the formatters are dropped.
        formatters.parsersMade = true;
        // The order matters: ParseDate tries the parsers in this sequence and takes the first that
        // accepts the text.
        for (cf::CFDateFormatterStyle style : {cf::kCFDateFormatterFullStyle, cf::kCFDateFormatterLongStyle,
                                               cf::kCFDateFormatterShortStyle, cf::kCFDateFormatterMediumStyle}) {
            cf::CFDateFormatterRef parser = cf::CFDateFormatterCreate(formatters.Locale(), style,
                                                                      cf::kCFDateFormatterNoStyle);
            if (!parser) continue;
            // Strict parsing lets a text that does not fit one style fail there and go on to the
            // next, instead of being bent into some date.
            cf::CFDateFormatterSetLenient(parser, false);
            SetGMTAndGregorian(parser);
            formatters.parsers.push_back(parser);
        }
    }
    return formatters.parsers;
}

// The absolute time of 1904 is negative, as it lies before 2001, so the sign is turned. The 97
// years hold 35430 days, which makes 3061152000 seconds to add when going from mSeconds to
// TotalSeconds.
double SecondsFrom1904()
{
    static const double seconds =
        -cf::CFGregorianDateGetAbsoluteTime(cf::CFGregorianDate{1904, 1, 1, 0, 0, 0.0}, Shared().gmt);
    return seconds;
}

class CFDateImpMac final : public DateImp {
public:
    CFDateImpMac()
    {
        mGMTOffset = 0;
        mDirty = 0;
        mInitialized = 1;
        Shared();
        cf::CFTimeZoneRef system = cf::CFTimeZoneCopySystem();
        const cf::CFAbsoluteTime now = cf::CFAbsoluteTimeGetCurrent();
        // Adding the zone offset turns the GMT instant into wall-clock time: at -18000 seconds,
        // 12:00 GMT is kept as 07:00. The floor makes a new Date start on a whole second.
        mSeconds = std::floor(now + cf::CFTimeZoneGetSecondsFromGMT(system, now));
        // Stored directly in hours, so -18000 seconds give -5. SetGMTOffset would also move
        // mSeconds, which already includes the offset.
        mGMTOffset = cf::CFTimeZoneGetSecondsFromGMT(system, cf::CFAbsoluteTimeGetCurrent()) / 3600.0;
    }

    void Update() override {}
    // Nothing is left to do, since the constructor has already set the time.
    void AutoInit() override {}

    // A field is set by moving the time by the difference from its present value, so values beyond
    // the usual range carry over. With the date at 1 February 2023, setting Day to 31 adds 30 days
    // and gives 3 March.
    void SetLongField(DateField field, long value) override
    {
        AutoInit();
        cf::CFCalendarComponents components;
        if (!Decompose(components)) return;
        cf::CFCalendarUnit unit;
        long current;
        switch (field) {
        case Year: unit = cf::CFCalendarUnit::Year; current = components.year; break;
        case Month: unit = cf::CFCalendarUnit::Month; current = components.month; break;
        case Day: unit = cf::CFCalendarUnit::Day; current = components.day; break;
        case Hour: unit = cf::CFCalendarUnit::Hour; current = components.hour; break;
        case Minute: unit = cf::CFCalendarUnit::Minute; current = components.minute; break;
        case Second: unit = cf::CFCalendarUnit::Second; current = components.second; break;
        default:
            // DayOfWeek, DayOfYear and WeekOfYear are derived from the date and end here, as does
            // an unknown selector; the time is not changed.
            DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, __FILE__, __LINE__, "0", nullptr);
            return;
        }
        const int64_t difference = int64_t(value) - current;
        if (difference == 0) return;
        // The fraction of a second stays as it was; the calendar moves whole seconds.
        const double whole = std::floor(mSeconds);
        // Since whole is a floor, the fraction is never negative: -0.25 splits into -1 and 0.75.
        const double fraction = mSeconds - whole;
        double moved = whole;
        // The difference is computed in 64 bits and must fit the 32-bit amount the calendar takes.
        // The work is done on moved, so a failure at any of these tests leaves mSeconds as it was.
        if (difference < std::numeric_limits<int32_t>::min() || difference > std::numeric_limits<int32_t>::max() ||
            !cf::CFCalendarAddComponents(Shared().calendar, &moved, unit, int32_t(difference)) ||
            !InCalendarRange(moved)) {
            RaiseOutOfBoundsException();
            return;
        }
        mSeconds = moved + fraction;
    }

    long GetLongField(DateField field) override
    {
        AutoInit();
        // Checked before Decompose, so a wrong selector is reported as such whatever time the Date
        // holds.
        if (field < Year || field > WeekOfYear) {
            DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, __FILE__, __LINE__, "0", nullptr);
            return 0;
        }
        cf::CFCalendarComponents components;
        if (!Decompose(components)) return 0;
        switch (field) {
        case Year: return components.year;
        case Month: return components.month;
        case Day: return components.day;
        case Hour: return components.hour;
        case Minute: return components.minute;
        case Second: return components.second;
        // The calendar counts Monday as 1 and Sunday as 7; the result counts Sunday as 1 and
        // Saturday as 7. Sunday gives 7 % 7 + 1 = 1, Monday 1 % 7 + 1 = 2.
        case DayOfWeek: return cf::CFAbsoluteTimeGetDayOfWeek(mSeconds, Shared().gmt) % 7 + 1;
        case DayOfYear: return cf::CFAbsoluteTimeGetDayOfYear(mSeconds, Shared().gmt);
        case WeekOfYear: {
            cf::CFCalendarComponents yearStart = components;
            yearStart.month = 1;
            yearStart.day = 1;
            yearStart.hour = yearStart.minute = yearStart.second = 0;
            cf::CFAbsoluteTime january1 = 0;
            if (!cf::CFCalendarComposeAbsoluteTime(Shared().calendar, &january1, yearStart)) {
                RaiseOutOfBoundsException();
                return 0;
            }
            const long w = cf::CFAbsoluteTimeGetDayOfWeek(january1, Shared().gmt) % 7; // Sunday 0
            // Weeks begin on Sunday and week 1 is the one holding 1 January, however short. If
            // that day is a Wednesday, w is 3: Saturday 4 January gives (4 + 3 + 6) / 7 = 1 and
            // Sunday 5 January gives 14 / 7 = 2.
            return (cf::CFAbsoluteTimeGetDayOfYear(mSeconds, Shared().gmt) + w + 6) / 7;
        }
        }
        return 0;
    }

    string GetDateString(DateFormat format) override
    {
        AutoInit();
        cf::CFDateFormatterRef formatter = TextFormatter(format);
        // TextFormatter gives null for an unknown format or a failed creation; either is reported
        // here and answered with the empty string.
        if (!OX_CHECK_TEXT(formatter, "formatter")) return string();
        CFStringRef text = cf::CFDateFormatterCreateStringWithAbsoluteTime(formatter, mSeconds);
        string result;
        result.ConstructFromCFString(text, uint32_t(-1));
        cf::CFRelease(text);
        return trim(result);
    }

    double GetTotalSeconds() override { return mSeconds + SecondsFrom1904(); }
    // The value is stored unchecked. One that the calendar cannot count raises its exception
    // later, when a field is read or set.
    void SetTotalSeconds(double seconds) override { mSeconds = seconds - SecondsFrom1904(); }

    bool ParseDate(const string& text) override
    {
        CFStringRef source = text.CFString(uint32_t(-1));
        bool parsed = false;
        for (cf::CFDateFormatterRef parser : Parsers()) {
            cf::CFAbsoluteTime at = 0;
            if (cf::CFDateFormatterGetAbsoluteTimeFromString(parser, source, &at)) {
                // The time is replaced only after a parser has accepted the text, so a failed
                // parse keeps the old one. mGMTOffset stays the same in both cases.
                mSeconds = at;
                parsed = true;
                break;
            }
        }
        cf::CFRelease(source);
        return parsed;
    }

private:
    // Times the calendar can count: about three million years either way.
    static bool InCalendarRange(double seconds) { return std::isfinite(seconds) && std::fabs(seconds) < 1.0e14; }

    // The calendar fields of the time; a time the calendar cannot count
    // raises OutOfBoundsException and answers false.
    bool Decompose(cf::CFCalendarComponents& components)
    {
        // The range test comes first and keeps NaN and infinities away from the calendar. The
        // floor makes times before 2001 fall into the right second: -0.5 becomes -1, which is
        // 23:59:59 on 31 December 2000.
        if (InCalendarRange(mSeconds) &&
            cf::CFCalendarDecomposeAbsoluteTime(Shared().calendar, std::floor(mSeconds), &components))
            return true;
        RaiseOutOfBoundsException();
        return false;
    }

    double mSeconds = 0; // wall clock, seconds since 1 January 2001, read in GMT
};

} // namespace

void DateImp::SetGMTOffset(double hours)
{
    const double total = GetTotalSeconds();
    // Uses the old offset, so mGMTOffset may change only afterwards. Going from 2 to 5 hours adds
    // 10800 seconds, and 14:00 becomes 17:00.
    SetTotalSeconds(total + (hours - mGMTOffset) * 3600.0);
    mGMTOffset = hours;
}

DateImp* DateImp::New() { return new CFDateImpMac; }

double DateImp::CurrentTotalSeconds()
{
    // A temporary implementation reads the clock, so the result has the same whole seconds and
    // local wall-clock time as a new Date.
    std::unique_ptr<DateImp> now(New());
    return now->GetTotalSeconds();
}

void ReloadDateLocale(const char* localeName)
{
    Formatters& formatters = TheFormatters();
    // Must come before the assignment, because Drop releases the locale and sets it to null. With
    // no name given it stays null, and Locale() takes the current one at the next use.
    formatters.Drop();
    formatters.locale = localeName ? cf::CFLocaleCreate(localeName) : nullptr;
}
