// The runtime core's own entries of the start-up services: the table of
// global functions, the Finder-event handler, the memory purger and
// Internet Config.
#include "core/entrypoints/GlobalFunctions.h"
#include "core/Purger.h"
#include "core/startup/StartupServices.h"
#include "core/entrypoints/ToolboxHelpers.h"

namespace {

[[maybe_unused]] const bool sInstalled = [] {
    StartupServices& startup = GetStartupServices();
    startup.createIntrinsicFunctions = &CreateIntrinsicFunctions;
    startup.installFinderEventHandler = [] { InstallBogusFinderEventHandler(); };
    startup.initPurger = &InitPurger;
    startup.shutdownInternetConfig = &shutdownInternetConfig;
    return true;
}();

} // namespace
