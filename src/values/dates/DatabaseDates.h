// The database form of a Date, YYYY-MM-DD HH:MM:SS, in both directions:
// what the String conversion of a Date variant and the Date conversion of a
// String variant use.
#pragma once

#include <ombrix/objects.h>

#include "text/String.h"

// The SQLDateTime text of a Date. A nil Date is reported and gives the empty string.
string OXDateToDBDate(RuntimeObject* date);

// A new Date (one reference) set from the text with the SQLDateTime setter.
// A text that is no date and time raises UnsupportedFormatException and gives nil.
RuntimeObject* dbDateToOXDate(const string& text);
