#include "platform/carbon/TextServicesTE.h"

#include <algorithm>
#include <string>

#include "platform/encoding/TextEncodingConverter.h"

namespace platform::carbon {

namespace {

namespace enc = platform::encoding;

constexpr enc::TextEncoding kUnicodeHost = 0x100;  // UTF-16 in host order
constexpr enc::TextEncoding kMacRoman = 0;
constexpr int16_t kCaretHilite = 1;

// One character of UTF-16 as its Mac Roman byte, "?" when there is none.
char RomanByte(const char16_t* units, size_t count)
{
    enc::TECObjectRef converter = nullptr;
    if (enc::TECCreateConverter(&converter, kUnicodeHost, kMacRoman) != 0) return '?';
    uint8_t out[8] = {};
    size_t used = 0, made = 0, flushed = 0;
    enc::TECConvertText(converter, reinterpret_cast<const uint8_t*>(units), count * 2, &used, out, sizeof out, &made);
    enc::TECFlushText(converter, out + made, sizeof out - made, &flushed);
    enc::TECDisposeConverter(converter);
    return made + flushed == 1 ? char(out[0]) : '?';
}

// The composed text in Mac Roman, and for each UTF-16 unit boundary the
// byte offset it falls on (a surrogate pair makes one byte).
struct RomanText {
    std::string bytes;
    std::vector<int32_t> unitToByte;  // size units + 1
};

RomanText ToRoman(const std::u16string& text)
{
    RomanText out;
    out.unitToByte.reserve(text.size() + 1);
    for (size_t i = 0; i < text.size();) {
        const bool pair = i + 1 < text.size() && text[i] >= 0xD800 && text[i] < 0xDC00 && text[i + 1] >= 0xDC00 &&
                          text[i + 1] < 0xE000;
        const size_t n = pair ? 2 : 1;
        for (size_t k = 0; k < n; ++k) out.unitToByte.push_back(int32_t(out.bytes.size()));
        out.bytes += text[i] < 0x80 ? char(text[i]) : RomanByte(&text[i], n);
        i += n;
    }
    out.unitToByte.push_back(int32_t(out.bytes.size()));
    return out;
}

// The byte of a range offset (two bytes per UTF-16 unit), limited to the text.
int32_t ByteOfRangeOffset(const RomanText& text, int32_t offset)
{
    const size_t unit = size_t(std::clamp<int32_t>(offset, 0, int32_t(text.unitToByte.size() - 1) * 2) / 2);
    return text.unitToByte[unit];
}

} // namespace

OSErr NewTSMTEDocument(TSMDocumentID* document, TSMTERecHandle* record)
{
    if (!document || !record) return -50;
    const OSType type = kTSMTEInterfaceType;
    return NewTSMDocument(1, &type, document, reinterpret_cast<long>(record));
}

bool TSMTEHandleUpdate(TSMDocumentID document, const std::u16string& text, int32_t confirmedBytes,
                       const std::vector<TextRange>& ranges, OSErr* err)
{
    TSMTERecHandle glue = TSMTERecordOf(document);
    if (!glue || !glue->textH) return false;
    TEHandle te = glue->textH;
    if (glue->preUpdateProc) glue->preUpdateProc(te, glue->refCon);

    const RomanText roman = ToRoman(text);
    const int32_t length = int32_t(te->text.size());
    // A new input area starts at the selection, which it replaces.
    if (glue->inputStart < 0) {
        TEDelete(te);
        glue->inputStart = glue->inputEnd = te->selStart;
    }
    const int32_t start = std::clamp(glue->inputStart, 0, length);
    const int32_t end = std::clamp(glue->inputEnd, start, length);
    const int32_t after = length - (end - start) + int32_t(roman.bytes.size());
    if (after > kTEMaxLength) {
        *err = -50;  // the record cannot hold it: nothing changes
        if (glue->postUpdateProc)
            glue->postUpdateProc(te, 0, glue->inputStart, glue->inputEnd, glue->inputStart, glue->inputEnd,
                                 glue->refCon);
        return true;
    }
    TESetSelect(start, end, te);
    TEDelete(te);
    TEInsert(roman.bytes.data(), int32_t(roman.bytes.size()), te);

    const int32_t total = int32_t(roman.bytes.size());
    const int32_t fixed = confirmedBytes < 0 ? total : ByteOfRangeOffset(roman, confirmedBytes);
    int32_t caret = start + total;
    for (const TextRange& r : ranges)
        if (r.style == kCaretHilite) caret = start + ByteOfRangeOffset(roman, r.start);
    if (fixed >= total) {
        glue->inputStart = glue->inputEnd = -1;
    } else {
        glue->inputStart = start + fixed;
        glue->inputEnd = start + total;
    }
    TESetSelect(caret, caret, te);
    *err = 0;
    if (glue->postUpdateProc) {
        const long pinStart = glue->inputStart < 0 ? start + total : glue->inputStart;
        const long pinEnd = glue->inputStart < 0 ? start + total : glue->inputEnd;
        glue->postUpdateProc(te, fixed, glue->inputStart, glue->inputEnd, pinStart, pinEnd, glue->refCon);
    }
    return true;
}

} // namespace platform::carbon
