// A small layer over a socket address that is IPv4 or local (a path), and a
// lookup that takes names and address literals alike. Nothing in the library
// calls these; they stay for code that works with such addresses.
#pragma once

#include <sys/socket.h>

#include <cstdint>
#include <string>

struct SocketAddress {
    sockaddr_storage storage{};
    int family() const { return storage.ss_family; }
};

// The family of the descriptor's own address; -1 when it has none.
int socketfd_to_family(int descriptor);
// An IPv4 address of the text (see StringToAddress) with the port; false when it does not resolve.
bool setup_socket(SocketAddress* sa, const char* text, uint16_t port);
// IPv4 (the address's family is AF_INET): nil text gives any address, else
// dotted text, else the name's first IPv4 address. Local (AF_UNIX): the text
// becomes the path (false when it does not fit).
bool StringToAddress(const char* text, SocketAddress* sa);
int Connect(int descriptor, const SocketAddress* sa);
// IPv4 only; -1 for any other family.
int Bind(int descriptor, const SocketAddress* sa);
// The peer's address in the family the address has; 0 for descriptor -1, -1
// on failure or for another family.
int GetPeerName(int descriptor, SocketAddress* sa);
// The address as text (inet_ntop; a local address's path); empty when it has none.
std::string AddressToString(const SocketAddress* sa);

// A literal (four dotted decimal fields, or an IPv6 form) looks up its
// canonical name; a name gives its first IPv4 address as text, or with
// preferIPv6 its first IPv6 address. Empty when the lookup fails.
std::string DNSLookup(const std::string& text, uint16_t port, bool preferIPv6);
