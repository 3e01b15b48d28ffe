// Soft line breaks over random bytes in each encoding: the break lies
// within the text on a character boundary, and without word breaks its
// prefix fits and the next character would not. Each text is also
// measured once through Pango, whatever its bytes.
#include <ombrix/objects.h>

#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "graphics/context/CharacterBoundaries.h"
#include "graphics/context/Graphics.h"
#include "graphics/drawable/OffscreenImage.h"
#include "platform/text/FontConfiguration.h"

namespace {

using fuzz_support::Check;

// Widths from the text's characters after conversion to UTF-8, so every
// encoding's converter is on the way.
struct ConvertingGraphics : Graphics {
    ConvertingGraphics() : Graphics(nullptr) {}
    double StringWidth(const string& text, bool) override
    {
        string utf8 = text.GetUTF8String();
        double width = 0;
        for (long i = 0; i < utf8.Length(); ++i) width += 2 + (static_cast<unsigned char>(utf8[i]) & 7);
        return width;
    }
};

const uint32_t kEncodings[] = {kEncodingASCII,   kEncodingMacRoman, kEncodingUTF8,
                               kEncodingUTF16,   kEncodingUTF16BE,  kEncodingUTF16LE,
                               kEncodingUTF32,   0xA01 /* Shift-JIS */, 0x920 /* EUC-JP */,
                               0x930 /* EUC-CN */, 0x940 /* EUC-KR */, 0xA03 /* Big5 */,
                               0x201 /* Latin-1 */};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        static fuzz_support::QuietAssert quiet;
        InstallAssertDelegate(&quiet);
        platform::text::UseFontConfigFile(OMBRIX_SOURCE_DIR "/scripts/fonts.conf");
        return true;
    }();
    (void)ready;
    if (size < 3) return 0;
    uint32_t encoding = kEncodings[data[0] % (sizeof kEncodings / sizeof kEncodings[0])];
    int32_t width = int32_t(data[1]) * 4 - 40;
    bool atWordBreak = data[2] & 1;
    string text = string::FromBytes(data + 3, size - 3, encoding);

    ConvertingGraphics g;
    int32_t at = g.FindSoftLineBreak(text, width, atWordBreak);
    Check(at >= 0 && at <= text.Length());
    CharacterBoundaries boundaries(text);
    if (!atWordBreak && at < text.Length()) {
        Check(boundaries.AtOrBefore(at) == at);
        Check(at == 0 || g.StringWidth(left(text, at), false) < width);
        Check(g.StringWidth(left(text, boundaries.After(at)), false) >= width);
    }

    static OffscreenImage image(8, 8);
    static Graphics* measuring = image.NewGraphics();
    Check(measuring->StringWidth(text, false) >= 0);
    return 0;
}
