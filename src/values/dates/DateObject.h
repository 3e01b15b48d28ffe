// The Date class: a Date object delegates all calendar work to its DateImp,
// which keeps one local wall-clock instant and the offset of that wall clock
// from GMT.
#pragma once

#include <ombrix/dates.h>

#include <cstdint>

#include "core/classes/ObjectDefinition.h"
#include "text/String.h"

class DateImp {
public:
    enum DateField : int32_t {
        Year = 0,
        Month = 1,
        Day = 2,
        Hour = 3,
        Minute = 4,
        Second = 5,
        DayOfWeek = 6,
        DayOfYear = 7,
        WeekOfYear = 8,
    };
    enum DateFormat : int32_t {
        ShortDate = 0,
        LongDate = 1,
        AbbreviatedDate = 2,
        ShortTime = 3,
        LongTime = 4,
    };

    virtual ~DateImp() = default;

    virtual void Update() = 0;
    virtual void AutoInit() = 0;
    virtual void SetLongField(DateField field, long value) = 0;
    virtual long GetLongField(DateField field) = 0;
    virtual string GetDateString(DateFormat format) = 0;
    // Seconds since 1 January 1904, 00:00:00, local wall-clock time.
    virtual double GetTotalSeconds() = 0;
    virtual void SetTotalSeconds(double seconds) = 0;
    // Sets the date from a text in one of the locale's date forms.
    virtual bool ParseDate(const string& text) { return false; }

    // Moves the wall clock with the offset so that the instant stays the same.
    void SetGMTOffset(double hours);

    // A new implementation holding the present local time.
    static DateImp* New();
    // TotalSeconds of the present moment.
    static double CurrentTotalSeconds();

    double mGMTOffset = 0;     // hours
    uint8_t mInitialized = 0;  // the time has been set
    uint8_t mDirty = 0;        // fields set, derived fields stale
};

struct DateObject {
    RuntimeObject header;
    DateImp* mDateImp; // owned
};

// The class "Date".
ObjectDefinition* DateClass();

// TotalSeconds of a Date (0 for nil or a Date without implementation).
double DateTotalSeconds(RuntimeObject* date);
// A new Date (one reference) holding the seconds; nil after an exception
// when none can be made.
RuntimeObject* NewDateWithTotalSeconds(double seconds);

// The date and time texts, and the parsing, take the user's locale on first
// use and keep it. This makes them take the named locale ("en_US"; nil: the
// current one) from now on.
void ReloadDateLocale(const char* localeName);

// The SQLDateTime setter: false (after UnsupportedFormatException) when the
// text is no date and time, and the Date is left as it was.
bool SetSQLDateTime(RuntimeObject* date, stringStorage* text);
