// Stand-in for CoreFoundation's absolute time, time zones and Gregorian
// calendar: times are seconds since 1 January 2001, 00:00:00 GMT, broken
// into calendar fields and moved by calendar units. Backed by ICU.
#pragma once

#include <cstdint>

namespace platform::corefoundation {

using CFAbsoluteTime = double;
using CFTimeInterval = double;

// Seconds from 1 January 1970 to 1 January 2001, both GMT.
constexpr CFTimeInterval kCFAbsoluteTimeIntervalSince1970 = 978307200.0;

// The current time.
CFAbsoluteTime CFAbsoluteTimeGetCurrent();

// Time zones are immutable and live until released.
struct OXCFTimeZone;
using CFTimeZoneRef = const OXCFTimeZone*;

// The system's time zone (from TZ or the host's settings), read once and
// kept; the caller does not release it. It stays valid for the process.
CFTimeZoneRef CFTimeZoneCopySystem();
// Reads the system's time zone again at the next CFTimeZoneCopySystem.
void CFTimeZoneResetSystem();
// A zone a fixed number of seconds from GMT.
CFTimeZoneRef CFTimeZoneCreateWithTimeIntervalFromGMT(CFTimeInterval interval);
void CFTimeZoneRelease(CFTimeZoneRef zone);
// The zone's offset from GMT at the time, in seconds.
CFTimeInterval CFTimeZoneGetSecondsFromGMT(CFTimeZoneRef zone, CFAbsoluteTime at);

// A Gregorian calendar (with its switch from the Julian calendar in 1582).
struct OXCFCalendar;
using CFCalendarRef = OXCFCalendar*;

CFCalendarRef CFCalendarCreateGregorian();
void CFCalendarRelease(CFCalendarRef calendar);
void CFCalendarSetTimeZone(CFCalendarRef calendar, CFTimeZoneRef zone);

// The fields of a time; month and day count from 1, the year is the
// extended year (0 is 1 BC).
struct CFCalendarComponents {
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
};

enum class CFCalendarUnit { Year, Month, Day, Hour, Minute, Second };

// The calendar fields of a time in the calendar's zone; false on failure.
bool CFCalendarDecomposeAbsoluteTime(CFCalendarRef calendar, CFAbsoluteTime at, CFCalendarComponents* out);
// The time of the fields; false on failure.
bool CFCalendarComposeAbsoluteTime(CFCalendarRef calendar, CFAbsoluteTime* at, const CFCalendarComponents& fields);
// Adds amount units to *at, carrying into the larger units (a day the
// target month lacks becomes its last day); false on failure.
bool CFCalendarAddComponents(CFCalendarRef calendar, CFAbsoluteTime* at, CFCalendarUnit unit, int32_t amount);

// The weekday of a time in the zone: 1 Monday through 7 Sunday.
int32_t CFAbsoluteTimeGetDayOfWeek(CFAbsoluteTime at, CFTimeZoneRef zone);
// The day of the year of a time in the zone, 1 for 1 January.
int32_t CFAbsoluteTimeGetDayOfYear(CFAbsoluteTime at, CFTimeZoneRef zone);

struct CFGregorianDate {
    int32_t year;
    int8_t month;
    int8_t day;
    int8_t hour;
    int8_t minute;
    double second;
};
// The time of a Gregorian date in the zone.
CFAbsoluteTime CFGregorianDateGetAbsoluteTime(CFGregorianDate date, CFTimeZoneRef zone);

} // namespace platform::corefoundation
