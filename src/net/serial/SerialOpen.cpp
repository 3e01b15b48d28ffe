// Opening, configuring and closing a port: the device path, the exclusive
// non-blocking open, the terminal settings (speed, framing, flow control,
// raw input and output) and the DTR and RTS lines.
#include <ombrix/exceptions.h>
#include <ombrix/serial.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "core/WhileHolding.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/exceptions/ExceptionClasses.h"
#include "net/MemoryBuffer.h"
#include "net/serial/SerialControl.h"
#include "net/serial/SerialWatcher.h"
#include "platform/iokit/SerialDriver.h"
#include "platform/iokit/SerialPorts.h"
#include "text/String.h"

namespace {

// The path Open uses: the chosen SerialPort's, else that of the listed port
// at index Port; empty when there is none.
std::string DevicePath(SerialControl* serial)
{
    if (RuntimeObject* port = serial->SerialPort) {
        if (!ObjectIsa(port, SerialPortClass(), false)) return {};
        const string path(reinterpret_cast<SerialPortObject*>(port)->InputDriverName);
        // A path with a zero byte would open another file.
        if (std::strlen(path.CString()) != size_t(path.Length())) return {};
        return std::string(path.CString(), size_t(path.Length()));
    }
    const auto ports = platform::iokit::SerialServices();
    if (serial->Port < 0 || size_t(serial->Port) >= ports.size()) return {};
    return ports[size_t(serial->Port)].calloutDevice;
}

// The speed Reset sets, in bits per second.
uint32_t SpeedOf(int32_t baud)
{
    if (baud > 49) return uint32_t(baud);
    switch (baud) {
    case 0: return 300;
    case 1: return 600;
    case 2: return 1200;
    case 3: return 1800;
    case 4: return 2400;
    case 6: return 4800;
    case 8: return 9600;
    case 10: return 19200;
    case 12: return 38400;
    case 14: return 115200;
    case 15: return 230400;
    default: return 57600;  // 5, 7, 9, 11, 13, 16 to 49 and below 0
    }
}

// The terminal interface's constant for a speed, 0 when it has none.
speed_t StandardSpeed(uint32_t bitsPerSecond)
{
    static const struct {
        uint32_t bps;
        speed_t code;
    } kSpeeds[] = {
        {50, B50},         {75, B75},         {110, B110},       {134, B134},       {150, B150},
        {200, B200},       {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},
        {2400, B2400},     {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
        {57600, B57600},   {115200, B115200}, {230400, B230400}, {460800, B460800}, {500000, B500000},
        {576000, B576000}, {921600, B921600}, {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000},
        {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000}, {3500000, B3500000}, {4000000, B4000000},
    };
    for (const auto& row : kSpeeds)
        if (row.bps == bitsPerSecond) return row.code;
    return 0;
}

int DataBits(int16_t bits)
{
    switch (bits) {
    case kBits5: return 5;
    case kBits6: return 6;
    case kBits7: return 7;
    default: return 8;
    }
}

tcflag_t SizeFlag(int16_t bits)
{
    switch (bits) {
    case kBits5: return CS5;
    case kBits6: return CS6;
    case kBits7: return CS7;
    default: return CS8;
    }
}

// Sets or clears flags in a word.
void Put(tcflag_t& word, tcflag_t flags, bool on)
{
    if (on)
        word |= flags;
    else
        word &= ~flags;
}

// Reset's last step but one: the wanted DTR and RTS. A port without modem
// lines keeps none; false, with errno, when the lines cannot be set.
bool ApplyOutputLines(SerialControl* serial)
{
    int lines = 0;
    if (!ReadModemLines(serial, &lines)) return false;
    lines = serial->mDTRState ? lines | TIOCM_DTR : lines & ~TIOCM_DTR;
    lines = serial->mRTSState ? lines | TIOCM_RTS : lines & ~TIOCM_RTS;
    const int error = platform::iokit::SetModemLines(serial->mDescriptor, lines);
    if (error == 0 || error == ENOTTY || error == EINVAL) return true;
    errno = error;
    return false;
}

} // namespace

termios ComposeSettings(const SerialControl* serial, const termios& base)
{
    termios settings = base;
    settings.c_iflag &= ~tcflag_t(ICRNL);
    settings.c_cflag |= CLOCAL | CREAD;
    settings.c_cflag = (settings.c_cflag & ~tcflag_t(CSIZE)) | SizeFlag(serial->Bits);
    // One and a half stop bits are sent as one.
    Put(settings.c_cflag, CSTOPB, serial->Stop == kStopBits2);
    if (serial->Parity == kParityNone) {
        settings.c_cflag &= ~tcflag_t(PARENB);
    } else {
        settings.c_cflag |= PARENB;
        Put(settings.c_cflag, PARODD, serial->Parity == kParityOdd);
        settings.c_iflag |= INPCK;
    }
    // DTR input flow control (the DTR property) has no counterpart here.
    settings.c_lflag &= ~tcflag_t(ICANON | ISIG | ECHO | ECHOE);
    if (serial->XON) {
        settings.c_iflag |= IXON | IXOFF;
        settings.c_cflag &= ~tcflag_t(CRTSCTS);
    } else if (serial->CTS) {
        settings.c_iflag &= ~tcflag_t(IXON | IXOFF);
        settings.c_cflag |= CRTSCTS;
    } else {
        settings.c_iflag &= ~tcflag_t(IXON | IXOFF);
        settings.c_cflag &= ~tcflag_t(CRTSCTS);
    }
    settings.c_oflag &= ~tcflag_t(OPOST);
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    settings.c_cc[VSTART] = 0x11;
    settings.c_cc[VSTOP] = 0x13;
    return settings;
}

namespace {

// The open, with the object held by the caller through the Error handler and Reset.
bool OpenHeld(RuntimeObject* object, SerialControl* serial)
{
    serial->LastErrorCode = kSerialNoError;

    const std::string path = DevicePath(serial);
    int fd = -1;
    int error = 0;
    if (!path.empty()) {
        fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) {
            error = errno;
        } else if (!::isatty(fd)) {
            error = errno;
            ::close(fd);
            fd = -1;
        } else {
            // A second open of the device now fails with EBUSY.
            ::ioctl(fd, TIOCEXCL);
        }
    }
    if (fd < 0) {
        serial->mDescriptor = -1;
        serial->LastErrorCode = path.empty() ? kSerialPortNotFound : MapErrorCode(error);
        FireSerialError(serial);
        return serial->mIsOpen != 0;
    }

    serial->mIsOpen = 1;
    serial->mDescriptor = fd;
    ::fcntl(fd, F_SETFL, O_NONBLOCK);
    if (!serial->mSavedSettings) serial->mSavedSettings = new termios{};
    if (::tcgetattr(fd, serial->mSavedSettings) != 0) *serial->mSavedSettings = termios{};
    serial_watcher::Watch(fd);
    serialReset(object);
    if (serial->mIsOpen) WatchLinesOfOpenPort(serial);
    return serial->mIsOpen != 0;
}

} // namespace

extern "C" OMBRIX_API bool serialOpen(RuntimeObject* object)
{
    if (!object) return RaiseNilObjectException(), false;
    SerialControl* serial = AsSerial(object);
    if (serial->mIsOpen) return true;
    bool open = false;
    WhileHolding(object, [&] { open = OpenHeld(object, serial); });
    return open;
}

extern "C" OMBRIX_API void serialReset(RuntimeObject* object)
{
    if (!object) return RaiseNilObjectException();
    SerialControl* serial = AsSerial(object);
    if (!serial->mIsOpen) return;

    termios settings = serial->mSavedSettings ? *serial->mSavedSettings : termios{};
    // HUPCL drops DTR at the last close: it goes into these settings and into
    // the ones restored at close alike.
    const bool hangUp = !serial->mLeaveDTROnClose;
    Put(settings.c_cflag, HUPCL, hangUp);
    if (serial->mSavedSettings) Put(serial->mSavedSettings->c_cflag, HUPCL, hangUp);

    const bool fiveWithTwo = serial->Bits == kBits5 && serial->Stop == kStopBits2;
    const bool moreWithOneAndAHalf = serial->Bits != kBits5 && serial->Stop == kStopBits15;
    if (fiveWithTwo || moreWithOneAndAHalf) {
        const std::string message = "Illegal combination of properties.  You cannot have " +
                                    std::to_string(DataBits(serial->Bits)) + " bits with " +
                                    (fiveWithTwo ? "2" : "1.5") + " stop bits.";
        return RaiseExceptionClassWMessage(UnsupportedFormatExceptionClass(), message.c_str(), 0);
    }

    settings = ComposeSettings(serial, settings);

    const uint32_t speed = SpeedOf(serial->Baud);
    const speed_t code = StandardSpeed(speed);
    if (code) {
        cfsetispeed(&settings, code);
        cfsetospeed(&settings, code);
    }
    const int fd = serial->mDescriptor;
    // A speed the terminal interface has no constant for is set alone
    // afterwards, as is any speed when the settings are refused.
    const bool applied = ::tcsetattr(fd, TCSANOW, &settings) == 0;
    if (!applied || !code) {
        const int error = platform::iokit::SetArbitrarySpeed(fd, speed);
        if (error != 0) return SerialFailed(serial, error);
    }
    if (!ApplyOutputLines(serial)) return SerialFailed(serial, errno);

    uint32_t inputSpeed = 0;
    if (platform::iokit::GetInputSpeed(fd, &inputSpeed) == 0) serial->Baud = int32_t(inputSpeed);
}

extern "C" OMBRIX_API void serialLeaveDTROnClose(RuntimeObject* object)
{
    if (!object) return RaiseNilObjectException();
    AsSerial(object)->mLeaveDTROnClose = 1;
    serialReset(object);
}

void CloseInternals(SerialControl* serial, bool descriptorValid)
{
    if (!serial->mIsOpen) return;
    const int fd = serial->mDescriptor;
    serial_watcher::Unwatch(fd);
    if (!descriptorValid) {
        // Closed behind the object's back: the number may name another file now.
        delete std::exchange(serial->mSavedSettings, nullptr);
        serial->mDescriptor = -1;
        serial->mIsOpen = 0;
        return;
    }
    bool hangUp = true;
    if (termios* saved = std::exchange(serial->mSavedSettings, nullptr)) {
        ::tcsetattr(fd, TCSANOW, saved);
        hangUp = (saved->c_cflag & HUPCL) != 0;
        delete saved;
    }
    platform::iokit::PortClosing(fd, hangUp);
    ::ioctl(fd, TIOCNXCL);
    ::close(fd);
    serial->mDescriptor = -1;
    serial->mIsOpen = 0;
}

extern "C" OMBRIX_API void serialClose(RuntimeObject* object)
{
    if (!object) return RaiseNilObjectException();
    SerialControl* serial = AsSerial(object);
    CloseInternals(serial);
    serial->mInput->Clear();
    serial->mIsOpen = 0;
}

extern "C" OMBRIX_API void serialSetBreak(RuntimeObject* object)
{
    if (!object) return RaiseNilObjectException();
    AsSerial(object)->mBreak = 1;
}

extern "C" OMBRIX_API void serialClearBreak(RuntimeObject* object)
{
    if (!object) return RaiseNilObjectException();
    AsSerial(object)->mBreak = 0;
}
