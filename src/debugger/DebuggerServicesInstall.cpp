// What the remote debugger offers the layers below it: the break at the next
// statement that a debug build's background task asks for on Control-C.
#include <ombrix/debugger.h>

#include "core/Services.h"
#include "core/entrypoints/NeighbourServices.h"

namespace {

const ServiceInstaller kInstaller([] { GetNeighbourServices().debugBreakASAP = [] { DebugBreakASAP(); }; });

} // namespace
