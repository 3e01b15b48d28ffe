// The network utilities behind the Network module: name and address
// lookups and the reachability test. Lookups run off the calling thread
// (see NameLookup.h) and wait for their answer while yielding to the other
// language threads; they never raise.
#pragma once

#include <cstdint>
#include <string>

#include "text/String.h"

// The name's first IPv4 address as dotted text, else the last address of
// another family, else the name itself; empty when the lookup fails.
string DNSAddressToIP(const string& name);
// The host name of an address (a reverse lookup); for a name, its canonical
// name (or the name itself when the answer has none). Empty when the lookup fails.
string IPAddressToDNS(const string& address);
// Whether the host is reachable without first setting up a connection: its
// name resolves and the system has a route to its address.
bool SafeToConnect(const string& host);

// Sends the wake-on-LAN packet for the hardware address to the address and
// port (WakeOnLAN uses port 9); reports nothing.
void WakeOnLANTo(const std::string& broadcastAddress, const std::string& hardwareAddress, uint16_t port);

// How long a lookup may take before it counts as failed (30 seconds unless
// changed); answers the old limit.
uint32_t SetNameLookupTimeout(uint32_t milliseconds);
