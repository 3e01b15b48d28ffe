// The list of serial ports (sysfs and registered pseudo-terminals), the
// System module's members over it, SerialPort objects, the class tables of
// Serial and SerialPort, and the debugger's lookups.
#include <gtest/gtest.h>

#include <ombrix/serial.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SerialTestSupport.h"
#include "app/services/SystemClasses.h"
#include "core/classes/ObjectDefinition.h"
#include "core/classes/Resolver.h"
#include "platform/iokit/SerialPorts.h"

namespace {

namespace fs = std::filesystem;
namespace iokit = platform::iokit;
using namespace serial_test;

// A sysfs tree of tty entries in a fresh folder, made the system's root
// for the test; the real root comes back afterwards.
class FakeSysfs {
public:
    FakeSysfs()
    {
        // mkdtemp writes the final name into this array, so it must be a writable copy and not a
        // pointer to the literal.
        char folder[] = "/tmp/ombrix-sysfs-XXXXXX";
        mRoot = ::mkdtemp(folder);
        mSaved = iokit::SysfsRoot();
        iokit::SetSysfsRoot(mRoot);
    }
    ~FakeSysfs()
    {
        // The old root comes back before the folder is deleted, so the port list is never left
        // pointing at a removed tree.
        iokit::SetSysfsRoot(mSaved);
        fs::remove_all(mRoot);
    }
    // An entry; with a device link when backed by a device, with a "type"
    // file when the serial core names its UART.
    void Add(const std::string& name, bool device, const char* type = nullptr)
    {
        const fs::path entry = fs::path(mRoot) / "class/tty" / name;
        fs::create_directories(entry);
        // The link may point to any existing folder, here back to the root of the tree. That makes
        // a loop, but remove_all deletes a link without following it.
        if (device) fs::create_directory_symlink(mRoot, entry / "device");
        if (type) std::ofstream(entry / "type") << type << "\n";
    }

private:
    std::string mRoot, mSaved;
};

// Joins the name and the path of each port, so one comparison checks both together with the order.
std::vector<std::string> Names()
{
    std::vector<std::string> names;
    for (const auto& port : iokit::SerialServices()) names.push_back(port.ttyDevice + "=" + port.calloutDevice);
    return names;
}

// The getters find a field by its byte offset in the object, the same way for each string
// property, so the tests pass offsetof.
std::string Field(stringStorage* (*getter)(RuntimeObject*, intptr_t), RuntimeObject* port, size_t offset)
{
    return Take(getter(port, intptr_t(offset)));
}

TEST(SerialPortList, HardwarePortsComeFromSysfsInNameOrderThenRegisteredPseudoTerminals)
{
    FakeSysfs sysfs;
    // Added out of order on purpose, since the list must come back sorted by name. Neither USB nor
    // ACM entries have a "type" file, so a missing one does not exclude a port; a type of 0 does,
    // and so does a missing device link.
    sysfs.Add("ttyUSB0", true);
    sysfs.Add("ttyS1", true, "4");   // a 16550A
    sysfs.Add("ttyS0", true, "0");   // a placeholder with no UART behind it
    sysfs.Add("ttyACM0", true);
    sysfs.Add("tty3", false);        // a virtual terminal
    sysfs.Add("console", false);
    EXPECT_EQ(Names(), (std::vector<std::string>{"ttyACM0=/dev/ttyACM0", "ttyS1=/dev/ttyS1", "ttyUSB0=/dev/ttyUSB0"}));

    iokit::RegisterPseudoTerminal("modem", "/dev/pts/90");
    iokit::RegisterPseudoTerminal("gps", "/dev/pts/91");
    // The path identifies a pseudo-terminal. Registering it again replaces the name but keeps its
    // place, so "renamed" still comes before "gps" and the count is 3 + 2 = 5.
    iokit::RegisterPseudoTerminal("renamed", "/dev/pts/90");
    EXPECT_EQ(Names(), (std::vector<std::string>{"ttyACM0=/dev/ttyACM0", "ttyS1=/dev/ttyS1", "ttyUSB0=/dev/ttyUSB0",
                                                 "renamed=/dev/pts/90", "gps=/dev/pts/91"}));
    EXPECT_EQ(getSerialPortCount(nullptr), 5);
    // Registrations do not belong to the fake tree and would stay in the list for later tests.
    iokit::UnregisterPseudoTerminal("/dev/pts/90");
    iokit::UnregisterPseudoTerminal("/dev/pts/91");
    EXPECT_EQ(getSerialPortCount(nullptr), 3);

    iokit::SetSysfsRoot("");
    EXPECT_EQ(getSerialPortCount(nullptr), 0) << "no root, no hardware";
}

TEST(SerialPortList, SystemSerialPortDescribesTheListedPortAndRefusesIndexesOutside)
{
    SerialRuntimeClass();
    FakeSysfs sysfs;
    sysfs.Add("ttyUSB3", true);
    iokit::RegisterPseudoTerminal("test-port", "/dev/pts/92");

    // Indexes start at 0 and follow the list, hardware first, so the pseudo-terminal registered
    // above is at 1.
    RuntimeObject* usb = getSerialPort(nullptr, 0);
    ASSERT_NE(usb, nullptr);
    EXPECT_EQ(RuntimeClassOf(usb), SerialPortRuntimeClass());
    EXPECT_EQ(Field(stringGetter, usb, offsetof(SerialPortObject, Name)), "ttyUSB3");
    // A port is one device for both directions, so the input and output names are the same path.
    EXPECT_EQ(Field(stringGetter, usb, offsetof(SerialPortObject, InputDriverName)), "/dev/ttyUSB3");
    EXPECT_EQ(Field(stringGetter, usb, offsetof(SerialPortObject, OutputDriverName)), "/dev/ttyUSB3");
    EXPECT_EQ(intGetter(usb, offsetof(SerialPortObject, RatedSpeed)), 115200);
    EXPECT_EQ(intGetter(usb, offsetof(SerialPortObject, MaximumSpeed)), 230400);
    // The returned object carries a reference for the caller, which must be given back.
    RuntimeUnlockObject(usb);

    RuntimeObject* pty = getSerialPort(nullptr, 1);
    ASSERT_NE(pty, nullptr);
    EXPECT_EQ(Field(stringGetter, pty, offsetof(SerialPortObject, Name)), "test-port");
    EXPECT_EQ(Field(stringGetter, pty, offsetof(SerialPortObject, InputDriverName)), "/dev/pts/92");
    RuntimeUnlockObject(pty);
    // Removed before the index checks, so that a failure there cannot leave it registered. From
    // here on only index 0 is valid.
    iokit::UnregisterPseudoTerminal("/dev/pts/92");

    for (int32_t index : {-1, 2, 3})
        EXPECT_EQ(RaisedBy([&] { getSerialPort(nullptr, index); }).className, "OutOfBoundsException") << index;
}

TEST(SerialPortList, SerialPortByPathNamesThePathThriceAndNilForEmpty)
{
    SerialRuntimeClass();
    EXPECT_EQ(getSerialPortByPath(nullptr, nullptr), nullptr);
    // Nothing exists at this path, yet an object is made: the lookup by path neither searches the
    // list nor checks the device.
    stringStorage* path = Bytes("/dev/does-not-exist");
    const int32_t before = path->refCount;
    RuntimeObject* port = getSerialPortByPath(nullptr, path);
    ASSERT_NE(port, nullptr);
    auto* fields = reinterpret_cast<SerialPortObject*>(port);
    // These compare pointers, so they show that the fields share the caller's string instead of
    // holding copies. Three fields therefore add three to its count.
    EXPECT_EQ(fields->Name, path);
    EXPECT_EQ(fields->InputDriverName, path);
    EXPECT_EQ(fields->OutputDriverName, path);
    EXPECT_EQ(path->refCount, before + 3) << "each field holds a reference";
    EXPECT_EQ(fields->RatedSpeed, 115200);
    EXPECT_EQ(fields->MaximumSpeed, 230400);
    RuntimeUnlockObject(port);
    // Back at the starting count, the test's own reference is the one left, and it is released
    // last.
    EXPECT_EQ(path->refCount, before) << "the destructor drops them";
    RuntimeUnlockString(path);
}

// Works for any linked list whose items have a name and a next pointer, so the same helper reads
// properties, events and methods. A null head gives an empty vector.
template <class Item>
std::vector<std::string> NamesOf(const Item* head)
{
    std::vector<std::string> names;
    for (const Item* item = head; item; item = item->next) names.push_back(item->name.CString());
    return names;
}

TEST(SerialClassTables, SerialHasItsPropertiesEventsAndMethodsInRowOrder)
{
    ObjectDefinition* serial = SerialControlClass();
    EXPECT_STREQ(serial->className.CString(), "Serial");
    EXPECT_EQ(serial->objectSize, int32_t(sizeof(SerialControl)));
    // The struct and the constant must agree. A field added to SerialControl without adjusting
    // kSerialInstanceSize fails here.
    EXPECT_EQ(serial->objectSize, kSerialInstanceSize);
    EXPECT_EQ(serial->super, nullptr);
    EXPECT_EQ(NamesOf(serial->properties),
              (std::vector<std::string>{"Baud", "Bits", "Stop", "Parity", "Port", "XON", "DTR", "CTS",
                                        "DataTerminalReady", "RequestToSend", "ClearToSend", "DataSetReady",
                                        "DataCarrierDetect", "RingIndicator", "SerialPort", "Win32DriverHandle",
                                        "PosixDescriptor", "LastErrorCode", "BytesAvailable", "BytesLeftToSend"}));
    EXPECT_EQ(NamesOf(serial->hooks), (std::vector<std::string>{"DataAvailable", "Error", "LineStateChanged"}));
    // LineChangeNotification appears twice because two rows share the name; both have to stay in
    // the table.
    EXPECT_EQ(NamesOf(serial->methods),
              (std::vector<std::string>{"Open", "Close", "Write", "Read", "ReadAll", "XmitWait", "Flush", "Poll",
                                        "Reset", "LeaveDTROnClose", "LookAhead", "SetBreak", "ClearBreak", "EOF",
                                        "ReadError", "WriteError", "LineChangeNotification",
                                        "LineChangeNotification"}));
    // The line rows name their line, the descriptor rows their fixed words.
    std::vector<std::pair<std::string, intptr_t>> words;
    // Rows are picked by their getter's address, not by name, so a row wired to the wrong getter
    // drops out of the list or turns up in it unexpectedly.
    for (const InstanceVariable* p = serial->properties; p; p = p->next)
        if (p->getter == reinterpret_cast<RuntimeCode>(&LineStateGetter) ||
            p->getter == reinterpret_cast<RuntimeCode>(&GetPosixDescriptor) ||
            p->getter == reinterpret_cast<RuntimeCode>(&GetWin32DriverHandle))
            words.emplace_back(p->name.CString(), p->param);
    // LineStateGetter serves six rows and tells them apart only by this parameter, so a swapped
    // value would read another line. With a 64-bit intptr_t the two descriptor words are large
    // positive numbers, not sign-extended negative ones.
    EXPECT_EQ(words, (std::vector<std::pair<std::string, intptr_t>>{
                         {"DataTerminalReady", 1}, {"RequestToSend", 2}, {"ClearToSend", 4}, {"DataSetReady", 32},
                         {"DataCarrierDetect", 8}, {"RingIndicator", 16}, {"Win32DriverHandle", 0xFFFFFFFD},
                         {"PosixDescriptor", 0xFFFFFF7F}}));
    std::vector<std::string> interfaces;
    for (const ObjectDefinitionInterface* i = serial->interfaces; i; i = i->next)
        interfaces.push_back(i->interface->className.CString());
    // Sorted first, so the order in which the interfaces are linked is not part of the check.
    std::sort(interfaces.begin(), interfaces.end());
    EXPECT_EQ(interfaces, (std::vector<std::string>{"Readable", "Writeable"}));
    // A second call returns the same pointer, which lets classes be compared by address.
    EXPECT_EQ(SerialControlClass(), serial) << "built once";

    ObjectDefinition* port = SerialPortClass();
    EXPECT_STREQ(port->className.CString(), "SerialPort");
    EXPECT_EQ(port->objectSize, kSerialPortInstanceSize);
    EXPECT_EQ(NamesOf(port->properties), (std::vector<std::string>{"Name", "InputDriverName", "OutputDriverName",
                                                                  "RatedSpeed", "MaximumSpeed"}));
    for (const InstanceVariable* p = port->properties; p; p = p->next) EXPECT_EQ(p->setter, nullptr) << "read-only";
}

TEST(SerialClassTables, TheSystemModuleListsThePorts)
{
    ObjectDefinition* system = SystemClass();
    ASSERT_NE(system->properties, nullptr);
    // Looks at the head of the list only, so SerialPortCount has to stay the first property row of
    // the module.
    EXPECT_STREQ(system->properties->name.CString(), "SerialPortCount");
    EXPECT_EQ(system->properties->getter, reinterpret_cast<RuntimeCode>(&getSerialPortCount));
    const ObjectMethod* first = system->methods;
    // The loop and the checks below follow first->next, so a shorter list must stop the test here.
    ASSERT_TRUE(first && first->next);
    for (const ObjectMethod* m : std::vector<const ObjectMethod*>{first, first->next}) {
        EXPECT_STREQ(m->name.CString(), "SerialPort");
        EXPECT_EQ(m->row.returnType, SerialPortClass());
    }
    // The two rows have the same name and return type and differ in the function behind them. The
    // order is fixed: by index first, then by path.
    EXPECT_EQ(first->row.method.toc, reinterpret_cast<RuntimeCode>(&getSerialPort));
    EXPECT_EQ(first->next->row.method.toc, reinterpret_cast<RuntimeCode>(&getSerialPortByPath));
}

TEST(SerialDebugger, LookupsWalkTheListFromTheNewestAndAreNamedEntryPoints)
{
    SerialControlClass();
    using Count = int32_t (*)(RuntimeObject*, int32_t);
    using Lookup = RuntimeObject* (*)(RuntimeObject*, int32_t);
    // The functions are found by their link name at run time. The cast is not checked, so the
    // Count and Lookup types must match the real signatures.
    auto count = reinterpret_cast<Count>(ResolveLinkName(string("DebuggerSerialCount")));
    auto lookup = reinterpret_cast<Lookup>(ResolveLinkName(string("DebuggerSerialLookup")));
    ASSERT_TRUE(count && lookup);

    // Serial objects from elsewhere may still be alive, so the checks are relative to this count.
    const int32_t before = count(nullptr, 0);
    Port older, newer;
    EXPECT_EQ(count(nullptr, 0), before + 2);
    RuntimeObject* found = lookup(nullptr, 0);
    EXPECT_EQ(found, newer.get()) << "index 0 is the one created last";
    // One reference belongs to the Port and one to the caller of the lookup. Without the unlock
    // below the object would outlive its Port.
    EXPECT_EQ(found->refCount, 2) << "with a reference for the caller";
    RuntimeUnlockObject(found);
    found = lookup(nullptr, 1);
    EXPECT_EQ(found, older.get());
    RuntimeUnlockObject(found);
    // With before + 2 objects the last valid index is before + 1, so this is the first one past
    // the end. The debugger's lookup answers null here, where getSerialPort raises an exception.
    EXPECT_EQ(lookup(nullptr, before + 2), nullptr);
    EXPECT_EQ(lookup(nullptr, -1), nullptr);
}

} // namespace
