// The modem lines: reading a line, the wanted DTR and RTS, choosing the
// lines that raise LineStateChanged, and reporting their changes.
#include <ombrix/arrays.h>
#include <ombrix/exceptions.h>
#include <ombrix/serial.h>

#include <sys/ioctl.h>

#include <cerrno>

#include "core/WhileHolding.h"
#include "net/serial/SerialControl.h"
#include "net/serial/SerialWatcher.h"
#include "platform/iokit/SerialDriver.h"

namespace {

// The modem-line bit of a line constant, 0 for any other value.
int ModemBit(intptr_t line)
{
    switch (line) {
    case kLineDTR: return TIOCM_DTR;
    case kLineRTS: return TIOCM_RTS;
    case kLineCTS: return TIOCM_CTS;
    case kLineDCD: return TIOCM_CD;
    case kLineRI: return TIOCM_RI;
    case kLineDSR: return TIOCM_DSR;
    default: return 0;
    }
}

// The input lines among the watched ones, as modem-line bits.
int WatchedInputBits(uint32_t watched)
{
    int bits = 0;
    for (uint32_t line : {kLineCTS, kLineDCD, kLineRI, kLineDSR})
        if (watched & line) bits |= ModemBit(line);
    return bits;
}

bool IsIntegerVector(RuntimeArray* array)
{
    using ElementTypeSlot = int32_t (*)(RuntimeArray*);
    return reinterpret_cast<ElementTypeSlot>(array->methods->ElementType)(array) == kArrayInt32 &&
           RuntimeUBound2Param(array, -1) == 1;
}

} // namespace

bool ReadModemLines(SerialControl* serial, int* lines)
{
    const int error = platform::iokit::GetModemLines(serial->mDescriptor, lines);
    if (error == 0) return true;
    // Pseudo-terminals and other ports without modem lines.
    if (error == ENOTTY || error == EINVAL) {
        *lines = 0;
        return true;
    }
    errno = error;
    return false;
}

namespace {

// The modem-line word of the port as the line getter sees it: all off when
// the port is closed or cannot be asked.
int PresentLines(SerialControl* serial)
{
    int lines = 0;
    if (!serial->mIsOpen || !ReadModemLines(serial, &lines)) return 0;
    return lines;
}

} // namespace

extern "C" OMBRIX_API bool LineStateGetter(RuntimeObject* object, intptr_t line)
{
    if (!object) return RaiseNilObjectException(), false;
    return (PresentLines(AsSerial(object)) & ModemBit(line)) != 0;
}

extern "C" OMBRIX_API void LineStateSetter(RuntimeObject* object, intptr_t line, bool on)
{
    if (!object) return RaiseNilObjectException();
    SerialControl* serial = AsSerial(object);
    if (line == kLineDTR) serial->mDTRState = on;
    if (line == kLineRTS) serial->mRTSState = on;
}

extern "C" OMBRIX_API void SerialWatchLines(RuntimeObject* object, RuntimeArray* lines)
{
    if (!object) return RaiseNilObjectException();
    SerialControl* serial = AsSerial(object);
    if (lines && !IsIntegerVector(lines)) return RaiseIllegalCastException();
    serial->mWatchedLines = 0;
    for (uint8_t& state : serial->mLineStates) state = 0;
    if (lines) {
        const int32_t last = RuntimeUBound(lines);
        for (int32_t i = 0; i <= last; ++i) {
            const int32_t line = RuntimeDirectReadIntArray(lines, i);
            if (line == -1) {
                serial->mWatchedLines = 0;
                break;
            }
            serial->mWatchedLines |= uint32_t(line);
        }
        const int present = serial->mWatchedLines ? PresentLines(serial) : 0;
        for (int index = 0; index < kLineCount; ++index) {
            const intptr_t line = intptr_t(1) << index;
            if (serial->mWatchedLines & line) serial->mLineStates[index] = (present & ModemBit(line)) != 0;
        }
    }
    if (serial->mIsOpen) WatchLinesOfOpenPort(serial);
}

void WatchLinesOfOpenPort(SerialControl* serial)
{
    serial_watcher::WatchLines(serial->mDescriptor, WatchedInputBits(serial->mWatchedLines));
}

void ReportChangedLines(SerialControl* serial)
{
    if (!serial->mWatchedLines) return;
    int32_t changed[kLineCount];
    int32_t count = 0;
    // One reading of the lines serves every watched one.
    const int present = PresentLines(serial);
    for (int index = 0; index < kLineCount; ++index) {
        const intptr_t line = intptr_t(1) << index;
        if (!(serial->mWatchedLines & line)) continue;
        const uint8_t now = (present & ModemBit(line)) != 0;
        if (now == serial->mLineStates[index]) continue;
        serial->mLineStates[index] = now;
        changed[count++] = int32_t(line);
    }
    if (count == 0) return;
    RuntimeArrayObject* array = CreateArray(1, kArrayInt32, count - 1);
    WhileOwning(&array->header, [&] {
        auto* elements = static_cast<int32_t*>(array->data);
        for (int32_t i = 0; i < count; ++i) elements[i] = changed[i];
        FireSerialLineStateChanged(serial, reinterpret_cast<RuntimeArray*>(array));
    });
}
