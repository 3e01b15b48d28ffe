// Column width expressions: pixels ("120"), percent ("50%") and star shares
// ("2*", "*"), decided by the text's last character, and their pixel widths
// against an available width.
#pragma once

#include <cstdint>

#include "text/String.h"

enum ColumnWidthFormat : int32_t {
    kColumnWidthPixels = 0,
    kColumnWidthPercent = 1,
    kColumnWidthStar = 2,
    kColumnWidthError = 3,
};

// The format of the text and its number (Val of the text, negative read as
// 0; a star alone and the empty text weigh 1). Raises
// UnsupportedFormatException "Unrecognized expression '<text>'" for any other
// last character and then answers kColumnWidthError.
ColumnWidthFormat GetColumnWidthFormatAndValue(const string& text, double* value);
ColumnWidthFormat GetColumnWidthFormat(const string& text);

// The same reading without raising: the error format is answered as such.
ColumnWidthFormat ReadColumnWidth(const string& text, double* value);

// The pixel width of the expression, also taken from *remainder: percent of
// the available width, pixels as given, 0 for a star (whose weight joins
// *starSum), and for an error the remainder shared over the columns left.
long GetActualWidth(const string& text, long* remainder, long available, long columnsLeft, double* starSum);

// Val of the expression's text, sign kept (a maximum below 0 means none).
double ValOfColumnText(const string& text);

// A double truncated to a pixel count held inside the 32-bit range.
int32_t TruncatedPixels(double value);
