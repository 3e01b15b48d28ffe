// Holding a language object across library work that calls compiled code
// (an event, a receiver, a _Poll) or may yield (and so may raise
// ThreadEndException in a thread being killed).
#pragma once

#include <ombrix/objects.h>

#include "core/CompiledCalls.h"

// Runs the body, then gives up a reference to the object that the caller
// owns. The reference goes in ordinary code, never in a cleanup, since
// releasing may run compiled code; a raise from the body (or from that
// release) goes on once the reference is gone, as a C++ exception does.
template <typename Body>
void WhileOwning(RuntimeObject* object, Body&& body)
{
    DeferredRaise deferred;
    try {
        body();
    } catch (...) {
        deferred.Catch();
    }
    ReleaseKeepingRaise(object, deferred);
    deferred.Resume();
}

// The same with a reference of its own, taken first.
template <typename Body>
void WhileHolding(RuntimeObject* object, Body&& body)
{
    RuntimeLockObject(object);
    WhileOwning(object, static_cast<Body&&>(body));
}
