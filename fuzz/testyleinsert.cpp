// Style scraps from outside inserted into a styled TextEdit record: the
// record keeps its runs sorted inside its text, never passes its limit,
// and its own scrap of the whole text reads back as it was made.
//
// Input: a 16-bit big-endian length of the text part, the text, then the
// 'styl' scrap; the text goes in twice (once over a selection) so the
// insert meets runs already there.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/carbon/StyleScrap.h"
#include "platform/carbon/TextEdit.h"

namespace carbon = platform::carbon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 1 << 17) return 0;
    const size_t textSize = std::min<size_t>(size_t(data[0]) << 8 | data[1], size - 2);
    const std::string text(reinterpret_cast<const char*>(data + 2), textSize);
    const std::string style(reinterpret_cast<const char*>(data + 2 + textSize), size - 2 - textSize);

    carbon::TEHandle te = carbon::TEStyleNew({0, 0, 100, 32767}, {0, 0, 100, 300});
    te->crOnly = -1;
    carbon::TEStyleInsert(text.data(), int32_t(text.size()), &style, te);
    carbon::TESetSelect(int32_t(textSize / 3), int32_t(textSize / 2), te);
    carbon::TEStyleInsert(text.data(), int32_t(text.size()), &style, te);
    const int32_t length = int32_t(te->text.size());
    fuzz_support::Check(length <= carbon::kTEMaxLength);
    fuzz_support::Check(!te->runs.empty() && te->runs.front().start == 0);
    for (size_t i = 1; i < te->runs.size(); ++i)
        fuzz_support::Check(te->runs[i].start > te->runs[i - 1].start && te->runs[i].start < length);

    carbon::TESetSelect(0, length, te);
    std::optional<std::string> scrap = carbon::TEGetStyleScrapHandle(te);
    fuzz_support::Check(scrap.has_value());
    const auto elements = DecodeStyleScrap(reinterpret_cast<const uint8_t*>(scrap->data()), scrap->size());
    fuzz_support::Check(elements.size() == te->runs.size() || length == 0);
    carbon::TEDispose(te);
    return 0;
}
