// Numbers as text for library code: the texts Str writes and the bridge
// between number engines and string storages.
#pragma once

#include <ombrix/numbers.h>
#include <ombrix/strings.h>

#include <string>
#include <string_view>

// Str of a Currency count: "-", the whole units, "." and up to four fraction
// digits without trailing zeros.
std::string CurrencyToText(Currency value);

// The bytes of a storage (empty for nil).
std::string_view StorageBytes(const stringStorage* s);
// A new storage of the bytes with that label; nil for none.
stringStorage* NewTextStorage(std::string_view bytes, uint32_t encoding);

// StringValHelper: Val of a storage, with the syntax check of IsNumeric when
// error is given.
double StringValHelper(stringStorage* text, unsigned char* error);
