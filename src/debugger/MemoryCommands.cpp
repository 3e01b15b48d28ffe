// Reads and stores of memory and of strings for the front end. Numbers are
// read and stored in the host's order and travel in the protocol's number
// form; raw bytes ("DSS", "GAD") travel as they lie in memory.
#include <ombrix/stringfunctions.h>

#include <cstring>

#include "debugger/DebugCommands.h"
#include "debugger/DebuggerHex.h"
#include "platform/corefoundation/CFString.h"
#include "text/StringStorage.h"

namespace {

template <class T>
bool ReadNumber(const DebugCommandContext& context, const CommandArgs& args, std::string_view reply)
{
    uintptr_t address = 0;
    T value{};
    if (!args.WholeAddress(address) || !context.memory.ReadValue(address, value)) return false;
    Reply(args.Text()).Hex(uint64_t(value), sizeof(T)).SendAs(context, reply);
    return false;
}

template <class T>
bool StoreNumber(const DebugCommandContext& context, const CommandArgs& args)
{
    uintptr_t address = 0;
    uint64_t number = 0;
    if (!args.Address(1, address) || !args.Number(2, sizeof(T), number) || address == 0) return false;
    const T value = T(number);
    context.memory.Write(address, &value, sizeof value);
    return false;
}

// The pointer held at the address of field 1, which names a variable.
bool PointerAt(const DebugCommandContext& context, const CommandArgs& args, uintptr_t& pointer)
{
    uintptr_t address = 0;
    if (!args.Address(1, address)) return false;
    pointer = 0;
    return address == 0 || context.memory.ReadValue(address, pointer);
}

void SendEncoded(const DebugCommandContext& context, const CommandArgs& args, std::string_view reply,
                 const std::string& bytes, uint32_t encoding)
{
    Reply(args.Text()).EncodedBytes(bytes.data(), bytes.size(), encoding).SendAs(context, reply);
}

bool ReadBytesCommand(const DebugCommandContext& context, const CommandArgs& args, std::string_view reply)
{
    uintptr_t address = 0;
    uint64_t length = 0;
    if (!args.Address(1, address) || !args.Number(2, 4, length) || address == 0) return false;
    if (length > kMaxInspectBytes) return false;
    std::string bytes(size_t(length), '\0');
    if (!context.memory.Read(address, bytes.data(), bytes.size())) return false;
    SendEncoded(context, args, reply, bytes, kEncodingUnknown);
    return false;
}

} // namespace

bool ReadStringStorage(DebugMemory& memory, uintptr_t storage, string& out)
{
    out = string();
    if (storage == 0) return true;
    stringStorage header;
    if (!memory.ReadValue(storage, header) || !header.buffer) return false;
    if (header.length > kMaxInspectBytes || header.length + 5u > header.bufferSize) return false;
    std::string bytes(header.length, '\0');
    if (!memory.Read(reinterpret_cast<uintptr_t>(header.buffer) + 1, bytes.data(), bytes.size())) return false;
    out = string::FromBytes(bytes.data(), bytes.size(), header.encoding);
    return true;
}

bool ReadByteCommand(const DebugCommandContext& c, const CommandArgs& a) { return ReadNumber<uint8_t>(c, a, "VAL8"); }
bool ReadHalfCommand(const DebugCommandContext& c, const CommandArgs& a) { return ReadNumber<uint16_t>(c, a, "VAL16"); }
bool ReadWordCommand(const DebugCommandContext& c, const CommandArgs& a) { return ReadNumber<uint32_t>(c, a, "VAL32"); }
bool ReadLongCommand(const DebugCommandContext& c, const CommandArgs& a) { return ReadNumber<uint64_t>(c, a, "VAL64"); }

bool ReadStringCommand(const DebugCommandContext& context, const CommandArgs& args)
{
    uintptr_t storage = 0;
    uint64_t maximum = 0;
    if (!PointerAt(context, args, storage) || !args.Number(2, 4, maximum)) return false;
    string text;
    if (!ReadStringStorage(context.memory, storage, text)) return false;
    const int32_t count = int32_t(uint32_t(maximum));
    if (count < 1) {
        Reply(args.Text()).Encoded(text).SendAs(context, "VALS");
        return false;
    }
    const string part = string::Adopt(StringDBCSLeft(text.Storage(), count));
    Reply reply(args.Text());
    if (part.Length() == 0)
        reply.Space();
    else
        reply.Encoded(part);
    reply.SendAs(context, "VALS");
    return false;
}

bool ReadCStringCommand(const DebugCommandContext& context, const CommandArgs& args)
{
    uintptr_t pointer = 0;
    if (!PointerAt(context, args, pointer)) return false;
    std::string bytes;
    if (pointer && !context.memory.ReadTerminated(pointer, 1, kMaxInspectBytes, bytes)) return false;
    if (!pointer) {
        Reply(args.Text()).Encoded(string()).SendAs(context, "VALCS");
        return false;
    }
    SendEncoded(context, args, "VALCS", bytes, kEncodingUnknown);
    return false;
}

bool ReadPStringCommand(const DebugCommandContext& context, const CommandArgs& args)
{
    uintptr_t pointer = 0;
    if (!PointerAt(context, args, pointer)) return false;
    if (!pointer) {
        Reply(args.Text()).Encoded(string()).SendAs(context, "VALPS");
        return false;
    }
    uint8_t length = 0;
    if (!context.memory.ReadValue(pointer, length)) return false;
    std::string bytes(size_t(length) + 1, '\0');
    if (!context.memory.Read(pointer, bytes.data(), bytes.size())) return false;
    SendEncoded(context, args, "VALPS", bytes, kEncodingUnknown);
    return false;
}

bool ReadWStringCommand(const DebugCommandContext& context, const CommandArgs& args)
{
    uintptr_t pointer = 0;
    if (!PointerAt(context, args, pointer)) return false;
    if (!pointer) {
        Reply(args.Text()).Encoded(string()).SendAs(context, "VALWS");
        return false;
    }
    std::string wide;
    if (!context.memory.ReadTerminated(pointer, sizeof(uint32_t), kMaxInspectBytes / 4, wide)) return false;
    // The low 16 bits of each character, in the host's order (UTF-16 here is host order).
    std::string units(wide.size() / 2, '\0');
    for (size_t i = 0; i < wide.size() / 4; ++i) {
        uint32_t c;
        std::memcpy(&c, wide.data() + 4 * i, 4);
        const uint16_t unit = uint16_t(c);
        std::memcpy(units.data() + 2 * i, &unit, 2);
    }
    SendEncoded(context, args, "VALWS", units, kEncodingUTF16);
    return false;
}

namespace {

bool ProcessCopy(const void* address, void* out, size_t n)
{
    return ProcessMemory().Read(reinterpret_cast<uintptr_t>(address), out, n);
}

} // namespace

bool ReadCFStringText(DebugMemory& memory, uintptr_t reference, string& out)
{
    out = string();
    if (reference == 0) return true;
    const uint16_t* units = nullptr;
    platform::corefoundation::CFIndex count = 0;
    if (!platform::corefoundation::CFStringLocateUnits(reinterpret_cast<CFStringRef>(reference), ProcessCopy,
                                                      &units, &count))
        return false;
    if (count < 0 || size_t(count) > kMaxInspectBytes / 2) return false;
    std::string bytes(size_t(count) * 2, '\0');
    if (!memory.Read(reinterpret_cast<uintptr_t>(units), bytes.data(), bytes.size())) return false;
    string utf16 = string::FromBytes(bytes.data(), bytes.size(), kEncodingUTF16);
    out = utf16.GetUTF8String();
    return true;
}

bool ReadCFStringCommand(const DebugCommandContext& context, const CommandArgs& args)
{
    uintptr_t reference = 0;
    if (!PointerAt(context, args, reference)) return false;
    string text;
    if (!ReadCFStringText(context.memory, reference, text)) return false;
    const stringStorage* s = text.Storage();
    Reply(args.Text()).EncodedBytes(s ? StorageBytes(s) : nullptr, s ? s->length : 0, kEncodingUTF8)
        .SendAs(context, "VALCFS");
    return false;
}

bool ReadStructureCommand(const DebugCommandContext& c, const CommandArgs& a) { return ReadBytesCommand(c, a, "VALSS"); }
bool ReadGuardedCommand(const DebugCommandContext& c, const CommandArgs& a) { return ReadBytesCommand(c, a, "VALAD"); }

bool StoreByteCommand(const DebugCommandContext& c, const CommandArgs& a) { return StoreNumber<uint8_t>(c, a); }
bool StoreHalfCommand(const DebugCommandContext& c, const CommandArgs& a) { return StoreNumber<uint16_t>(c, a); }
bool StoreWordCommand(const DebugCommandContext& c, const CommandArgs& a) { return StoreNumber<uint32_t>(c, a); }
bool StoreSingleCommand(const DebugCommandContext& c, const CommandArgs& a) { return StoreNumber<uint32_t>(c, a); }
bool StoreLongCommand(const DebugCommandContext& c, const CommandArgs& a) { return StoreNumber<uint64_t>(c, a); }
// Two words on the original host; one 8-byte value in the host's order here, as "SL".
bool StoreLongWordsCommand(const DebugCommandContext& c, const CommandArgs& a) { return StoreNumber<uint64_t>(c, a); }

bool StoreStringCommand(const DebugCommandContext& context, const CommandArgs& args)
{
    uintptr_t address = 0;
    string value;
    if (!args.Address(1, address) || address == 0 || !TransferDecodeString(args.After(1), value)) return false;
    context.memory.ReplaceStringVariable(address, value);
    return false;
}

bool StoreStringBytesCommand(const DebugCommandContext& context, const CommandArgs& args)
{
    uintptr_t address = 0;
    string value;
    if (!args.Address(1, address) || address == 0 || !TransferDecodeString(args.After(1), value)) return false;
    const stringStorage* s = value.Storage();
    if (s) context.memory.Write(address, StorageBytes(s), s->length);
    return false;
}
