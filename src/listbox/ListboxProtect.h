// Running an application's handler with the pane and every pane above it
// (its window too) protected: a handler that closes the window leaves them
// all in place until the handler is over, so no pane on the way out meets
// a window that is gone. A raise goes on once the cleanup has run.
#pragma once

#include "core/CompiledCalls.h"
#include "windows/panes/SubPane.h"

// Whether a pane on the way up is closing already: protecting it would
// start its closing again when the protection ends.
inline bool AnyClosing(SubPane* pane)
{
    for (SubPane* p = pane; p; p = p->Embedder())
        if (p->mClosing) return true;
    return false;
}

// Answers whether the pane is still there and not closing.
template <class Body, class Cleanup>
bool RunProtected(SubPane* pane, Body&& body, Cleanup&& cleanup)
{
    DeferredRaise deferred;
    const bool protectedChain = !AnyClosing(pane) && pane->Protect();
    try {
        body();
    } catch (...) {
        deferred.Catch();
    }
    cleanup();
    const bool died = protectedChain ? pane->UnprotectCausesDeath() : true;
    deferred.Resume();
    return !died;
}

template <class Body>
bool RunProtected(SubPane* pane, Body&& body)
{
    return RunProtected(pane, std::forward<Body>(body), [] {});
}
