// The debugger link: one stream connection to the development
// environment's debugger, the delegates that receive its messages, and the
// reporting of failed internal checks while it is open.
//
// Each message is one line: a name, a space and an argument text, ended by
// a CR. The link listens (see LinkSettings.h); the first line a peer sends
// must show the launch's token ("AUTH <token>"). Until it has, the link is
// not open: a wrong first line, or a line over the cap, drops the peer and
// the link listens again. Once open, the peer going away closes the link
// (DebuggerConnectionClosed, after which the application quits); a later
// over-long line drops the peer (DebuggerConnectionDropped, after which the
// application runs on and the link listens for a new peer).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/util/Assert.h"
#include "core/util/SimpleVector.h"
#include "debugger/SmartRef.h"
#include "text/String.h"

class DebuggerConnectionDelegate {
public:
    virtual void DebuggerConnectionMessage(std::string_view name, std::string_view args) = 0;
    virtual void DebuggerConnectionOpened() = 0;
    virtual void DebuggerConnectionClosed() = 0;
    // The open link dropped its peer for breaking the protocol.
    virtual void DebuggerConnectionDropped() {}

protected:
    ~DebuggerConnectionDelegate() = default;
};

class DebuggerConnection : public AssertDelegate {
public:
    // A new link (one reference) that will listen where the settings that
    // the build's address and the environment give say.
    static SmartRef<DebuggerConnection> New(const std::string& host);

    virtual ~DebuggerConnection();
    DebuggerConnection(const DebuggerConnection&) = delete;
    DebuggerConnection& operator=(const DebuggerConnection&) = delete;

    // Sends the name and one CR / the name, a space, the arguments and one CR.
    virtual void SendMessage(std::string_view name) = 0;
    virtual void SendMessage(std::string_view name, std::string_view args) = 0;
    virtual void Listen() = 0;
    virtual void Close() = 0;
    virtual void Connect() = 0;
    // Sends what the link has queued, as far as the peer takes it now.
    virtual void Flush() {}
    // Whether a peer has shown the token and is attached.
    virtual bool IsOpen() const = 0;
    // The descriptor the link waits on (listening or connected), -1 when none.
    virtual int WaitDescriptor() const = 0;

    // Reports to the environment and stops there (the AssertDelegate operation).
    bool AssertFired(const char* file, long line, const char* condition, const char* message) override;

    // A null delegate is ignored; no duplicate test.
    void AddDelegate(DebuggerConnectionDelegate* delegate);
    // Removes every occurrence.
    void RemoveDelegate(DebuggerConnectionDelegate* delegate);

    // Requests as the environment sends them. Numbers are in the protocol's
    // number form: addresses and objects 16 digits, other values 8.
    void SendRun() { SendMessage("RUN"); }
    void SendPause() { SendMessage("BREAK"); }
    void SendStepInto() { SendMessage("STEP"); }
    void SendStepOver() { SendMessage("STEPOVER"); }
    void SendStepOut() { SendMessage("STEPOUT"); }
    void SendGetPID() { SendMessage("PID"); }
    void SendGetGlobalBase() { SendMessage("TOC"); }
    void SendStackCrawl() { SendMessage("SC"); }
    void SendQuit() { SendMessage("QUIT"); }
    void SendGetObjectClass(uint64_t object) { SendAddress("DOC", object); }
    void SendSetBreakpoint(int32_t offset) { SendNumber("BR", uint32_t(offset)); }
    void SendClearBreakpoint(int32_t offset) { SendNumber("BRC", uint32_t(offset)); }
    void SendBreakLineAllocate(int32_t value) { SendNumber("BRLA", uint32_t(value)); }
    void SendSetTrapFlag(bool on) { SendNumber("TRAP", on ? 1 : 0); }
    void SendGetArrayBufferAndBounds(uint64_t array) { SendAddress("DABB", array); }
    void SendGetMemoryByte(uint64_t address) { SendAddress("DB", address); }
    void SendGetMemoryWord(uint64_t address) { SendAddress("DW", address); }
    void SendGetMemoryLong(uint64_t address) { SendAddress("DL", address); }
    void SendGetMemoryString(uint64_t address) { SendAddress("DS", address); }
    void SendGetMemoryObject(uint64_t address) { SendAddress("DO", address); }
    void SendGetMemoryVariant(uint64_t address) { SendAddress("DV", address); }
    void SendSetMemoryByte(uint64_t address, int32_t value) { SendStore("SB", address, uint32_t(value)); }
    void SendSetMemoryWord(uint64_t address, int32_t value) { SendStore("SW", address, uint32_t(value)); }
    void SendSetMemoryLong(uint64_t address, double value);
    void SendSetMemoryString(uint64_t address, const string& value);
    void SendObjectWatchListSet(uint64_t object) { SendAddress("OWLS", object); }
    void SendObjectWatchListRemove(uint64_t object) { SendAddress("OWLR", object); }
    void SendArrayWatchListSet(uint64_t array) { SendAddress("AWLS", array); }
    void SendArrayWatchListRemove(uint64_t array) { SendAddress("AWLR", array); }
    void SendCallByteGetter(uint64_t object, std::string_view getter, int32_t extra) { SendGetter("DPVB", object, getter, extra); }
    void SendCallIntegerGetter(uint64_t object, std::string_view getter, int32_t extra) { SendGetter("DPVI", object, getter, extra); }
    void SendCallSingleGetter(uint64_t object, std::string_view getter, int32_t extra) { SendGetter("DPVF", object, getter, extra); }
    void SendCallDoubleGetter(uint64_t object, std::string_view getter, int32_t extra) { SendGetter("DPVD", object, getter, extra); }
    void SendCallStringGetter(uint64_t object, std::string_view getter, int32_t extra) { SendGetter("DPVS", object, getter, extra); }
    void SendCallObjectGetter(uint64_t object, std::string_view getter, int32_t extra) { SendGetter("DPVO", object, getter, extra); }
    void SendCallVariantGetter(uint64_t object, std::string_view getter, int32_t extra) { SendGetter("DPVV", object, getter, extra); }

protected:
    DebuggerConnection() = default;

    // Notify the delegates, the last added first; the count is read again
    // after each call, so that a delegate may remove itself.
    void DelegateOpened();
    void DelegateClosed();
    void DelegateDropped();
    void DelegateMessage(std::string_view name, std::string_view args);

private:
    void SendAddress(std::string_view name, uint64_t address);
    void SendNumber(std::string_view name, uint32_t value);
    void SendStore(std::string_view name, uint64_t address, uint32_t value);
    void SendGetter(std::string_view name, uint64_t object, std::string_view getter, int32_t extra);

    SimpleVector<DebuggerConnectionDelegate*> mDelegates;
    // The reporter installed when the link opened, put back when it closes.
    AssertDelegate* mPreviousReporter = nullptr;
    bool mReporterInstalled = false;
};

// Splits a received line into its name (up to the first space) and its
// arguments (after that space); a line without a space has none.
void SplitMessageLine(std::string_view line, std::string_view& name, std::string_view& args);
