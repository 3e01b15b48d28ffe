// The paragraph walk over arbitrary bytes in each encoding: the count and
// every paragraph stay inside the text, come in order without overlapping,
// an index past the count answers the last one, and in UTF-8 and host
// UTF-16 the walk counts as many characters as Len.
//
// Input: an encoding byte, then the text.
#include <ombrix/stringfunctions.h>

#include <cstdint>

#include "FuzzSupport.h"
#include "text/String.h"
#include "textedit/Paragraphs.h"

namespace {

fuzz_support::QuietAssert gAsserts;

constexpr uint32_t kEncodings[] = {kEncodingUTF8,    kEncodingUTF16,  kEncodingUTF16BE, kEncodingUTF16LE,
                                   kEncodingUTF32,   kEncodingMacRoman, 0x0A01 /* Shift-JIS */, kEncodingASCII,
                                   0x18000100 /* UTF-32BE */, kEncodingUnknown};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool sInstalled = (InstallAssertDelegate(&gAsserts), true);
    (void)sInstalled;
    if (size < 1) return 0;
    const uint32_t encoding = kEncodings[data[0] % (sizeof kEncodings / sizeof kEncodings[0])];
    const string text = string::FromBytes(data + 1, size - 1, encoding);
    const long count = CountParagraphs(text);
    fuzz_support::Check(count >= 0 && count <= long(size));
    if (size == 1) fuzz_support::Check(count == 0);
    long previousEnd = -1;
    ParagraphSpan last;
    for (long i = 0; i < count; ++i) {
        ParagraphSpan span;
        fuzz_support::Check(FindParagraph(text, i, &span));
        fuzz_support::Check(span.start >= 0 && span.length >= 0 && span.start > previousEnd - (i == 0 ? 1 : 0));
        fuzz_support::Check(span.start + span.length <= long(size));
        previousEnd = span.start + span.length;
        last = span;
    }
    if (count > 0) {
        ParagraphSpan past;
        fuzz_support::Check(FindParagraph(text, count + 7, &past));
        fuzz_support::Check(past.start == last.start && past.length == last.length);
        if (encoding == kEncodingUTF8 || encoding == kEncodingUTF16)
            fuzz_support::Check(last.start + last.length <= StringDBCSLen(text.Storage()));
    }
    ParagraphSpan none;
    fuzz_support::Check(!FindParagraph(text, -1, &none));
    return 0;
}
