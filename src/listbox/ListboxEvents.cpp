/*
 * Calls a listbox event's handler code through a function pointer cast to the event's signature,
 * with the owning object first and the numbers cut to 32-bit integers. The three functions take
 * one path: find the owner, look up the code by event row, answer false when either is missing,
 * and otherwise make the call inside WhileHolding.
 */
#include "listbox/ListboxEvents.h"

#include "core/WhileHolding.h"

namespace {

// A null list and a list without an owner both give null, which the callers treat like an event
// nobody handles.
RuntimeObject* OwnerObject(RuntimeListbox* list)
{
    return list && list->Owner() ? &list->Owner()->control.header : nullptr;
}

} // namespace

bool FireListboxEvent(RuntimeListbox* list, ListboxEventRow row, long value)
{
    RuntimeObject* owner = OwnerObject(list);
    RuntimeCode code = owner ? list->Event(row) : nullptr;
    if (!code) return false;
    bool result = false;
    WhileHolding(owner, [&] {
        // Events declared with a Boolean result answer one; the others answer nothing.
        if (row == kListSortColumn || row == kListHeaderPressed)
            result = reinterpret_cast<bool (*)(RuntimeObject*, int32_t)>(code)(owner, int32_t(value));
        else
            reinterpret_cast<void (*)(RuntimeObject*, int32_t)>(code)(owner, int32_t(value));
    });
    return result;
}

bool FireListboxCellEvent(RuntimeListbox* list, ListboxEventRow row, long cellRow, long column)
{
    RuntimeObject* owner = OwnerObject(list);
    RuntimeCode code = owner ? list->Event(row) : nullptr;
    if (!code) return false;
    WhileHolding(owner, [&] {
        reinterpret_cast<void (*)(RuntimeObject*, int32_t, int32_t)>(code)(owner, int32_t(cellRow), int32_t(column));
    });
    return true;
}

bool FireListboxPlainEvent(RuntimeListbox* list, ListboxEventRow row)
{
    RuntimeObject* owner = OwnerObject(list);
    RuntimeCode code = owner ? list->Event(row) : nullptr;
    if (!code) return false;
    WhileHolding(owner, [&] { reinterpret_cast<void (*)(RuntimeObject*)>(code)(owner); });
    return true;
}
