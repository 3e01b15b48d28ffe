// Conversion between any two supported encodings, by both paths: the first
// bytes choose the pair, the rest is the text. A round trip must not crash,
// read outside its input, or grow without bound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/encoding/TextEncodingConverter.h"
#include "text/String.h"
#include "text/TextEncoding.h"

namespace {

const std::vector<uint32_t>& Encodings()
{
    static const std::vector<uint32_t> all = [] {
        std::vector<uint32_t> list;
        for (uint32_t base = 0; base <= 0xFFFF; ++base) {
            if ((base >= 0x100 && base <= 0x1FF) || base == kEncodingUnknown) continue;
            if (platform::encoding::ConverterNameOfEncoding(base) || GetCodeNameFromEncoding(base)) list.push_back(base);
        }
        for (uint32_t format = 0; format < 8; ++format) list.push_back(platform::encoding::CreateTextEncoding(0x100, 0, format));
        return list;
    }();
    return all;
}

// No encoding takes more than eight bytes for one input byte, and a
// replacement is at most four; a result beyond that has run away.
void CheckBound(const string& result, size_t inputSize)
{
    if (size_t(result.Length()) > inputSize * 8 + 16) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3) return 0;
    const auto& all = Encodings();
    const uint32_t from = all[data[0] % all.size()];
    const uint32_t to = all[data[1] % all.size()];
    const bool viaIconv = data[2] & 1;
    const string text = string::FromBytes(data + 3, size - 3, from);

    string there;
    if (viaIconv)
        there = string::Adopt(ConvertTextUnix(text.Storage(), from, to));
    else
        there = ConvertEncoding(text, to);
    CheckBound(there, size - 3);
    if (there.Length()) {
        if (there.Encoding() != to) std::abort();
        string back = viaIconv ? string::Adopt(ConvertTextUnix(there.Storage(), to, from)) : ConvertEncoding(there, from);
        CheckBound(back, size_t(there.Length()));
        string utf8 = back.GetUTF8String();
        CheckBound(utf8, size_t(back.Length()) + 1);
    }

    // Joining and comparing strings of the two labels.
    const string other = string::FromBytes(data + 3, (size - 3) / 2, to);
    const string joined = text + other;
    if (joined.Length() > 0 && size_t(joined.Length()) > (size - 3) * 8 + 32) std::abort();
    (void)text.Compare(other);
    return 0;
}
