// The command handlers behind the dispatcher's table, by area, and what
// they share: fields of the argument text and the reply layout (the reply
// name, the query's arguments as received, then each value after a space).
#pragma once

#include <ombrix/objects.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "debugger/CommandDispatcher.h"
#include "debugger/DebugMemory.h"
#include "text/String.h"

// The argument text of a command.
class CommandArgs {
public:
    explicit CommandArgs(std::string_view text) : mText(text) {}
    std::string_view Text() const { return mText; }
    // Field n (1-based) at single spaces; empty when missing.
    std::string_view Field(int n) const;
    // Everything after field n and its space.
    std::string_view After(int n) const;
    // A number of `bytes` bytes in field n (a missing field is 0) / in the whole text.
    bool Number(int n, size_t bytes, uint64_t& value) const;
    bool WholeNumber(size_t bytes, uint64_t& value) const;
    // An address or object in field n or the whole text.
    bool Address(int n, uintptr_t& value) const;
    bool WholeAddress(uintptr_t& value) const;

private:
    std::string_view mText;
};

// A reply that starts with the echo of the query's arguments.
class Reply {
public:
    explicit Reply(std::string_view echo) : mArgs(echo) {}
    Reply& Hex(uint64_t value, size_t bytes);
    Reply& Address(uintptr_t value) { return Hex(value, sizeof(uintptr_t)); }
    Reply& Text(std::string_view text);
    Reply& Encoded(const string& text);
    Reply& EncodedBytes(const void* bytes, size_t n, uint32_t encoding);
    // The echo and one space, nothing after it.
    Reply& Space()
    {
        mArgs += ' ';
        return *this;
    }
    void SendAs(const DebugCommandContext& context, std::string_view name) { context.replies.Send(name, mArgs); }
    const std::string& Args() const { return mArgs; }

private:
    std::string mArgs;
};

// The class name of a live object, in UTF-8.
std::string ClassNameText(RuntimeObject* object);
// The variant description of a value ("DV", "DPVV").
std::string VariantDescription(RuntimeObject* variant);
// The text of a runtime string storage read through the memory; false when
// it cannot be read.
bool ReadStringStorage(DebugMemory& memory, uintptr_t storage, string& out);

using CommandHandler = bool (*)(const DebugCommandContext& context, const CommandArgs& args);

// Memory and strings.
bool ReadByteCommand(const DebugCommandContext&, const CommandArgs&);
bool ReadHalfCommand(const DebugCommandContext&, const CommandArgs&);
bool ReadWordCommand(const DebugCommandContext&, const CommandArgs&);
bool ReadLongCommand(const DebugCommandContext&, const CommandArgs&);
bool ReadStringCommand(const DebugCommandContext&, const CommandArgs&);
bool ReadCStringCommand(const DebugCommandContext&, const CommandArgs&);
bool ReadCFStringCommand(const DebugCommandContext&, const CommandArgs&);
bool ReadPStringCommand(const DebugCommandContext&, const CommandArgs&);
bool ReadWStringCommand(const DebugCommandContext&, const CommandArgs&);
bool ReadStructureCommand(const DebugCommandContext&, const CommandArgs&);
bool ReadGuardedCommand(const DebugCommandContext&, const CommandArgs&);
bool StoreByteCommand(const DebugCommandContext&, const CommandArgs&);
bool StoreHalfCommand(const DebugCommandContext&, const CommandArgs&);
bool StoreWordCommand(const DebugCommandContext&, const CommandArgs&);
bool StoreLongCommand(const DebugCommandContext&, const CommandArgs&);
bool StoreLongWordsCommand(const DebugCommandContext&, const CommandArgs&);
bool StoreSingleCommand(const DebugCommandContext&, const CommandArgs&);
bool StoreStringCommand(const DebugCommandContext&, const CommandArgs&);
bool StoreStringBytesCommand(const DebugCommandContext&, const CommandArgs&);

// Objects, variants, arrays, delegates, pictures.
bool ReadObjectCommand(const DebugCommandContext&, const CommandArgs&);
bool ReadVariantCommand(const DebugCommandContext&, const CommandArgs&);
bool ObjectClassCommand(const DebugCommandContext&, const CommandArgs&);
bool ArrayGeometryCommand(const DebugCommandContext&, const CommandArgs&);
bool DelegateSignatureCommand(const DebugCommandContext&, const CommandArgs&);
bool PictureMaskCommand(const DebugCommandContext&, const CommandArgs&);

// Getter calls: the command's letters say the result's kind.
bool GetterCommand(const DebugCommandContext&, const CommandArgs&, std::string_view kind);
bool GlobalGetterCommand(const DebugCommandContext&, const CommandArgs&);

// Stacks, threads, watch lists, exceptions.
bool StackCrawlCommand(const DebugCommandContext&, const CommandArgs&);
bool ThreadListCommand(const DebugCommandContext&, const CommandArgs&);
bool WatchSetCommand(const DebugCommandContext&, const CommandArgs&);
bool WatchRemoveCommand(const DebugCommandContext&, const CommandArgs&);
bool TrapCommand(const DebugCommandContext&, const CommandArgs&);
