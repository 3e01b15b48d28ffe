// The machine's IPv4 network interfaces, loopback excluded, in the order the
// system lists them: their count, addresses and hardware addresses. An index
// of -1 selects the first one. Addresses are 32-bit values with the first
// byte of the dotted form most significant; 0 means none.
#pragma once

#include <ombrix/objects.h>

#include <cstdint>

#include "text/String.h"

struct ifaddrs;

// Over the system's interface list.
int32_t GetNetworkInterfaceCount();
uint32_t GetLocalIPAddress(int32_t index);
uint32_t GetNetworkInterfaceSubnetMask(int32_t index);
// The interface's broadcast address; 0 when it has none.
uint32_t GetBroadcastAddress(int32_t index);
// Six bytes as "00:0A:95:9D:68:16"; empty when there is no such interface
// or it has no link-level address.
string GetMACAddress(int32_t index);
// This platform has no answer for these: always 0.
uint32_t GetRouterAddress(int32_t index);
uint32_t GetPrimaryDNSAddress(int32_t index);

// The same over a given list (as getifaddrs makes it).
int32_t CountInterfaces(const ifaddrs* list);
uint32_t InterfaceAddress(const ifaddrs* list, int32_t index);
uint32_t InterfaceSubnetMask(const ifaddrs* list, int32_t index);
uint32_t InterfaceBroadcastAddress(const ifaddrs* list, int32_t index);
string InterfaceMACAddress(const ifaddrs* list, int32_t index);

// The interface index a NetworkInterface object holds (-1 for nil).
int32_t NetworkInterfaceObjectIndex(RuntimeObject* object);

// Dotted-quad text, most significant byte first, labelled ASCII.
string ConvertIntegerQuadToString(uint32_t address);
