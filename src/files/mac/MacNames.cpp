/*
 * Turns library strings into file-system bytes and back; the way back runs the UTF-8 check to
 * choose the label.
 */
#include "files/mac/MacNames.h"

std::string NameBytes(const string& name)
{
    const string bytes = name.Encoding() == kEncodingUnknown || name.Encoding() == kEncodingASCII ? name
                                                                                                : name.GetUTF8String();
    return std::string(bytes.CString(), size_t(bytes.Length()));
}

bool IsValidUTF8(const std::string& bytes)
{
    size_t i = 0;
    while (i < bytes.size()) {
        const uint8_t c = uint8_t(bytes[i]);
        // The lead byte gives the count of bytes to follow: C3 A9 has C3 >> 5 == 6, so extra is 1.
        size_t extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 99;
        // C0 and C1 could only begin overlong forms, so they fail, as does a sequence cut short.
        if (extra == 99 || (extra && c < 0xC2 && extra == 1) || i + extra >= bytes.size() + (extra ? 0 : 1)) return false;
        for (size_t k = 1; k <= extra; ++k)
            if (i + k >= bytes.size() || (uint8_t(bytes[i + k]) & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

string NameString(const std::string& bytes)
{
    return string::FromBytes(bytes.data(), bytes.size(), IsValidUTF8(bytes) ? kEncodingUTF8 : kEncodingUnknown);
}
