#include "controls/ControlClassRegistration.h"

#include "app/AppClasses.h"
#include "app/TrayItems.h"
#include "core/classes/ClassDefinition.h"
#include "core/classes/IntrinsicClasses.h"
#include "net/SocketClasses.h"
#include "graphics/language/RuntimeGraphics.h"
#include "net/serial/SerialControl.h"
#include "windows/controls/RuntimeControl.h"
#include "windows/views/EmbeddedWindowControl.h"
#include "windows/views/RuntimeView.h"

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
    ControlClass,
    WindowBaseClass,
    ContainerControlClass,
    EmbeddedWindowControlClass,
};

} // namespace

void CreateControlClasses()
{
    for (ObjectDefinition* (*definition)() : kControlClasses) addIntrinsicClass(definition());
}
