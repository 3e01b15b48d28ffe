// The socket-address layer and DNSLookup, which nothing in the library calls.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "net/SocketAddress.h"
#include "net/SocketCore.h"

namespace {

TEST(SocketAddress, IPv4AddressesFromTextAndBack)
{
    ASSERT_EQ(NetInit(), 0);
    SocketAddress sa;
    ASSERT_TRUE(setup_socket(&sa, "127.0.0.1", 8080));
    EXPECT_EQ(sa.family(), AF_INET);
    // The port is stored in network byte order, so it is converted back before comparing.
    EXPECT_EQ(ntohs(reinterpret_cast<sockaddr_in*>(&sa.storage)->sin_port), 8080);
    EXPECT_EQ(AddressToString(&sa), "127.0.0.1");
    ASSERT_TRUE(setup_socket(&sa, nullptr, 0));
    EXPECT_EQ(AddressToString(&sa), "0.0.0.0") << "nil text: any address";
    ASSERT_TRUE(setup_socket(&sa, "localhost", 1));
    EXPECT_EQ(AddressToString(&sa), "127.0.0.1");
    EXPECT_FALSE(setup_socket(&sa, "no-such-host.invalid", 1));

    SocketAddress local;
    // The family set beforehand decides how the text is read: as a path here, not as a host name.
    local.storage.ss_family = AF_UNIX;
    EXPECT_TRUE(StringToAddress("/tmp/a-socket", &local));
    EXPECT_EQ(AddressToString(&local), "/tmp/a-socket");
    // On Linux sun_path has room for 108 bytes, so 200 characters cannot fit and the call reports
    // failure.
    EXPECT_FALSE(StringToAddress(std::string(200, 'p').c_str(), &local)) << "a path too long for the field";
}

TEST(SocketAddress, BindConnectAndThePeer)
{
    ASSERT_EQ(NetInit(), 0);
    int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    SocketAddress sa;
    // Port 0 lets the kernel pick a free one; getsockname then reads which.
    ASSERT_TRUE(setup_socket(&sa, "127.0.0.1", 0));
    ASSERT_EQ(Bind(listener, &sa), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    EXPECT_EQ(socketfd_to_family(listener), AF_INET);
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    getsockname(listener, reinterpret_cast<sockaddr*>(&bound), &length);

    int client = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_TRUE(setup_socket(&sa, "127.0.0.1", ntohs(bound.sin_port)));
    // Nothing calls accept: the kernel completes the connection into the listen queue, which is
    // enough for the client to have a peer.
    ASSERT_EQ(Connect(client, &sa), 0);
    SocketAddress peer;
    // The caller sets the family first, since GetPeerName judges by it which kind of address is
    // wanted.
    peer.storage.ss_family = AF_INET;
    ASSERT_EQ(GetPeerName(client, &peer), 0);
    EXPECT_EQ(AddressToString(&peer), "127.0.0.1");
    // An invalid descriptor also gives 0, so a result of 0 alone does not prove that the address
    // was filled in.
    EXPECT_EQ(GetPeerName(-1, &peer), 0);
    SocketAddress other;
    other.storage.ss_family = AF_INET6;
    // The descriptor is valid and connected, so it is the IPv6 family in the address that causes
    // the refusal.
    EXPECT_EQ(GetPeerName(client, &other), -1) << "only IPv4 and local addresses";
    EXPECT_EQ(Bind(client, &other), -1);

    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    EXPECT_EQ(socketfd_to_family(pair[0]), AF_UNIX);
    EXPECT_EQ(socketfd_to_family(-1), -1);
    for (int descriptor : {listener, client, pair[0], pair[1]}) close(descriptor);
}

TEST(SocketAddress, DNSLookupOfNamesAndLiterals)
{
    EXPECT_EQ(DNSLookup("localhost", 80, false), "127.0.0.1");
    EXPECT_EQ(DNSLookup("127.0.0.1", 0, false), "127.0.0.1") << "a literal's canonical name";
    EXPECT_EQ(DNSLookup("no-such-host.invalid", 80, false), "");
    // Failure is reported as an empty string, for an empty name as for an unknown one.
    EXPECT_EQ(DNSLookup("", 80, false), "");
    std::string v6 = DNSLookup("localhost", 80, true);
    // A host without an IPv6 entry for localhost gives an empty result, so both outcomes pass.
    EXPECT_TRUE(v6.empty() || v6 == "::1") << v6;
}

} // namespace
