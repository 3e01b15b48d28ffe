// A reorder drag over a random outline (rows at random depths, indents
// that may skip levels, folders), with random rows dragged and the pointer
// at random places over the list, then dropped. Wherever the pointer goes,
// the marker's position and indent stay among those the rows above and
// below allow, the drop's parent is the nearest shallower row above, a
// folder is never dropped into itself or its descendants (such a drop
// changes nothing and asks nothing), and the drop leaves the rows a
// permutation of the records they were: in a plain list moved as one block
// to the position DragReorderRows was told, elsewhere as they were.
#include <ombrix/listbox.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "fuzz/FuzzSupport.h"
#include "listbox/ListboxControl.h"
#include "listbox/RuntimeListbox.h"
#include "tests/common/LanguageExceptions.h"
#include "windows/controls/RectControl.h"
#include "windows/controls/RuntimeControl.h"

namespace {

using fuzz_support::Check;

constexpr Rect kBounds{0, 0, 200, 300};

struct Input {
    const uint8_t* data;
    size_t size;
    size_t at;
    uint8_t Next() { return at < size ? data[at++] : 0; }
    int16_t Next16() { return int16_t(uint16_t(Next()) << 8 | Next()); }
};

struct Asked {
    int calls = 0;
    int32_t position = 0, parent = 0;
    bool answer = false;
};
Asked gAsked;

bool DragReorderRows(RuntimeObject*, int32_t position, int32_t parent)
{
    ++gAsked.calls;
    gAsked.position = position;
    gAsked.parent = parent;
    return gAsked.answer;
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

// The row after the last row deeper than the row.
long SubtreeEnd(RuntimeListbox* list, long row)
{
    long end = row + 1;
    while (end < list->GetCount() && list->GetItemIndent(end) > list->GetItemIndent(row)) ++end;
    return end;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static RuntimeListbox* list = [] {
        test_support::InstallLanguageExceptionClasses();
        RuntimeListbox* made = NewList();
        made->mEvents[kListDragReorderRows] = RuntimeCode(&DragReorderRows);
        made->mMultipleSelection = 1;
        return made;
    }();
    Input input{data, size, 0};
    list->ResetContent();
    const uint8_t flags = input.Next();
    list->mHierarchical = flags & 1;
    gAsked = Asked{};
    gAsked.answer = (flags & 2) != 0;
    // The outline: a row count, then per row its indent (0 to 7; with bit 6
    // any depth, else at most one deeper than the row before), whether it
    // is a folder, and whether it is dragged.
    const long rows = input.Next() % 48;
    long indent = -1;
    std::vector<long> dragged;
    for (long r = 0; r < rows; ++r) {
        const uint8_t b = input.Next();
        indent = (b & 0x40) ? long(b & 7) : std::min<long>(b & 7, indent + 1);
        list->InsertRowOrParent(r, string("r"), indent, (b & 8) ? kFolderCollapsed : kRowPlain);
        if (b & 0x80) dragged.push_back(r);
    }
    const long count = list->GetCount();
    Check(count == rows);
    std::vector<RowEntry*> records;
    for (long r = 0; r < count; ++r) records.push_back(list->GetItemRow(r));
    list->ClearSelection();
    for (long r : dragged) list->setSelected(int(r), 1);

    list->mDragReorderActive = 1;
    list->mDropPosition = -1;
    list->mDraggedRows = &dragged;
    auto insideDragged = [&](long row) {
        for (long d : dragged)
            if (row >= d && row < SubtreeEnd(list, d)) return true;
        return false;
    };
    for (int steps = input.Next() % 8 + 1; steps > 0; --steps) {
        const int16_t x = input.Next16(), y = input.Next16();
        list->HandleDragOver(x, y, nullptr);
        const long position = list->mDropPosition, dropIndent = list->mDropIndent;
        Check(position >= 0 && position <= count);
        long max = 0;
        if (position > 0)
            max = list->GetItemIndent(position - 1) + (list->GetItemRow(position - 1)->state != kRowPlain ? 1 : 0);
        const long min = position < count ? list->GetItemIndent(position) : 0;
        Check(max > min ? (dropIndent >= min && dropIndent <= max) : dropIndent == min);
        const long parent = list->DropParentRow();
        Check(parent >= -1 && parent < position);
        if (parent >= 0) Check(list->GetItemIndent(parent) < dropIndent);
        for (long r = parent + 1; r < position; ++r) Check(list->GetItemIndent(r) >= dropIndent);
        Check(list->IsDragReorderValid() == (parent < 0 || !insideDragged(parent)));
    }
    const long position = list->mDropPosition;
    const bool valid = list->IsDragReorderValid();
    const long above = std::count_if(dragged.begin(), dragged.end(), [&](long d) { return d < position; });
    list->DropObject(input.Next16(), input.Next16());
    list->mDraggedRows = nullptr;
    list->mDragReorderActive = 0;

    Check(list->GetCount() == count);
    std::vector<RowEntry*> after;
    for (long r = 0; r < count; ++r) after.push_back(list->GetItemRow(r));
    if (!valid) {
        Check(gAsked.calls == 0);
        Check(after == records);
        return 0;
    }
    Check(gAsked.calls == 1);
    const long newPosition = gAsked.position;
    Check(newPosition == position - above);
    Check(newPosition >= 0 && newPosition <= count - long(dragged.size()));
    Check(gAsked.parent >= -1 && gAsked.parent < count);
    if (gAsked.answer || list->mHierarchical || dragged.empty()) {
        Check(after == records);
        return 0;
    }
    // The list's own move: the others in their order, the dragged rows as
    // one block at the new position, selected.
    std::vector<RowEntry*> expected, block;
    for (long r = 0; r < count; ++r)
        (std::binary_search(dragged.begin(), dragged.end(), r) ? block : expected).push_back(records[size_t(r)]);
    expected.insert(expected.begin() + newPosition, block.begin(), block.end());
    Check(after == expected);
    for (long r = 0; r < count; ++r)
        Check(list->getSelected(int(r)) == (r >= newPosition && r < newPosition + long(block.size())));
    return 0;
}
