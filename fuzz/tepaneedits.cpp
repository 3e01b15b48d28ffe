// The TextEdit pane driven by outside data: keys with modifiers, selections,
// the scrap's text in both flavours (any bytes), SetSelText, the limit,
// password mode on and off, read-only, and inline input with any UTF-16
// text, confirmed length and caret. Whatever comes, the record stays within
// TextEdit's bound with the selection inside it, password mode keeps one
// hidden byte per shown byte and shows no text byte, and an edit refused by
// the limit leaves the text as it was.
//
// Input: a stream of operations, each an opcode byte and its operands.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "core/startup/Startup.h"
#include "platform/appkit/Scrap.h"
#include "platform/carbon/TextEdit.h"
#include "platform/carbon/TextServices.h"
#include "textedit/tepane/TEEditControl.h"

namespace carbon = platform::carbon;
namespace appkit = platform::appkit;

namespace {

struct Reader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool More() const { return at < size; }
    uint8_t Byte() { return at < size ? data[at++] : 0; }
    uint16_t Word() { return uint16_t(Byte() << 8 | Byte()); }
    std::string Bytes(size_t n)
    {
        n = std::min(n, size - at);
        std::string out(reinterpret_cast<const char*>(data + at), n);
        at += n;
        return out;
    }
};

void CheckPane(TEEditControl* pane)
{
    carbon::TEHandle te = pane->Record();
    const int32_t length = int32_t(te->text.size());
    fuzz_support::Check(length <= carbon::kTEMaxLength);
    fuzz_support::Check(0 <= te->selStart && te->selStart <= te->selEnd && te->selEnd <= length);
    if (pane->IsPasswordMode()) {
        fuzz_support::Check(pane->HiddenText().size() == size_t(length));
        for (size_t i = 0; i < size_t(length); ++i) {
            const auto shown = static_cast<unsigned char>(te->text[i]);
            fuzz_support::Check(shown == 0xA5 || (shown < 32 && shown == uint8_t(pane->HiddenText()[i])));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16) return 0;
    static fuzz_support::QuietAssert quiet;
    InstallAssertDelegate(&quiet);
    appkit::SetScrapPeer(nullptr);
    appkit::ClearCurrentScrap();
    gHasTSMTE = true;
    Reader in{data, size};
    auto* pane = new TEEditControl(in.Byte() & 1, nullptr, nullptr, 0, {0, 0, 40, 300}, 1, FontStructure{});
    pane->GainedFocus();
    for (int ops = 0; in.More() && ops < 400; ++ops) {
        const std::string before(carbon::TEGetText(pane->Record()));
        const bool password = pane->IsPasswordMode();
        const std::string hiddenBefore(pane->HiddenText());
        const long limit = pane->Limit();
        bool limited = false;  // an edit the limit governs
        switch (in.Byte() % 12) {
        case 0: pane->HandleKeyPress(in.Byte(), 0, short(in.Byte() << 8)); limited = true; break;
        case 1: pane->SetSelection(long(int16_t(in.Word())), long(int16_t(in.Word()))); break;
        case 2: appkit::PutScrapFlavor(appkit::kScrapFlavorText, in.Bytes(in.Byte())); break;
        case 3:
            appkit::ClearCurrentScrap();
            appkit::PutScrapFlavor(appkit::kScrapFlavorUnicode, in.Bytes(in.Byte()));
            break;
        case 4: pane->EditPaste(); limited = true; break;
        case 5: {
            const std::string bytes = in.Bytes(in.Byte());
            pane->SetSelText(string::FromBytes(bytes.data(), bytes.size(), kEncodingMacRoman));
            limited = true;
            break;
        }
        case 6: pane->setLimitText(long(int16_t(in.Word()))); break;
        case 7: pane->setPasswordMode(in.Byte() & 1); break;
        case 8: pane->SetReadOnly(in.Byte() & 1); break;
        case 9: {
            std::u16string text;
            for (int n = in.Byte() % 16; n > 0; --n) text += char16_t(in.Word());
            const int32_t confirmed = int32_t(int16_t(in.Word()));
            carbon::TextRange caret{int32_t(int16_t(in.Word())), 0, 1};
            carbon::InputMethodUpdate(text, confirmed, {caret});
            break;
        }
        case 10: {
            const uint8_t which = in.Byte() % 3;
            if (which == 0) pane->EditCut();
            if (which == 1) pane->EditCopy();
            if (which == 2) pane->EditClear();
            break;
        }
        default: {
            const std::string bytes = in.Bytes(in.Byte());
            pane->SetText(string::FromBytes(bytes.data(), bytes.size(), kEncodingMacRoman));
            break;
        }
        }
        CheckPane(pane);
        // An edit the limit refused changed nothing; one it allowed stays within it.
        const std::string after(carbon::TEGetText(pane->Record()));
        const size_t was = password ? hiddenBefore.size() : before.size();
        const size_t now = pane->IsPasswordMode() ? pane->HiddenText().size() : after.size();
        if (limited && limit > 0 && was <= size_t(limit) && password == pane->IsPasswordMode() && !password)
            fuzz_support::Check(now <= size_t(limit) || after == before);
        if (limited && limit > 0 && password && pane->IsPasswordMode() && was <= size_t(limit))
            fuzz_support::Check(now <= size_t(limit));
    }
    pane->Close();
    return 0;
}
