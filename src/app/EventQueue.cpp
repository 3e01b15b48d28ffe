#include "app/EventQueue.h"

namespace {

PumpedEventQueue* gEnvironmentQueue = nullptr;
PumpedEventQueue* gCurrentQueue = nullptr;

} // namespace

void InstallEventQueue()
{
    // Kept for the life of the process, as the application's layer is.
    if (!gEnvironmentQueue) gEnvironmentQueue = new EnvironmentEventQueue;
    gCurrentQueue = gEnvironmentQueue;
}

PumpedEventQueue* EnvironmentQueue() { return gEnvironmentQueue; }

PumpedEventQueue* CurrentQueue() { return gCurrentQueue; }
