// Opening a Serial object over a real pseudo-terminal: the defaults, the
// terminal settings each property gives, the speeds, refused combinations,
// failures to open, exclusive use, and the settings restored at close.
#include <gtest/gtest.h>

#include <ombrix/classes.h>
#include <ombrix/serial.h>

#include <asm/ioctls.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "SerialTestSupport.h"
#include "platform/iokit/SerialDriver.h"
#include "platform/iokit/SerialPorts.h"

namespace {

using namespace serial_test;

// Terminal settings belong to the terminal and not to a descriptor, so the slave descriptor the
// test holds shows what the port has set through its own. A failed tcgetattr is recorded without
// ending the test, and the zeroed settings are returned.
termios SettingsOf(int fd)
{
    termios settings{};
    EXPECT_EQ(tcgetattr(fd, &settings), 0);
    return settings;
}

// Asks the driver for the speed as a number, because speeds such as 31250 have no B constant that
// cfgetispeed could answer. It gives 0 when the call fails.
uint32_t SpeedOf(int fd)
{
    uint32_t speed = 0;
    EXPECT_EQ(platform::iokit::GetInputSpeed(fd, &speed), 0);
    return speed;
}

// Each test gets a new pseudo-terminal and a port that names its path but is still closed. pty is
// declared first, so the port is destroyed before the terminal it uses.
class SerialSettings : public testing::Test {
protected:
    void SetUp() override
    {
        // A failed openpty leaves the path empty. The fatal check here keeps the test body from
        // running without a terminal.
        ASSERT_FALSE(pty.path().empty());
        Events().Clear();
        port.Choose(pty.path());
    }
    // The log is shared by the whole process, and clearing it also drops an onEvent callback that
    // may refer to locals of the finished test.
    void TearDown() override { Events().Clear(); }

    PseudoTerminal pty;
    Port port;
};

TEST_F(SerialSettings, ANewObjectShowsTheDefaultsAndNoLines)
{
    // The fixture's port already has a path chosen, so the defaults are read from an object of its
    // own.
    Port fresh;
    EXPECT_EQ(fresh->Baud, 13);
    EXPECT_EQ(fresh->Bits, 3);
    EXPECT_EQ(fresh->Stop, 0);
    EXPECT_EQ(fresh->Parity, 0);
    EXPECT_EQ(fresh->Port, 0);
    EXPECT_EQ(fresh->LastErrorCode, 0);
    EXPECT_EQ(SerialBytesAvailable(fresh.get(), 0), 0);
    EXPECT_EQ(SerialBytesLeftToSend(fresh.get(), 0), 0);
    EXPECT_EQ(fresh->mRTSState, 1);
    EXPECT_EQ(fresh->mDTRState, 0);
    // Each value is a single bit naming one line, and the streamed value tells which one failed.
    for (intptr_t line : {1, 2, 4, 8, 16, 32}) EXPECT_FALSE(LineStateGetter(fresh.get(), line)) << line;
    EXPECT_EQ(GetWin32DriverHandle(fresh.get(), 0), 0);
    EXPECT_TRUE(SerialEof(fresh.get()));
    EXPECT_FALSE(SerialError(fresh.get()));
}

TEST_F(SerialSettings, OpeningWithoutSettingsGivesRaw57600EightNoneOne)
{
    ASSERT_TRUE(port.Open());
    EXPECT_EQ(port->LastErrorCode, 0);
    EXPECT_EQ(port->Baud, 57600) << "the port's actual speed, not 13";
    const int fd = GetPosixDescriptor(port.get(), 0);
    EXPECT_EQ(fd, port->mDescriptor);
    // F_GETFL reads the status flags and F_GETFD the descriptor flags, two separate sets.
    // Non-blocking mode keeps a quiet line from stalling the caller, and close-on-exec keeps
    // started programs from inheriting the port.
    EXPECT_TRUE(::fcntl(fd, F_GETFL) & O_NONBLOCK);
    EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC);

    const termios t = SettingsOf(pty.slave());
    EXPECT_EQ(cfgetispeed(&t), B57600);
    EXPECT_EQ(cfgetospeed(&t), B57600);
    // The character size is a field of several bits, and CS8 contains the bits of CS6 and CS7, so
    // the masked field is compared as a whole.
    EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_FALSE(t.c_cflag & (CSTOPB | PARENB | CRTSCTS));
    // A bare truth test of the mask would pass with one of the three flags set, so the masked
    // value is compared with the full set.
    EXPECT_TRUE((t.c_cflag & (CLOCAL | CREAD | HUPCL)) == (CLOCAL | CREAD | HUPCL));
    EXPECT_FALSE(t.c_iflag & (IXON | IXOFF | ICRNL | INPCK));
    EXPECT_FALSE(t.c_lflag & (ICANON | ISIG | ECHO | ECHOE));
    EXPECT_FALSE(t.c_oflag & OPOST);
    // With VMIN and VTIME both 0, a read returns at once with whatever has arrived, even nothing.
    EXPECT_EQ(t.c_cc[VMIN], 0);
    EXPECT_EQ(t.c_cc[VTIME], 0);
    // The XON and XOFF characters are in place even though software flow control is off here.
    EXPECT_EQ(t.c_cc[VSTART], 0x11);
    EXPECT_EQ(t.c_cc[VSTOP], 0x13);
    EXPECT_EQ(Events().events, std::vector<std::string>{});
}

// Values below 50 select from a fixed list, and those without an entry, such as 5, 16, 49 and -7,
// fall back to 57600. From 50 on the number is the speed itself, so 8 and 9600 both give 9600.
TEST_F(SerialSettings, SpeedsAreConstantsUpTo49AndBitsPerSecondAbove)
{
    const struct {
        int32_t baud;
        uint32_t speed;
    } cases[] = {
        {0, 300},      {1, 600},       {2, 1200},    {3, 1800},   {4, 2400},     {5, 57600},   {6, 4800},
        {7, 57600},    {8, 9600},      {9, 57600},   {10, 19200}, {11, 57600},   {12, 38400},  {13, 57600},
        {14, 115200},  {15, 230400},   {16, 57600},  {49, 57600}, {-7, 57600},   {50, 50},     {9600, 9600},
        {3600, 3600},  {31250, 31250}, {250000, 250000},          {921600, 921600},
    };
    // The port stays open for the whole table, so each row also shows a change from the speed of
    // the row before.
    ASSERT_TRUE(port.Open());
    for (const auto& c : cases) {
        port->Baud = c.baud;
        serialReset(port.get());
        EXPECT_EQ(port->LastErrorCode, 0) << c.baud;
        EXPECT_EQ(SpeedOf(pty.slave()), c.speed) << c.baud;
        // The reset replaces the selector by the speed: Baud 8 reads 9600 afterwards. The speeds
        // in the table are 50 or more, so what is written back stands for itself at the next
        // reset.
        EXPECT_EQ(port->Baud, int32_t(c.speed)) << "Baud reads the speed in force after " << c.baud;
    }
}

// The first five fields are the properties to set, the rest what the terminal should show. odd
// counts only when parityOn is true.
struct FramingCase {
    int16_t bits, stop, parity;
    uint8_t xon, cts;
    tcflag_t size;
    bool twoStops, parityOn, odd, software, hardware;
};
// Bits 0 to 3 select five to eight data bits, and 9 falls back to eight. For example, {2, 0, 7, 1,
// 0} gives seven bits, one stop bit, even parity and software flow control. No row uses a refused
// pair such as five bits with two stop bits, since serialReset would raise.
const FramingCase kFramings[] = {
    {0, 0, 0, 0, 0, CS5, false, false, false, false, false},
    {0, 1, 1, 0, 0, CS5, false, true, true, false, false},  // 1.5 stop bits go out as one
    {1, 2, 2, 0, 0, CS6, true, true, false, false, false},
    {2, 0, 7, 1, 0, CS7, false, true, false, true, false},  // any other parity is even
    {3, 2, 0, 0, 1, CS8, true, false, false, false, true},
    {9, 0, 1, 1, 1, CS8, false, true, true, true, false},   // XON wins over CTS
};

// Names the row in a failure message. The two flow control digits stand together, so the row with
// parity 7 reads "2/0/7/10".
std::string Describe(const FramingCase& c)
{
    return std::to_string(c.bits) + "/" + std::to_string(c.stop) + "/" + std::to_string(c.parity) + "/" +
           std::to_string(c.xon) + std::to_string(c.cts);
}

// Sets the five properties together so that nothing lingers from the row before. An open port
// keeps its old settings until serialReset applies them.
void Configure(Port& port, const FramingCase& c)
{
    port->Bits = c.bits;
    port->Stop = c.stop;
    port->Parity = c.parity;
    port->XON = c.xon;
    port->CTS = c.cts;
}

// Calls ComposeSettings directly on settings made by hand, with the port closed, so character size
// and parity can be checked although a pseudo-terminal would not keep them.
TEST_F(SerialSettings, FramingAndFlowControlMakeTheTerminalSettings)
{
    // Settings as another program may have left them: cooked, seven bits, odd parity.
    termios found{};
    // The flags that some row expects to be off start on here, so a flag that was merely left
    // alone shows up as a failure.
    found.c_iflag = ICRNL | IXON | IXOFF;
    found.c_oflag = OPOST | ONLCR;
    found.c_cflag = CS7 | PARENB | PARODD | CSTOPB | CRTSCTS;
    found.c_lflag = ICANON | ISIG | ECHO | ECHOE;
    for (const FramingCase& c : kFramings) {
        Configure(port, c);
        const termios t = ComposeSettings(port.operator->(), found);
        EXPECT_EQ(t.c_cflag & CSIZE, c.size) << Describe(c);
        EXPECT_EQ(bool(t.c_cflag & CSTOPB), c.twoStops) << Describe(c);
        EXPECT_EQ(bool(t.c_cflag & PARENB), c.parityOn) << Describe(c);
        // PARODD has no effect without PARENB, so its value is left open when parity is off.
        if (c.parityOn) {
            EXPECT_EQ(bool(t.c_cflag & PARODD), c.odd) << Describe(c);
        }
        // The two checks work as a pair: the first demands both flags when software flow control
        // is on, the second demands neither when it is off. One flag alone fails in both cases.
        EXPECT_EQ((t.c_iflag & (IXON | IXOFF)) == (IXON | IXOFF), c.software) << Describe(c);
        EXPECT_EQ(bool(t.c_iflag & (IXON | IXOFF)), c.software) << Describe(c);
        EXPECT_EQ(bool(t.c_cflag & CRTSCTS), c.hardware) << Describe(c);
        EXPECT_FALSE(t.c_iflag & ICRNL);
        EXPECT_FALSE(t.c_oflag & OPOST);
        EXPECT_FALSE(t.c_lflag & (ICANON | ISIG | ECHO | ECHOE));
        EXPECT_TRUE((t.c_cflag & (CLOCAL | CREAD)) == (CLOCAL | CREAD));
    }
}

TEST_F(SerialSettings, FramingAndFlowControlReachThePort)
{
    // A pseudo-terminal keeps eight bits and no parity whatever it is told;
    // the stop bits, parity checking and flow control reach it.
    ASSERT_TRUE(port.Open());
    for (const FramingCase& c : kFramings) {
        Configure(port, c);
        serialReset(port.get());
        EXPECT_EQ(port->LastErrorCode, 0) << Describe(c);
        const termios t = SettingsOf(pty.slave());
        EXPECT_EQ(bool(t.c_cflag & CSTOPB), c.twoStops) << Describe(c);
        // INPCK stands in for parity here, since the terminal would not show PARENB.
        EXPECT_EQ(bool(t.c_iflag & INPCK), c.parityOn) << Describe(c);
        EXPECT_EQ(bool(t.c_iflag & (IXON | IXOFF)), c.software) << Describe(c);
        EXPECT_EQ(bool(t.c_cflag & CRTSCTS), c.hardware) << Describe(c);
    }
}

// Bits 0, 3 and 2 mean five, eight and seven data bits; Stop 1 means 1.5 and Stop 2 means two stop
// bits.
TEST_F(SerialSettings, IllegalBitCombinationsRaiseAndChangeNothing)
{
    ASSERT_TRUE(port.Open());
    const termios before = SettingsOf(pty.slave());
    const struct {
        int16_t bits, stop;
        const char* message;
    } cases[] = {
        {0, 2, "Illegal combination of properties.  You cannot have 5 bits with 2 stop bits."},
        {3, 1, "Illegal combination of properties.  You cannot have 8 bits with 1.5 stop bits."},
        {2, 1, "Illegal combination of properties.  You cannot have 7 bits with 1.5 stop bits."},
    };
    for (const auto& c : cases) {
        port->Bits = c.bits;
        port->Stop = c.stop;
        // The speed is changed along with the bad pair. The port was opened at 57600, so finding
        // that speed afterwards shows that the refusal comes before anything is applied.
        port->Baud = 9600;
        const Raised raised = RaisedBy([&] { serialReset(port.get()); });
        EXPECT_EQ(raised.className, "UnsupportedFormatException");
        EXPECT_EQ(raised.message, c.message);
        EXPECT_EQ(raised.number, 0);
        const termios after = SettingsOf(pty.slave());
        EXPECT_EQ(after.c_cflag, before.c_cflag) << c.message;
        EXPECT_EQ(cfgetispeed(&after), cfgetispeed(&before));
    }

    // Open raises it too, with the port left open as it was configured so far.
    Port other(pty.path());
    // An open port holds its terminal exclusively, so this one has to let go before the other can
    // open the same path.
    port.Close();
    other->Bits = 0;
    other->Stop = 2;
    EXPECT_EQ(RaisedBy([&] { other.Open(); }).className, "UnsupportedFormatException");
    EXPECT_TRUE(other->mIsOpen);
}

TEST_F(SerialSettings, ClosingRestoresTheSettingsFoundAtOpenWithHangUpUnlessDTRIsLeftOn)
{
    // Each change differs from what an open sets: canonical input and echo on, hang-up off, 1200
    // instead of 57600. Restored values can then be told from leftovers of the open.
    termios original = SettingsOf(pty.slave());
    original.c_lflag |= ICANON | ECHO;
    original.c_cflag &= ~tcflag_t(HUPCL);
    cfsetispeed(&original, B1200);
    cfsetospeed(&original, B1200);
    ASSERT_EQ(tcsetattr(pty.slave(), TCSANOW, &original), 0);

    ASSERT_TRUE(port.Open());
    EXPECT_FALSE(SettingsOf(pty.slave()).c_lflag & ICANON);
    port.Close();
    EXPECT_FALSE(port->mIsOpen);
    // The slave descriptor kept by the test holds the terminal open, so its settings can still be
    // read after the port has closed.
    termios restored = SettingsOf(pty.slave());
    EXPECT_TRUE(restored.c_lflag & ICANON);
    EXPECT_TRUE(restored.c_lflag & ECHO);
    EXPECT_EQ(cfgetispeed(&restored), B1200);
    EXPECT_TRUE(restored.c_cflag & HUPCL) << "closing drops DTR";

    // This open finds HUPCL set by the close before it. Its absence at the end therefore comes
    // from serialLeaveDTROnClose and not from the settings that were found.
    ASSERT_TRUE(port.Open());
    serialLeaveDTROnClose(port.get());
    EXPECT_FALSE(SettingsOf(pty.slave()).c_cflag & HUPCL);
    port.Close();
    restored = SettingsOf(pty.slave());
    EXPECT_FALSE(restored.c_cflag & HUPCL) << "nor does the restored form";
    EXPECT_TRUE(restored.c_lflag & ICANON);
}

TEST_F(SerialSettings, FailedOpensRecordTheCodeAndFireErrorUntilTheNextOpen)
{
    // mkstemp writes the final name into this array, so it must be writable and the table that
    // copies it must come afterwards. An ordinary file can be opened but refuses terminal calls,
    // hence ENOTTY.
    char file[] = "/tmp/ombrix-not-a-tty-XXXXXX";
    const int plain = ::mkstemp(file);
    ASSERT_GE(plain, 0);
    ::close(plain);
    const struct {
        std::string path;
        int32_t code;
    } cases[] = {
        {"/dev/ombrix-no-such-port", ENOENT},
        {file, ENOTTY},
        {"", 101},  // no path: the port is not found
    };
    for (const auto& c : cases) {
        Events().Clear();
        Port failing;
        // An empty path marks the row that chooses no SerialPort and relies on an index far beyond
        // the listed ports.
        if (!c.path.empty()) failing.Choose(c.path);
        else failing->Port = 30000;
        EXPECT_FALSE(failing.Open()) << c.path;
        EXPECT_FALSE(failing->mIsOpen);
        EXPECT_EQ(failing->mDescriptor, -1);
        EXPECT_EQ(failing->LastErrorCode, c.code) << c.path;
        EXPECT_EQ(Events().events, std::vector<std::string>{"Error"}) << c.path;
        EXPECT_TRUE(SerialError(failing.get())) << "ReadError and WriteError";
        // Writes the field by its offset, as compiled code does. The code is put back afterwards
        // so that the next Open has something to clear.
        intSetter(failing.get(), offsetof(SerialControl, LastErrorCode), 0);
        EXPECT_FALSE(SerialError(failing.get())) << "until compiled code clears the code";
        failing->LastErrorCode = c.code;

        // Open on a closed port clears the code first.
        failing.Choose(pty.path());
        EXPECT_TRUE(failing.Open());
        EXPECT_EQ(failing->LastErrorCode, 0);
        EXPECT_FALSE(SerialError(failing.get()));
    }
    ::unlink(file);

    // A path with a zero byte in it would open another file.
    Port zero;
    // The zero byte is added as a string of length one, because a literal holding it would be cut
    // off at that byte when appended.
    zero.Choose(pty.path() + std::string(1, '\0') + "x");
    EXPECT_FALSE(zero.Open());
    EXPECT_EQ(zero->LastErrorCode, 101);
}

TEST_F(SerialSettings, TheListedPortAtIndexPortIsOpenedWhenNoSerialPortIsChosen)
{
    platform::iokit::RegisterPseudoTerminal("settings-test", pty.path());
    Port byIndex;
    // The test counts on a newly registered terminal being last in the list: with three ports its
    // index is 2. No SerialPort is chosen, so the index decides.
    byIndex->Port = int16_t(getSerialPortCount(nullptr) - 1);
    EXPECT_TRUE(byIndex.Open());
    // The list outlives the test, so the entry is taken out again, by path and not by the
    // registered name.
    platform::iokit::UnregisterPseudoTerminal(pty.path());
}

TEST_F(SerialSettings, TheOpenIsExclusiveUntilClose)
{
    ASSERT_TRUE(port.Open());
    // Root may open an exclusive terminal all the same, so the second
    // program is a child that runs as nobody.
    ASSERT_EQ(::chmod(pty.path().c_str(), 0666), 0);
    // Answers 0 when the child could open the path, otherwise the child's errno as its exit
    // status, or 200 when it could not give up root. The child leaves through _exit, so the test
    // program's exit handlers and buffered output do not run twice.
    auto openFromAnotherProgram = [&] {
        const pid_t child = ::fork();
        if (child == 0) {
            if (::getuid() == 0 && ::setuid(65534) != 0) ::_exit(200);
            const int fd = ::open(pty.path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
            ::_exit(fd < 0 ? errno : 0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child ended by a signal gives -1, which matches none of the expected results.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    const int second = openFromAnotherProgram();
    if (second == 200) GTEST_SKIP() << "this process may not become another user";
    EXPECT_EQ(second, EBUSY);
    EXPECT_EQ(MapErrorCode(EBUSY), 100) << "which the other program's Open reports as access denied";
    port.Close();
    // The same child succeeds once the port is closed, so the refusal before came from the port's
    // hold and not from file permissions.
    EXPECT_EQ(openFromAnotherProgram(), 0);
}

// Three kinds of refusal share code 100, while numbers without a class code, such as ENOENT, pass
// through unchanged, and 0 stays 0.
TEST(SerialErrors, SystemErrorNumbersMapToTheClassCodes)
{
    const struct {
        int error;
        int32_t code;
    } cases[] = {{EPERM, 100}, {EACCES, 100}, {EBUSY, 100}, {EIO, 101}, {EINVAL, 102},
                 {ENOENT, ENOENT}, {ENXIO, ENXIO}, {ENOTTY, ENOTTY}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(MapErrorCode(c.error), c.code) << c.error;
}

TEST(SerialErrors, NilObjectsRaiseNilObjectException)
{
    // There is no fixture here to create an object, so this call makes sure the exception classes
    // are installed before one has to be raised.
    SerialRuntimeClass();
    EXPECT_EQ(RaisedBy([] { serialOpen(nullptr); }).className, "NilObjectException");
    EXPECT_EQ(RaisedBy([] { serialWrite(nullptr, nullptr); }).className, "NilObjectException");
    EXPECT_EQ(RaisedBy([] { serialTick(nullptr); }).className, "NilObjectException");
    EXPECT_EQ(RaisedBy([] { LineStateGetter(nullptr, 1); }).className, "NilObjectException");
}

} // namespace
