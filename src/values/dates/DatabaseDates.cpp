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
