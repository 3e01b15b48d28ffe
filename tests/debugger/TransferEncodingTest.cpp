// The line protocol's pieces without a socket: the number and string
// encodings, the framing of lines, the splitting of a line into name and
// arguments, the requests the environment's side builds, and the link's
// smart pointer.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "debugger/DebuggerConnection.h"
#include "debugger/DebuggerHex.h"
#include "debugger/LineFramer.h"
#include "debugger/LinkSettings.h"
#include "debugger/SmartRef.h"
#include "text/String.h"

namespace {

TEST(DebuggerHex, NumbersTravelMostSignificantFirst)
{
    struct Case {
        uint64_t value;
        size_t bytes;
        const char* text;
    } cases[] = {
        {42, 4, "0000002A"}, {0xFFFFFFFF, 4, "FFFFFFFF"}, {0xAB, 1, "AB"}, {0x3FF0000000000000, 8, "3FF0000000000000"},
        {0x1234, 2, "1234"}, {0x7FFF12345678, 8, "00007FFF12345678"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EnhexNumber(c.value, c.bytes), c.text);
        uint64_t back = 0;
        ASSERT_TRUE(DehexNumber(c.text, c.bytes, back));
        EXPECT_EQ(back, c.value);
    }
}

TEST(DebuggerHex, ShortFieldsFillFromTheLeftAndLongOnesKeepTheirRightmostDigits)
{
    struct Case {
        const char* text;
        size_t bytes;
        uint64_t value;
    } cases[] = {{"2A", 4, 42}, {"123456789", 4, 0x23456789}, {"00000001", 1, 1}, {"", 4, 0}, {"F", 2, 0xF}};
    for (const Case& c : cases) {
        uint64_t value = 99;
        ASSERT_TRUE(DehexNumber(c.text, c.bytes, value)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(DebuggerHex, AnythingButUpperCaseDigitsRejectsTheField)
{
    for (const char* text : {"ff", "0000002a", "12 34", "G0", "-1", "0x10", "1234567890ABCDEFg"}) {
        uint64_t value = 7;
        EXPECT_FALSE(DehexNumber(text, 4, value)) << text;
        EXPECT_EQ(value, 7u) << text;
        unsigned char bytes[8];
        EXPECT_FALSE(dehex(text, bytes, 8)) << text;
    }
}

TEST(DebuggerHex, RawBytesKeepTheirOrder)
{
    const unsigned char bytes[] = {0x00, 0x41, 0xFF, 0x10};
    EXPECT_EQ(enhex(bytes, sizeof bytes), "0041FF10");
    unsigned char back[4] = {};
    ASSERT_TRUE(dehex("0041FF10", back, 4));
    EXPECT_EQ(std::memcmp(back, bytes, 4), 0);
}

TEST(DebuggerHex, StringsCarryTheirEncoding)
{
    EXPECT_EQ(TransferEncodeString(string()), "00000600:");
    EXPECT_EQ(TransferEncodeString(string("abc")), "00000600:616263");
    EXPECT_EQ(TransferEncodeString(string::FromBytes("\xC3\xA9", 2, kEncodingUTF8)), "08000100:C3A9");
    EXPECT_EQ(TransferEncodeString(string::FromBytes("x", 1, kEncodingUnknown)), "0000FFFF:78");
}

TEST(DebuggerHex, StringDecoding)
{
    string out("old");
    ASSERT_TRUE(TransferDecodeString("00000600:", out));
    EXPECT_EQ(out.Length(), 0);
    ASSERT_TRUE(TransferDecodeString("00000600:616263", out));
    EXPECT_STREQ(out.CString(), "abc");
    EXPECT_EQ(out.Encoding(), kEncodingASCII);
    ASSERT_TRUE(TransferDecodeString("08000100:C3A9 \t", out));
    EXPECT_EQ(out.Length(), 2);
    EXPECT_EQ(out.Encoding(), kEncodingUTF8);
    // An odd last digit fills the high half of the last byte.
    ASSERT_TRUE(TransferDecodeString("00000600:4142F", out));
    ASSERT_EQ(out.Length(), 3);
    EXPECT_EQ(uint8_t(out[2]), 0xF0);
    // The bytes are followed by a zero.
    EXPECT_EQ(out.CString()[3], 0);
    for (const char* bad : {"00000600:6162ZZ", "0000060x:61", "00000600:6 1"}) EXPECT_FALSE(TransferDecodeString(bad, out)) << bad;
}

std::vector<std::string> Lines(LineFramer& framer)
{
    std::vector<std::string> lines;
    std::string line;
    while (framer.Next(line)) lines.push_back(line);
    return lines;
}

TEST(LineFramer, OnlyCarriageReturnEndsALine)
{
    LineFramer framer(1024);
    const std::string wire = "RUN\rDB 0000A000\r\nBREAK ";
    ASSERT_TRUE(framer.Append(wire.data(), wire.size()));
    EXPECT_EQ(Lines(framer), (std::vector<std::string>{"RUN", "DB 0000A000"}));
    // Half a line waits for the rest; the line feed began it.
    ASSERT_TRUE(framer.Append("\r", 1));
    EXPECT_EQ(Lines(framer), (std::vector<std::string>{"\nBREAK "}));
    EXPECT_EQ(framer.Pending(), 0u);
}

TEST(LineFramer, LinesArrivingInSmallPiecesComeWhole)
{
    LineFramer framer(1 << 20);
    std::string line(100000, 'A');
    std::string wire = line + "\r" + line + "\r";
    std::vector<std::string> lines;
    for (size_t i = 0; i < wire.size(); i += 7) {
        ASSERT_TRUE(framer.Append(wire.data() + i, std::min<size_t>(7, wire.size() - i)));
        for (auto& l : Lines(framer)) lines.push_back(l);
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], line);
    EXPECT_EQ(lines[1], line);
}

TEST(LineFramer, ALineOverTheCapOverflows)
{
    struct Case {
        std::string wire;
        bool overflows;
    } cases[] = {
        {std::string(16, 'x') + "\r", false},
        {std::string(17, 'x') + "\r", true},
        {std::string(17, 'x'), true},        // no end yet, already too long
        {std::string(16, 'x'), false},
        {"ok\r" + std::string(40, 'y'), true},
    };
    for (const Case& c : cases) {
        LineFramer framer(16);
        framer.Append(c.wire.data(), c.wire.size());
        std::string line;
        while (framer.Next(line)) {}
        EXPECT_EQ(framer.Overflowed(), c.overflows) << c.wire;
        if (c.overflows) {
            EXPECT_FALSE(framer.Append("\r", 1));
        }
    }
}

TEST(DebuggerConnection, LinesSplitIntoNameAndArguments)
{
    struct Case {
        const char* line;
        const char* name;
        const char* args;
    } cases[] = {{"RUN", "RUN", ""}, {"DB 0000A000", "DB", "0000A000"}, {" 12 34", "", "12 34"}, {"DS  ", "DS", " "}};
    for (const Case& c : cases) {
        std::string_view name, args;
        SplitMessageLine(c.line, name, args);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(args, c.args);
    }
}

// A connection that records what it would send.
class RecordingConnection final : public DebuggerConnection {
public:
    void SendMessage(std::string_view name) override { lines.push_back(std::string(name) + "\r"); }
    void SendMessage(std::string_view name, std::string_view args) override
    {
        lines.push_back(std::string(name) + " " + std::string(args) + "\r");
    }
    void Listen() override {}
    void Close() override {}
    void Connect() override {}
    bool IsOpen() const override { return true; }
    int WaitDescriptor() const override { return -1; }
    std::vector<std::string> lines;
};

TEST(DebuggerConnection, RequestsAsTheEnvironmentSendsThem)
{
    RecordingConnection c;
    c.SendRun();
    c.SendPause();
    c.SendStepOver();
    c.SendGetMemoryWord(0xA000);
    c.SendSetBreakpoint(0x40);
    c.SendSetTrapFlag(true);
    c.SendSetMemoryByte(0x10, 0xFF);
    c.SendSetMemoryLong(0x18, 1.0);
    c.SendSetMemoryString(0x20, string("abc"));
    c.SendCallIntegerGetter(0x30, "Size", 4);
    const std::vector<std::string> expected = {
        "RUN\r",
        "BREAK\r",
        "STEPOVER\r",
        "DW 000000000000A000\r",
        "BR 00000040\r",
        "TRAP 00000001\r",
        "SB 0000000000000010 000000FF\r",
        "SL 0000000000000018 3FF0000000000000\r",
        "SS 0000000000000020 00000600:616263\r",
        "DPVI 0000000000000030 Size 00000004\r",
    };
    EXPECT_EQ(c.lines, expected);
}

// Delegates are told from the last added to the first, and may remove themselves.
class OrderDelegate final : public DebuggerConnectionDelegate {
public:
    OrderDelegate(std::vector<std::string>& log, const char* name, DebuggerConnection* removeFrom = nullptr)
        : mLog(log), mName(name), mRemoveFrom(removeFrom)
    {
    }
    void DebuggerConnectionMessage(std::string_view name, std::string_view) override
    {
        mLog.push_back(mName + ":" + std::string(name));
        if (mRemoveFrom) mRemoveFrom->RemoveDelegate(this);
    }
    void DebuggerConnectionOpened() override {}
    void DebuggerConnectionClosed() override {}

private:
    std::vector<std::string>& mLog;
    std::string mName;
    DebuggerConnection* mRemoveFrom;
};

class MessageConnection final : public DebuggerConnection {
public:
    void SendMessage(std::string_view) override {}
    void SendMessage(std::string_view, std::string_view) override {}
    void Listen() override {}
    void Close() override {}
    void Connect() override {}
    bool IsOpen() const override { return true; }
    int WaitDescriptor() const override { return -1; }
    void Deliver(std::string_view name) { DelegateMessage(name, {}); }
};

TEST(DebuggerConnection, DelegatesHearTheNewestFirstAndMayLeave)
{
    std::vector<std::string> log;
    MessageConnection c;
    OrderDelegate a(log, "a"), b(log, "b", &c);
    c.AddDelegate(&a);
    c.AddDelegate(nullptr);
    c.AddDelegate(&b);
    c.Deliver("ONE");
    c.Deliver("TWO");
    EXPECT_EQ(log, (std::vector<std::string>{"b:ONE", "a:ONE", "a:TWO"}));
}

// An object whose destruction releases another reference of the same kind.
struct Chain {
    static inline std::vector<int> destroyed;
    explicit Chain(int n) : number(n) {}
    ~Chain()
    {
        destroyed.push_back(number);
        next.Clear();
        destroyed.push_back(-number);
    }
    int number;
    SmartRef<Chain> next;
};

TEST(SmartRef, ReleasesDuringADestructionWaitInsteadOfRecursing)
{
    Chain::destroyed.clear();
    {
        SmartRef<Chain> first(new Chain(1));
        first->next = SmartRef<Chain>(new Chain(2));
        first->next->next = SmartRef<Chain>(new Chain(3));
        SmartRef<Chain> copy = first;
        EXPECT_EQ(first.RefCount(), 2);
    }
    // Each destructor ends before the next object's begins.
    EXPECT_EQ(Chain::destroyed, (std::vector<int>{1, -1, 2, -2, 3, -3}));
}

TEST(LinkSettings, ListenAddresses)
{
    struct Case {
        const char* text;
        bool ok;
        const char* address;
        int port;  // -1: none given
    } cases[] = {
        {"127.0.0.1", true, "127.0.0.1", -1}, {"127.0.0.2:4000", true, "127.0.0.2", 4000},
        {"localhost:0", true, "127.0.0.1", 0}, {"0.0.0.0:13897", true, "0.0.0.0", 13897},
        {"host.example", false, "", -1},      {"127.0.0.1:70000", false, "", -1},
        {"127.0.0.1:", false, "", -1},        {"", false, "", -1},
    };
    for (const Case& c : cases) {
        uint32_t address = 0;
        uint16_t port = 0;
        bool hasPort = false;
        ASSERT_EQ(ParseListenAddress(c.text, address, port, hasPort), c.ok) << c.text;
        if (!c.ok) continue;
        char text[16];
        inet_ntop(AF_INET, &address, text, sizeof text);
        EXPECT_STREQ(text, c.address);
        EXPECT_EQ(hasPort, c.port >= 0);
        if (c.port >= 0) {
            EXPECT_EQ(port, c.port);
        }
    }
}

TEST(LinkSettings, TheFirstLineMustShowTheWholeToken)
{
    const std::string token = "0123456789ABCDEF";
    EXPECT_TRUE(IsAuthenticationLine("AUTH 0123456789ABCDEF", token));
    for (const char* line : {"AUTH 0123456789ABCDEE", "AUTH 0123456789ABCDE", "AUTH 0123456789ABCDEF0", "auth 0123456789ABCDEF",
                             "RUN", ""})
        EXPECT_FALSE(IsAuthenticationLine(line, token)) << line;
    EXPECT_FALSE(IsAuthenticationLine("AUTH ", ""));
}

} // namespace
