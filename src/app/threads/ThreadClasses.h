// The class definitions of Thread, Semaphore, CriticalSection and Mutex.
#pragma once

#include "core/classes/ObjectDefinition.h"

ObjectDefinition* ThreadClass();
ObjectDefinition* SemaphoreClass();
ObjectDefinition* CriticalSectionClass();
ObjectDefinition* MutexClass();

// The Thread's Run event, as the class tables describe it.
const ObjectHook* ThreadRunHook();
