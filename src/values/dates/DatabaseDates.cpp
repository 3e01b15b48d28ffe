/*
 * Turns a Date into its SQLDateTime text and back through the accessors of the Date class, and
 * builds a Date from six numbers. Each new Date starts at the present time and is then overwritten
 * field by field.
 */
#include "values/dates/DatabaseDates.h"

#include <ombrix/dates.h>

#include "core/util/Assert.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "values/dates/DateObject.h"
#include "values/ObjectReference.h"

string OXDateToDBDate(RuntimeObject* date)
{
    if (!OX_CHECK_TEXT(date, "date")) return string();
    return string::Adopt(dateSQLDateTimeGetter(date, 0));
}

RuntimeObject* dbDateToOXDate(const string& text)
{
    // Without a Date class CreateInstance has raised NilObjectException.
    ObjectReference date(CreateInstance(DateClass()));
    if (!date) return nullptr;
    if (!SetSQLDateTime(date.get(), text.Storage())) return nullptr;
    return date.release();
}

extern "C" OMBRIX_API RuntimeObject* ConstructDate(int32_t year, int32_t month, int32_t day, int32_t hour,
                                                   int32_t minute, int32_t second)
{
    ObjectReference date(CreateInstance(DateClass()));
    if (!OX_CHECK_TEXT(date, "rv")) return nullptr;
    // If any of the three is zero, the date part stays today's and only the time is set: 0, 0, 0,
    // 9, 30, 0 gives today at 09:30:00.
    if (year && month && day) {
        dateFieldSetter(date.get(), DateImp::Year, year);
        dateFieldSetter(date.get(), DateImp::Month, month);
        dateFieldSetter(date.get(), DateImp::Day, day);
    }
    dateFieldSetter(date.get(), DateImp::Hour, hour);
    dateFieldSetter(date.get(), DateImp::Minute, minute);
    dateFieldSetter(date.get(), DateImp::Second, second);
    return date.release();
}
