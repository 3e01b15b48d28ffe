// The rows of a ScrollableCursor in its row store: for each column the
// text's length, its encoding and its bytes (lengths and encodings as
// encoded integers), then for each column where its value came from (the
// column's table among the cursor's tables, and its row condition). Only the
// values are read back.
#pragma once

#include <cstdint>
#include <vector>

#include "files/RandomAccessMechanism.h"
#include "text/String.h"

// Writes one column's value; false when the store refuses the bytes.
bool WriteStoredValue(RandomAccessMechanism* store, const string& value);
// Reads the values of a row at the store's position, each bounded by what
// the store still holds; false when the row is cut short or malformed.
bool ReadStoredRow(RandomAccessMechanism* store, int32_t columnCount, std::vector<string>& values);
