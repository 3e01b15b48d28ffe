// Numbers as text for library code: the texts Str writes and the bridge
// between number engines and string storages.
#pragma once

#include <ombrix/numbers.h>
#include <ombrix/strings.h>

#include <string>
#include <string_view>

#include "text/String.h"

// Str of a Currency count: "-", the whole units, "." and up to four fraction
// digits without trailing zeros.
std::string CurrencyToText(Currency value);

// The bytes of a storage (empty for nil).
std::string_view StorageText(const stringStorage* s);
// A new storage of the bytes with that label; nil for none.
stringStorage* NewTextStorage(std::string_view bytes, uint32_t encoding);

// CStr of a Single, Double or Currency value given as Double: Str's text
// with its first '.' replaced by the locale's decimal separator.
std::string CStrOfReal(double value);

// IsNumeric of a text under the current locale's separators.
bool IsNumericString(const string& text);

// StringValHelper: Val of a storage, with the syntax check of IsNumeric when
// error is given.
double StringValHelper(stringStorage* text, unsigned char* error);
