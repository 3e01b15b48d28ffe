/*
 * Holds the part of the link that does not depend on the transport: telling the delegates about
 * events, reporting failed checks, and building argument texts for SendMessage, which a subclass
 * supplies. Opening makes the link the current assert reporter, and closing or dropping puts the
 * previous one back. A failed check in between is sent as "AF" and then stops the application
 * through RuntimeDebuggerBreak.
 */
#include "debugger/DebuggerConnection.h"

#include <ombrix/debugger.h>

#include <cstring>

#include "debugger/DebuggerHex.h"

// Only the first space separates, so later ones stay in the arguments: "A B C" gives "A" and "B
// C". Both results are views into the line and last no longer than its buffer.
void SplitMessageLine(std::string_view line, std::string_view& name, std::string_view& args)
{
    const size_t space = line.find(' ');
    if (space == std::string_view::npos) {
        name = line;
        args = {};
        return;
    }
    name = line.substr(0, space);
    args = line.substr(space + 1);
}

DebuggerConnection::~DebuggerConnection()
{
    // If another reporter has been installed since, it stays in place.
    if (mReporterInstalled && GetCurrentAssertDelegate() == this) InstallAssertDelegate(mPreviousReporter);
}

void DebuggerConnection::AddDelegate(DebuggerConnectionDelegate* delegate)
{
    if (delegate) mDelegates.push_back(delegate);
}

void DebuggerConnection::RemoveDelegate(DebuggerConnectionDelegate* delegate)
{
    SimpleVector<DebuggerConnectionDelegate*> kept;
    for (uint32_t i = 0; i < mDelegates.size(); ++i)
        if (mDelegates[i] != delegate) kept.push_back(mDelegates[i]);
    mDelegates = kept;
}

void DebuggerConnection::DelegateOpened()
{
    // The reporter changes before the delegates are told, so a check that fails during their
    // set-up already goes to the front end.
    mPreviousReporter = GetCurrentAssertDelegate();
    InstallAssertDelegate(this);
    mReporterInstalled = true;
    // With three delegates, if the last removes the other two, index 1 fails the size test and is
    // skipped, and index 0 is still called.
    for (uint32_t i = mDelegates.size(); i-- > 0;)
        if (i < mDelegates.size()) mDelegates[i]->DebuggerConnectionOpened();
}

void DebuggerConnection::DelegateClosed()
{
    // Restored first, because a delegate may end the process from its callback, as DSDelegate
    // does.
    if (mReporterInstalled) InstallAssertDelegate(mPreviousReporter);
    mReporterInstalled = false;
    for (uint32_t i = mDelegates.size(); i-- > 0;)
        if (i < mDelegates.size()) mDelegates[i]->DebuggerConnectionClosed();
}

void DebuggerConnection::DelegateDropped()
{
    if (mReporterInstalled) InstallAssertDelegate(mPreviousReporter);
    mReporterInstalled = false;
    for (uint32_t i = mDelegates.size(); i-- > 0;)
        if (i < mDelegates.size()) mDelegates[i]->DebuggerConnectionDropped();
}

void DebuggerConnection::DelegateMessage(std::string_view name, std::string_view args)
{
    for (uint32_t i = mDelegates.size(); i-- > 0;)
        if (i < mDelegates.size()) mDelegates[i]->DebuggerConnectionMessage(name, args);
}

bool DebuggerConnection::AssertFired(const char* file, long line, const char* condition, const char* message)
{
    // A null text becomes an empty string instead of reaching strlen.
    auto text = [](const char* s) { return string::FromBytes(s, s ? std::strlen(s) : 0, kEncodingASCII); };
    std::string args;
    AppendTransferString(args, text(file));
    args += ' ';
    AppendHexNumber(args, uint32_t(line), 4);
    args += ' ';
    AppendTransferString(args, text(condition));
    args += ' ';
    AppendTransferString(args, text(message));
    // Sent before the break, so the front end knows the reason when "BREAK" arrives. While another
    // stop or command holds the sentry, the break does nothing and only this report goes out.
    SendMessage("AF", args);
    RuntimeDebuggerBreak();
    return true;
}

void DebuggerConnection::SendAddress(std::string_view name, uint64_t address)
{
    SendMessage(name, EnhexNumber(address, 8));
}

void DebuggerConnection::SendNumber(std::string_view name, uint32_t value) { SendMessage(name, EnhexNumber(value, 4)); }

void DebuggerConnection::SendStore(std::string_view name, uint64_t address, uint32_t value)
{
    std::string args = EnhexNumber(address, 8);
    args += ' ';
    AppendHexNumber(args, value, 4);
    SendMessage(name, args);
}

void DebuggerConnection::SendSetMemoryLong(uint64_t address, double value)
{
    uint64_t bits;
    // The bit pattern travels, not a converted number: 1.0 is sent as 3FF0000000000000.
    std::memcpy(&bits, &value, sizeof bits);
    std::string args = EnhexNumber(address, 8);
    args += ' ';
    AppendHexNumber(args, bits, 8);
    SendMessage("SL", args);
}

void DebuggerConnection::SendSetMemoryString(uint64_t address, const string& value)
{
    std::string args = EnhexNumber(address, 8);
    args += ' ';
    AppendTransferString(args, value);
    SendMessage("SS", args);
}

void DebuggerConnection::SendGetter(std::string_view name, uint64_t object, std::string_view getter, int32_t extra)
{
    std::string args = EnhexNumber(object, 8);
    args += ' ';
    // The name goes out as plain text, so it must not contain a space, which separates the fields.
    args += getter;
    args += ' ';
    AppendHexNumber(args, uint32_t(extra), 4);
    SendMessage(name, args);
}
