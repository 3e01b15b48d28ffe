// The Network module's lookups and reachability test, answered by the
// socket layer's utilities.
#include <gtest/gtest.h>

#include <ombrix/system.h>

#include "NetTestSupport.h"
#include "net/NetworkLookups.h"

namespace {

using namespace nettest;

// Built from the stored length rather than up to the first zero byte, so a result cut short or
// padded with zeros would fail the comparison.
std::string Ascii(const string& s) { return std::string(s.CString(), size_t(s.Length())); }

TEST(NetworkLookups, NamesToAddresses)
{
    // The .invalid domain is reserved and never resolves, so that row exercises a failed lookup;
    // like the empty name, it must give an empty string.
    struct Case {
        const char* name;
        const char* address;
    } cases[] = {
        {"127.0.0.1", "127.0.0.1"},  // a dotted address comes back unchanged
        {"localhost", "127.0.0.1"},  // the first IPv4 answer wins
        {"no-such-host.invalid", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Ascii(DNSAddressToIP(string(c.name))), c.address) << c.name;
    // Checked apart from the table, since comparing bytes there does not show the encoding tag.
    EXPECT_EQ(DNSAddressToIP(string("localhost")).Encoding(), kEncodingASCII);
}

TEST(NetworkLookups, AddressesToNames)
{
    EXPECT_EQ(Ascii(IPAddressToDNS(string("127.0.0.1"))), "localhost") << "a reverse lookup of the address";
    // A host name is accepted as well as a dotted address.
    EXPECT_EQ(Ascii(IPAddressToDNS(string("localhost"))), "localhost");
    EXPECT_EQ(Ascii(IPAddressToDNS(string("no-such-host.invalid"))), "");
    EXPECT_EQ(Ascii(IPAddressToDNS(string(""))), "");
    // A zero byte inside a name is refused, not cut short.
    EXPECT_EQ(Ascii(DNSAddressToIP(string::FromBytes("localhost\0x", 11, kEncodingASCII))), "");
}

// Only a host is passed, no port, so no listener has to be set up.
TEST(NetworkLookups, ReachabilityNeedsARoute)
{
    EXPECT_TRUE(SafeToConnect(string("127.0.0.1")));
    EXPECT_FALSE(SafeToConnect(string("no-such-host.invalid")));
    EXPECT_FALSE(SafeToConnect(string("")));
}

// Take releases each returned storage, while the argument strings stay the test's own and are
// unlocked after use.
TEST(NetworkLookups, TheNetworkModuleAnswersThroughThem)
{
    stringStorage* name = StringFromCString("localhost");
    EXPECT_EQ(Take(NetworkLookupIPAddress(nullptr, name)), "127.0.0.1");
    RuntimeUnlockString(name);
    stringStorage* address = StringFromCString("127.0.0.1");
    EXPECT_EQ(Take(NetworkLookupDNSAddress(nullptr, address)), "localhost");
    RuntimeUnlockString(address);
    stringStorage* nowhere = StringFromCString("no-such-host.invalid");
    // Here a failed lookup is a null storage, so there is nothing to Take.
    EXPECT_EQ(NetworkLookupIPAddress(nullptr, nowhere), nullptr) << "empty when the lookup fails";
    RuntimeUnlockString(nowhere);
}

} // namespace
