/* The Date class: calendar fields, TotalSeconds, locale and SQL texts, and ParseDate. */
#ifndef OMBRIX_DATES_H
#define OMBRIX_DATES_H

#include <stdbool.h>
#include <stdint.h>
#include <ombrix/export.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>

OMBRIX_BEGIN_DECLS

/* Selectors of the field properties. */
enum {
    kDateYear = 0,
    kDateMonth = 1,
    kDateDay = 2,
    kDateHour = 3,
    kDateMinute = 4,
    kDateSecond = 5,
    kDateDayOfWeek = 6, /* Sunday 1 through Saturday 7 */
    kDateDayOfYear = 7,
    kDateWeekOfYear = 8 /* weeks begin on Sunday; the week of 1 January is 1 */
};

/* Selectors of the text properties. */
enum {
    kDateShortDate = 0,
    kDateLongDate = 1,
    kDateAbbreviatedDate = 2,
    kDateShortTime = 3,
    kDateLongTime = 4
};

/* Every accessor answers 0, 0.0 or the empty string, and every setter does nothing, for a nil Date. */

/* Initializer: gives a new Date the present local time and GMT offset. */
OMBRIX_API void AutoInitDate(RuntimeObject* date);
/* Finalizer: releases the Date's implementation. */
OMBRIX_API void DateFinalizer(RuntimeObject* date);
/* Brings derived fields up to date. */
OMBRIX_API void UpdateDate(RuntimeObject* date);
/* The field of the selector. */
OMBRIX_API int32_t dateFieldGetter(RuntimeObject* date, intptr_t selector);
/* Moves the Date so that the field has the value, carrying into larger fields. */
OMBRIX_API void dateFieldSetter(RuntimeObject* date, intptr_t selector, int32_t value);
/* The locale's text of the selector's style, a new string. */
OMBRIX_API stringStorage* dateStringGetter(RuntimeObject* date, intptr_t selector);
/* Seconds since 1 January 1904, 00:00:00, local wall-clock time. */
OMBRIX_API double dateTotalSecondsGetter(RuntimeObject* date, intptr_t param);
OMBRIX_API void dateTotalSecondsSetter(RuntimeObject* date, intptr_t param, double seconds);
/* YYYY-MM-DD, a new string. */
OMBRIX_API stringStorage* dateSQLDateGetter(RuntimeObject* date, intptr_t param);
/* Sets the date from YYYY-MM-DD (anything after the day is ignored); UnsupportedFormatException otherwise. */
OMBRIX_API void dateSQLDateSetter(RuntimeObject* date, intptr_t param, stringStorage* text);
/* YYYY-MM-DD HH:MM:SS, a new string. */
OMBRIX_API stringStorage* dateSQLDateTimeGetter(RuntimeObject* date, intptr_t param);
/* Sets date and time from YYYY-MM-DD[ HH:MM:SS]; UnsupportedFormatException otherwise. */
OMBRIX_API void dateSQLDateTimeSetter(RuntimeObject* date, intptr_t param, stringStorage* text);
/* The wall clock's offset from GMT, in hours. */
OMBRIX_API double dateGMTOffsetGetter(RuntimeObject* date, intptr_t param);
/* Changes the offset and moves the wall clock with it, keeping the instant. */
OMBRIX_API void dateGMTOffsetSetter(RuntimeObject* date, intptr_t param, double hours);
/* -1, 0 or 1 by TotalSeconds; nil orders first. */
OMBRIX_API int32_t DateCompare(RuntimeObject* a, RuntimeObject* b);
/* ParseDate: on success *value takes a new Date of the text (the old one is released). */
OMBRIX_API bool parseDate(stringStorage* text, RuntimeObject** value);
/* A new Date (one reference) with the time set and, when year, month and day are all non-zero,
   the date too; otherwise the date part a new Date starts with. */
OMBRIX_API RuntimeObject* ConstructDate(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                                        int32_t second);

OMBRIX_END_DECLS

#endif
