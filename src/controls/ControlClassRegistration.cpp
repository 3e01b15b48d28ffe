#include "controls/ControlClassRegistration.h"

#include "app/AppClasses.h"
#include "app/TrayItems.h"
#include "core/classes/ClassDefinition.h"
#include "core/classes/IntrinsicClasses.h"
#include "core/startup/StartupServices.h"
#include "net/SocketClasses.h"
#include "graphics/language/RuntimeGraphics.h"
#include "net/serial/SerialControl.h"

namespace {

// In order of registration; the control classes take their places between
// these as they join the build.
ObjectDefinition* (*const kControlClasses[])() = {
    ObjectClass,
    TimerClass,
    SerialControlClass,
    SerialPortClass,
    TrayItemClass,
    SocketCoreClass,
    TCPSocketClass,
    ServerSocketClass,
    UDPSocketClass,
    DatagramClassLookup,
    IPCSocketClass,
    GraphicsClass,
};

[[maybe_unused]] const bool kInstalled = [] {
    GetStartupServices().createControlClasses = &CreateControlClasses;
    return true;
}();

} // namespace

void CreateControlClasses()
{
    for (ObjectDefinition* (*definition)() : kControlClasses) addIntrinsicClass(definition());
}
