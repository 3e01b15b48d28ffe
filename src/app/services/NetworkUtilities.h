// The network utilities the Network module hands its work to: the
// reachability test, name and address lookups and the wake-on-LAN packet.
// They go through the socket layer, which installs them when it starts;
// until then the lookups find nothing, no host is reachable and no packet
// is sent.
#pragma once

#include "text/String.h"

struct NetworkUtilities {
    // Whether the host is reachable without first setting up a connection.
    bool (*safeToConnect)(const string& host) = nullptr;
    // The name's address as text, empty when the lookup fails.
    string (*dnsAddressToIP)(const string& name) = nullptr;
    // The address's canonical name, empty when the lookup fails.
    string (*ipAddressToDNS)(const string& address) = nullptr;
    // Sends the wake-on-LAN datagram for the hardware address to the broadcast address, port 9.
    void (*wakeOnLAN)(const string& broadcastAddress, const string& macAddress) = nullptr;
};

NetworkUtilities& GetNetworkUtilities();
