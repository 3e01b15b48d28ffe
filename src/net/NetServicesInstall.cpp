// What the networking subsystem offers the layers below it: the socket
// layer's polling pass for the idle step and the common entry points, its
// start and end, the Network module's lookups and WakeOnLAN, the TCPSocket
// class, and the serial ports' pending events, shut-down, class and System
// members.
#include <ombrix/serial.h>

#include "app/services/NetworkUtilities.h"
#include "app/startup/MemberServices.h"
#include "cocoa/CocoaServices.h"
#include "core/Services.h"
#include "core/classes/ClassServices.h"
#include "core/entrypoints/NeighbourServices.h"
#include "core/startup/StartupServices.h"
#include "net/NetLoopWake.h"
#include "net/NetworkLookups.h"
#include "net/SocketClasses.h"
#include "net/SocketCore.h"
#include "net/serial/SerialControl.h"

namespace {

const ServiceInstaller kInstaller([] {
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

    NetworkUtilities& utilities = GetNetworkUtilities();
    utilities.safeToConnect = &SafeToConnect;
    utilities.dnsAddressToIP = &DNSAddressToIP;
    utilities.ipAddressToDNS = &IPAddressToDNS;
    utilities.wakeOnLAN = &WakeOnLAN;

    GetClassServices().tcpSocketClass = &TCPSocketClass;

    // Serial ports.
    GetCocoaServices().runFireSerial = &RunFireSerial;
    startup.serialShutdown = &SerialShutdown;
    GetClassServices().serialPortClass = &SerialPortClass;
    MemberServices& members = GetMemberServices();
    members.serialPortCount = &getSerialPortCount;
    members.serialPort = &getSerialPort;
    members.serialPortByPath = &getSerialPortByPath;
});

} // namespace
