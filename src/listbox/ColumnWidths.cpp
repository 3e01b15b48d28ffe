/*
 * Reads a column width expression and turns it into pixels. The last character picks the kind: a
 * digit means pixels, '%' a share of the available width, '*' a weighted share. GetActualWidth
 * handles one column per call and passes the remaining width and the sum of star weights back to
 * its caller.
 */
#include "listbox/ColumnWidths.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <string_view>

#include "core/exceptions/ExceptionClasses.h"
#include "values/numbers/TextToNumber.h"

ColumnWidthFormat ReadColumnWidth(const string& text, double* value)
{
    const std::string_view bytes(text.CString(), text.Length());
    double number = 0;
    ColumnWidthFormat format;
    if (bytes.empty()) {
        format = kColumnWidthStar;
    } else {
        const char last = bytes.back();
        // So "12.5" is pixels, "25%" percent, "2*" star and "12px" an error.
        if (last >= '0' && last <= '9') format = kColumnWidthPixels;
        else if (last == '%') format = kColumnWidthPercent;
        else if (last == '*') format = kColumnWidthStar;
        else format = kColumnWidthError;
    }
    if (format == kColumnWidthStar && (bytes.empty() || bytes == "*")) {
        // An empty text and a bare "*" weigh 1.
        number = 1.0;
    } else if (format != kColumnWidthError) {
        number = ValOfText(bytes, nullptr);
        if (!(number > 0)) number = 0;  // negative and NaN count as 0
    }
    if (value) *value = number;
    return format;
}

ColumnWidthFormat GetColumnWidthFormatAndValue(const string& text, double* value)
{
    const ColumnWidthFormat format = ReadColumnWidth(text, value);
    // The value, 0 here, is already stored when the exception is raised.
    if (format == kColumnWidthError) {
        const std::string message = "Unrecognized expression '" + std::string(text.CString(), text.Length()) + "'";
        RaiseExceptionClassWMessage(UnsupportedFormatExceptionClass(), string(message.c_str()), 0);
    }
    return format;
}

ColumnWidthFormat GetColumnWidthFormat(const string& text) { return GetColumnWidthFormatAndValue(text, nullptr); }

int32_t TruncatedPixels(double value)
{
    // Out-of-range values are pinned first, as converting them to int32_t is undefined. NaN fails
    // the comparison and gives 0.
    if (!(value > -2147483648.0)) return value != value ? 0 : INT32_MIN;
    if (value >= 2147483647.0) return INT32_MAX;
    return int32_t(std::trunc(value));
}

// With 300 available, "25%" gives 75 and lowers the remainder by 75. A star column returns 0 and
// adds its weight to starSum. An unreadable text raises nothing here and gets an even share: 90
// left over 3 columns gives 30.
long GetActualWidth(const string& text, long* remainder, long available, long columnsLeft, double* starSum)
{
    double value = 0;
    long width = 0;
    switch (ReadColumnWidth(text, &value)) {
    case kColumnWidthPercent: width = TruncatedPixels(double(available) * value / 100.0); break;
    case kColumnWidthPixels: width = TruncatedPixels(value); break;
    case kColumnWidthStar: *starSum += value; break;
    case kColumnWidthError: width = columnsLeft > 0 ? std::max(0L, *remainder / columnsLeft) : 0; break;
    }
    *remainder -= width;
    return width;
}

double ValOfColumnText(const string& text) { return ValOfText(std::string_view(text.CString(), text.Length()), nullptr); }
