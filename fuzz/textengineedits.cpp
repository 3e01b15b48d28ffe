// Edit sequences on the text engine against a std::u16string model:
// insertions (with CR, LF, CRLF, byte-order marks and lone or paired
// surrogates), deletions and selections. After every step the engine's
// text is the model's (a CRLF keeps its CR, a leading U+FEFF goes), the
// paragraphs end with their terminators, the selection lies in the text,
// and line counts and offset mapping stay inside it.
//
// Input: a list of steps, each an opcode byte and its operands.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/text/FontConfiguration.h"
#include "textedit/atsuedit/AtsuEdit.h"

namespace {

fuzz_support::QuietAssert gAsserts;

constexpr char16_t kPieces[] = {u'a', u'b', u' ', u'\r', u'\n', 0xFEFF, 0xD83D, 0xDE00, 0x0301, u'_', u'\t', 0x65E5};

// What the engine keeps of inserted units: CRLF becomes CR, a leading BOM goes.
std::u16string Kept(const std::u16string& units)
{
    std::u16string out;
    size_t i = 0;
    if (!units.empty() && units[0] == 0xFEFF) i = 1;
    for (; i < units.size(); ++i) {
        out += units[i];
        if (units[i] == u'\r' && i + 1 < units.size() && units[i + 1] == u'\n') ++i;
    }
    return out;
}

std::u16string TextOf(const AtsuEdit& e)
{
    std::u16string out;
    for (AtsuPara* p : e.mParagraphs) out.append(reinterpret_cast<const char16_t*>(p->Text()), p->Length());
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool sInstalled = (InstallAssertDelegate(&gAsserts),
                                    platform::text::UseFontConfigFile(OMBRIX_SOURCE_DIR "/scripts/fonts.conf"), true);
    (void)sInstalled;
    AtsuEdit e;
    e.SetBounds({0, 0, 100, 120});
    e.SetWrapWidth(AtsuEdit::kWrapToBounds);
    std::u16string model;
    size_t at = 0;
    for (int steps = 0; at + 2 < size && steps < 64; ++steps) {
        uint8_t op = data[at++];
        uint8_t a = data[at++];
        uint8_t b = data[at++];
        uint32_t length = static_cast<uint32_t>(model.size());
        switch (op % 4) {
        case 0: {  // insert a pieces
            std::u16string units;
            for (int i = 0; i < (a % 8) + 1 && at < size; ++i) units += kPieces[data[at++] % std::size(kPieces)];
            uint32_t s = e.mSelStart, end = e.mSelEnd;
            e.InsertUnicodeText(reinterpret_cast<const atsui::UniChar*>(units.data()),
                                static_cast<uint32_t>(units.size()));
            std::u16string kept = Kept(units);
            if (!kept.empty() || !units.empty()) {
                model.erase(s, end - s);
                model.insert(s, kept);
            }
            break;
        }
        case 1: {  // delete
            uint32_t start = length ? a % (length + 1) : 0;
            e.DeleteText(start, b);
            if (start < length) model.erase(start, b);
            break;
        }
        case 2:  // select
            e.SetSelection(length ? a % (length + 1) : 0, length ? b % (length + 1) : 0);
            break;
        default: {  // map offsets and lines
            uint32_t offset = length ? a % (length + 1) : 0;
            int32_t line = e.GetLineNumAtCharPos(offset);
            fuzz_support::Check(line >= 0 && line <= e.GetLineCount());
            fuzz_support::Check(e.GetCharPosAtLineNum(b % 16) <= length);
            fuzz_support::Check(e.CharPosAtXY(a, b, nullptr) <= length);
            break;
        }
        }
        fuzz_support::Check(TextOf(e) == model);
        fuzz_support::Check(e.GetTextLength() == model.size());
        fuzz_support::Check(e.mSelStart <= e.mSelEnd && e.mSelEnd <= model.size());
        for (size_t i = 0; i + 1 < e.mParagraphs.size(); ++i) {
            AtsuPara* p = e.mParagraphs[i];
            fuzz_support::Check(p->Length() > 0);
            char16_t last = p->Text()[p->Length() - 1];
            fuzz_support::Check(last == u'\r' || last == u'\n');
        }
    }
    return 0;
}
