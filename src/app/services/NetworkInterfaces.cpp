#include "app/services/NetworkInterfaces.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>

#include <cstdio>
#include <string>

namespace {

bool IsIPv4(const ifaddrs* entry) { return entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET; }

uint32_t IPv4Of(const sockaddr* address)
{
    if (!address || address->sa_family != AF_INET) return 0;
    return ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr);
}

bool IsLoopback(const ifaddrs* entry) { return IPv4Of(entry->ifa_addr) == INADDR_LOOPBACK; }

// The IPv4 entry of the index among those that are not loopback, or nil.
const ifaddrs* FindInterface(const ifaddrs* list, int32_t index)
{
    if (index == -1) index = 0;
    int32_t count = 0;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!IsIPv4(entry) || IsLoopback(entry)) continue;
        if (count++ == index) return entry;
    }
    return nullptr;
}

// The system's list, released with the holder.
class InterfaceList {
public:
    InterfaceList()
    {
        if (getifaddrs(&mList) != 0) mList = nullptr;
    }
    ~InterfaceList()
    {
        if (mList) freeifaddrs(mList);
    }
    InterfaceList(const InterfaceList&) = delete;
    InterfaceList& operator=(const InterfaceList&) = delete;
    const ifaddrs* get() const { return mList; }

private:
    ifaddrs* mList = nullptr;
};

} // namespace

int32_t CountInterfaces(const ifaddrs* list)
{
    int32_t count = 0;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next)
        if (IsIPv4(entry) && !IsLoopback(entry)) ++count;
    return count;
}

uint32_t InterfaceAddress(const ifaddrs* list, int32_t index)
{
    const ifaddrs* entry = FindInterface(list, index);
    return entry ? IPv4Of(entry->ifa_addr) : 0;
}

uint32_t InterfaceSubnetMask(const ifaddrs* list, int32_t index)
{
    const ifaddrs* entry = FindInterface(list, index);
    return entry ? IPv4Of(entry->ifa_netmask) : 0;
}

uint32_t InterfaceBroadcastAddress(const ifaddrs* list, int32_t index)
{
    const ifaddrs* entry = FindInterface(list, index);
    return entry && (entry->ifa_flags & IFF_BROADCAST) ? IPv4Of(entry->ifa_broadaddr) : 0;
}

string InterfaceMACAddress(const ifaddrs* list, int32_t index)
{
    const ifaddrs* found = FindInterface(list, index);
    if (!found || !found->ifa_name || !*found->ifa_name) return string();
    // The link-level entry of the same interface carries the hardware address.
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET || !entry->ifa_name) continue;
        if (strcasecmp(entry->ifa_name, found->ifa_name) != 0) continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        const size_t length = std::min<size_t>(link->sll_halen, sizeof link->sll_addr);
        if (length == 0) return string();
        std::string text;
        for (size_t i = 0; i < length; ++i) {
            char hex[4];
            std::snprintf(hex, sizeof hex, i ? ":%02X" : "%02X", link->sll_addr[i]);
            text += hex;
        }
        return string(text.c_str());
    }
    return string();
}

int32_t GetNetworkInterfaceCount()
{
    InterfaceList list;
    return CountInterfaces(list.get());
}

uint32_t GetLocalIPAddress(int32_t index)
{
    InterfaceList list;
    return InterfaceAddress(list.get(), index);
}

uint32_t GetBroadcastAddress(int32_t index)
{
    InterfaceList list;
    return InterfaceBroadcastAddress(list.get(), index);
}

uint32_t GetNetworkInterfaceSubnetMask(int32_t index)
{
    InterfaceList list;
    return InterfaceSubnetMask(list.get(), index);
}

string GetMACAddress(int32_t index)
{
    InterfaceList list;
    return InterfaceMACAddress(list.get(), index);
}

uint32_t GetRouterAddress(int32_t) { return 0; }

uint32_t GetPrimaryDNSAddress(int32_t) { return 0; }

string ConvertIntegerQuadToString(uint32_t address)
{
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", address >> 24, (address >> 16) & 0xFF, (address >> 8) & 0xFF,
                  address & 0xFF);
    return string(text);
}
