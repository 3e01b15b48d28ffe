// The Serial object: a serial port driven through the terminal interface on
// a non-blocking descriptor. Bytes that compiled code writes wait in an
// output queue, bytes that arrive wait in an input queue, and a tick moves
// bytes between the queues and the port and fires the object's events
// (DataAvailable, Error, LineStateChanged). The idle step ticks every
// Serial object; compiled code ticks one with Poll, Read, ReadAll and Flush.
#pragma once

#include <ombrix/objects.h>

#include <cstddef>
#include <cstdint>

class MemoryBuffer;
typedef struct RuntimeArray RuntimeArray;
struct termios;

// Data bits, stop bits and parity as the properties hold them.
enum : int16_t { kBits5 = 0, kBits6 = 1, kBits7 = 2, kBits8 = 3 };
enum : int16_t { kStopBits1 = 0, kStopBits15 = 1, kStopBits2 = 2 };
enum : int16_t { kParityNone = 0, kParityOdd = 1, kParityEven = 2 };

// The speed constant a new object starts with (57600 bits per second).
constexpr int32_t kBaud57600 = 13;

// Line constants, summed into the watched-lines word.
enum SerialLine : uint32_t {
    kLineDTR = 1,
    kLineRTS = 2,
    kLineCTS = 4,
    kLineDCD = 8,
    kLineRI = 16,
    kLineDSR = 32,
};
constexpr int kLineCount = 6;

// LastErrorCode values; any other value is the system's error number.
enum SerialError : int32_t {
    kSerialNoError = 0,
    kSerialAccessDenied = 100,
    kSerialPortNotFound = 101,
    kSerialInvalidOptions = 102,
    kSerialBreak = 103,    // defined for compiled code, never produced
    kSerialFraming = 104,  // likewise
};

struct SerialControl {
    RuntimeObject header;
    int16_t Bits;                 // a data-bits constant; any value but 0, 1, 2 is eight bits
    int16_t Stop;                 // a stop-bits constant
    int16_t Parity;               // 0 none, 1 odd, any other value even
    int16_t Port;                 // index of the port among the listed ones, when SerialPort is nil
    int32_t Baud;                 // a speed constant 0 to 15, or bits per second above 49
    uint8_t mDTRState;            // DTR wanted on
    uint8_t mRTSState;            // RTS wanted on
    uint8_t DTR;                  // DTR input flow control (no such mode here)
    uint8_t CTS;                  // RTS/CTS hardware flow control
    uint8_t XON;                  // XON/XOFF flow control; wins over CTS
    uint8_t mIsOpen;
    uint8_t mLeaveDTROnClose;     // closing keeps DTR up
    RuntimeObject* SerialPort;    // held; the port chosen by compiled code, or nil
    int32_t LastErrorCode;
    uint8_t mLineStates[kLineCount];  // last known state of each watched line, by line index
    uint32_t mWatchedLines;       // the sum of the line constants that raise LineStateChanged
    int32_t mDescriptor;          // the open port's descriptor; -1 after a failed open
    termios* mSavedSettings;      // owned; the settings found at open, restored at close
    uint8_t mDataArrived;         // input arrived since DataAvailable last fired
    MemoryBuffer* mOutput;        // owned; written bytes the port has not taken yet
    MemoryBuffer* mInput;         // owned; received bytes not read yet
    SerialControl* mNext;         // the next object in the list of all Serial objects
    uint8_t mBreak;               // a break is being sent
};

static_assert(offsetof(SerialControl, Bits) == sizeof(RuntimeObject) &&
                  offsetof(SerialControl, Baud) > offsetof(SerialControl, Port) &&
                  offsetof(SerialControl, mDTRState) > offsetof(SerialControl, Baud) &&
                  offsetof(SerialControl, mLeaveDTROnClose) > offsetof(SerialControl, XON) &&
                  offsetof(SerialControl, SerialPort) > offsetof(SerialControl, mLeaveDTROnClose) &&
                  offsetof(SerialControl, LastErrorCode) > offsetof(SerialControl, SerialPort) &&
                  offsetof(SerialControl, mWatchedLines) > offsetof(SerialControl, mLineStates) &&
                  offsetof(SerialControl, mSavedSettings) > offsetof(SerialControl, mDescriptor) &&
                  offsetof(SerialControl, mOutput) > offsetof(SerialControl, mDataArrived) &&
                  offsetof(SerialControl, mNext) > offsetof(SerialControl, mInput) &&
                  offsetof(SerialControl, mBreak) > offsetof(SerialControl, mNext),
              "the Serial object's fields keep their order after the object header");

// A SerialPort object: the description of one port.
struct SerialPortObject {
    RuntimeObject header;
    stringStorage* Name;              // held; the port's device name
    stringStorage* InputDriverName;   // held; the device path that is opened
    stringStorage* OutputDriverName;  // held; the same path
    int32_t RatedSpeed;
    int32_t MaximumSpeed;
};

inline SerialControl* AsSerial(RuntimeObject* object) { return reinterpret_cast<SerialControl*>(object); }
inline RuntimeObject* AsObject(SerialControl* serial) { return &serial->header; }

// An errno as a LastErrorCode: EPERM, EACCES and EBUSY give 100, EIO 101,
// EINVAL 102; every other value is kept.
int32_t MapErrorCode(int error);

// The list of all Serial objects, newest first.
SerialControl* SerialList();

// The idle step's pass: ticks every Serial object of the list, from the head.
void RunFireSerial();
// Closes every port (the quit sequence).
void SerialShutdown();
bool HasSerialControls();
// The debugger's hold on the ticks; while held, no tick runs.
void DebuggerSuspendSerialDispatcher();
void DebuggerResumeSerialDispatcher();
bool SerialDispatcherSuspended();

// The object's events, when its class implements them; each runs compiled code.
void FireSerialError(SerialControl* serial);
void FireSerialDataAvailable(SerialControl* serial);
void FireSerialLineStateChanged(SerialControl* serial, RuntimeArray* changedLines);

// Records errno as the last error and fires the Error event. A port that
// has gone away (EIO, ENXIO, ENODEV: hung up or unplugged; EBADF: its
// descriptor was closed elsewhere) is closed first, keeping the bytes
// already received, so that nothing fails again on the next tick.
void SerialFailed(SerialControl* serial, int error);

// The terminal settings Reset gives an open port, from those found at open:
// carriage returns and all other bytes pass unchanged both ways, reads never
// wait, and the framing and flow control are the properties'. The speed
// and HUPCL are Reset's own.
termios ComposeSettings(const SerialControl* serial, const termios& base);

// Closes the descriptor: the settings found at open come back, exclusive
// use ends, the port stops being watched. Nothing when the port is not open.
// A descriptor that is no longer valid is only forgotten.
void CloseInternals(SerialControl* serial, bool descriptorValid = true);

// Offers the front of the output queue to the port once; the bytes taken.
size_t WriteData(SerialControl* serial);
// Reads what the port holds (up to 64 KB) into the input queue; the bytes
// read. wroteNow: a write has just succeeded, so the port is known to be
// there.
size_t ReadData(SerialControl* serial, bool wroteNow);
// Fires LineStateChanged with the watched lines whose state changed.
void ReportChangedLines(SerialControl* serial);
// Tells the watcher which input lines of the open port to wait for.
void WatchLinesOfOpenPort(SerialControl* serial);
// The modem-line word of the open port; a port without modem lines (a
// pseudo-terminal) reads all lines off. False, with errno, on failure.
bool ReadModemLines(SerialControl* serial, int* lines);

// The class definitions (built once) and the events' hooks.
struct ObjectDefinition;
struct ObjectHook;
ObjectDefinition* SerialControlClass();
ObjectDefinition* SerialPortClass();
enum class SerialEvent : int32_t { DataAvailable = 0, Error = 1, LineStateChanged = 2 };
const ObjectHook* SerialEventHook(SerialEvent event);
// Registers DebuggerSerialCount and DebuggerSerialLookup as named entry points.
void RegisterSerialDebuggerEntries();
int32_t DebuggerSerialCount(RuntimeObject* unused, int32_t unusedIndex);
RuntimeObject* DebuggerSerialLookup(RuntimeObject* unused, int32_t index);
