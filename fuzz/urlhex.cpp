// URL and hex decoding, digit values and the byte search on arbitrary text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "text/String.h"
#include "text/StringUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const string text = string::FromBytes(data, size, kEncodingASCII);

    const string url = DecodeURLComponent(text, kEncodingUTF8);
    if (url.Length() > text.Length()) std::abort();
    // Encoding then decoding gives the same bytes back.
    if (DecodeURLComponent(EncodeURLComponent(url), kEncodingUTF8).CompareWithCase(url) != 0) std::abort();

    const string hex = DecodeHex(text);
    if (hex.Length() > (text.Length() + 1) / 2) std::abort();
    const string spaced = EncodeHex(hex, true);
    if (DecodeHex(spaced).CompareWithCase(hex) != 0) std::abort();

    bool error;
    HexVal(text.CString(), text.Length(), &error);
    OctVal(text.CString(), text.Length(), &error);
    BinVal(text.CString(), text.Length(), &error);

    // Search for a piece of the text in the text, from a position the input chooses.
    if (size > 2) {
        const long start = long(data[0]) - 8;
        const long length = long(data[1] % 16);
        const long from = long(size) / 3;
        const string find = mid(text, from, length);
        const long found = InternalInStrB(start, text, find);
        if (found >= 0 && find.Length() > 0 &&
            (found + find.Length() > text.Length() ||
             std::memcmp(text.CString() + found, find.CString(), size_t(find.Length())) != 0))
            std::abort();
        if (find.Length() > 0 && found < 0 && start <= from) std::abort();
    }

    SimpleVector<string> pieces;
    SplitString(text, '/', pieces);
    return 0;
}
