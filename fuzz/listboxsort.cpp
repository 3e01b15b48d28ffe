// A random outline (rows at random depths, folders open or closed)
// sorted by a CompareRows handler that answers whatever the bytes say:
// handled or not, any result, inconsistent between calls, and now and then
// a nested sort of the same list (refused) or of another list (allowed).
// Whatever it answers, the sort ends, the rows stay a permutation of the
// records they were, and every row keeps the parent it had.
#include <ombrix/listbox.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "fuzz/FuzzSupport.h"
#include "listbox/ListboxControl.h"
#include "listbox/RuntimeListbox.h"
#include "windows/controls/RectControl.h"
#include "windows/controls/RuntimeControl.h"
#include "tests/common/LanguageExceptions.h"

namespace {

using fuzz_support::Check;

constexpr Rect kBounds{0, 0, 200, 300};

struct Input {
    const uint8_t* data;
    size_t size;
    size_t at;
    uint8_t Next() { return at < size ? data[at++] : 0; }
};

Input* gInput = nullptr;
RuntimeListbox* gList = nullptr;
RuntimeListbox* gOther = nullptr;
int gNested = 0;

bool CompareFromBytes(RuntimeObject*, int32_t row1, int32_t row2, int32_t, int32_t* result)
{
    Check(row1 >= 0 && row2 >= 0 && row1 < gList->GetCount() && row2 < gList->GetCount());
    const uint8_t b = gInput->Next();
    if (b == 0xFE && gNested < 4) {
        ++gNested;
        const long before = gList->GetCount();
        gList->ListboxResort(0);  // this list is sorting: refused
        gOther->ListboxResort(0); // another list: sorted inside
        Check(gList->GetCount() == before);
    }
    *result = int32_t(int8_t(gInput->Next())) * ((b & 2) ? 1000000 : 1);
    return (b & 1) != 0;
}

RuntimeListbox* NewList()
{
    // The classes as an application makes them, bases first.
    for (ObjectDefinition* defn : {ControlClass(), RectControlClass()}) PluginLookupObjectDefinition(defn);
    RuntimeObject* object = RuntimeNewObject(PluginLookupObjectDefinition(ListboxClass()));
    auto* pane = new RuntimeListbox(AsListboxObject(object), nullptr, 0, kBounds);
    AsListboxObject(object)->control.mImp = pane;
    return pane;
}

// Each row's parent record (the nearest earlier row with a smaller indent).
std::unordered_map<RowEntry*, RowEntry*> Parents(RuntimeListbox* list)
{
    std::unordered_map<RowEntry*, RowEntry*> parents;
    std::vector<RowEntry*> chain;  // the open ancestors, innermost last
    for (long r = 0; r < list->GetCount(); ++r) {
        RowEntry* row = list->GetItemRow(r);
        while (!chain.empty() && chain.back()->indent >= row->indent) chain.pop_back();
        parents[row] = chain.empty() ? nullptr : chain.back();
        chain.push_back(row);
    }
    return parents;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        test_support::InstallLanguageExceptionClasses();
        gList = NewList();
        gOther = NewList();
        gList->mEvents[kListCompareRows] = RuntimeCode(&CompareFromBytes);
        return true;
    }();
    (void)ready;
    Input input{data, size, 0};
    gInput = &input;
    gNested = 0;
    gList->ResetContent();
    gOther->ResetContent();
    for (const char* t : {"b", "a", "c"}) gOther->AddRowOrParent(string(t), kRowPlain);
    // The outline: a row count, then per row its indent (0 to 7, mostly at
    // most one deeper than the row before, as opened folders make them, and
    // with bit 6 any depth, as InsertRow can make them), state and a letter.
    const long rows = input.Next() % 64;
    long indent = -1;
    for (long r = 0; r < rows; ++r) {
        const uint8_t b = input.Next();
        const char text[2] = {char('a' + (b >> 4)), 0};
        indent = (b & 0x40) ? long(b & 7) : std::min<long>(b & 7, indent + 1);
        gList->InsertRowOrParent(r, string(text), indent, (b & 8) ? kFolderCollapsed : kRowPlain);
    }
    gList->SetSortColumnDirection(0, (input.Next() & 1) ? kSortAscending : kSortDescending, 1);
    const auto before = Parents(gList);
    gList->ListboxResort(0);
    Check(gList->GetCount() == rows);
    const auto after = Parents(gList);
    Check(after.size() == before.size());
    for (const auto& [row, parent] : before) {
        auto it = after.find(row);
        Check(it != after.end() && it->second == parent);
    }
    Check(gOther->GetCount() == 3);
    gInput = nullptr;
    return 0;
}
