// The built-in classes of the application layer: Timer, ObjectCursor and the
// interface "_Pollable", with the events and interfaces their code needs.
#pragma once

#include "core/classes/ObjectDefinition.h"

ObjectDefinition* TimerClass();
ObjectDefinition* ObjectCursorClass();
ObjectDefinition* PollableInterface();

// The interfaces through which an action source tells its receivers.
ObjectDefinition* ActionSourceClass();
ObjectDefinition* ActionNotificationReceiverClass();

// The events the library fires, as the class tables describe them.
const ObjectHook* TimerActionHook();
const ObjectHook* ObjectCursorNextObjectHook();
