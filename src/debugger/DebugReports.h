// What the application reports on its own while a front end is attached:
// the death of watched objects ("ODN") and raised exceptions ("TRAP"),
// installed as the object-destruction and exception monitors when the link
// first opens.
#pragma once

#include <ombrix/objects.h>

void ObjectDeathWatcher(RuntimeObject* object);
void ExceptionWatcher(RuntimeObject* exception);
