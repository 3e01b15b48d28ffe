// Arbitrary bytes (tabs, CR, LF, long lines, hundreds of fields, invalid
// UTF-8) given to a Listbox pane's text setters, checked against a grid
// model of what each keeps: the whole list, a row, a column and a cell
// read back; and the bytes as the debugger's encoded indexes, decoded with
// bounds.
#include <ombrix/listbox.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "fuzz/FuzzSupport.h"
#include "listbox/ListboxControl.h"
#include "windows/controls/RectControl.h"
#include "windows/controls/RuntimeControl.h"
#include "listbox/RuntimeListbox.h"
#include "tests/common/LanguageExceptions.h"

namespace {

using fuzz_support::Check;
using fuzz_support::Raised;

constexpr Rect kBounds{0, 0, 200, 300};

// The model: the fields of every row, by column (0 to 254).
using Grid = std::vector<std::map<long, std::string>>;

Grid ModelAllText(const std::string& text, long& columnCount)
{
    Grid grid;
    long column = 0, last = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = pos;
        while (end < text.size() && text[end] != '\t' && text[end] != '\r') ++end;
        const std::string field = text.substr(pos, end - pos);
        if (column == 0) grid.push_back({{0, field}});
        else if (column <= 254) grid.back()[column] = field;
        last = std::max(last, std::min(column, 254L));
        if (end >= text.size()) break;
        column = text[end] == '\r' ? 0 : column + 1;
        pos = end + 1;
    }
    columnCount = std::min(last + 1, 64L);
    return grid;
}

std::string ModelRead(const Grid& grid, long columnCount)
{
    std::string out;
    for (const auto& row : grid) {
        if (!out.empty()) out += '\r';
        for (long c = 0; c < columnCount; ++c) {
            auto it = row.find(c);
            if (it == row.end()) {
                out += '\t';
                continue;
            }
            if (c) out += '\t';
            out += it->second;
        }
    }
    return out;
}

std::string Bytes(const string& s)
{
    const string utf8 = s.GetUTF8String();
    return std::string(utf8.CString(), size_t(utf8.Length()));
}

void AllText(const uint8_t* data, size_t size)
{
    // Bytes that are valid UTF-8 are kept as they are; the model needs that.
    const string text = string::FromBytes(data, size, kEncodingUTF8);
    const std::string bytes = Bytes(text);
    auto* list = new RuntimeListbox(nullptr, nullptr, 0, kBounds);
    list->SetAllText(text, false);
    long columns = 1;
    const Grid grid = ModelAllText(bytes, columns);
    if (!bytes.empty()) {
        Check(list->GetCount() == long(grid.size()));
        Check(list->mColumnCount == columns);
        Check(Bytes(list->GetText(1, -1, -1)) == ModelRead(grid, columns));
        for (long r = 0; r < list->GetCount() && r < 8; ++r) {
            for (long c : {0L, 1L, 63L, 254L, 255L}) {
                auto it = grid[size_t(r)].find(c);
                Check(Bytes(list->GetText(1, r, c)) == (it == grid[size_t(r)].end() ? "" : it->second));
            }
        }
    }
    // A row and a column assigned from the same bytes: no crash, rows only grow.
    const long before = list->GetCount();
    const long row = size ? data[0] % 8 : 0;
    Raised([&] { list->SetText(row, -1, text, false); });
    Check(list->GetCount() >= before);
    Raised([&] { list->SetText(-1, size > 1 ? data[1] : 0, text, false); });
    Check(list->mColumnCount >= 1 && list->mColumnCount <= 64);
    Raised([&] { list->GetText(1, -1, -1); });
    Raised([&] { list->GetText(1, -1, size > 2 ? long(data[2]) - 2 : 0); });
    list->Close();
}

void EncodedIndexes(const uint8_t* data, size_t size)
{
    static RuntimeObject* sList = [] {
        // The classes as an application makes them, bases first.
        for (ObjectDefinition* defn : {ControlClass(), RectControlClass()}) PluginLookupObjectDefinition(defn);
        RuntimeObject* object = RuntimeNewObject(PluginLookupObjectDefinition(ListboxClass()));
        auto* pane = new RuntimeListbox(AsListboxObject(object), nullptr, 0, kBounds);
        AsListboxObject(object)->control.mImp = pane;
        pane->SetAllText(string("a\tb\tc\rd\te\tf\rg\th\ti"), false);
        return object;
    }();
    // A raise builds its stack, which is slow: the first 16 indexes do.
    for (size_t i = 0; i + 4 <= size && i < 64; i += 4) {
        int32_t index;
        std::memcpy(&index, data + i, 4);
        const int32_t row = int32_t(uint32_t(index) & 0xFFFFFF), column = int32_t(uint32_t(index) >> 24);
        const bool inRange = row < 3;
        bool raised = Raised([&] { RuntimeUnlockString(DebuggerCellTextGetter(sList, index)); });
        Check(raised == !inRange);
        raised = Raised([&] { RuntimeUnlockObject(DebuggerCellTagGetter(sList, index)); });
        Check(raised == !inRange);
        raised = Raised([&] { RuntimeUnlockObject(DebuggerRowTagGetter(sList, index)); });
        Check(raised == !inRange);
        (void)column;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        test_support::InstallLanguageExceptionClasses();
        return true;
    }();
    (void)ready;
    AllText(data, size);
    EncodedIndexes(data, size);
    return 0;
}
