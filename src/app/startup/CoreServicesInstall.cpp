// The application layer's part of the core's neighbour services, filled in
// as the library loads.
#include <ombrix/application.h>
#include <ombrix/threads.h>

#include "app/ApplicationObject.h"
#include "app/BackgroundTask.h"
#include "app/MainLoop.h"
#include "app/Pollable.h"
#include "core/entrypoints/NeighbourServices.h"

namespace {

// The constant exists for its initializer, which fills the table during static initialization; the
// value true carries no information.
[[maybe_unused]] const bool sInstalled = [] {
    NeighbourServices& services = GetNeighbourServices();
    // The table speaks in bool and the entry point in integers, so true is passed as 1 and false
    // as 0.
    services.triggerBackgroundTasks = [](bool onlyWithTimer) { TriggerBackgroundTasks(onlyWithTimer ? 1 : 0); };
    services.checkCommandStop = [] { return CheckCommandStop(); };
    services.hasCommandStop = [] { return HasCommandStop(); };
    services.pollPollableList = [] { PollPollableList(); };
    services.modalEvents = [](bool wait, bool dispatch) { ModalEvents(wait ? 1 : 0, dispatch ? 1 : 0); };
    services.threadSleepCurrent = [](int32_t milliseconds) { ThreadSleepCurrent(milliseconds); };
    // Reads the getter at call time, so installation order does not matter; null means none is
    // installed yet.
    services.applicationObject = []() -> RuntimeObject* {
        auto get = GetApplicationObjectServices().applicationObject;
        return get ? get() : nullptr;
    };
    return true;
}();

} // namespace
