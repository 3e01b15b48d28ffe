/*
 * Turns names into addresses and addresses into names, and tests for a route, each by one blocking
 * lookup. The three public functions open alike: they turn away empty text and text with a zero
 * byte, bind the socket functions, start a lookup and hand it to Finished, which waits up to the
 * shared time limit. Every failure on that path gives an empty string or false. The initializer at
 * the end enters the functions in the NetworkUtilities table, through which other code can call
 * them.
 */
#include "net/NetworkLookups.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <string>

#include "app/services/NetworkUtilities.h"
#include "net/NameLookup.h"
#include "net/SocketFunctions.h"

namespace {

uint32_t sLookupTimeoutMs = 30000;

std::string Text(const string& s) { return std::string(s.CString(), size_t(s.Length())); }

string Ascii(const std::string& text) { return string::FromBytes(text.data(), text.size(), kEncodingASCII); }

// The address in text, empty for a family without a text form.
std::string AddressText(const sockaddr_storage& address)
{
    // INET6_ADDRSTRLEN covers the longest IPv6 text with its terminator, so the shorter IPv4 form
    // fits too.
    char text[INET6_ADDRSTRLEN] = {};
    const void* bytes = nullptr;
    if (address.ss_family == AF_INET) bytes = &reinterpret_cast<const sockaddr_in&>(address).sin_addr;
    else if (address.ss_family == AF_INET6) bytes = &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr;
    if (!bytes || !gSocketFunctions.inet_ntop(address.ss_family, bytes, text, sizeof text)) return {};
    return text;
}

// Runs the lookup to its end (or the time limit); nil when it failed.
std::shared_ptr<NameLookup> Finished(std::shared_ptr<NameLookup> lookup)
{
    if (!WaitForNameLookup(*lookup, sLookupTimeoutMs) || lookup->Result() != 0) return nullptr;
    return lookup;
}

// C string calls such as inet_pton stop at the first zero byte: "a.example\0.b" would be taken for
// "a.example", so such text is refused beforehand.
bool HasZeroByte(const std::string& text) { return text.find('\0') != std::string::npos; }

} // namespace

uint32_t SetNameLookupTimeout(uint32_t milliseconds)
{
    uint32_t old = sLookupTimeoutMs;
    sLookupTimeoutMs = milliseconds;
    return old;
}

string DNSAddressToIP(const string& name)
{
    std::string node = Text(name);
    if (node.empty() || HasZeroByte(node) || !BindSocketFunctions()) return string();
    std::shared_ptr<NameLookup> lookup = Finished(StartNameLookup(node, AF_UNSPEC, 0));
    if (!lookup) return string();
    std::string result = node;
    for (const sockaddr_storage& address : lookup->Addresses()) {
        std::string text = AddressText(address);
        if (text.empty()) continue;
        result = text;
        if (address.ss_family == AF_INET) break;
    }
    return Ascii(result);
}

string IPAddressToDNS(const string& address)
{
    std::string node = Text(address);
    if (node.empty() || HasZeroByte(node) || !BindSocketFunctions()) return string();
    in6_addr scratch;
    // Only the success of the parse counts. An in6_addr has room for either family, so one scratch
    // buffer serves both tests, and its contents are dropped.
    bool literal = inet_pton(AF_INET, node.c_str(), &scratch) == 1 || inet_pton(AF_INET6, node.c_str(), &scratch) == 1;
    std::shared_ptr<NameLookup> lookup =
        Finished(literal ? StartAddressLookup(node) : StartNameLookup(node, AF_UNSPEC, AI_PASSIVE | AI_CANONNAME));
    if (!lookup) return string();
    const std::string& name = lookup->CanonicalName();
    return Ascii(name.empty() ? node : name);
}

bool SafeToConnect(const string& host)
{
    std::string node = Text(host);
    if (node.empty() || HasZeroByte(node) || !BindSocketFunctions()) return false;
    std::shared_ptr<NameLookup> lookup = Finished(StartNameLookup(node, AF_INET, 0));
    if (!lookup) return false;
    SocketFunctions& f = gSocketFunctions;
    for (const sockaddr_storage& address : lookup->Addresses()) {
        // The first IPv4 address decides: every path below this line returns, so later addresses
        // are not tried.
        if (address.ss_family != AF_INET) continue;
        // Connecting a datagram socket sends nothing: it succeeds exactly
        // when the system has a route to the address.
        int probe = f.socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (probe < 0) return false;
        sockaddr_in peer = reinterpret_cast<const sockaddr_in&>(address);
        // The parentheses keep a macro named htons from expanding here, so the table's function is
        // called.
        peer.sin_port = (f.htons)(80);
        bool routed = f.connect(probe, reinterpret_cast<sockaddr*>(&peer), sizeof peer) == 0;
        f.close(probe);
        return routed;
    }
    return false;
}

namespace {

[[maybe_unused]] const bool kInstalled = [] {
    NetworkUtilities& utilities = GetNetworkUtilities();
    utilities.safeToConnect = &SafeToConnect;
    utilities.dnsAddressToIP = &DNSAddressToIP;
    utilities.ipAddressToDNS = &IPAddressToDNS;
    return true;
}();

} // namespace
