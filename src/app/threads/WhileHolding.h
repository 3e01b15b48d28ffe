// Holding a language object across a call that may yield.
#pragma once

#include <ombrix/exceptions.h>
#include <ombrix/objects.h>

// Holds a reference to an object while a function that may yield (and so
// may raise ThreadEndException in a thread being killed) runs. The
// reference goes in ordinary code, never in a cleanup, since releasing may
// run compiled code.
template <typename Body>
void WhileHolding(RuntimeObject* object, Body body)
{
    RuntimeLockObject(object);
    OMBRIX_TRY { body(); }
    OMBRIX_CATCH(exception)
    {
        RuntimeUnlockObject(object);
        RuntimeReraiseException(exception);
        return;
    }
    RuntimeUnlockObject(object);
}
