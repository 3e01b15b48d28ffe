/*
 * Makes the run-time classes once per process and wraps Serial objects, pseudo-terminals and the
 * socat process in owners that release them at scope end. A Port creates an object of the logging
 * class, whose handlers append to the one log behind Events(), where tests look after driving the
 * object. Asking for the logging class first makes the exception classes, then SerialPort, then
 * Serial. Bytes travel between test and port through an openpty master, or between two ports
 * through socat. Waits for a descriptor to become ready give up after a fixed time, so the reading
 * helpers may return fewer bytes than asked.
 */
#include "SerialTestSupport.h"

#include <ombrix/arrays.h>
#include <ombrix/serial.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "common/ExceptionClassMaker.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "net/MemoryBuffer.h"
#include "platform/iokit/SerialDriver.h"
#include "text/String.h"

extern char** environ;

namespace serial_test {

namespace {

// Long enough for a loaded machine; a port that stays silent this long has failed.
constexpr int kPatienceMilliseconds = 10000;

void InstallExceptionClasses()
{
    // The static's initializer runs on the first call only. The root class has to come first,
    // since the others are made with it as their base.
    static const bool done = [] {
        auto make = test_support::MakeExceptionClass;
        RuntimeClass* root = make("RuntimeException", nullptr);
        make("UnsupportedFormatException", root);
        SetExceptionClass(root);
        SetNilObjectExceptionClass(make("NilObjectException", root));
        SetOutOfBoundsExceptionClass(make("OutOfBoundsException", root));
        SetIllegalCastExceptionClass(make("IllegalCastException", root));
        return true;
    }();
    (void)done;
}

// The event is logged before the callback runs, so a callback that looks at the log finds its own
// event there.
void LogEvent(RuntimeObject* serial, const char* event)
{
    EventLog& log = Events();
    log.events.push_back(event);
    if (log.onEvent) log.onEvent(serial, event);
}

void OnDataAvailable(RuntimeObject* serial) { LogEvent(serial, "DataAvailable"); }
void OnError(RuntimeObject* serial) { LogEvent(serial, "Error"); }
void OnLineStateChanged(RuntimeObject* serial, RuntimeArray* lines)
{
    std::vector<int32_t> changed;
    // The bound is the last index, not the count, hence <=; a bound of -1 records an empty list.
    // The lines are stored before LogEvent so that a callback can already read them.
    for (int32_t i = 0; i <= RuntimeUBound(lines); ++i) changed.push_back(RuntimeDirectReadIntArray(lines, i));
    Events().changedLines.push_back(changed);
    LogEvent(serial, "LineStateChanged");
}

void SetNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

// Waits until the descriptor is readable; false when it stays silent.
bool WaitReadable(int fd)
{
    pollfd entry{fd, POLLIN, 0};
    // A hang-up or error on the descriptor also makes poll return a positive count, so true means
    // that a read will not block, not that bytes are there.
    return ::poll(&entry, 1, kPatienceMilliseconds) > 0;
}

} // namespace

int EventLog::Count(const std::string& event) const
{
    return int(std::count(events.begin(), events.end(), event));
}

// The callback goes too, so a test has to install its own after clearing.
void EventLog::Clear()
{
    events.clear();
    changedLines.clear();
    onEvent = nullptr;
}

// One log serves all ports, so with two ports open their events are mixed in order of arrival.
EventLog& Events()
{
    static EventLog log;
    return log;
}

RuntimeClass* SerialRuntimeClass()
{
    static RuntimeClass* const cls = [] {
        InstallExceptionClasses();
        SerialPortRuntimeClass();
        return PluginLookupObjectDefinition(SerialControlClass());
    }();
    return cls;
}

RuntimeClass* LoggingSerialClass()
{
    static RuntimeClass* const cls = [] {
        RuntimeClass* base = SerialRuntimeClass();
        RuntimeClass* sub = RuntimeNewClass(base, base->methods.count, base->interfaceCount, base->events.count, 0,
                                            base->properties.count, 0);
        sub->name = StringFromCString("LoggingSerial");
        // The subclass adds no fields. Keeping the size of the base lets AsSerial and the offsets
        // of SerialControl hold for its objects.
        sub->instanceSize = base->instanceSize;
        const std::pair<const char*, RuntimeCode> handlers[] = {
            {"DataAvailable", reinterpret_cast<RuntimeCode>(&OnDataAvailable)},
            {"Error", reinterpret_cast<RuntimeCode>(&OnError)},
            {"LineStateChanged", reinterpret_cast<RuntimeCode>(&OnLineStateChanged)},
        };
        // Handlers are matched to the event table by name, so the order of the table does not
        // matter. A name without a match is passed over, and that event would then go unlogged.
        for (const auto& [name, handler] : handlers)
            for (int32_t i = 0; i < sub->events.count; ++i)
                if (std::strcmp(StringToCString(sub->events.entries[i].name), name) == 0)
                    sub->events.entries[i].vector = handler;
        return sub;
    }();
    return cls;
}

RuntimeClass* SerialPortRuntimeClass()
{
    static RuntimeClass* const cls = PluginLookupObjectDefinition(SerialPortClass());
    return cls;
}

// ---- Port

Port::Port() : mObject(RuntimeNewObject(LoggingSerialClass())) {}

// Once the delegated constructor has finished, the object counts as constructed, so the destructor
// releases it even if Choose throws.
Port::Port(const std::string& path) : Port() { Choose(path); }

Port::~Port() { RuntimeUnlockObject(mObject); }

// Bytes and the port lookup each leave a reference with this method, which gives both up once they
// have been used.
void Port::Choose(const std::string& path)
{
    stringStorage* text = Bytes(path);
    RuntimeObject* port = getSerialPortByPath(nullptr, text);
    RuntimeUnlockString(text);
    objSetter(mObject, offsetof(SerialControl, SerialPort), port);
    RuntimeUnlockObject(port);
}

bool Port::Open() { return serialOpen(mObject); }
void Port::Close() { serialClose(mObject); }
void Port::Poll() { serialTick(mObject); }

void Port::Write(const std::string& bytes)
{
    stringStorage* text = Bytes(bytes);
    serialWrite(mObject, text);
    RuntimeUnlockString(text);
}

std::string Port::Read(int32_t count) { return Take(serialRead(mObject, count, nullptr)); }
std::string Port::ReadAll() { return Take(serialReadAll(mObject, nullptr)); }
std::string Port::LookAhead() { return Take(serialLookahead(mObject, nullptr)); }

// ---- PseudoTerminal

PseudoTerminal::PseudoTerminal()
{
    char name[256];
    // On failure the descriptors stay -1 and the path stays empty, which is how callers notice it.
    if (::openpty(&mMaster, &mSlave, name, nullptr, nullptr) != 0) return;
    mPath = name;
    // The flag belongs to the master's open file alone, so the slave and the port's own descriptor
    // are not affected.
    SetNonBlocking(mMaster);
    ::fcntl(mMaster, F_SETFD, FD_CLOEXEC);
    ::fcntl(mSlave, F_SETFD, FD_CLOEXEC);
}

PseudoTerminal::~PseudoTerminal()
{
    CloseMaster();
    if (mSlave >= 0) ::close(mSlave);
}

// A write may take only part of the bytes: if 4095 of 5000 are accepted, the next starts at 4095
// with 905 left. A full buffer is waited for; another error or a timeout ends the call silently,
// and the test sees the bytes missing.
void PseudoTerminal::Send(const std::string& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::write(mMaster, bytes.data() + sent, bytes.size() - sent);
        if (n > 0) {
            sent += size_t(n);
            continue;
        }
        pollfd entry{mMaster, POLLOUT, 0};
        if (n < 0 && errno != EAGAIN) return;
        if (::poll(&entry, 1, kPatienceMilliseconds) <= 0) return;
    }
}

std::string PseudoTerminal::Receive(size_t count)
{
    std::string got;
    char buffer[4096];
    while (got.size() < count) {
        // Reads no more than is still wanted, so bytes beyond count stay for the next call: with 4
        // of 10 received, it asks for 6.
        const ssize_t n = ::read(mMaster, buffer, std::min(sizeof buffer, count - got.size()));
        if (n > 0) {
            got.append(buffer, size_t(n));
        } else if (n < 0 && errno == EAGAIN) {
            if (!WaitReadable(mMaster)) break;
        } else {
            break;
        }
    }
    return got;
}

std::string PseudoTerminal::ReceiveAvailable()
{
    std::string got;
    char buffer[4096];
    // Stops at the first read without bytes, which on the non-blocking master includes an empty
    // buffer, so it does not wait.
    for (ssize_t n; (n = ::read(mMaster, buffer, sizeof buffer)) > 0;) got.append(buffer, size_t(n));
    return got;
}

void PseudoTerminal::CloseMaster()
{
    if (mMaster >= 0) ::close(mMaster);
    // Forgetting the descriptor lets a test close the master early without the destructor closing
    // that number again after it has been reused.
    mMaster = -1;
}

// ---- LinkedPorts

bool LinkedPorts::Available()
{
    static const bool found = [] {
        const char* path = std::getenv("PATH");
        std::string folders = path ? path : "/usr/bin:/bin";
        size_t start = 0;
        while (start <= folders.size()) {
            // The last folder has no colon after it, so the missing position is cut to the length.
            // "/usr/bin:/bin" gives 0 to 8, then 9 to 13, and the start of 14 ends the loop.
            const size_t end = std::min(folders.find(':', start), folders.size());
            if (::access((folders.substr(start, end - start) + "/socat").c_str(), X_OK) == 0) return true;
            start = end + 1;
        }
        return false;
    }();
    return found;
}

LinkedPorts::LinkedPorts()
{
    if (!Available()) return;
    int log[2];
    if (::pipe2(log, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both pipe ends are close-on-exec, but the duplicate on descriptor 2 is not, so socat
    // inherits the pipe only as its error output.
    posix_spawn_file_actions_adddup2(&actions, log[1], 2);
    const char* argv[] = {"socat", "-d", "-d", "pty,raw,echo=0", "pty,raw,echo=0", nullptr};
    const int spawned = posix_spawnp(&mPid, "socat", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(log[1]);
    // With the write end closed in this process, a socat that exits early shows up as end of file
    // instead of a long wait.
    mLog = log[0];
    if (spawned != 0) {
        // A failed spawn leaves the process id unspecified, and -1 keeps Kill from signalling a
        // stranger.
        mPid = -1;
        return;
    }
    // socat names each pseudo-terminal ("N PTY is /dev/pts/7") and then
    // announces its transfer loop.
    std::string text;
    char buffer[512];
    std::vector<std::string> names;
    // The text is collected because a message may be split between reads. The size limit ends the
    // loop if the announcement does not come.
    while (text.find("starting data transfer loop") == std::string::npos && text.size() < 65536) {
        if (!WaitReadable(mLog)) break;
        const ssize_t n = ::read(mLog, buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, size_t(n));
    }
    for (size_t at = text.find("PTY is "); at != std::string::npos; at = text.find("PTY is ", at + 1)) {
        // Skips the seven characters of "PTY is ". In "N PTY is /dev/pts/7" the match is at 2, the
        // name starts at 9 and it runs to the line end at 19.
        const size_t start = at + 7;
        names.push_back(text.substr(start, text.find_first_of("\r\n", start) - start));
    }
    // Without exactly two names the paths stay empty, which tests check; the destructor still ends
    // socat.
    if (names.size() != 2) return;
    mFirst = names[0];
    mSecond = names[1];
    platform::iokit::LinkPseudoTerminals(mFirst, mSecond);
}

// The log pipe is closed last, so socat keeps a reader for its output until it has ended.
LinkedPorts::~LinkedPorts()
{
    if (!mFirst.empty()) platform::iokit::UnlinkPseudoTerminal(mFirst);
    Kill();
    if (mLog >= 0) ::close(mLog);
}

void LinkedPorts::Kill()
{
    if (mPid <= 0) return;
    ::kill(mPid, SIGTERM);
    int status = 0;
    ::waitpid(mPid, &status, 0);
    // A second call, such as the destructor's after a test's own, then does nothing.
    mPid = -1;
}

// Only the sender is polled here; the receiver is drained by ReadAll. While the sender's queue
// still holds bytes the loop polls again instead of waiting, and the result may be longer than
// count.
std::string Transfer(Port& sender, Port& receiver, size_t count)
{
    std::string got;
    // socat passes the bytes on from its own process: when none have come,
    // wait until the receiving port has some.
    while (got.size() < count) {
        sender.Poll();
        const std::string more = receiver.ReadAll();
        got += more;
        if (more.empty() && sender->mOutput->mTotal == 0 && !WaitReadable(receiver->mDescriptor)) break;
    }
    return got;
}

stringStorage* Bytes(const std::string& bytes)
{
    // The length is passed along, so zero bytes survive. The caller has to unlock the result, as
    // Choose and Write do.
    return string::FromBytes(bytes.data(), bytes.size(), kEncodingUTF8).ExtractStringStorage();
}

} // namespace serial_test
