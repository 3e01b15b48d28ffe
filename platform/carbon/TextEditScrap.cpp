// TextEdit's private scrap and its passage to and from the scrap.
#include <optional>
#include <string>

#include "platform/appkit/Scrap.h"
#include "platform/carbon/TextEdit.h"
#include "platform/carbon/TextEditRuns.h"

namespace platform::carbon {

namespace {

constexpr uint32_t kStyleFlavor = 0x7374796C;  // 'styl'

struct PrivateScrap {
    std::string text;
    std::optional<std::string> style;
};

PrivateScrap& Scrap()
{
    static PrivateScrap scrap;
    return scrap;
}

} // namespace

void TECopy(TEHandle te)
{
    if (!te) return;
    PrivateScrap& scrap = Scrap();
    scrap.text = te->text.substr(size_t(te->selStart), size_t(te->selEnd - te->selStart));
    scrap.style = te->selStart == te->selEnd ? std::nullopt : TEGetStyleScrapHandle(te);
}

void TECut(TEHandle te)
{
    if (!te) return;
    TECopy(te);
    TEDelete(te);
}

bool TEPaste(TEHandle te)
{
    if (!te) return false;
    const PrivateScrap& scrap = Scrap();
    const int32_t length = int32_t(std::min<size_t>(scrap.text.size(), kTEMaxLength + 1));
    const int32_t after = int32_t(te->text.size()) - (te->selEnd - te->selStart) + length;
    if (after > kTEMaxLength) return false;  // refused whole: the selection stays
    TEDelete(te);
    if (te->styled && scrap.style) {
        if (!TEStyleInsert(scrap.text.data(), length, &*scrap.style, te)) return false;
    } else if (!TEInsert(scrap.text.data(), length, te)) {
        return false;
    }
    te->selStart = te->selEnd;
    return true;
}

int16_t TEToScrap()
{
    const PrivateScrap& scrap = Scrap();
    appkit::PutScrapFlavor(appkit::kScrapFlavorText, scrap.text);
    if (scrap.style) appkit::PutScrapFlavor(kStyleFlavor, *scrap.style);
    return 0;
}

int16_t TEFromScrap()
{
    PrivateScrap& scrap = Scrap();
    std::optional<std::string> text = appkit::GetScrapFlavor(appkit::kScrapFlavorText);
    if (!text) return -102;  // noTypeErr
    scrap.text = std::move(*text);
    scrap.style = appkit::GetScrapFlavor(kStyleFlavor);
    return 0;
}

std::string_view TEScrapText() { return Scrap().text; }

} // namespace platform::carbon
