// The class "Date": its description, the accessors compiled code calls,
// comparison and the global function ParseDate.
#include <ombrix/dates.h>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "values/dates/DateObject.h"

namespace {

// Gives null both for a nil Date and for one whose implementation is missing, so the accessors
// below need a single test and answer 0 or nil or do nothing.
DateImp* ImpOf(RuntimeObject* date) { return date ? reinterpret_cast<DateObject*>(date)->mDateImp : nullptr; }

ParamRow sCompareParams[] = {{.name = "someDate"}};

MethodRow sDateMethods[] = {
    {.name = "Operator_Compare", .returnType = &integerType, OX_PARAMS(sCompareParams), .method = OX_IMPL(DateCompare),
     .flags = 0x4},
};

// One getter and one setter serve all the calendar fields. The selector in the row is handed to
// them and cast to DateImp::DateField, so the kDate constants must keep the same values as that
// enum.
#define OX_FIELD_ROW(label, selector) \
    {.name = label, .type = &integerType, OX_GETTER(dateFieldGetter), OX_SETTER(dateFieldSetter), .param = selector}
// Without a setter the property is read-only, which matches SetLongField, where these derived
// fields are refused.
#define OX_READONLY_FIELD_ROW(label, selector) \
    {.name = label, .type = &integerType, OX_GETTER(dateFieldGetter), .param = selector}
// Here the selector is cast to DateImp::DateFormat, whose numbering starts again at 0, so it must
// not be mixed with the field selectors.
#define OX_TEXT_ROW(label, selector) {.name = label, .type = &stringType, OX_GETTER(dateStringGetter), .param = selector}

PropertyRow sDateProperties[] = {
    OX_FIELD_ROW("Year", kDateYear),
    OX_FIELD_ROW("Month", kDateMonth),
    OX_FIELD_ROW("Day", kDateDay),
    OX_FIELD_ROW("Hour", kDateHour),
    OX_FIELD_ROW("Minute", kDateMinute),
    OX_FIELD_ROW("Second", kDateSecond),
    OX_READONLY_FIELD_ROW("DayOfWeek", kDateDayOfWeek),
    OX_READONLY_FIELD_ROW("DayOfYear", kDateDayOfYear),
    OX_READONLY_FIELD_ROW("WeekOfYear", kDateWeekOfYear),
    OX_TEXT_ROW("ShortDate", kDateShortDate),
    OX_TEXT_ROW("LongDate", kDateLongDate),
    OX_TEXT_ROW("AbbreviatedDate", kDateAbbreviatedDate),
    OX_TEXT_ROW("ShortTime", kDateShortTime),
    OX_TEXT_ROW("LongTime", kDateLongTime),
    {.name = "TotalSeconds", .type = &doubleType, OX_GETTER(dateTotalSecondsGetter), OX_SETTER(dateTotalSecondsSetter)},
    {.name = "SQLDate", .type = &stringType, OX_GETTER(dateSQLDateGetter), OX_SETTER(dateSQLDateSetter)},
    {.name = "SQLDateTime", .type = &stringType, OX_GETTER(dateSQLDateTimeGetter), OX_SETTER(dateSQLDateTimeSetter)},
    {.name = "GMTOffset", .type = &doubleType, OX_GETTER(dateGMTOffsetGetter), OX_SETTER(dateGMTOffsetSetter)},
};

#undef OX_TEXT_ROW
#undef OX_READONLY_FIELD_ROW
#undef OX_FIELD_ROW

// The parameter of Operator_Compare is itself a Date. Its type comes from a call and not from a
// constant, so it is filled in by this hook rather than in the table.
void PrepareDateRows() { sCompareParams[0].parameterType = DateClass(); }

} // namespace

ObjectDefinition* DateClass()
{
    static ObjectDefinition sDefinition;
    // The class is defined by the first call; later calls return the same definition.
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "Date",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(DateObject),
                                     .initializer = OX_IMPL(AutoInitDate),
                                     .finalizer = OX_IMPL(DateFinalizer),
                                     .methods = sDateMethods,
                                     .properties = sDateProperties,
                                     .prepare = PrepareDateRows,
                                     .consoleSafe = true,
                                 });
    return &sDefinition;
}

double DateTotalSeconds(RuntimeObject* date)
{
    DateImp* imp = ImpOf(date);
    return imp ? imp->GetTotalSeconds() : 0.0;
}

RuntimeObject* NewDateWithTotalSeconds(double seconds)
{
    RuntimeObject* date = CreateInstance(DateClass());
    // If no instance could be made, ImpOf gives null, the step is skipped and nil is returned.
    if (DateImp* imp = ImpOf(date)) imp->SetTotalSeconds(seconds);
    return date;
}

// An implementation is made only where there is none, so running this again keeps the time of the
// Date. It relies on mDateImp being null in a fresh instance.
extern "C" OMBRIX_API void AutoInitDate(RuntimeObject* date)
{
    if (!date) return;
    auto* fields = reinterpret_cast<DateObject*>(date);
    if (!fields->mDateImp) fields->mDateImp = DateImp::New();
    fields->mDateImp->AutoInit();
}

extern "C" OMBRIX_API void DateFinalizer(RuntimeObject* date)
{
    if (!date) return;
    auto* fields = reinterpret_cast<DateObject*>(date);
    delete fields->mDateImp;
    // With the pointer cleared, a second call deletes nothing and the accessors treat the Date as
    // one without implementation.
    fields->mDateImp = nullptr;
}

extern "C" OMBRIX_API void UpdateDate(RuntimeObject* date)
{
    if (DateImp* imp = ImpOf(date)) imp->Update();
}

extern "C" OMBRIX_API int32_t dateFieldGetter(RuntimeObject* date, intptr_t selector)
{
    DateImp* imp = ImpOf(date);
    // The selector is passed on unchecked; GetLongField tests its range, reports a wrong one and
    // gives 0.
    return imp ? int32_t(imp->GetLongField(DateImp::DateField(selector))) : 0;
}

extern "C" OMBRIX_API void dateFieldSetter(RuntimeObject* date, intptr_t selector, int32_t value)
{
    if (DateImp* imp = ImpOf(date)) imp->SetLongField(DateImp::DateField(selector), value);
}

extern "C" OMBRIX_API stringStorage* dateStringGetter(RuntimeObject* date, intptr_t selector)
{
    DateImp* imp = ImpOf(date);
    return imp ? imp->GetDateString(DateImp::DateFormat(selector)).ExtractStringStorage() : nullptr;
}

extern "C" OMBRIX_API double dateTotalSecondsGetter(RuntimeObject* date, intptr_t)
{
    return DateTotalSeconds(date);
}

extern "C" OMBRIX_API void dateTotalSecondsSetter(RuntimeObject* date, intptr_t, double seconds)
{
    if (DateImp* imp = ImpOf(date)) imp->SetTotalSeconds(seconds);
}

extern "C" OMBRIX_API double dateGMTOffsetGetter(RuntimeObject* date, intptr_t)
{
    DateImp* imp = ImpOf(date);
    return imp ? imp->mGMTOffset : 0.0;
}

extern "C" OMBRIX_API void dateGMTOffsetSetter(RuntimeObject* date, intptr_t, double hours)
{
    // Goes through SetGMTOffset, unlike the getter, which reads the field directly: assigning the
    // offset also moves the wall clock and with it TotalSeconds.
    if (DateImp* imp = ImpOf(date)) imp->SetGMTOffset(hours);
}

// Nil sorts before every Date and equals nil. Two Dates are compared by wall-clock seconds alone,
// without their offsets, so 09:00 at offset 0 equals 09:00 of the same day at offset 2.
extern "C" OMBRIX_API int32_t DateCompare(RuntimeObject* a, RuntimeObject* b)
{
    if (!a && !b) return 0;
    if (!a) return -1;
    if (!b) return 1;
    const double x = DateTotalSeconds(a), y = DateTotalSeconds(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

// On success the caller's variable receives the new Date with its reference. On failure the new
// Date is given up and the variable keeps what it held.
extern "C" OMBRIX_API bool parseDate(stringStorage* text, RuntimeObject** value)
{
    RuntimeObject* date = CreateInstance(DateClass());
    DateImp* imp = ImpOf(date);
    if (!imp) {
        RuntimeUnlockObject(date);
        return false;
    }
    if (!imp->ParseDate(string(text)) || !value) {
        RuntimeUnlockObject(date);
        return false;
    }
    // The Date held so far gives up its reference before it is overwritten, so the variable must
    // hold a valid Date or nil on entry.
    RuntimeUnlockObject(*value);
    *value = date;
    return true;
}
