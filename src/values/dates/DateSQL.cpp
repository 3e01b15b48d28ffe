// The SQL texts of a Date: YYYY-MM-DD and YYYY-MM-DD HH:MM:SS, written with
// the number formatting of Format and read field by field.
#include <ombrix/dates.h>

#include <string>

#include "core/exceptions/ExceptionClasses.h"
#include "core/util/NumberText.h"
#include "text/FieldFunctions.h"
#include "text/String.h"
#include "values/dates/DateObject.h"
#include "values/numbers/FormatNumber.h"
#include "values/numbers/NumberText.h"

namespace {

DateImp* ImpOf(RuntimeObject* date) { return date ? reinterpret_cast<DateObject*>(date)->mDateImp : nullptr; }

std::string Formatted(long value, const char* format) { return FormatNumber(double(value), format, false); }

// The parts are padded with zeros to a fixed width, so 7 March 2024 gives 2024-03-07. For years of
// up to four digits the texts therefore sort in date order.
std::string DateText(DateImp* imp)
{
    return Formatted(imp->GetLongField(DateImp::Year), "0000") + "-" + Formatted(imp->GetLongField(DateImp::Month), "00") +
           "-" + Formatted(imp->GetLongField(DateImp::Day), "00");
}

// uatol of a field: leading spaces, an optional sign, then digits.
long Number(const string& field) { return uatol(field.CString()); }

// The text in UTF-8, where the separators and digits are single bytes.
string Utf8Of(stringStorage* text) { return string(text).GetUTF8String(); }

// The index serves as the selector, so the values must stand in the order of DateImp::DateField:
// year, month, day, hour, minute, second. Each setter works on the result of the one before.
void SetFields(RuntimeObject* date, const long* values, int count)
{
    for (int i = 0; i < count; ++i) dateFieldSetter(date, i, int32_t(values[i]));
}

} // namespace

extern "C" OMBRIX_API stringStorage* dateSQLDateGetter(RuntimeObject* date, intptr_t)
{
    DateImp* imp = ImpOf(date);
    if (!imp) return nullptr;
    return NewTextStorage(DateText(imp), kEncodingASCII);
}

extern "C" OMBRIX_API stringStorage* dateSQLDateTimeGetter(RuntimeObject* date, intptr_t)
{
    DateImp* imp = ImpOf(date);
    if (!imp) return nullptr;
    const std::string text = DateText(imp) + " " + Formatted(imp->GetLongField(DateImp::Hour), "00") + ":" +
                             Formatted(imp->GetLongField(DateImp::Minute), "00") + ":" +
                             Formatted(imp->GetLongField(DateImp::Second), "00");
    return NewTextStorage(text, kEncodingASCII);
}

extern "C" OMBRIX_API void dateSQLDateSetter(RuntimeObject* date, intptr_t, stringStorage* text)
{
    if (!ImpOf(date)) return;
    const string source = Utf8Of(text);
    const string dash("-");
    // Tested before a field is set, so a text such as 2024-03, with two parts, raises the
    // exception and leaves the Date unchanged.
    if (countFields(source, dash) != 3) {
        RaiseExceptionClass(UnsupportedFormatExceptionClass());
        return;
    }
    // Only the first two bytes of the day count, so a time after it is ignored.
    const long values[] = {Number(nthField(source, dash, 1)), Number(nthField(source, dash, 2)),
                           Number(left(nthField(source, dash, 3), 2))};
    // Only year, month and day are written; the Date keeps its time of day.
    SetFields(date, values, 3);
}

extern "C" OMBRIX_API void dateSQLDateTimeSetter(RuntimeObject* date, intptr_t, stringStorage* text)
{
    // The result can be dropped, because a wrong format has already raised its exception.
    SetSQLDateTime(date, text);
}

bool SetSQLDateTime(RuntimeObject* date, stringStorage* text)
{
    // A Date that is nil or has no implementation gives false without an exception.
    if (!ImpOf(date)) return false;
    const string source = Utf8Of(text);
    const string space(" "), dash("-"), colon(":");
    const string datePart = nthField(source, space, 1);
    // Anything after a second space is not looked at: in "2024-03-07 10:30:00 UTC" the last word
    // is ignored.
    const string timePart = nthField(source, space, 2);
    const bool hasTime = timePart.Length() > 0;
    // The time may be left out, but if present it needs all three parts, so "2024-03-07 10:30" is
    // refused. Only the number of parts is tested, not what they contain.
    if (countFields(datePart, dash) != 3 || (hasTime && countFields(timePart, colon) != 3)) {
        RaiseExceptionClass(UnsupportedFormatExceptionClass());
        return false;
    }
    long values[6] = {Number(nthField(datePart, dash, 1)), Number(nthField(datePart, dash, 2)),
                      Number(nthField(datePart, dash, 3)), 0, 0, 0};
    for (int i = 0; hasTime && i < 3; ++i) values[3 + i] = Number(nthField(timePart, colon, i + 1));
    // All six fields are written, so a text without a time sets the Date to midnight, whereas
    // dateSQLDateSetter leaves the time alone.
    SetFields(date, values, 6);
    return true;
}
