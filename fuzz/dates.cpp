// Date texts from outside: ParseDate in the locale's forms, the SQL date and
// date-and-time texts, database dates through variants, and the fields and
// texts of any TotalSeconds. Nothing may crash, and a date that was set from
// an SQL text writes the same text back.
#include <ombrix/dates.h>
#include <ombrix/exceptions.h>
#include <ombrix/variants.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/util/Assert.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "fuzz/FuzzSupport.h"
#include "tests/values/CompiledClasses.h"
#include "text/String.h"
#include "text/StringStorage.h"
#include "values/dates/DateObject.h"

namespace {

using fuzz_support::Check;
using fuzz_support::QuietAssert;
using fuzz_support::Raised;

QuietAssert gAsserts;

void Setup()
{
    static const bool done = [] {
        InstallAssertDelegate(&gAsserts);
        setenv("TZ", "UTC", 1);
        valuetest::MakeExceptionClasses();
        valuetest::RegisterValueClasses();
        ReloadDateLocale("en_US");
        return true;
    }();
    (void)done;
}

std::string TextOfStorage(stringStorage* s)
{
    std::string text = s ? std::string(reinterpret_cast<const char*>(StorageBytes(s)), s->length) : std::string();
    RuntimeUnlockString(s);
    return text;
}

// Every field and text of the date; each may raise for a date the calendar cannot count.
void ReadEverything(RuntimeObject* date)
{
    for (int32_t field = 0; field <= 8; ++field) Raised([&] { dateFieldGetter(date, field); });
    for (int32_t format = 0; format <= 4; ++format) Raised([&] { TextOfStorage(dateStringGetter(date, format)); });
    Raised([&] { TextOfStorage(dateSQLDateGetter(date, 0)); });
    Raised([&] { TextOfStorage(dateSQLDateTimeGetter(date, 0)); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Setup();
    if (size == 0) return 0;
    const uint8_t op = data[0] % 6;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    string input = string::FromBytes(text.data(), text.size(), data[0] & 0x80 ? kEncodingUTF8 : kEncodingMacRoman);
    RuntimeObject* date = CreateInstance(DateClass());
    Check(date != nullptr);
    switch (op) {
    case 0: {
        RuntimeObject* value = nullptr;
        if (parseDate(input.Storage(), &value)) {
            Check(value != nullptr);
            // A parsed date is midnight of its day.
            int32_t hour = -1;
            if (!Raised([&] { hour = dateFieldGetter(value, kDateHour); })) Check(hour == 0);
            ReadEverything(value);
        }
        RuntimeUnlockObject(value);
        break;
    }
    case 1:
    case 2: {
        const bool withTime = op == 2;
        const bool refused = Raised([&] {
            if (withTime)
                dateSQLDateTimeSetter(date, 0, input.Storage());
            else
                dateSQLDateSetter(date, 0, input.Storage());
        });
        std::string written;
        if (!refused && !Raised([&] { written = TextOfStorage(dateSQLDateTimeGetter(date, 0)); })) {
            // Years of four digits (past the calendar switch) write a text that reads back as itself.
            int32_t year = -1;
            Raised([&] { year = dateFieldGetter(date, kDateYear); });
            if (year >= 1600 && year <= 9999) { // after the switch from the Julian calendar
                RuntimeObject* again = CreateInstance(DateClass());
                Check(!Raised([&] { dateSQLDateTimeSetter(again, 0, string(written.c_str()).Storage()); }));
                Check(TextOfStorage(dateSQLDateTimeGetter(again, 0)) == written);
                Check(DateCompare(again, date) == 0);
                RuntimeUnlockObject(again);
            }
        }
        ReadEverything(date);
        break;
    }
    case 3: {
        // Field values move the date by calendar arithmetic.
        for (size_t i = 1; i + 5 <= size; i += 5) {
            int32_t value;
            std::memcpy(&value, data + i + 1, 4);
            Raised([&] { dateFieldSetter(date, data[i] % 9, value); });
        }
        ReadEverything(date);
        break;
    }
    case 4: {
        double seconds = 0;
        std::memcpy(&seconds, text.data(), text.size() < 8 ? text.size() : 8);
        dateTotalSecondsSetter(date, 0, seconds);
        if (text.size() >= 16) {
            double offset;
            std::memcpy(&offset, text.data() + 8, 8);
            dateGMTOffsetSetter(date, 0, offset);
        }
        ReadEverything(date);
        break;
    }
    case 5: {
        // A String variant converted to a Date reads the database text.
        RuntimeObject* variant = StringToVariant(input.Storage());
        RuntimeObject* converted = nullptr;
        Raised([&] { converted = VariantToDate(variant); });
        if (converted) ReadEverything(converted);
        RuntimeUnlockObject(converted);
        RuntimeUnlockObject(variant);
        break;
    }
    }
    RuntimeUnlockObject(date);
    return 0;
}
