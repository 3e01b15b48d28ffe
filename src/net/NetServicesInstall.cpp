// Hands the idle step, start-up and shut-down the socket layer's polling
// pass and its start and end.
#include "cocoa/CocoaServices.h"
#include "core/entrypoints/NeighbourServices.h"
#include "core/startup/StartupServices.h"
#include "net/NetLoopWake.h"
#include "net/SocketCore.h"

namespace {

[[maybe_unused]] const bool kInstalled = [] {
    GetCocoaServices().netIdle = [](int flag) { NetIdle(flag != 0); };
    GetNeighbourServices().netIdle = [](bool flag) { NetIdle(flag); };
    StartupServices& startup = GetStartupServices();
    startup.netInit = [] {
        NetInit();
        StartNetLoopWake();
    };
    startup.netTerm = [] {
        StopNetLoopWake();
        NetTerm();
    };
    return true;
}();

} // namespace
