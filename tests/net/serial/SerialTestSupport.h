// Helpers for the serial-port tests: the run-time classes a compiled
// application would have (Serial, a subclass whose events log what they
// see, SerialPort, the exception classes), owned Serial objects, and real
// pseudo-terminals: a pair from openpty whose master the test drives, and
// two ports joined by socat that the driver stand-in links like a
// null-modem cable.
#pragma once

#include <ombrix/exceptions.h>
#include <ombrix/objects.h>

#include <sys/types.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/LanguageExceptions.h"
#include "common/TakenString.h"
#include "net/serial/SerialControl.h"

namespace serial_test {

// What the logging class's events saw, in order: "DataAvailable", "Error"
// and "LineStateChanged", the last with the array's elements.
struct EventLog {
    std::vector<std::string> events;
    std::vector<std::vector<int32_t>> changedLines;
    // Runs inside each event, after it is logged.
    std::function<void(RuntimeObject* serial, const std::string& event)> onEvent;
    int Count(const std::string& event) const;
    void Clear();
};
EventLog& Events();

// The run-time classes, made once for the process.
RuntimeClass* SerialRuntimeClass();   // "Serial", as built from its definition
RuntimeClass* LoggingSerialClass();   // a subclass implementing the three events
RuntimeClass* SerialPortRuntimeClass();

// A Serial object of the logging class, released at the end of its scope.
class Port {
public:
    Port();
    explicit Port(const std::string& path);  // with SerialPort naming the path
    ~Port();
    Port(const Port&) = delete;
    Port& operator=(const Port&) = delete;

    RuntimeObject* get() const { return mObject; }
    SerialControl* operator->() const { return AsSerial(mObject); }
    void Choose(const std::string& path);  // SerialPort = System.SerialPort(path)

    bool Open();
    void Close();
    void Poll();
    void Write(const std::string& bytes);
    std::string Read(int32_t count);
    std::string ReadAll();
    std::string LookAhead();

private:
    RuntimeObject* mObject;
};

// A pseudo-terminal from openpty. The test keeps the master (non-blocking)
// and the slave open; a Serial object opens the slave's path.
class PseudoTerminal {
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    const std::string& path() const { return mPath; }
    int master() const { return mMaster; }
    int slave() const { return mSlave; }
    void Send(const std::string& bytes);          // into the port
    std::string Receive(size_t count);            // what the port sent: waits for count bytes
    std::string ReceiveAvailable();               // what the port sent so far
    void CloseMaster();                           // hangs the port up

private:
    int mMaster = -1;
    int mSlave = -1;
    std::string mPath;
};

// Two pseudo-terminals joined by a socat process, each opened as a port;
// bytes written on one arrive on the other, and the driver stand-in links
// their modem lines. Available() is false when socat is missing.
class LinkedPorts {
public:
    LinkedPorts();
    ~LinkedPorts();
    LinkedPorts(const LinkedPorts&) = delete;
    LinkedPorts& operator=(const LinkedPorts&) = delete;

    static bool Available();
    const std::string& first() const { return mFirst; }
    const std::string& second() const { return mSecond; }
    void Kill();  // ends socat: both ports hang up

private:
    pid_t mPid = -1;
    int mLog = -1;
    std::string mFirst, mSecond;
};

// Polls both ports until the receiver holds count bytes (or nothing moves
// for a long while); answers what it holds.
std::string Transfer(Port& sender, Port& receiver, size_t count);

using test_support::Raised;
using test_support::RaisedBy;

// The bytes of a string the caller owns, which this releases.
using test_support::Take;
// A new string storage of the bytes (one reference for the caller).
stringStorage* Bytes(const std::string& bytes);

} // namespace serial_test
