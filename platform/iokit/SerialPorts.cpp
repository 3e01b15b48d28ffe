#include "platform/iokit/SerialPorts.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace platform::iokit {

namespace {

// Touched only by the thread that holds the scheduler lock, like all library data.
struct Registry {
    std::string sysfsRoot = "/sys";
    std::vector<SerialService> pseudoTerminals;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

// The serial core names the UART it found in the entry's "type" file; 0
// means that no UART answered, which is how the placeholder ports of the
// 8250 driver look. Entries without the file are taken as present.
bool HasHardware(const std::string& entry)
{
    int fd = ::open((entry + "/type").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return true;
    char text[16];
    ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0) return true;
    text[n] = 0;
    return std::strtol(text, nullptr, 10) != 0;
}

std::vector<SerialService> HardwarePorts(const std::string& root)
{
    std::vector<SerialService> ports;
    if (root.empty()) return ports;
    const std::string folder = root + "/class/tty";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return ports;
    while (dirent* item = ::readdir(dir)) {
        const std::string name = item->d_name;
        if (name.empty() || name[0] == '.') continue;
        const std::string entry = folder + "/" + name;
        struct stat info;
        // Virtual terminals, the console and ptmx have no device behind them.
        if (::stat((entry + "/device").c_str(), &info) != 0) continue;
        if (!HasHardware(entry)) continue;
        ports.push_back({name, "/dev/" + name});
    }
    ::closedir(dir);
    std::sort(ports.begin(), ports.end(),
              [](const SerialService& a, const SerialService& b) { return a.ttyDevice < b.ttyDevice; });
    return ports;
}

} // namespace

std::vector<SerialService> SerialServices()
{
    Registry& registry = TheRegistry();
    std::vector<SerialService> ports = HardwarePorts(registry.sysfsRoot);
    ports.insert(ports.end(), registry.pseudoTerminals.begin(), registry.pseudoTerminals.end());
    return ports;
}

void RegisterPseudoTerminal(const std::string& name, const std::string& path)
{
    Registry& registry = TheRegistry();
    for (SerialService& port : registry.pseudoTerminals)
        if (port.calloutDevice == path) {
            port.ttyDevice = name;
            return;
        }
    registry.pseudoTerminals.push_back({name, path});
}

void UnregisterPseudoTerminal(const std::string& path)
{
    Registry& registry = TheRegistry();
    std::erase_if(registry.pseudoTerminals, [&](const SerialService& port) { return port.calloutDevice == path; });
}

void SetSysfsRoot(const std::string& root)
{
    Registry& registry = TheRegistry();
    registry.sysfsRoot = root;
}

std::string SysfsRoot()
{
    return TheRegistry().sysfsRoot;
}

} // namespace platform::iokit
