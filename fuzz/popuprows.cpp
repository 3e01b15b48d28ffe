// Rows texts of a popup menu or combo box: InitialValue cut at every line
// end (CR, LF, CR LF) and AddRow texts collected before the pane, with zero
// bytes and invalid UTF-8 among them. The rows must equal a plain split of
// the same bytes, and collecting AddRow texts must give back exactly the
// texts joined with carriage returns.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "controls/popups/PopupControls.h"

using fuzz_support::Check;

namespace {

std::vector<std::string> ReferenceRows(std::string_view text)
{
    std::vector<std::string> rows;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        rows.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) rows.emplace_back(text.substr(start));
    return rows;
}

std::string Bytes(const string& s) { return std::string(s.CString(), size_t(s.Length())); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_support::QuietAssert quiet;
    InstallAssertDelegate(&quiet);
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // InitialValue as it stands.
    SimpleVector<string> rows;
    SplitRows(string::FromBytes(text.data(), text.size(), kEncodingUTF8), rows);
    const std::vector<std::string> expected = ReferenceRows(text);
    Check(rows.size() == expected.size());
    for (uint32_t i = 0; i < rows.size() && i < expected.size(); ++i) Check(Bytes(rows[i]) == expected[i]);

    // AddRow texts (pieces between 0xFF bytes) collected before the pane.
    ComboBoxControl control;
    std::memset(&control, 0, sizeof control);
    std::string joined;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && uint8_t(text[i]) != 0xFF) continue;
        const std::string_view piece = text.substr(start, i - start);
        string row = string::FromBytes(piece.data(), piece.size(), kEncodingUTF8);
        RuntimeComboBoxAddRow(&control.control.header, row.Storage());
        // An empty InitialValue takes the text as it is; later ones follow a CR.
        joined = joined.empty() ? std::string(piece) : joined + "\r" + std::string(piece);
        start = i + 1;
    }
    const std::string collected =
        control.mInitialValue ? std::string(StringToCString(control.mInitialValue), control.mInitialValue->length) : "";
    Check(collected == joined);
    RuntimeUnlockString(control.mInitialValue);
    InstallAssertDelegate(nullptr);
    return 0;
}
