// The rows of a ScrollableCursor in its row store: for each column the
// text's length, its encoding and its bytes (lengths and encodings as
// encoded integers), then for each column where its value came from (the
// column's table among the cursor's tables, and its row condition). Only the
// values are read back. A row is built in memory and stored in one write.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/String.h"

void AppendEncodedInt(std::string& row, int32_t value);
void AppendStoredValue(std::string& row, const string& value);
// Reads the values at the start of a row's bytes, each bounded by them;
// false when the row is cut short or malformed.
bool ReadStoredRow(std::string_view row, int32_t columnCount, std::vector<string>& values);
