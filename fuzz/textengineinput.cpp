// InsertString of arbitrary bytes in each encoding: the engine takes what
// converts, never reads past the bytes, keeps its paragraphs well formed
// and gives the text back in UTF-16 and in the same encoding.
//
// Input: an encoding byte, then the text.
#include <ombrix/strings.h>

#include <cstdint>

#include "FuzzSupport.h"
#include "text/String.h"
#include "textedit/atsuedit/AtsuEdit.h"

namespace {

fuzz_support::QuietAssert gAsserts;

constexpr uint32_t kEncodings[] = {kEncodingUTF8, kEncodingUTF16, kEncodingMacRoman, 0x0A01 /* Shift-JIS */,
                                   kEncodingASCII, kEncodingUnknown, 0x0504 /* Windows Latin 1 */};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool sInstalled = (InstallAssertDelegate(&gAsserts), true);
    (void)sInstalled;
    if (size < 1) return 0;
    const uint32_t encoding = kEncodings[data[0] % std::size(kEncodings)];
    AtsuEdit e;
    e.InsertString(string::FromBytes(data + 1, size - 1, encoding));
    uint32_t length = e.GetTextLength();
    fuzz_support::Check(length <= 2 * size + 2);
    for (size_t i = 0; i + 1 < e.mParagraphs.size(); ++i) {
        AtsuPara* p = e.mParagraphs[i];
        fuzz_support::Check(p->Length() > 0);
        char16_t last = p->Text()[p->Length() - 1];
        fuzz_support::Check(last == u'\r' || last == u'\n');
    }
    string utf16 = e.GetTextString(0, -1, kEncodingUTF16);
    fuzz_support::Check(utf16.Length() == 2 * long(length));
    string back = e.GetTextString(0, -1, encoding == kEncodingUnknown ? kEncodingMacRoman : encoding);
    fuzz_support::Check(length == 0 || back.Length() > 0);
    return 0;
}
