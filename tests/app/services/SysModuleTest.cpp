// The System module and System.Network: properties and methods as compiled
// code reaches them, the system log's priorities, the environment, and the
// network interfaces over a made-up interface list.
#include <gtest/gtest.h>

#include <ombrix/globals.h>
#include <ombrix/system.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "SysTestSupport.h"
#include "app/services/NetworkInterfaces.h"
#include "app/services/NetworkUtilities.h"
#include "app/services/SystemClasses.h"
#include "app/services/SystemLog.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/InputState.h"
#include "platform/quicktime/Movie.h"
#include "text/String.h"

namespace {

namespace appkit = platform::appkit;
using systest::ClassScope;
using systest::Owned;
using systest::ReadProperty;
using systest::Take;
using systest::TextArg;

// Checks the System module and its network objects by calling their entry points directly and by
// reading properties by name. The fixture sets up the classes and one system object for each test.
// Several tests replace process-wide state, such as the log sink, the network utilities table, the
// environment and the pen globals, and put it back before they end so that later tests start
// clean. Interface lookup is tested separately on hand-built ifaddrs lists, so those results do
// not depend on the machine's own network setup.
class SystemModule : public testing::Test {
protected:
    ClassScope classes{SystemClass(), QuicktimeInstallStatusClass(), NetworkClass(), NetworkInterfaceClass(),
                       KeyChainItemClass(), KeyChainClass()};
    Owned system{getSystemObject()};
};

// One call to the log sink, copied into owned strings because the pointers passed in need not
// outlive the call.
struct LogRecord {
    std::string identity;
    int priority;
    std::string message;
};
// At namespace scope because the sink is a plain function with no context argument through which
// to reach a local.
std::vector<LogRecord> gLog;

void RecordLog(const char* identity, int priority, const char* message)
{
    // A null identity is stored as empty text, since building a std::string from a null pointer is
    // undefined.
    gLog.push_back({identity ? identity : "", priority, message});
}

TEST_F(SystemModule, EachCallGivesANewObjectOfTheHiddenClass)
{
    ASSERT_NE(system.get(), nullptr);
    // Both objects are alive at the same time, so different addresses really mean different
    // objects and not reused memory.
    Owned other(getSystemObject());
    EXPECT_NE(other.get(), system.get());
    EXPECT_STREQ(StringToCString(RuntimeClassOf(system)->name), "_SystemClass");
}

TEST_F(SystemModule, LogLevelsSelectSyslogPriorities)
{
    // The whole sink is copied here and put back before the first ASSERT, which would leave the
    // test early and otherwise keep RecordLog installed.
    SystemLogSink saved = GetSystemLogSink();
    GetSystemLogSink().write = &RecordLog;
    gLog.clear();
    // Levels 1000 to 1007 map to level minus 1000, so 1003 gives 3. Anything outside gives 6,
    // including the neighbours 999 and 1008 on either side of the range.
    const struct {
        int32_t level;
        int priority;
    } cases[] = {{1000, 0}, {1001, 1}, {1002, 2}, {1003, 3}, {1004, 4}, {1005, 5},
                 {1006, 6}, {1007, 7}, {1008, 6}, {42, 6},   {999, 6},  {-1, 6}};
    for (const auto& c : cases) SystemLogger(system, c.level, TextArg("message " + std::to_string(c.level)));
    // This call must add no record, so the log holds exactly one entry per table row, in table
    // order, and the comparison by index below is valid.
    SystemLogger(system, 1000, nullptr);
    GetSystemLogSink() = saved;

    ASSERT_EQ(gLog.size(), std::size(cases)) << "an empty message logs nothing";
    for (size_t i = 0; i < gLog.size(); ++i) {
        EXPECT_EQ(gLog[i].priority, cases[i].priority) << cases[i].level;
        EXPECT_EQ(gLog[i].message, "message " + std::to_string(cases[i].level));
    }
}

TEST_F(SystemModule, EnvironmentVariablesReadAndAssign)
{
    // Clears any value inherited from the shell that started the tests; the first read depends on
    // the name being absent.
    unsetenv("OMBRIX_SYSTEST_VAR");
    EXPECT_EQ(Take(SystemGetEnvVariable(system, TextArg("OMBRIX_SYSTEST_VAR"))), "") << "not set";
    EXPECT_EQ(Take(SystemGetEnvVariable(system, nullptr)), "") << "empty name";

    SystemSetEnvVariable(system, TextArg("OMBRIX_SYSTEST_VAR"), TextArg("first"));
    // Assigning again replaces the value; it is not kept at the first one.
    SystemSetEnvVariable(system, TextArg("OMBRIX_SYSTEST_VAR"), TextArg("second"));
    // Adopted into a string instead of going through Take, because the encoding has to be checked
    // along with the text.
    string value = string::Adopt(SystemGetEnvVariable(system, TextArg("OMBRIX_SYSTEST_VAR")));
    EXPECT_STREQ(value.CString(), "second");
    EXPECT_EQ(value.Encoding(), uint32_t(kEncodingASCII));
    EXPECT_STREQ(std::getenv("OMBRIX_SYSTEST_VAR"), "second") << "the process environment itself";

    // Text beyond ASCII keeps its characters.
    SystemSetEnvVariable(system, TextArg("OMBRIX_SYSTEST_VAR"), TextArg("caf\xC3\xA9"));
    value = string::Adopt(SystemGetEnvVariable(system, TextArg("OMBRIX_SYSTEST_VAR")));
    EXPECT_STREQ(value.CString(), "caf\xC3\xA9");
    EXPECT_EQ(value.Encoding(), uint32_t(kEncodingUTF8));

    // An empty name is skipped without raising, unlike a name with a zero byte in it.
    SystemSetEnvVariable(system, nullptr, TextArg("ignored"));
    unsetenv("OMBRIX_SYSTEST_VAR");
}

// A zero byte would cut the C form of a name or value short: reading finds
// nothing, assigning raises and changes nothing.
TEST_F(SystemModule, EnvironmentNamesAndValuesWithAZeroByteAreRefused)
{
    using namespace std::string_literals;
    // With this value in place, a name cut at its zero byte would read "kept" or overwrite it, so
    // either mistake shows up.
    setenv("OMBRIX_SYSTEST_VAR", "kept", 1);
    // The s suffix matters: it builds a std::string with its full length, zero byte and tail
    // included, where a plain literal would end at the zero.
    EXPECT_EQ(Take(SystemGetEnvVariable(system, TextArg("OMBRIX_SYSTEST_VAR\0tail"s))), "");
    // The first pair has the zero byte in the name and the second has it in the value, so each
    // argument is tested with the other one valid.
    for (const auto& [name, value] : {std::pair{"OMBRIX_SYSTEST_VAR\0tail"s, "new"s},
                                      std::pair{"OMBRIX_SYSTEST_VAR"s, "new\0tail"s}}) {
        const systest::Raised raised = systest::RaisedBy([&] { SystemSetEnvVariable(system, TextArg(name), TextArg(value)); });
        EXPECT_EQ(raised.className, "UnsupportedFormatException");
        EXPECT_STREQ(std::getenv("OMBRIX_SYSTEST_VAR"), "kept");
    }
    unsetenv("OMBRIX_SYSTEST_VAR");
}

TEST_F(SystemModule, PenButtonsBeyondBit31AreNeverPushed)
{
    // With all 32 bits set, a false answer can only come from the range check on the index.
    // Shifting a 32-bit value by 32 or by a negative amount is undefined, so that check has to
    // come before the shift.
    gTabletPenButtons = 0xFFFFFFFF;
    EXPECT_TRUE(SystemGetPenButton(system, 0));
    EXPECT_TRUE(SystemGetPenButton(system, 31));
    EXPECT_FALSE(SystemGetPenButton(system, 32));
    EXPECT_FALSE(SystemGetPenButton(system, -1));
    // Only bit 2 is set, so button 2 is pushed and button 1 is not: the index is a bit position
    // counted from 0.
    gTabletPenButtons = 0x4;
    EXPECT_FALSE(SystemGetPenButton(system, 1));
    EXPECT_TRUE(SystemGetPenButton(system, 2));
    gTabletPenButtons = 0;

    gTabletPenPressure = 0.5;
    gTabletPenType = 2;
    EXPECT_EQ(ReadProperty<double>(system, "PenPressure"), 0.5);
    EXPECT_EQ(ReadProperty<int32_t>(system, "PenType"), 2);
    // The pen values are globals, so they are cleared again for whatever runs next.
    gTabletPenPressure = 0;
    gTabletPenType = 0;
}

TEST_F(SystemModule, GestaltOfAnUnknownSelectorAnswersFalseAndZero)
{
    // Starts at a value that is not zero, so the check below proves the call wrote the result even
    // though it returned false.
    int32_t result = 12345;
    EXPECT_FALSE(systemGestalt(system, TextArg("zzzz"), &result));
    EXPECT_EQ(result, 0);
}

TEST_F(SystemModule, MouseAndKeyScript)
{
    // Input state is shared by the process; it is reset before and after so that no earlier event
    // affects the readings and none is left behind.
    appkit::ResetInputState();
    appkit::EventRecord down;
    down.type = appkit::kLeftMouseDown;
    down.location = {120, 45};
    appkit::RecordInputEvent(*appkit::Event::Make(down));
    EXPECT_EQ(ReadProperty<int32_t>(system, "MouseX"), 120);
    EXPECT_EQ(ReadProperty<int32_t>(system, "MouseY"), 45);
    EXPECT_TRUE(ReadProperty<bool>(system, "MouseDown"));
    // The same record is reused with only its type changed, so the release happens at the same
    // location as the press.
    down.type = appkit::kLeftMouseUp;
    appkit::RecordInputEvent(*appkit::Event::Make(down));
    EXPECT_FALSE(ReadProperty<bool>(system, "MouseDown"));
    appkit::ResetInputState();

    // Only the Roman script has a keyboard: switching elsewhere changes nothing.
    EXPECT_EQ(ReadProperty<int32_t>(system, "KeyScript"), 0);
    // The write is accepted without raising but has no effect, as the next read shows.
    systest::WriteProperty<int32_t>(system, "KeyScript", 1);
    EXPECT_EQ(ReadProperty<int32_t>(system, "KeyScript"), 0);
}

// QuickTime is installed where the movie stand-in can play.
TEST_F(SystemModule, QuicktimeIsInstalledWhereMoviesPlay)
{
    // Reading an object property returns a reference the caller must release, hence Owned.
    Owned status(ReadProperty<RuntimeObject*>(system, "Quicktime"));
    ASSERT_NE(status.get(), nullptr);
    EXPECT_STREQ(StringToCString(RuntimeClassOf(status)->name), "_QuicktimeInstallStatus");
    EXPECT_EQ(ReadProperty<bool>(status, "Installed"), platform::quicktime::QuickTimePresent());
}

TEST_F(SystemModule, LocalizedStringWithoutATableIsTheDefault)
{
    // The key is not what comes back: with no table the default is returned, and a null default
    // gives empty text.
    EXPECT_EQ(Take(SystemGetLocalizedString(system, TextArg("Greeting"), TextArg("Hello"))), "Hello");
    EXPECT_EQ(Take(SystemGetLocalizedString(system, TextArg("Greeting"), nullptr)), "");
}

TEST_F(SystemModule, CommandLineIsKeptFromTheFirstRequest)
{
    // The content depends on how the tests were started, so only the agreement between two
    // requests is checked.
    const std::string first = Take(SystemGetCommandLine(system));
    EXPECT_EQ(Take(SystemGetCommandLine(system)), first);
}

TEST_F(SystemModule, NetworkMethodsWithoutTheSocketLayerFindNothing)
{
    Owned network(ReadProperty<RuntimeObject*>(system, "Network"));
    ASSERT_NE(network.get(), nullptr);
    // The method and the property are two ways to the same thing, and each hands out its own
    // object.
    Owned second(SystemGetNetwork(system));
    EXPECT_NE(second.get(), network.get()) << "a new one on every call";
    EXPECT_FALSE(NetworkSafeToConnect(network));
    EXPECT_EQ(Take(NetworkLookupIPAddress(network, TextArg("no.such.host.invalid"))), "");
    EXPECT_EQ(Take(NetworkLookupDNSAddress(network, TextArg("10.0.0.1"))), "");
    // Has no result to check; it only has to return without raising.
    NetworkWakeOnLAN(network, TextArg("255.255.255.255"), TextArg("00:0A:95:9D:68:16"));
}

// At namespace scope so the replacement functions below can reach it without capturing anything.
std::vector<std::string> gCalls;

TEST_F(SystemModule, NetworkMethodsHandTheirWorkToTheUtilities)
{
    // Each utility is replaced in the shared table, so the test can see the arguments the Network
    // methods pass on and choose the answers. The saved copy goes back before the ASSERT, which
    // could leave the test early.
    NetworkUtilities saved = GetNetworkUtilities();
    gCalls.clear();
    GetNetworkUtilities().safeToConnect = [](const string& host) {
        gCalls.push_back(std::string("reach ") + host.CString());
        return true;
    };
    GetNetworkUtilities().dnsAddressToIP = [](const string& name) {
        // Unknown names answer an empty string, which NetworkLookupIPAddress is expected to return
        // as it is and not turn into an error.
        return string(std::string(name.CString()) == "example.test" ? "192.0.2.7" : "");
    };
    GetNetworkUtilities().ipAddressToDNS = [](const string&) { return string("host.example.test"); };
    GetNetworkUtilities().wakeOnLAN = [](const string& address, const string& mac) {
        gCalls.push_back(std::string("wake ") + address.CString() + " " + mac.CString());
    };
    Owned network(SystemGetNetwork(system));
    EXPECT_TRUE(NetworkSafeToConnect(network));
    EXPECT_EQ(Take(NetworkLookupIPAddress(network, TextArg("example.test"))), "192.0.2.7");
    EXPECT_EQ(Take(NetworkLookupIPAddress(network, TextArg("unknown.test"))), "");
    EXPECT_EQ(Take(NetworkLookupDNSAddress(network, TextArg("192.0.2.7"))), "host.example.test");
    NetworkWakeOnLAN(network, TextArg("192.0.2.255"), TextArg("00-0A-95-9D-68-16"));
    GetNetworkUtilities() = saved;
    ASSERT_EQ(gCalls.size(), 2u);
    // Only the prefix is compared, because the host is chosen by NetworkSafeToConnect and not by
    // the caller.
    EXPECT_EQ(gCalls[0].rfind("reach ", 0), 0u);
    // The MAC address arrives with its dashes unchanged, so any parsing of separators is left to
    // the utility.
    EXPECT_EQ(gCalls[1], "wake 192.0.2.255 00-0A-95-9D-68-16");
}

TEST_F(SystemModule, GetNetworkInterfaceChecksTheIndex)
{
    // Depends on the machine and may be 0, so the limits below are expressed through count.
    const int32_t count = SystemGetNetworkInterfaceCount(system);
    EXPECT_EQ(count, ReadProperty<int32_t>(system, "NetworkInterfaceCount"));
    // An empty class name means nothing was raised. Index -1 is the one negative value accepted,
    // and -2 is already out of bounds.
    EXPECT_EQ(systest::RaisedBy([&] { Owned(GetNetworkInterfaceObject(system, -1)); }).className, "")
        << "allowed without interfaces";
    EXPECT_EQ(systest::RaisedBy([&] { Owned(GetNetworkInterfaceObject(system, -2)); }).className,
              "OutOfBoundsException");
    // Valid indexes end at count - 1, so count itself must raise; on a machine with no interfaces
    // this makes 0 out of bounds too.
    EXPECT_EQ(systest::RaisedBy([&] { Owned(GetNetworkInterfaceObject(system, count)); }).className,
              "OutOfBoundsException");
    if (count > 0) {
        Owned last(GetNetworkInterfaceObject(system, count - 1));
        ASSERT_NE(last.get(), nullptr);
        // Reads the address once through the object's property and once through the underlying
        // function, so both must use the same index and the same formatting.
        EXPECT_EQ(Take(ReadProperty<stringStorage*>(last, "IPAddress")),
                  Take(ConvertIntegerQuadToString(GetLocalIPAddress(count - 1)).ExtractStringStorage()));
    }
    // Index -1 gives an object even on a machine without interfaces, so the remaining checks can
    // run anywhere.
    Owned first(GetNetworkInterfaceObject(system, -1));
    EXPECT_EQ(Take(SystemGetRouterAddress(first)), "0.0.0.0");
    EXPECT_EQ(Take(SystemGetPrimaryDNSAddress(first)), "0.0.0.0");
    // A null object raises instead of answering an empty address.
    EXPECT_EQ(systest::RaisedBy([] { RuntimeUnlockString(SystemGetIPAddress(nullptr)); }).className,
              "NilObjectException");
}

// An interface list as the system makes one, with storage for its addresses.
class FakeInterfaces {
public:
    void AddIPv4(const char* name, const char* address, const char* mask)
    {
        Entry& e = Add(name);
        e.address4 = Make4(address);
        e.mask4 = Make4(mask);
        // The addresses live inside the entry itself, so these pointers hold only while the entry
        // stays where it is in memory.
        e.entry.ifa_addr = reinterpret_cast<sockaddr*>(&e.address4);
        e.entry.ifa_netmask = reinterpret_cast<sockaddr*>(&e.mask4);
    }
    void AddIPv6(const char* name)
    {
        Entry& e = Add(name);
        // Only the family is filled in; the entry is there to be passed over by the IPv4 lookups,
        // and its address stays zero.
        e.address6.sin6_family = AF_INET6;
        e.entry.ifa_addr = reinterpret_cast<sockaddr*>(&e.address6);
    }
    void AddLink(const char* name, std::vector<uint8_t> mac)
    {
        Entry& e = Add(name);
        e.link.sll_family = AF_PACKET;
        e.link.sll_halen = uint8_t(mac.size());
        // The copy is not bounded here: sll_addr has room for 8 bytes, so mac must not be longer
        // than that. The callers pass 6.
        std::memcpy(e.link.sll_addr, mac.data(), mac.size());
        e.entry.ifa_addr = reinterpret_cast<sockaddr*>(&e.link);
    }
    const ifaddrs* List()
    {
        // The links are set anew on every call, so call this after the last Add; an entry added
        // later is not linked in until the next call. An empty list is null, as getifaddrs would
        // report it.
        for (size_t i = 0; i < entries_.size(); ++i)
            entries_[i].entry.ifa_next = i + 1 < entries_.size() ? &entries_[i + 1].entry : nullptr;
        return entries_.empty() ? nullptr : &entries_[0].entry;
    }

private:
    // Holds the ifaddrs node together with the storage its pointers refer to, whichever kind of
    // address it is given.
    struct Entry {
        ifaddrs entry{};
        std::string name;
        sockaddr_in address4{}, mask4{};
        sockaddr_in6 address6{};
        sockaddr_ll link{};
    };
    Entry& Add(const char* name)
    {
        entries_.emplace_back();
        entries_.back().name = name;
        // Taken from the string already stored in the vector, not from the argument. A short name
        // may sit inside the string object, so moving the entry would leave this pointer dangling.
        entries_.back().entry.ifa_name = entries_.back().name.data();
        return entries_.back();
    }
    static sockaddr_in Make4(const char* text)
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        // inet_pton stores the address in network byte order, as a real interface list does. The
        // result is not checked, so the text must be a valid dotted quad.
        inet_pton(AF_INET, text, &a.sin_addr);
        return a;
    }
    std::vector<Entry> entries_ = [] {
        std::vector<Entry> v;
        // Up to 16 entries fit without reallocation. A 17th would move them all and break the
        // address and name pointers set when they were added.
        v.reserve(16);  // the list points into the entries
        return v;
    }();
};

TEST(NetworkInterfaces, IPv4InterfacesOtherThanLoopbackInListOrder)
{
    // Of these six entries only the IPv4 ones for eth0 and wlan0 count, so eth0 is index 0 and
    // wlan0 is index 1. The loopback, link-level and IPv6 entries around them must not shift the
    // numbering.
    FakeInterfaces fake;
    fake.AddLink("lo", {0, 0, 0, 0, 0, 0});
    fake.AddIPv4("lo", "127.0.0.1", "255.0.0.0");
    fake.AddIPv4("eth0", "192.168.1.20", "255.255.255.0");
    fake.AddIPv6("eth0");
    fake.AddLink("eth0", {0x00, 0x0A, 0x95, 0x9D, 0x68, 0x16});
    fake.AddIPv4("wlan0", "10.1.2.3", "255.255.0.0");
    const ifaddrs* list = fake.List();

    EXPECT_EQ(CountInterfaces(list), 2);
    EXPECT_EQ(InterfaceAddress(list, 0), 0xC0A80114u);
    EXPECT_EQ(InterfaceAddress(list, -1), 0xC0A80114u) << "-1 is the first";
    EXPECT_EQ(InterfaceSubnetMask(list, 0), 0xFFFFFF00u);
    EXPECT_EQ(InterfaceAddress(list, 1), 0x0A010203u);
    EXPECT_EQ(InterfaceSubnetMask(list, 1), 0xFFFF0000u);
    // One past the last interface answers 0 instead of failing.
    EXPECT_EQ(InterfaceAddress(list, 2), 0u);
    // The link-level entry is matched by interface name: the one for "lo" comes first in the list,
    // and the one for eth0 comes after its IPv4 entry.
    EXPECT_STREQ(InterfaceMACAddress(list, 0).CString(), "00:0A:95:9D:68:16");
    EXPECT_STREQ(InterfaceMACAddress(list, 1).CString(), "") << "no link-level entry";
    EXPECT_STREQ(InterfaceMACAddress(list, 5).CString(), "");

    FakeInterfaces loopbackOnly;
    loopbackOnly.AddIPv4("lo", "127.0.0.1", "255.0.0.0");
    EXPECT_EQ(CountInterfaces(loopbackOnly.List()), 0);
    // The shortcut -1 finds no first interface here, since loopback does not count, so it answers
    // 0 as well.
    EXPECT_EQ(InterfaceAddress(loopbackOnly.List(), -1), 0u);
    EXPECT_EQ(CountInterfaces(nullptr), 0);
}

TEST(NetworkInterfaces, DottedQuadsMostSignificantByteFirst)
{
    // The last row, 0x0A000001, has different first and last parts, so reversed bytes would show
    // as 1.0.0.10. The zero and all-ones rows cover the shortest and the longest text.
    const struct {
        uint32_t address;
        const char* text;
    } cases[] = {{0, "0.0.0.0"}, {0xC0A80114, "192.168.1.20"}, {0xFFFFFFFF, "255.255.255.255"}, {0x0A000001, "10.0.0.1"}};
    for (const auto& c : cases) {
        string text = ConvertIntegerQuadToString(c.address);
        EXPECT_STREQ(text.CString(), c.text);
        EXPECT_EQ(text.Encoding(), uint32_t(kEncodingASCII));
    }
}

} // namespace
