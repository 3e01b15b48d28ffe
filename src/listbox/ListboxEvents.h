// Raising the Listbox's events from its pane: the owner is held while the
// handler runs; events the object does not implement are skipped.
#pragma once

#include "listbox/RuntimeListbox.h"

// Raises an event that takes a row (ExpandRow, CollapseRow, SortColumn,
// HeaderPressed); answers the handler's Boolean, false without one.
bool FireListboxEvent(RuntimeListbox* list, ListboxEventRow row, long value);
// Raises an event that takes a row and a column (CellAction and the cell
// focus events); answers whether a handler ran.
bool FireListboxCellEvent(RuntimeListbox* list, ListboxEventRow row, long cellRow, long column);
// Raises an event without parameters (Change, DoubleClick, GotFocus,
// LostFocus, EnableMenuItems); answers whether a handler ran.
bool FireListboxPlainEvent(RuntimeListbox* list, ListboxEventRow row);

#include "core/CompiledCalls.h"

// Runs the body with the pane locked, so that a handler that closes the
// pane cannot delete it meanwhile; then the cleanup, then the unlock. A
// raise in the body goes on once both have run. Answers whether the pane
// is still there.
template <class Body, class Cleanup>
bool RunLocked(SubPane* pane, Body&& body, Cleanup&& cleanup)
{
    DeferredRaise deferred;
    pane->Lock();
    try {
        body();
    } catch (...) {
        deferred.Catch();
    }
    cleanup();
    const bool died = pane->Unlock();
    deferred.Resume();
    return !died;
}

template <class Body>
bool RunLocked(SubPane* pane, Body&& body)
{
    return RunLocked(pane, std::forward<Body>(body), [] {});
}
