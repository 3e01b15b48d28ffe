/*
 * Converts between absolute seconds and calendar fields through ICU, which counts milliseconds
 * from 1970, so times pass through one pair of conversions on the way in and out. A calendar
 * handle wraps a mutable ICU calendar that is set afresh before it is read, so of the caller's
 * settings only the zone carries over between calls. The queries that take a zone build a
 * temporary calendar instead and use GMT when none is given. System zones stay in a list for the
 * life of the process, while zones made from an interval belong to the caller.
 */
#include "platform/corefoundation/CFCalendar.h"

#include "platform/corefoundation/CFTimeZoneRecord.h"

#include <unicode/gregocal.h>
#include <unicode/simpletz.h>
#include <unicode/timezone.h>
#include <unicode/ucal.h>

#include <cmath>
#include <memory>
#include <vector>

namespace platform::corefoundation {

struct OXCFCalendar {
    // Not null in a handle from CFCalendarCreateGregorian, so the other functions check only the
    // handle itself.
    std::unique_ptr<icu::GregorianCalendar> calendar;
};
namespace {

// Time 0, the start of 2001, becomes 978307200000 ms.
UDate ToUDate(CFAbsoluteTime at) { return (at + kCFAbsoluteTimeIntervalSince1970) * 1000.0; }
CFAbsoluteTime FromUDate(UDate ms) { return ms / 1000.0 - kCFAbsoluteTimeIntervalSince1970; }

// Times outside what the calendar can count are refused rather than handed to it.
bool InRange(CFAbsoluteTime at) { return std::isfinite(at) && std::fabs(at) < 1.0e15; }

UCalendarDateFields FieldOf(CFCalendarUnit unit)
{
    switch (unit) {
    case CFCalendarUnit::Year:
        // The extended year runs on through zero, so 2 BC is -1; ICU's plain year field would need
        // the era beside it.
        return UCAL_EXTENDED_YEAR;
    case CFCalendarUnit::Month:
        return UCAL_MONTH;
    case CFCalendarUnit::Day:
        return UCAL_DATE;
    case CFCalendarUnit::Hour:
        return UCAL_HOUR_OF_DAY;
    case CFCalendarUnit::Minute:
        return UCAL_MINUTE;
    case CFCalendarUnit::Second:
        return UCAL_SECOND;
    }
    // Reached only by a value outside the enumeration.
    return UCAL_SECOND;
}

// A calendar of the zone set to the time, for the queries that take a zone.
std::unique_ptr<icu::GregorianCalendar> CalendarAt(CFAbsoluteTime at, CFTimeZoneRef zone, UErrorCode& status)
{
    auto calendar = std::make_unique<icu::GregorianCalendar>(
        zone && zone->zone ? *zone->zone : *icu::TimeZone::getGMT(), status);
    // On failure the calendar is returned unset, so callers must check status before they trust a
    // field.
    if (U_SUCCESS(status)) calendar->setTime(ToUDate(at), status);
    return calendar;
}

} // namespace

CFAbsoluteTime CFAbsoluteTimeGetCurrent() { return FromUDate(icu::Calendar::getNow()); }

namespace {

// The system zones read so far, the newest last; earlier ones stay valid for
// whoever still holds them.
std::vector<std::unique_ptr<OXCFTimeZone>>& SystemZones()
{
    static std::vector<std::unique_ptr<OXCFTimeZone>> zones;
    return zones;
}

// Starts true so that the first request reads the host's zone.
bool sSystemZoneStale = true;

} // namespace

CFTimeZoneRef CFTimeZoneCopySystem()
{
    auto& zones = SystemZones();
    if (sSystemZoneStale || zones.empty()) {
        // Asks the host again instead of using ICU's default zone, which ICU keeps once it has
        // been determined. The older entry is not removed, since callers may still hold its
        // pointer.
        zones.push_back(std::make_unique<OXCFTimeZone>(
            OXCFTimeZone{std::unique_ptr<icu::TimeZone>(icu::TimeZone::detectHostTimeZone())}));
        sSystemZoneStale = false;
    }
    return zones.back().get();
}

void CFTimeZoneResetSystem() { sSystemZoneStale = true; }

CFTimeZoneRef CFTimeZoneCreateWithTimeIntervalFromGMT(CFTimeInterval interval)
{
    // ICU takes whole milliseconds: 3600 s becomes 3600000, and any smaller fraction is dropped.
    // The zone's ID is "GMT" whatever the offset.
    auto zone = std::make_unique<icu::SimpleTimeZone>(int32_t(interval * 1000.0), icu::UnicodeString(u"GMT"));
    return new OXCFTimeZone{std::move(zone)};
}

void CFTimeZoneRelease(CFTimeZoneRef zone)
{
    // The list owns the system zones, so releasing one does nothing; deleting it here would free
    // it twice.
    for (const auto& system : SystemZones())
        if (system.get() == zone) return;
    delete zone;
}

CFTimeInterval CFTimeZoneGetSecondsFromGMT(CFTimeZoneRef zone, CFAbsoluteTime at)
{
    if (!zone || !zone->zone || !InRange(at)) return 0;
    int32_t raw = 0, dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    // The false says that the time is in GMT, not local time. Both parts come back in
    // milliseconds: 3600000 of each gives 7200 seconds.
    zone->zone->getOffset(ToUDate(at), false, raw, dst, status);
    return U_SUCCESS(status) ? (raw + dst) / 1000.0 : 0;
}

CFCalendarRef CFCalendarCreateGregorian()
{
    UErrorCode status = U_ZERO_ERROR;
    auto calendar = std::make_unique<icu::GregorianCalendar>(*icu::TimeZone::getGMT(), status);
    if (U_FAILURE(status)) return nullptr;
    // Lenient fields may overflow into larger ones when a time is composed: month 14 of 2020
    // becomes February 2021.
    calendar->setLenient(true);
    return new OXCFCalendar{std::move(calendar)};
}

void CFCalendarRelease(CFCalendarRef calendar) { delete calendar; }

void CFCalendarSetTimeZone(CFCalendarRef calendar, CFTimeZoneRef zone)
{
    if (calendar && zone && zone->zone) calendar->calendar->setTimeZone(*zone->zone);
}

bool CFCalendarDecomposeAbsoluteTime(CFCalendarRef calendar, CFAbsoluteTime at, CFCalendarComponents* out)
{
    if (!calendar || !out || !InRange(at)) return false;
    icu::GregorianCalendar& cal = *calendar->calendar;
    UErrorCode status = U_ZERO_ERROR;
    cal.setTime(ToUDate(at), status);
    // Collected in a local first, so the caller's fields stay untouched on failure.
    CFCalendarComponents fields;
    fields.year = cal.get(UCAL_EXTENDED_YEAR, status);
    // ICU counts months from 0; composing subtracts the 1 again.
    fields.month = cal.get(UCAL_MONTH, status) + 1;
    fields.day = cal.get(UCAL_DATE, status);
    fields.hour = cal.get(UCAL_HOUR_OF_DAY, status);
    fields.minute = cal.get(UCAL_MINUTE, status);
    fields.second = cal.get(UCAL_SECOND, status);
    if (U_FAILURE(status)) return false;
    *out = fields;
    return true;
}

bool CFCalendarComposeAbsoluteTime(CFCalendarRef calendar, CFAbsoluteTime* at, const CFCalendarComponents& fields)
{
    if (!calendar || !at) return false;
    icu::GregorianCalendar& cal = *calendar->calendar;
    // Drops what an earlier call left, such as milliseconds, which would otherwise end up in the
    // result.
    cal.clear();
    cal.set(UCAL_EXTENDED_YEAR, fields.year);
    cal.set(UCAL_MONTH, fields.month - 1);
    cal.set(UCAL_DATE, fields.day);
    cal.set(UCAL_HOUR_OF_DAY, fields.hour);
    cal.set(UCAL_MINUTE, fields.minute);
    cal.set(UCAL_SECOND, fields.second);
    UErrorCode status = U_ZERO_ERROR;
    // The set calls only store fields; the time is worked out here, so this is where an error
    // shows.
    const UDate ms = cal.getTime(status);
    if (U_FAILURE(status)) return false;
    *at = FromUDate(ms);
    return true;
}

bool CFCalendarAddComponents(CFCalendarRef calendar, CFAbsoluteTime* at, CFCalendarUnit unit, int32_t amount)
{
    if (!calendar || !at || !InRange(*at)) return false;
    icu::GregorianCalendar& cal = *calendar->calendar;
    UErrorCode status = U_ZERO_ERROR;
    cal.setTime(ToUDate(*at), status);
    // Adding a day keeps the zone's clock time, so it can span 23 or 25 hours over a daylight
    // saving change; adding hours moves by elapsed time.
    cal.add(FieldOf(unit), amount, status);
    const UDate ms = cal.getTime(status);
    if (U_FAILURE(status)) return false;
    *at = FromUDate(ms);
    return true;
}

int32_t CFAbsoluteTimeGetDayOfWeek(CFAbsoluteTime at, CFTimeZoneRef zone)
{
    // 0 lies outside the weekdays 1 to 7, so it marks failure.
    if (!InRange(at)) return 0;
    UErrorCode status = U_ZERO_ERROR;
    auto calendar = CalendarAt(at, zone, status);
    const int32_t weekday = calendar->get(UCAL_DAY_OF_WEEK, status); // 1 Sunday .. 7 Saturday
    if (U_FAILURE(status)) return 0;
    // ICU's Sunday 1 becomes 7, Monday 2 becomes 1 and Saturday 7 becomes 6.
    return weekday == UCAL_SUNDAY ? 7 : weekday - 1;
}

int32_t CFAbsoluteTimeGetDayOfYear(CFAbsoluteTime at, CFTimeZoneRef zone)
{
    if (!InRange(at)) return 0;
    UErrorCode status = U_ZERO_ERROR;
    auto calendar = CalendarAt(at, zone, status);
    const int32_t day = calendar->get(UCAL_DAY_OF_YEAR, status);
    return U_SUCCESS(status) ? day : 0;
}

CFAbsoluteTime CFGregorianDateGetAbsoluteTime(CFGregorianDate date, CFTimeZoneRef zone)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar calendar(zone && zone->zone ? *zone->zone : *icu::TimeZone::getGMT(), status);
    calendar.clear();
    // ICU's second field is an integer, so it is set to 0 and the seconds are added to the result,
    // which keeps a fraction such as 12.5.
    calendar.set(date.year, date.month - 1, date.day, date.hour, date.minute, 0);
    const UDate ms = calendar.getTime(status);
    return U_SUCCESS(status) ? FromUDate(ms) + date.second : 0;
}

} // namespace platform::corefoundation
