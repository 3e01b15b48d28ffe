/*
 * Converts between text and socket addresses and passes those addresses to the system's socket
 * calls. The family stored in a SocketAddress decides how its bytes are read, so it has to be set
 * before the address is used; setup_socket does this for IPv4. System calls go through the
 * gSocketFunctions table, which DNSLookup binds first and the other functions use as they find it.
 * Name lookups block the caller in Answered until a result or the timeout.
 */
#include "net/SocketAddress.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/un.h>

#include <cstddef>
#include <cstring>

#include "core/util/Assert.h"
#include "net/NameLookup.h"
#include "net/SocketFunctions.h"

namespace {

// 30 seconds, applied to each lookup separately.
constexpr uint32_t kLookupTimeoutMs = 30000;

sockaddr* Raw(SocketAddress* sa) { return reinterpret_cast<sockaddr*>(&sa->storage); }
const sockaddr* Raw(const SocketAddress* sa) { return reinterpret_cast<const sockaddr*>(&sa->storage); }

// Zero marks a family that Connect cannot use, and Connect turns it into -1 without a system call.
socklen_t LengthOf(const SocketAddress* sa)
{
    if (sa->family() == AF_INET) return sizeof(sockaddr_in);
    if (sa->family() == AF_UNIX) {
        const auto* local = reinterpret_cast<const sockaddr_un*>(&sa->storage);
        // The length covers the path without its terminator: "/tmp/a" adds 6 to the offset of
        // sun_path. strnlen stops at the array's end when the path fills it.
        return socklen_t(offsetof(sockaddr_un, sun_path) + strnlen(local->sun_path, sizeof local->sun_path));
    }
    return 0;
}

size_t CountFields(const std::string& text, char separator)
{
    size_t fields = 1;
    for (char c : text) fields += c == separator;
    return fields;
}

// Tests the shape only: three dots and otherwise digits. The value of each field is left to the
// lookup.
bool IsIPv4Literal(const std::string& text)
{
    if (CountFields(text, '.') != 4) return false;
    for (char c : text)
        if (c != '.' && (c < '0' || c > '9')) return false;
    return true;
}

// "::1" has two colons, so three fields, and passes because it contains "::". "host:80" has two
// fields without "::" and is treated as a name.
bool IsIPv6Literal(const std::string& text)
{
    size_t fields = CountFields(text, ':');
    return fields == 8 || (fields > 1 && fields < 8 && text.find("::") != std::string::npos);
}

// A timeout and a failed lookup both become null, so callers have one failure to test.
std::shared_ptr<NameLookup> Answered(std::shared_ptr<NameLookup> lookup)
{
    if (!WaitForNameLookup(*lookup, kLookupTimeoutMs) || lookup->Result() != 0) return nullptr;
    return lookup;
}

} // namespace

int socketfd_to_family(int descriptor)
{
    sockaddr_storage own{};
    socklen_t length = sizeof own;
    if (gSocketFunctions.getsockname(descriptor, reinterpret_cast<sockaddr*>(&own), &length) != 0) return -1;
    return own.ss_family;
}

bool setup_socket(SocketAddress* sa, const char* text, uint16_t port)
{
    if (!OX_CHECK_TEXT(sa, "sa")) return false;
    sa->storage = sockaddr_storage{};
    sa->storage.ss_family = AF_INET;
    // Takes the IPv4 branch because the family was set just before. It leaves the port alone,
    // which is why the port is filled in afterwards.
    if (!StringToAddress(text, sa)) return false;
    // The parentheses keep a macro named htons from expanding here. The port is stored in network
    // byte order, so 80 becomes the bytes 0 and 80.
    reinterpret_cast<sockaddr_in*>(&sa->storage)->sin_port = (gSocketFunctions.htons)(port);
    return true;
}

bool StringToAddress(const char* text, SocketAddress* sa)
{
    if (!OX_CHECK_TEXT(sa, "sa")) return false;
    if (sa->family() == AF_UNIX) {
        auto* local = reinterpret_cast<sockaddr_un*>(&sa->storage);
        size_t length = text ? std::strlen(text) : 0;
        // One byte is kept for the terminator, and text that does not fit is refused before the
        // old path is touched.
        if (length + 1 > sizeof local->sun_path) return false;
        std::memset(local->sun_path, 0, sizeof local->sun_path);
        if (text) std::memcpy(local->sun_path, text, length);
        return true;
    }
    auto* v4 = reinterpret_cast<sockaddr_in*>(&sa->storage);
    // A family other than AF_UNIX, unset included, becomes IPv4 here.
    v4->sin_family = AF_INET;
    if (!text) {
        v4->sin_addr.s_addr = INADDR_ANY;
        return true;
    }
    // Dotted text is settled at once; only text that inet_addr does not accept goes on to the
    // blocking lookup.
    in_addr_t dotted = gSocketFunctions.inet_addr(text);
    if (dotted != INADDR_NONE) {
        v4->sin_addr.s_addr = dotted;
        return true;
    }
    std::shared_ptr<NameLookup> lookup = Answered(StartNameLookup(text, AF_INET, 0));
    if (!lookup) return false;
    for (const sockaddr_storage& answer : lookup->Addresses()) {
        if (answer.ss_family != AF_INET) continue;
        v4->sin_addr = reinterpret_cast<const sockaddr_in&>(answer).sin_addr;
        return true;
    }
    return false;
}

int Connect(int descriptor, const SocketAddress* sa)
{
    if (!OX_CHECK_TEXT(sa, "sa")) return -1;
    socklen_t length = LengthOf(sa);
    if (!length) return -1;
    return gSocketFunctions.connect(descriptor, Raw(sa), length);
}

int Bind(int descriptor, const SocketAddress* sa)
{
    if (!OX_CHECK_TEXT(sa, "sa")) return -1;
    if (sa->family() != AF_INET) return -1;
    return gSocketFunctions.bind(descriptor, Raw(sa), sizeof(sockaddr_in));
}

int GetPeerName(int descriptor, SocketAddress* sa)
{
    if (!OX_CHECK_TEXT(sa, "sa")) return -1;
    if (descriptor == -1) return 0;
    if (sa->family() != AF_INET && sa->family() != AF_UNIX) return -1;
    // The call reads this as the room available and overwrites it with the size used.
    socklen_t length = sizeof sa->storage;
    return gSocketFunctions.getpeername(descriptor, Raw(sa), &length);
}

std::string AddressToString(const SocketAddress* sa)
{
    if (!OX_CHECK_TEXT(sa, "sa")) return {};
    if (sa->family() == AF_UNIX) {
        const auto* local = reinterpret_cast<const sockaddr_un*>(&sa->storage);
        return std::string(local->sun_path, strnlen(local->sun_path, sizeof local->sun_path));
    }
    char text[1024] = {};
    const void* bytes = nullptr;
    if (sa->family() == AF_INET) bytes = &reinterpret_cast<const sockaddr_in*>(&sa->storage)->sin_addr;
    else if (sa->family() == AF_INET6) bytes = &reinterpret_cast<const sockaddr_in6*>(&sa->storage)->sin6_addr;
    if (!bytes || !gSocketFunctions.inet_ntop(sa->family(), bytes, text, sizeof text)) return {};
    return text;
}

std::string DNSLookup(const std::string& text, uint16_t port, bool preferIPv6)
{
    // A zero byte inside the name would cut it short once it is handled as a C string, so such
    // text is refused.
    if (text.empty() || text.find('\0') != std::string::npos || !BindSocketFunctions()) return {};
    if (IsIPv4Literal(text) || IsIPv6Literal(text)) {
        std::shared_ptr<NameLookup> lookup =
            Answered(StartNameLookup(text, AF_UNSPEC, AI_PASSIVE | AI_CANONNAME));
        return lookup ? lookup->CanonicalName() : std::string();
    }
    (void)port;  // a service would only fill in the answers' ports, which are not returned
    std::shared_ptr<NameLookup> lookup = Answered(StartNameLookup(text, AF_UNSPEC, 0));
    if (!lookup) return {};
    // There is no fallback to the other family: with preferIPv6, a name that has only IPv4
    // addresses gives an empty string.
    const int wanted = preferIPv6 ? AF_INET6 : AF_INET;
    for (const sockaddr_storage& answer : lookup->Addresses()) {
        if (answer.ss_family != wanted) continue;
        SocketAddress sa;
        sa.storage = answer;
        return AddressToString(&sa);
    }
    return {};
}
