// The UDPSocket and Datagram classes against plain datagram sockets and
// socat on loopback, the strict "address:port" form, and WakeOnLAN's packet.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <ombrix/classes.h>
#include <ombrix/system.h>

#include <algorithm>
#include <fstream>

#include "NetTestSupport.h"
#include "net/AddressText.h"
#include "net/NetworkLookups.h"
#include "net/SocketCore.h"
#include "net/UDPSocket.h"
#include "text/String.h"

namespace {

using namespace nettest;
using namespace std::string_literals;

// A plain datagram socket bound to a port the kernel chooses.
class Peer {
public:
    explicit Peer(in_addr_t address = htonl(INADDR_LOOPBACK))
    {
        mDescriptor = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = address;
        bind(mDescriptor, reinterpret_cast<sockaddr*>(&local), sizeof local);
        socklen_t length = sizeof local;
        getsockname(mDescriptor, reinterpret_cast<sockaddr*>(&local), &length);
        mPort = ntohs(local.sin_port);
    }
    ~Peer() { close(mDescriptor); }
    uint16_t port() const { return mPort; }
    int descriptor() const { return mDescriptor; }
    bool SendTo(uint16_t port, const std::string& bytes) const
    {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // A datagram goes out whole or not at all, so comparing the count with the size is enough
        // to tell success, for an empty datagram too.
        return sendto(mDescriptor, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) ==
               ssize_t(bytes.size());
    }
    // The next datagram and its sender's port, "" when none comes in time.
    std::string Receive(uint16_t* fromPort = nullptr, double seconds = 10) const
    {
        pollfd set{mDescriptor, POLLIN, 0};
        // The wait is given in seconds but poll takes milliseconds, so the default becomes 10000.
        // On a timeout the function returns before touching fromPort.
        if (poll(&set, 1, int(seconds * 1000)) <= 0) return "";
        // Larger than any UDP payload over IPv4 can be, so no datagram is cut short. An empty
        // datagram gives "" just as a timeout does.
        std::string bytes(70000, '\0');
        sockaddr_in from{};
        socklen_t length = sizeof from;
        ssize_t n = recvfrom(mDescriptor, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
        bytes.resize(n > 0 ? size_t(n) : 0);
        if (fromPort) *fromPort = ntohs(from.sin_port);
        return bytes;
    }

private:
    int mDescriptor = -1;
    uint16_t mPort = 0;
};

// Takes the length from the string object, so zero bytes inside the data survive. The caller owns
// the result: it either unlocks it or hands it to an object's field.
stringStorage* Bytes(const std::string& bytes)
{
    return string::FromBytes(bytes.data(), bytes.size(), kEncodingUnknown).ExtractStringStorage();
}

class UDPSocketClass : public SocketTest {
protected:
    // For a UDP socket Connect means bind, and it is finished when the call returns, so no pump is
    // needed. With no Port set, the kernel chooses one.
    RuntimeObject* Bound()
    {
        RuntimeObject* socket = NewUDP();
        SocketConnect(socket);
        EXPECT_TRUE(UDPSocketIsBound(socket));
        return socket;
    }
    static void Write(RuntimeObject* socket, const std::string& address, const std::string& data)
    {
        stringStorage* to = Bytes(address);
        stringStorage* bytes = Bytes(data);
        // Both strings are released as soon as the call returns, so whatever the socket still
        // needs afterwards it has to hold itself.
        UDPSocketWrite(socket, to, bytes);
        RuntimeUnlockString(to);
        RuntimeUnlockString(bytes);
    }
    static std::string To(uint16_t port) { return "127.0.0.1:" + std::to_string(port); }
};

TEST_F(UDPSocketClass, ANewSocketBindsAnEphemeralPortAndTalksBothWays)
{
    RuntimeObject* socket = NewUDP();
    // These are the defaults of an untouched socket, read by field offset: one router hop, and its
    // own multicasts sent back to it.
    EXPECT_EQ(intGetter(socket, intptr_t(offsetof(UDPSocketControl, RouterHops))), 1);
    EXPECT_EQ(boolGetter(socket, intptr_t(offsetof(UDPSocketControl, SendToSelf))), 1);
    EXPECT_FALSE(UDPSocketIsBound(socket));
    SocketConnect(socket);
    ASSERT_TRUE(SocketIsConnected(socket));
    const int32_t port = SocketPortGetter(socket);
    EXPECT_GT(port, 0) << "Port reads the port the kernel chose";

    Peer peer;
    Write(socket, To(peer.port()), "out");
    uint16_t from = 0;
    // Receive only polls the peer's descriptor and runs no pass, so the datagram must have left
    // during the write. SendComplete is what the pump below waits for.
    EXPECT_EQ(peer.Receive(&from), "out");
    // The sender's port as the peer sees it must be the bound port, or replies to that address
    // would never reach the socket.
    EXPECT_EQ(from, port);
    ASSERT_TRUE(PumpUntil([&] { return Log().Count(socket, "SendComplete") == 1; }));
    EXPECT_EQ(Log().events.back().a, 0);

    // The length 7 is spelled out (2 letters, a zero byte, 4 letters) because building the string
    // from the literal alone would stop at the zero and send just "in".
    ASSERT_TRUE(peer.SendTo(uint16_t(port), std::string("in\0side", 7)));
    ASSERT_TRUE(PumpUntil([&] { return PacketsAvailableGetter(socket) == 1; }));
    EXPECT_EQ(Log().Count(socket, "DataAvailable"), 1);
    Owned datagram(UDPReadDatagram(socket, nullptr));
    ASSERT_NE(datagram.get(), nullptr);
    auto* fields = reinterpret_cast<DatagramObject*>(datagram.get());
    // Compared with the stored length for the same reason: as a C string the data would read as
    // "in" and hide a cut.
    EXPECT_EQ(std::string(StringToCString(fields->Data), fields->Data->length), std::string("in\0side", 7))
        << "zero bytes arrive whole";
    EXPECT_EQ(fields->Data->encoding, kEncodingUnknown);
    EXPECT_EQ(std::string(StringToCString(fields->Address)), "127.0.0.1");
    EXPECT_EQ(fields->Port, peer.port());
    EXPECT_EQ(UDPReadDatagram(socket, nullptr), nullptr) << "nothing left";
}

TEST_F(UDPSocketClass, DatagramsAreReadOnePerPollAndCounted)
{
    RuntimeObject* socket = Bound();
    const uint16_t port = uint16_t(SocketPortGetter(socket));
    Peer peer;
    for (const char* text : {"one", "two", "three"}) ASSERT_TRUE(peer.SendTo(port, text));
    // Each explicit Poll takes one datagram.
    ASSERT_TRUE(PumpUntil([&] {
        socketPoll(socket);
        // The loop stops at the first datagram although three were sent, so the count taken next
        // shows whether one Poll took more than its share.
        return PacketsAvailableGetter(socket) >= 1;
    }));
    const int32_t afterOne = PacketsAvailableGetter(socket);
    EXPECT_EQ(afterOne, 1);
    ASSERT_TRUE(PumpUntil([&] { return PacketsAvailableGetter(socket) == 3; }));
    std::vector<std::string> texts;
    // Reading past the last datagram gives null, which ends the loop. Each object comes with a
    // reference that the test has to give back.
    while (RuntimeObject* datagram = UDPReadDatagram(socket, nullptr)) {
        auto* fields = reinterpret_cast<DatagramObject*>(datagram);
        texts.emplace_back(StringToCString(fields->Data));
        RuntimeUnlockObject(datagram);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"one", "two", "three"}));
}

TEST_F(UDPSocketClass, TheFormsOfTheDatagramAddress)
{
    RuntimeObject* socket = Bound();
    Peer peer;
    // Port 0 with address:port goes to that port.
    Owned datagram(RuntimeNewObject(SocketClasses().datagram));
    auto* fields = reinterpret_cast<DatagramObject*>(datagram.get());
    // The new strings pass to the datagram's fields, so unlike in Write nothing is unlocked here.
    fields->Address = Bytes(To(peer.port()));
    fields->Data = Bytes("by datagram");
    UDPSocketWriteDatagram(socket, datagram);
    EXPECT_EQ(peer.Receive(), "by datagram");
    // A plain address takes the socket's Port... which a Datagram's non-zero Port overrides.
    SocketPortSetter(socket, 0, peer.port());
    Write(socket, "127.0.0.1", "to the socket's port");
    EXPECT_EQ(Log().Count(socket, "Error"), 0);
    EXPECT_EQ(peer.Receive(), "to the socket's port");
    // With a non-zero Port the address is used as it stands, colon and all: no such host.
    fields->Port = peer.port();
    UDPSocketWriteDatagram(socket, datagram);
    ASSERT_TRUE(PumpUntil([&] { return Log().Count(socket, "Error") == 1; }));
    // The earlier datagram's SendComplete may come before or after it,
    // depending on when the name lookup answers: find the Error itself.
    auto error = std::find_if(Log().events.rbegin(), Log().events.rend(),
                              [&](const Event& e) { return e.object == socket && e.name == "Error"; });
    // The iterator is dereferenced next, so the search must have found something.
    ASSERT_NE(error, Log().events.rend());
    EXPECT_EQ(error->a, kSocketNameResolutionError);
}

TEST_F(UDPSocketClass, FailuresGiveTheirCodes)
{
    struct Case {
        const char* what;
        std::function<void(RuntimeObject*)> run;
        int32_t code;
    } cases[] = {
        {"write before binding", [](RuntimeObject* s) { Write(s, "127.0.0.1:9", "x"); }, kSocketInvalidStateError},
        {"join before binding",
         [](RuntimeObject* s) {
             stringStorage* group = Bytes("239.1.2.3");
             EXPECT_FALSE(SocketJoinMulticastGroup(s, group));
             RuntimeUnlockString(group);
         },
         kSocketInvalidStateError},
        {"a port out of range",
         [](RuntimeObject* s) {
             // Bound first, otherwise the write would fail with the invalid-state code before the
             // port is looked at. 65536 is one more than the largest port, 65535.
             SocketConnect(s);
             Write(s, "127.0.0.1:65536", "x");
         },
         kSocketInvalidPortError},
        {"a datagram too large",
         [](RuntimeObject* s) {
             SocketConnect(s);
             // One byte over the limit is the smallest size that has to be refused.
             Write(s, "127.0.0.1:9", std::string(kMaxDatagramPayload + 1, 'x'));
         },
         EMSGSIZE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log().Clear();
        RuntimeObject* socket = NewUDP();
        c.run(socket);
        // No pump comes before this, so every one of these failures has to be reported during the
        // call that causes it.
        ASSERT_EQ(Log().Count(socket, "Error"), 1) << "fired inside the call";
        EXPECT_EQ(Log().events.back().a, c.code);
        EXPECT_EQ(socketLastErrorCode(socket), c.code);
        // Covers two situations: the first two cases were never bound, and in the last two the
        // error itself has to undo the binding.
        EXPECT_FALSE(UDPSocketIsBound(socket));
        EXPECT_EQ(UDPSocketPacketsLeftToSend(socket), 0) << "nothing was queued";
    }
}

TEST_F(UDPSocketClass, AfterAnErrorConnectBindsTheSamePortAgain)
{
    RuntimeObject* socket = NewUDP();
    uint16_t port = 0;
    {
        // The inner scope ends the peer's life, and closing its descriptor frees the port before
        // the socket asks for it.
        Peer free;  // a free port, given back at once
        port = free.port();
    }
    SocketPortSetter(socket, 0, port);
    SocketConnect(socket);
    ASSERT_TRUE(UDPSocketIsBound(socket));
    // The oversized write is just a handy way to make a bound socket fail on demand.
    Write(socket, "127.0.0.1:9", std::string(kMaxDatagramPayload + 1, 'x'));
    ASSERT_EQ(Log().Count(socket, "Error"), 1);
    EXPECT_EQ(SocketGetHandle(socket), -1) << "the error closed the descriptor";
    SocketConnect(socket);
    EXPECT_TRUE(UDPSocketIsBound(socket)) << "no address in use";
    // Port keeps the number through the error, so a second Connect returns to it without being
    // told again.
    EXPECT_EQ(SocketPortGetter(socket), port);
}

TEST_F(UDPSocketClass, AnEmptyDatagramDoesNotStandInTheWay)
{
    RuntimeObject* socket = Bound();
    Peer peer;
    // A zero-length datagram is legal and reads as 0 bytes, which for UDP does not mean that the
    // sender has closed.
    ASSERT_TRUE(peer.SendTo(uint16_t(SocketPortGetter(socket)), ""));
    ASSERT_TRUE(peer.SendTo(uint16_t(SocketPortGetter(socket)), "after"));
    ASSERT_TRUE(PumpUntil([&] { return PacketsAvailableGetter(socket) == 1; }));
    Owned datagram(UDPReadDatagram(socket, nullptr));
    // If the empty datagram were queued, it would bring the count to 1 first and this read would
    // give "". Getting "after" shows that it was dropped and the next one was still read.
    EXPECT_EQ(std::string(StringToCString(reinterpret_cast<DatagramObject*>(datagram.get())->Data)), "after");
}

TEST_F(UDPSocketClass, BroadcastOnLoopback)
{
    RuntimeObject* socket = Bound();
    Peer listener(htonl(INADDR_ANY));
    Write(socket, "127.255.255.255:" + std::to_string(listener.port()), "to everyone");
    if (Log().Count(socket, "Error") > 0) GTEST_SKIP() << "the kernel refuses broadcast on loopback here";
    EXPECT_EQ(listener.Receive(), "to everyone");
}

TEST_F(UDPSocketClass, MulticastJoinAndLeaveWithLoopback)
{
    RuntimeObject* socket = Bound();
    stringStorage* group = Bytes("239.255.42.99");
    // A refused join means the machine cannot run the test, not that the class is wrong. The group
    // is unlocked first because GTEST_SKIP returns from the function.
    if (!SocketJoinMulticastGroup(socket, group)) {
        RuntimeUnlockString(group);
        GTEST_SKIP() << "no multicast route on this machine (error " << socketLastErrorCode(socket) << ")";
    }
    UDPSocketRouterHops(socket, 0, 2);
    // Without loopback the kernel would not hand the socket its own multicast, and the wait below
    // would run out.
    UDPSocketSetLoopback(socket, 0, 1);
    EXPECT_EQ(Log().Count(socket, "Error"), 0);
    // Sent to the group, the socket's own datagram comes back to it.
    Write(socket, "239.255.42.99:" + std::to_string(SocketPortGetter(socket)), "to the group");
    // The datagram was addressed to the socket's own port, so the one packet counted here is the
    // one it sent.
    ASSERT_TRUE(PumpUntil([&] { return PacketsAvailableGetter(socket) == 1; }));
    SocketLeaveMulticastGroup(socket, group);
    EXPECT_EQ(Log().Count(socket, "Error"), 0);
    RuntimeUnlockString(group);
}

TEST_F(UDPSocketClass, SocatSendsAndReceivesDatagrams)
{
    if (!Socat::Available()) GTEST_SKIP() << "socat is not installed";
    TempFolder folder;
    RuntimeObject* socket = Bound();
    const std::string file = folder.path() + "/datagram";
    // The temporary stream is destroyed at the end of the statement, which writes and closes the
    // file before socat opens it.
    std::ofstream(file, std::ios::binary) << "from socat";
    // With -u socat copies one way, from the first address to the second, so the file's content
    // goes out as a datagram and the process ends by itself.
    Socat sender({"-u", "OPEN:" + file, "UDP-SENDTO:127.0.0.1:" + std::to_string(SocketPortGetter(socket))});
    ASSERT_TRUE(PumpUntil([&] { return PacketsAvailableGetter(socket) == 1; }));
    Owned datagram(UDPReadDatagram(socket, nullptr));
    EXPECT_EQ(std::string(StringToCString(reinterpret_cast<DatagramObject*>(datagram.get())->Data)), "from socat");
    EXPECT_EQ(sender.Wait(), 0);

    // socat reads datagrams from a bound socket it is handed and prints them.
    Peer bound;
    // socat gets the descriptor of a socket that is already bound. A datagram sent before the
    // process is ready waits in the kernel's queue and is not lost.
    Socat receiver({"-u", "FD:3", "STDOUT"}, bound.descriptor(), true);
    Write(socket, To(bound.port()), "to socat");
    EXPECT_EQ(receiver.ReadOutput(8), "to socat");
}

TEST(AddressText, AddressAndPortAreSplitStrictly)
{
    // The table separates three outcomes. Exactly one colon demands a strict dotted address and a
    // port from 0 to 65535, or the text is Invalid. With no colon, or with several as in "::1",
    // the text is Plain and is left for the caller to use whole.
    struct Case {
        const char* text;
        AddressPortForm form;
        const char* address;
        uint32_t port;
    } cases[] = {
        {"10.0.0.5:9000", AddressPortForm::Split, "10.0.0.5", 9000},
        {"127.0.0.1:0", AddressPortForm::Split, "127.0.0.1", 0},
        {"1.2.3.4:65535", AddressPortForm::Split, "1.2.3.4", 65535},
        {"1.2.3.4:65536", AddressPortForm::Invalid, "", 0},
        {"1.2.3.4:", AddressPortForm::Invalid, "", 0},
        {"1.2.3.4:12a", AddressPortForm::Invalid, "", 0},
        {"1.2.3.4:-1", AddressPortForm::Invalid, "", 0},
        {"1.2.3.4:+80", AddressPortForm::Invalid, "", 0},
        {"256.1.1.1:80", AddressPortForm::Invalid, "", 0},
        {"010.0.0.1:80", AddressPortForm::Invalid, "", 0},  // inet_addr would read 010 as octal
        {"0.0.0.0:1", AddressPortForm::Split, "0.0.0.0", 1},
        {"1.2.3:80", AddressPortForm::Invalid, "", 0},
        {"1.2.3.4.5:80", AddressPortForm::Invalid, "", 0},
        {"host:80", AddressPortForm::Invalid, "", 0},
        {":80", AddressPortForm::Invalid, "", 0},
        {"10.0.0.5", AddressPortForm::Plain, "", 0},
        {"::1", AddressPortForm::Plain, "", 0},
        {"a:b:c", AddressPortForm::Plain, "", 0},
    };
    for (const Case& c : cases) {
        std::string address;
        uint32_t port = 0;
        EXPECT_EQ(SplitAddressAndPort(c.text, address, port), c.form) << c.text;
        // The address and port columns mean something only for Split, so the fillers in the other
        // rows are not compared.
        if (c.form != AddressPortForm::Split) continue;
        EXPECT_EQ(address, c.address) << c.text;
        EXPECT_EQ(port, c.port) << c.text;
    }
}

TEST(AddressText, HardwareAddressesInEveryForm)
{
    const std::array<uint8_t, 6> expected = {0x00, 0x0A, 0x95, 0x9D, 0x68, 0x16};
    // The same six bytes with dashes, colons, dropped leading zeros and no separators at all, so
    // callers need not normalise what a user typed.
    for (const char* text : {"00-0A-95-9D-68-16", "00:0A:95:9D:68:16", "0:a:95:9d:68:16", "000A959D6816"})
        EXPECT_EQ(ParseHardwareAddress(text), expected) << text;
    // "zz" has no hexadecimal digit and gives 0, "0A" gives 10, and the four pairs that are absent
    // give 0. Bad text never fails; it just yields zeros.
    const std::array<uint8_t, 6> partial = {0, 0x0A, 0, 0, 0, 0};
    EXPECT_EQ(ParseHardwareAddress("zz:0A"), partial) << "missing or not hexadecimal pairs give 0";
    // With no separator the text is cut into pairs: "1Z" counts its leading digit and gives 1,
    // then "0A" gives 10.
    const std::array<uint8_t, 6> leading = {1, 0x0A, 0, 0, 0, 0};
    EXPECT_EQ(ParseHardwareAddress("1Z0A"), leading) << "leading digits count";
    const std::string packet = MagicPacket(expected);
    // Six bytes of 0xFF and sixteen copies of the six-byte address: 6 + 16 * 6 = 102.
    ASSERT_EQ(packet.size(), 102u);
    EXPECT_EQ(packet.substr(0, 6), std::string(6, char(0xFF)));
    // Copy i starts at 6 + 6 * i, so the last one covers bytes 96 to 101. The s suffix matters
    // because the address begins with a zero byte, and a plain C string would end there and
    // compare as empty.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(packet.substr(size_t(6 + 6 * i), 6), "\x00\x0A\x95\x9D\x68\x16"s) << i;
}

TEST_F(UDPSocketClass, WakeOnLANSendsTheMagicPacket)
{
    const std::string expected = MagicPacket(std::array<uint8_t, 6>{0x00, 0x0A, 0x95, 0x9D, 0x68, 0x16});
    Peer listener(htonl(INADDR_ANY));
    // The port is a parameter here, so the packet can be caught by a listener on a port that needs
    // no privilege.
    WakeOnLANTo("127.0.0.1", "00:0a:95:9d:68:16", listener.port());
    EXPECT_EQ(listener.Receive(), expected);
    // Through the Network module, to port 9 (only a privileged process may listen there).
    if (geteuid() != 0) return;
    // The address stays zero, which binds to every interface, so the socket also receives the
    // broadcast sent below.
    int port9 = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(9);
    if (bind(port9, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        close(port9);
        GTEST_SKIP() << "port 9 is taken";
    }
    stringStorage* address = Bytes("127.255.255.255");
    stringStorage* hardware = Bytes("00-0A-95-9D-68-16");
    NetworkWakeOnLAN(nullptr, address, hardware);
    RuntimeUnlockString(address);
    RuntimeUnlockString(hardware);
    pollfd set{port9, POLLIN, 0};
    // Waiting here bounds the test: recv on its own would block for good if no packet came.
    ASSERT_EQ(poll(&set, 1, 10000), 1);
    // Roomier than the 102 bytes expected, so a packet with something appended shows up as
    // different instead of being cut to match.
    char bytes[200];
    ssize_t n = recv(port9, bytes, sizeof bytes, 0);
    close(port9);
    // A failed recv returns -1, which as a size would be enormous. Raising it to 0 gives an empty
    // string and an ordinary failed comparison.
    EXPECT_EQ(std::string(bytes, size_t(std::max<ssize_t>(n, 0))), expected);
}

} // namespace
