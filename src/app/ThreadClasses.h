// The class definitions of Thread, Semaphore, CriticalSection and Mutex.
#pragma once

#include "core/ObjectDefinition.h"

ObjectDefinition* ThreadClass();
ObjectDefinition* SemaphoreClass();
ObjectDefinition* CriticalSectionClass();
ObjectDefinition* MutexClass();
