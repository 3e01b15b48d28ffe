// What the networking subsystem offers the layers below it: the socket
// layer's polling pass for the idle step and the common entry points, its
// start and end, and the serial ports' pending events, shut-down, class and
// System members.
#include <ombrix/serial.h>

#include "app/services/SystemServices.h"
#include "cocoa/CocoaServices.h"
#include "core/Services.h"
#include "core/classes/ClassServices.h"
#include "core/entrypoints/NeighbourServices.h"
#include "core/startup/StartupServices.h"
#include "net/SocketCore.h"
#include "net/serial/SerialControl.h"

namespace {

const ServiceInstaller kInstaller([] {
    GetCocoaServices().netIdle = [](int flag) { NetIdle(flag != 0); };
    GetNeighbourServices().netIdle = [](bool flag) { NetIdle(flag); };
    StartupServices& startup = GetStartupServices();
    startup.netInit = [] { NetInit(); };
    startup.netTerm = [] { NetTerm(); };

    // Serial ports.
    GetCocoaServices().runFireSerial = &RunFireSerial;
    startup.serialShutdown = &SerialShutdown;
    GetClassServices().serialPortClass = &SerialPortClass;
    SystemServices& system = GetSystemServices();
    system.serialPortCount = &getSerialPortCount;
    system.serialPort = &getSerialPort;
    system.serialPortByPath = &getSerialPortByPath;
});

} // namespace
