// Style data from outside: 'styl' scraps, 'ustl' style streams, odd-length
// 'utxt' and cut multi-byte 'TEXT' pasted into the text engine with styles,
// and both styled-text converters over the same bytes. Nothing reads past
// the data, decoded counts stay within what the bytes can hold, and the
// engine keeps a text no longer than what it was given.
//
// Input: a selector byte (low bits: which flavours; high bits: the 'TEXT'
// encoding), a 16-bit big-endian length of the text part, the text, then
// the style data.
#include <ombrix/atsuedit.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "FuzzSupport.h"
#include "platform/atsui/StyleStream.h"
#include "platform/carbon/Handles.h"
#include "textedit/atsuedit/AtsuEdit.h"
#include "platform/carbon/StyleScrap.h"

namespace {

fuzz_support::QuietAssert gAsserts;
namespace carbon = platform::carbon;
namespace atsui = platform::atsui;

constexpr uint32_t kUtxt = 0x75747874, kText = 0x54455854, kUstl = 0x7573746C, kStyl = 0x7374796C;
constexpr uint32_t kEncodings[] = {0 /* MacRoman */, 1 /* Mac Japanese */, 0x0A01 /* Shift-JIS */,
                                   0x08000100 /* UTF-8 */};

carbon::Handle HandleOf(const std::string& bytes)
{
    carbon::Handle h = carbon::NewHandle(static_cast<carbon::Size>(bytes.size()));
    if (h && !bytes.empty()) std::memcpy(*h, bytes.data(), bytes.size());
    return h;
}

size_t SizeOf(carbon::Handle h) { return h ? size_t(carbon::GetHandleSize(h)) : 0; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool sInstalled = (InstallAssertDelegate(&gAsserts), true);
    (void)sInstalled;
    if (size < 3 || size > 1 << 16) return 0;
    const uint8_t selector = data[0];
    size_t textSize = std::min<size_t>(size_t(data[1]) << 8 | data[2], size - 3);
    std::string text(reinterpret_cast<const char*>(data + 3), textSize);
    std::string style(reinterpret_cast<const char*>(data + 3 + textSize), size - 3 - textSize);

    // The decoders alone.
    auto elements = DecodeStyleScrap(reinterpret_cast<const uint8_t*>(style.data()), style.size());
    fuzz_support::Check(elements.size() * kScrpSTElementSize + 2 <= std::max<size_t>(style.size(), 2));
    if (auto stream = atsui::DecodeStyleStream(reinterpret_cast<const uint8_t*>(style.data()), style.size())) {
        size_t bytes = 0;
        for (const auto& run : stream->runs) {
            bytes += 8 + atsui::kStyleBlockHeaderSize;
            for (const auto& a : run.attributes) bytes += 8 + a.value.size();
        }
        // The runs start at the header's run offset (which may point inside the header).
        fuzz_support::Check(bytes + atsui::ReadBE32(reinterpret_cast<const uint8_t*>(style.data()) + 18) <=
                            style.size());
    }

    // Pasted into the engine with styles.
    AtsuEdit e;
    e.mSelTextEncoding = kEncodings[(selector >> 4) % std::size(kEncodings)];
    std::map<uint32_t, std::string> flavors;
    flavors[(selector & 1) ? kUtxt : kText] = text;
    flavors[(selector & 2) ? kUstl : kStyl] = style;
    e.DoPaste(true, [&](uint32_t type) -> const std::string* {
        auto it = flavors.find(type);
        return it == flavors.end() ? nullptr : &it->second;
    });
    fuzz_support::Check(e.GetTextLength() <= 2 * text.size() + 2);
    fuzz_support::Check(e.mSelStart <= e.GetTextLength());
    if (carbon::Handle h = e.GetTEStyl(0, e.GetTextLength())) carbon::DisposeHandle(h);
    if (carbon::Handle h = e.GetUStyl(0, e.GetTextLength())) carbon::DisposeHandle(h);

    // Both converters over the same bytes.
    carbon::Handle t = HandleOf(text), s = HandleOf(style), out = HandleOf(""), outStyle = HandleOf("");
    if (selector & 4) {
        ATSUConvertToTEStyledText(t, s, out, outStyle);
        fuzz_support::Check(SizeOf(outStyle) <= 2 + kScrpSTElementSize * 1601);
    } else {
        ATSUConvertFromTEStyledText(t, s, out, outStyle);
        fuzz_support::Check(SizeOf(out) <= 8 * text.size() + 8);
    }
    carbon::DisposeHandle(t);
    carbon::DisposeHandle(s);
    carbon::DisposeHandle(out);
    carbon::DisposeHandle(outStyle);
    return 0;
}
