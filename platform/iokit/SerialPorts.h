// The machine's serial ports as the serial-port registry lists them: each
// port's device name and the path of the device that is opened. Ports come
// from sysfs (the tty class entries backed by a device, in name order),
// then the pseudo-terminals registered as serial ports (in order of
// registration), so a program or a test can offer a port that has no
// hardware behind it.
#pragma once

#include <string>
#include <vector>

namespace platform::iokit {

struct SerialService {
    std::string ttyDevice;      // the port's device name ("ttyUSB0")
    std::string calloutDevice;  // the path to open ("/dev/ttyUSB0")
};

// Every port, in a stable order.
std::vector<SerialService> SerialServices();

// Lists a pseudo-terminal (its slave device path) under the name, after the
// hardware ports; registering a path again renames it.
void RegisterPseudoTerminal(const std::string& name, const std::string& path);
void UnregisterPseudoTerminal(const std::string& path);

// The folder whose class/tty entries are read ("/sys" unless changed); an
// empty root lists no hardware port.
void SetSysfsRoot(const std::string& root);
std::string SysfsRoot();

} // namespace platform::iokit
