/*
 * Keeps the single, constant-initialised table of timer factories that callers share by reference.
 */
#include "app/PlatformTimerDelegate.h"

PlatformTimerFactories& GetPlatformTimerFactories()
{
    static constinit PlatformTimerFactories factories;
    return factories;
}
