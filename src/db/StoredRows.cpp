/*
 * Writes a row's values by appending to the caller's string and reads them back in the same order,
 * from byte 0.
 */
#include "db/StoredRows.h"

#include "files/EncodedInteger.h"

void AppendEncodedInt(std::string& row, int32_t value)
{
    uint8_t bytes[kMaxEncodedIntegerBytes];
    const int n = EncodeInteger(value, bytes);
    row.append(reinterpret_cast<const char*>(bytes), size_t(n));
}

void AppendStoredValue(std::string& row, const string& value)
{
    const int32_t length = int32_t(value.Length());
    AppendEncodedInt(row, length);
    // An empty value is stored as ASCII, whatever its own encoding.
    AppendEncodedInt(row, int32_t(length ? value.Encoding() : kEncodingASCII));
    row.append(value.CString(), size_t(length));
}

bool ReadStoredRow(std::string_view row, int32_t columnCount, std::vector<string>& values)
{
    values.clear();
    if (columnCount < 0) return false;
    size_t at = 0;
    auto next = [&](uint8_t& byte) {
        if (at >= row.size()) return false;
        byte = uint8_t(row[at++]);
        return true;
    };
    for (int32_t c = 0; c < columnCount; ++c) {
        int32_t length = 0, encoding = 0;
        // On failure the columns already decoded stay in values.
        if (!DecodeInteger(next, length) || !DecodeInteger(next, encoding)) return false;
        // at never passes row.size(), so the subtraction cannot wrap: with 10 bytes and at 4, a
        // length of 7 fails.
        if (length < 0 || size_t(length) > row.size() - at) return false;
        string value = string::FromBytes(row.data() + at, size_t(length), uint32_t(encoding));
        at += size_t(length);
        values.push_back(std::move(value));
    }
    // Bytes left after the last column are no error.
    return true;
}
