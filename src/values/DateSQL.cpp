// The SQL texts of a Date: YYYY-MM-DD and YYYY-MM-DD HH:MM:SS, written with
// the number formatting of Format and read field by field.
#include <ombrix/dates.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/NumberText.h"
#include "values/DateObject.h"
#include "values/FormatNumber.h"
#include "values/NamedExceptions.h"
#include "values/NumberText.h"

namespace {

DateImp* ImpOf(RuntimeObject* date) { return date ? reinterpret_cast<DateObject*>(date)->mDateImp : nullptr; }

std::string Formatted(long value, const char* format) { return FormatNumber(double(value), format, false); }

std::string DateText(DateImp* imp)
{
    return Formatted(imp->GetLongField(DateImp::Year), "0000") + "-" + Formatted(imp->GetLongField(DateImp::Month), "00") +
           "-" + Formatted(imp->GetLongField(DateImp::Day), "00");
}

// The fields of a text split at a one-byte separator: none for the empty
// text, as CountFields counts them.
std::vector<std::string_view> Fields(std::string_view text, char separator)
{
    std::vector<std::string_view> fields;
    if (text.empty()) return fields;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            fields.push_back(text.substr(start));
            return fields;
        }
        fields.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// uatol of a field: leading spaces, an optional sign, then digits.
long Number(std::string_view field, size_t limit = std::string_view::npos)
{
    const std::string text(field.substr(0, limit));
    return uatol(text.c_str());
}

// The bytes of the text in an encoding where the separators are single ASCII bytes.
std::string BytesOf(stringStorage* text) { return std::string(StorageText(string(text).GetUTF8String().Storage())); }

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
    const std::string bytes = BytesOf(text);
    const std::vector<std::string_view> fields = Fields(bytes, '-');
    if (fields.size() != 3) {
        RaiseUnsupportedFormatException();
        return;
    }
    // Only the first two bytes of the day count, so a time after it is ignored.
    const long values[] = {Number(fields[0]), Number(fields[1]), Number(fields[2], 2)};
    SetFields(date, values, 3);
}

extern "C" OMBRIX_API void dateSQLDateTimeSetter(RuntimeObject* date, intptr_t, stringStorage* text)
{
    SetSQLDateTime(date, text);
}

bool SetSQLDateTime(RuntimeObject* date, stringStorage* text)
{
    if (!ImpOf(date)) return false;
    const std::string bytes = BytesOf(text);
    const std::vector<std::string_view> parts = Fields(bytes, ' ');
    const std::string_view datePart = parts.size() > 0 ? parts[0] : std::string_view();
    const std::string_view timePart = parts.size() > 1 ? parts[1] : std::string_view();
    const std::vector<std::string_view> dateFields = Fields(datePart, '-');
    const std::vector<std::string_view> timeFields = Fields(timePart, ':');
    if (dateFields.size() != 3 || (!timePart.empty() && timeFields.size() != 3)) {
        RaiseUnsupportedFormatException();
        return false;
    }
    long values[6] = {Number(dateFields[0]), Number(dateFields[1]), Number(dateFields[2]), 0, 0, 0};
    for (size_t i = 0; i < timeFields.size(); ++i) values[3 + i] = Number(timeFields[i]);
    SetFields(date, values, 6);
    return true;
}
