// The edit mask over arbitrary masks, texts and edits: the first four bytes
// choose the separators, whether the insertion is selected, and the
// deletion's start and length and the insertion point; the rest is the mask,
// a zero byte, the text, a zero byte and the inserted text. The outcome is
// well-formed UTF-8, its selection lies inside it, and a failure position
// lies within what was taken.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/objc/String.h"
#include "textedit/masks/EditMask.h"
#include "textedit/masks/MaskText.h"

namespace {

const textedit::MaskSeparators kSets[] = {
    {",", ".", "/", ":"},
    {"\xE2\x80\xAF", ",", ". ", "h"},  // narrow no-break space, several characters, a letter
    {"", "\xD9\xAB", "\xD8\x8C", ""},  // none, Arabic decimal and comma separators
    {"\\", "~", "#", "9"},             // separators that are mask characters themselves
};

std::string_view Next(std::string_view& rest)
{
    const size_t zero = rest.find('\0');
    std::string_view piece = rest.substr(0, zero);
    rest = zero == std::string_view::npos ? std::string_view() : rest.substr(zero + 1);
    return piece;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using fuzz_support::Check;
    if (size < 4) return 0;
    char* bytes = static_cast<char*>(std::malloc(size - 4 ? size - 4 : 1));
    if (size > 4) std::memcpy(bytes, data + 4, size - 4);
    std::string_view rest(bytes, size - 4);
    const std::string_view mask = Next(rest);
    const std::string_view text = Next(rest);
    const std::string_view inserted = Next(rest);

    textedit::MaskEdit edit;
    edit.text = text;
    edit.inserted = inserted;
    edit.selectInserted = data[0] & 4;
    edit.start = data[1] % 32;
    edit.deleteLength = data[2] % 8;
    edit.insertPosition = data[3] % 32;
    edit.selectionLength = (data[0] >> 3) % 4;
    const textedit::MaskOutcome out = textedit::CheckMask(mask, edit, kSets[data[0] & 3]);

    using Result = textedit::MaskOutcome::Result;
    if (out.result == Result::Reserved) {
        Check(mask.find('~') != std::string_view::npos);
    } else {
        Check(platform::objc::IsWellFormedUTF8(out.shown) && platform::objc::IsWellFormedUTF8(out.proposed));
        const size_t shown = textedit::DecodeMaskText(out.shown).size();
        Check(out.selStart <= shown && out.selLength <= shown - out.selStart);
        if (out.result == Result::Failed) Check(out.failPosition >= 1 && out.failPosition <= shown + 1);
        else Check(out.failPosition == 0 && out.proposed.empty());
        Check(out.changed || out.shown.size() == text.size());
    }
    std::free(bytes);
    return 0;
}
