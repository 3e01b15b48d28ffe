// Moving bytes: the write and read steps, the tick, the queue-facing
// members, and waiting until the port has sent what it was given.
#include <ombrix/exceptions.h>
#include <ombrix/serial.h>
#include <ombrix/textencodings.h>
#include <ombrix/threads.h>

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <vector>

#include "app/threads/RuntimeThread.h"
#include "core/WhileHolding.h"
#include "net/MemoryBuffer.h"
#include "net/serial/SerialControl.h"
#include "platform/iokit/SerialDriver.h"
#include "text/String.h"

namespace {

// The most one read takes; the rest waits for the next tick.
constexpr size_t kReadSize = 0x10000;
// How long XmitWait waits for a port that makes no progress, and the slice
// it sleeps between looks.
constexpr auto kStallLimit = std::chrono::seconds(1);
constexpr int kWaitSliceMilliseconds = 5;

// The buffer reads go through, kept between ticks.
std::vector<char>& ReadBuffer()
{
    static std::vector<char> buffer;
    return buffer;
}

bool WouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK || error == EINTR; }

// Up to count bytes of the front of the queue, labelled; taken off when consume is set.
string TakeFront(MemoryBuffer* queue, long count, uint32_t encoding, bool consume)
{
    string result;
    count = std::min<long>(count, long(queue->mTotal));
    if (count > 0) {
        if (!result.AllocateBuffer(size_t(count))) return result;  // out of memory was raised
        queue->CopyData(result.MutableChar(0), count, consume);
        result.SetEncoding(encoding);
    }
    return result;
}

// Lets the other language threads run, when there are any, and then sleeps
// a slice or until the port can take bytes (watchWrite).
void WaitSlice(int fd, bool watchWrite)
{
    if (GetCurrentRuntimeThread() && HasMultipleThreads()) YieldToNextThread();
    pollfd port{fd, short(watchWrite ? POLLOUT : 0), 0};
    ::poll(&port, 1, kWaitSliceMilliseconds);
}

// Waits, for at most the stall limit, until the port can take bytes.
bool WaitWritable(SerialControl* serial)
{
    const auto deadline = std::chrono::steady_clock::now() + kStallLimit;
    while (serial->mIsOpen) {
        pollfd port{serial->mDescriptor, POLLOUT, 0};
        if (::poll(&port, 1, 0) > 0 && (port.revents & POLLOUT)) return true;
        if (port.revents & (POLLHUP | POLLERR | POLLNVAL)) return true;  // the write reports it
        if (std::chrono::steady_clock::now() >= deadline) return false;
        WaitSlice(serial->mDescriptor, true);
    }
    return false;
}

// Waits until the driver has sent what it holds, as tcdrain does, but in
// slices that let other threads run. Ends early when the queue stops
// shrinking for the stall limit (held by flow control). False, with
// errno, when the driver cannot be asked.
bool WaitDrained(SerialControl* serial)
{
    int last = -1;
    auto deadline = std::chrono::steady_clock::now() + kStallLimit;
    while (serial->mIsOpen) {
        int queued = 0;
        if (::ioctl(serial->mDescriptor, TIOCOUTQ, &queued) != 0) return false;
        if (queued <= 0) return true;
        if (queued != last) {
            last = queued;
            deadline = std::chrono::steady_clock::now() + kStallLimit;
        } else if (std::chrono::steady_clock::now() >= deadline) {
            return true;
        }
        WaitSlice(serial->mDescriptor, false);
    }
    return true;
}

} // namespace

size_t WriteData(SerialControl* serial)
{
    if (!serial->mIsOpen) return 0;
    long count = 0;
    const uint8_t* bytes = serial->mOutput->GetDataPointer(&count);
    if (count <= 0) return 0;
    const ssize_t written = ::write(serial->mDescriptor, bytes, size_t(count));
    if (written < 0) {
        if (!WouldBlock(errno)) SerialFailed(serial, errno);
        return 0;
    }
    serial->mOutput->DeleteBytes(uint32_t(written));
    return size_t(written);
}

size_t ReadData(SerialControl* serial, bool wroteNow)
{
    if (!serial->mIsOpen) return 0;
    std::vector<char>& buffer = ReadBuffer();
    if (buffer.empty()) buffer.resize(kReadSize);
    // With VMIN and VTIME 0 a read answers 0 both when nothing is waiting
    // and when the port has hung up; only then is the driver asked which,
    // and not when a write has just gone through.
    const ssize_t got = ::read(serial->mDescriptor, buffer.data(), buffer.size());
    if (got < 0) {
        if (!WouldBlock(errno)) SerialFailed(serial, errno);
        return 0;
    }
    if (got == 0) {
        int waiting = 0;
        if (!wroteNow && ::ioctl(serial->mDescriptor, FIONREAD, &waiting) != 0) SerialFailed(serial, errno);
        return 0;
    }
    serial->mInput->AppendData(buffer.data(), uint32_t(got));
    return size_t(got);
}

extern "C" OMBRIX_API void serialTick(RuntimeObject* object)
{
    if (!object) return RaiseNilObjectException();
    SerialControl* serial = AsSerial(object);
    if (SerialDispatcherSuspended() || !serial->mIsOpen) return;
    WhileHolding(object, [serial] {
        if (serial->mBreak) {
            if (const int error = platform::iokit::SendBreak(serial->mDescriptor)) SerialFailed(serial, error);
        }
        const bool wrote = serial->mOutput->mTotal && WriteData(serial) > 0;
        if (ReadData(serial, wrote)) serial->mDataArrived = 1;
        // Bytes that came before a failure are still announced.
        if (serial->mDataArrived) {
            serial->mDataArrived = 0;
            FireSerialDataAvailable(serial);
        }
        if (serial->mIsOpen) ReportChangedLines(serial);
    });
}

extern "C" OMBRIX_API void serialWrite(RuntimeObject* object, stringStorage* data)
{
    if (!object) return RaiseNilObjectException();
    const string bytes(data);
    if (bytes.Length() == 0) return;
    SerialControl* serial = AsSerial(object);
    serial->mOutput->AppendData(bytes.CString(), uint32_t(bytes.Length()));
    WriteData(serial);
}

extern "C" OMBRIX_API stringStorage* serialRead(RuntimeObject* object, int32_t count, RuntimeObject* encoding)
{
    if (!object) return RaiseNilObjectException(), nullptr;
    stringStorage* taken = nullptr;
    // The tick's handlers may drop the caller's reference.
    WhileHolding(object, [&] {
        serialTick(object);
        SerialControl* serial = AsSerial(object);
        taken = TakeFront(serial->mInput, std::max(count, 0), GetEncodingFromTEObject(encoding), true)
                    .ExtractStringStorage();
    });
    return taken;
}

extern "C" OMBRIX_API stringStorage* serialReadAll(RuntimeObject* object, RuntimeObject* encoding)
{
    if (!object) return RaiseNilObjectException(), nullptr;
    stringStorage* taken = nullptr;
    WhileHolding(object, [&] {
        serialTick(object);
        SerialControl* serial = AsSerial(object);
        taken = TakeFront(serial->mInput, long(serial->mInput->mTotal), GetEncodingFromTEObject(encoding), true)
                    .ExtractStringStorage();
        serial->mDataArrived = 0;
    });
    return taken;
}

extern "C" OMBRIX_API stringStorage* serialLookahead(RuntimeObject* object, RuntimeObject* encoding)
{
    if (!object) return RaiseNilObjectException(), nullptr;
    SerialControl* serial = AsSerial(object);
    return TakeFront(serial->mInput, long(serial->mInput->mTotal), GetEncodingFromTEObject(encoding), false)
        .ExtractStringStorage();
}

extern "C" OMBRIX_API void serialXmitWait(RuntimeObject* object)
{
    if (!object) return RaiseNilObjectException();
    SerialControl* serial = AsSerial(object);
    if (!serial->mIsOpen) return;
    WhileHolding(object, [serial] {
        // Each round hands the port what it can take; a round in which it
        // takes nothing ends the wait, even with bytes left.
        while (serial->mOutput->mTotal && serial->mIsOpen) {
            if (!WaitWritable(serial)) break;
            if (WriteData(serial) == 0) break;
        }
        if (serial->mIsOpen && !WaitDrained(serial)) SerialFailed(serial, errno);
    });
}

extern "C" OMBRIX_API void serialFlush(RuntimeObject* object)
{
    if (!object) return RaiseNilObjectException();
    WhileHolding(object, [object] {
        serialTick(object);
        SerialControl* serial = AsSerial(object);
        serial->mInput->Clear();
        serialXmitWait(object);
        serial->mOutput->Clear();
    });
}

extern "C" OMBRIX_API bool SerialEof(RuntimeObject* object)
{
    if (!object) return RaiseNilObjectException(), false;
    return AsSerial(object)->mOutput->mTotal == 0;
}

extern "C" OMBRIX_API bool SerialError(RuntimeObject* object)
{
    if (!object) return RaiseNilObjectException(), false;
    return AsSerial(object)->LastErrorCode != kSerialNoError;
}

extern "C" OMBRIX_API int32_t SerialBytesAvailable(RuntimeObject* object, intptr_t)
{
    if (!object) return RaiseNilObjectException(), 0;
    return int32_t(std::min<uint32_t>(AsSerial(object)->mInput->mTotal, INT32_MAX));
}

extern "C" OMBRIX_API int32_t SerialBytesLeftToSend(RuntimeObject* object, intptr_t)
{
    if (!object) return RaiseNilObjectException(), 0;
    return int32_t(std::min<uint32_t>(AsSerial(object)->mOutput->mTotal, INT32_MAX));
}

extern "C" OMBRIX_API int32_t GetPosixDescriptor(RuntimeObject* object, intptr_t)
{
    if (!object) return RaiseNilObjectException(), 0;
    return AsSerial(object)->mDescriptor;
}

extern "C" OMBRIX_API int32_t GetWin32DriverHandle(RuntimeObject* object, intptr_t)
{
    if (!object) return RaiseNilObjectException(), 0;
    return 0;
}
