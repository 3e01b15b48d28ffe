// The joining rules of encoding labels, and bringing two strings to one encoding.
#include <initializer_list>

#include "core/util/Assert.h"
#include "text/TextEncoding.h"

// The exported encoding constants are inline in the public header; taking
// their addresses here makes the library define them for C callers.
[[gnu::used]] static const void* const kExportedEncodingConstants[] = {
    &kEncodingMacRoman, &kEncodingUTF16,   &kEncodingASCII,   &kEncodingUTF8,
    &kEncodingUTF32,    &kEncodingUTF16BE, &kEncodingUTF16LE, &kEncodingUnknown,
};

// Finds the label for two joined texts. Without promote the answer must fit the bytes of both as
// they are, and kEncodingUnknown says that no label does; with promote it may be an encoding that
// they have to be converted to first.
uint32_t CommonEncoding(uint32_t a, uint32_t b, bool promote)
{
    const bool aASCIIorUTF8 = a == kEncodingASCII || a == kEncodingUTF8;
    if (a == b) return a;
    // ASCII bytes mean the same in the other encoding, so that label covers both, unless it is one
    // that IsPlainUnicodeEncoding accepts.
    if (!aASCIIorUTF8 && b == kEncodingASCII && !IsPlainUnicodeEncoding(a)) return a;
    // Equal labels have returned already, so a is UTF-8 here.
    if (aASCIIorUTF8 && b == kEncodingASCII) return kEncodingUTF8;
    if (aASCIIorUTF8 && b == kEncodingUTF8) return kEncodingUTF8;
    if (a == kEncodingASCII && !IsPlainUnicodeEncoding(b)) return b;
    if (!promote) return kEncodingUnknown;
    // UTF-16 is chosen only when neither side is UTF-8: UTF-16 with Mac Roman gives UTF-16, UTF-16
    // with UTF-8 gives UTF-8.
    if ((a == kEncodingUTF16 || b == kEncodingUTF16) && a != kEncodingUTF8 && b != kEncodingUTF8)
        return kEncodingUTF16;
    return kEncodingUTF8;
}

uint32_t ConvertToSameEncoding(string* s1, string* s2)
{
    if (!OX_CHECK_TEXT(s1 && s2, "s1 and s2")) return kEncodingUnknown;
    // An empty string has no bytes that could clash, so the other side's encoding stands and
    // neither string is changed.
    if (s1->Length() == 0) return s2->Length() == 0 ? kEncodingASCII : s2->Encoding();
    if (s2->Length() == 0) return s1->Encoding();
    const uint32_t e1 = s1->Encoding();
    const uint32_t e2 = s2->Encoding();
    if (e1 == e2) return e1;
    // CommonEncoding also answers unknown for such a pair, so without this return it would go on
    // to the conversion below.
    if (e1 == kEncodingUnknown || e2 == kEncodingUnknown) return kEncodingUnknown;
    const uint32_t common = CommonEncoding(e1, e2, false);
    if (common != kEncodingUnknown) return common;

    const uint32_t target =
        (e1 == kEncodingUTF16 || e2 == kEncodingUTF16) && e1 != kEncodingUTF8 && e2 != kEncodingUTF8
            ? kEncodingUTF16
            : kEncodingUTF8;
    // s1 is handled before s2, so when the conversion of s2 fails, s1 may already be in the target
    // encoding.
    for (string* side : {s1, s2}) {
        if (side->Encoding() == target) continue;
        string converted = ConvertEncoding(*side, target);
        // Both strings had text on entry, so an empty result means that the conversion failed.
        if (converted.Length() == 0) return kEncodingUnknown;
        *side = converted;
    }
    return target;
}

string ConvertUsc2ByteSwapped(const stringStorage* src)
{
    if (!src) return string();
    string result = string::FromBytes(StorageBytes(src), src->length, kEncodingUnknown);
    if (!result.Storage()) return result;
    unsigned char* bytes = StorageBytes(result.Storage());
    // The test on i + 1 leaves the last byte of an odd length in place: 01 02 03 becomes 02 01 03.
    for (uint32_t i = 0; i + 1 < src->length; i += 2) {
        const unsigned char first = bytes[i];
        bytes[i] = bytes[i + 1];
        bytes[i + 1] = first;
    }
    return result;
}
