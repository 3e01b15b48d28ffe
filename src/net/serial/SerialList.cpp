// The list of all Serial objects, their initializer and finalizer, the idle
// step's pass over them, shut-down, the debugger's hold and lookups, and
// the hand-over of these to start-up and the idle step.
#include <ombrix/exceptions.h>
#include <ombrix/serial.h>

#include <termios.h>

#include <new>
#include <utility>

#include "app/IdleWork.h"
#include "core/CompiledCalls.h"
#include "core/classes/Resolver.h"
#include "net/MemoryBuffer.h"
#include "net/serial/SerialControl.h"
#include "net/serial/SerialWatcher.h"

namespace {

SerialControl* gSerialList = nullptr;
int32_t sSuspendDispatcher = 0;

// Queues start with small chunks: a port moves a few kilobytes per tick.
constexpr uint32_t kQueueChunkSize = 0x10000;

void Unlink(SerialControl* serial)
{
    for (SerialControl** link = &gSerialList; *link; link = &(*link)->mNext) {
        if (*link == serial) {
            *link = serial->mNext;
            break;
        }
    }
    serial->mNext = nullptr;
}

// A listed object that is being destroyed has a count of 0 (its finalizer
// has not run yet); it takes no part in passes.
bool IsAlive(SerialControl* serial) { return serial->header.refCount != 0; }

// The next live object after serial (or the head), with a reference for
// the caller; nil at the end.
RuntimeObject* NextLive(SerialControl* serial)
{
    for (SerialControl* next = serial ? serial->mNext : gSerialList; next; next = next->mNext) {
        if (!IsAlive(next)) continue;
        RuntimeLockObject(AsObject(next));
        return AsObject(next);
    }
    return nullptr;
}

// Runs the step on every live object in turn. Each is held while its step
// runs, and the next one is held before the current one is let go: a
// handler may close, create or drop any Serial object, this one included.
// The references go in ordinary code (releasing may run compiled code); a
// raise ends the walk and goes on once they are gone.
template <typename Step>
void ForEachLive(Step&& step)
{
    DeferredRaise deferred;
    RuntimeObject* current = NextLive(nullptr);
    while (current && !deferred.Pending()) {
        try {
            step(current);
        } catch (...) {
            deferred.Catch();
        }
        RuntimeObject* next = deferred.Pending() ? nullptr : NextLive(AsSerial(current));
        ReleaseKeepingRaise(current, deferred);
        current = next;
    }
    if (current) ReleaseKeepingRaise(current, deferred);
    deferred.Resume();
}

} // namespace

extern "C" OMBRIX_API const int32_t kSerialInstanceSize = sizeof(SerialControl);

SerialControl* SerialList() { return gSerialList; }

extern "C" OMBRIX_API void RuntimeSerialInitializer(RuntimeObject* object)
{
    if (!object) return RaiseNilObjectException();
    SerialControl* serial = AsSerial(object);
    serial->mNext = gSerialList;
    gSerialList = serial;
    RaiseIdleWork(kIdleWorkSerial);
    serial->mLeaveDTROnClose = 0;
    serial->mOutput = new MemoryBuffer(kQueueChunkSize);
    serial->mInput = new MemoryBuffer(kQueueChunkSize);
    serial->LastErrorCode = kSerialNoError;
    serial->mRTSState = 1;
    serial->Bits = kBits8;
    serial->Baud = kBaud57600;
    serial->mBreak = 0;
    serial->mWatchedLines = 0;
    for (uint8_t& state : serial->mLineStates) state = 0;
}

extern "C" OMBRIX_API void RuntimeSerialFinalizer(RuntimeObject* object)
{
    if (!object) return;
    SerialControl* serial = AsSerial(object);
    serialClose(object);
    Unlink(serial);
    RuntimeUnlockObject(std::exchange(serial->SerialPort, nullptr));
    delete std::exchange(serial->mOutput, nullptr);
    delete std::exchange(serial->mInput, nullptr);
    delete std::exchange(serial->mSavedSettings, nullptr);
}

// Watches again, when the pass ends (also by a language exception), the
// ports whose input woke the loop.
struct ReArmAtEnd {
    ~ReArmAtEnd() { serial_watcher::ReArm(); }
};

void RunFireSerial()
{
    if (sSuspendDispatcher >= 1) return;
    // Without Serial objects the idle step stops calling until a port's
    // input raises the bit again; lowered before ReArm's look at the flags.
    if (!gSerialList) LowerIdleWork(kIdleWorkSerial);
    ReArmAtEnd reArm;
    // Without a Serial object (the usual case) there is nothing to walk.
    if (!gSerialList) return;
    ForEachLive([](RuntimeObject* serial) { serialTick(serial); });
}

void SerialShutdown()
{
    ForEachLive([](RuntimeObject* serial) { serialClose(serial); });
    serial_watcher::Stop();
}

bool HasSerialControls() { return gSerialList != nullptr; }

void DebuggerSuspendSerialDispatcher() { ++sSuspendDispatcher; }

void DebuggerResumeSerialDispatcher()
{
    --sSuspendDispatcher;
    // Bytes that came meanwhile wake the loop again.
    if (sSuspendDispatcher < 1) serial_watcher::ReArm();
}

bool SerialDispatcherSuspended() { return sSuspendDispatcher >= 1; }

int32_t DebuggerSerialCount(RuntimeObject*, int32_t)
{
    int32_t count = 0;
    for (SerialControl* serial = gSerialList; serial; serial = serial->mNext) ++count;
    return count;
}

RuntimeObject* DebuggerSerialLookup(RuntimeObject*, int32_t index)
{
    if (index < 0) return nullptr;
    for (SerialControl* serial = gSerialList; serial; serial = serial->mNext) {
        if (index-- == 0) {
            RuntimeLockObject(AsObject(serial));
            return AsObject(serial);
        }
    }
    return nullptr;
}

void RegisterSerialDebuggerEntries()
{
    static const bool registered = [] {
        AddRelocEntry("DebuggerSerialCount", reinterpret_cast<RuntimeCode>(&DebuggerSerialCount));
        AddRelocEntry("DebuggerSerialLookup", reinterpret_cast<RuntimeCode>(&DebuggerSerialLookup));
        return true;
    }();
    (void)registered;
}
