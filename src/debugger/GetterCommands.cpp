// Calls of getters for the front end ("DPV..." and "DMVI"). A call by name
// is limited to what cannot do harm: the getter of a property of the
// object's own class (its property table, which holds the inherited
// entries too), called with that property's own accessor parameter and only
// when the property's type is the kind of result the command asks for; and
// the library's read-only queries for the debugger (the counts and lookups
// of threads, sockets and serial ports). Any other name gets no reply.
#include <ombrix/exceptions.h>

#include <cstring>

#include "core/classes/Resolver.h"
#include "core/util/TextRoutines.h"
#include "debugger/DebugCommands.h"
#include "debugger/DebugSession.h"
#include "debugger/DebuggerHex.h"
#include "text/StringStorage.h"

bool ReadCFStringText(DebugMemory& memory, uintptr_t reference, string& out);

namespace {

enum class Shape { ObjectAndParameter, IndexOnly, None };

struct Query {
    const char* name;
    Shape shape;
    bool objectResult;
};

// The library's queries for the debugger, registered by name where their
// subsystems are built.
constexpr Query kQueries[] = {
    {"DebuggerThreadCount", Shape::None, false},        {"DebuggerThreadLookup", Shape::IndexOnly, true},
    {"DebuggerSocketCount", Shape::ObjectAndParameter, false}, {"DebuggerSocketLookup", Shape::ObjectAndParameter, true},
    {"DebuggerSerialCount", Shape::ObjectAndParameter, false}, {"DebuggerSerialLookup", Shape::ObjectAndParameter, true},
};

struct Target {
    RuntimeCode function = nullptr;
    Shape shape = Shape::ObjectAndParameter;
    RuntimeObject* object = nullptr;
    intptr_t parameter = 0;
};

bool NameIs(std::string_view a, const char* b)
{
    return ustrcmpi(a.data(), long(a.size()), b, long(std::strlen(b))) == 0;
}

bool OneOf(std::string_view code, std::initializer_list<const char*> codes)
{
    for (const char* c : codes)
        if (code == c) return true;
    return false;
}

// Whether a property of that link-name type code gives the kind of result.
bool TypeFits(std::string_view code, std::string_view kind)
{
    if (kind == "B" || kind == "H" || kind == "I") return OneOf(code, {"b", "i1", "u1", "i2", "u2", "i4", "u4", "c"});
    if (kind == "L") return OneOf(code, {"i8", "u8", "e"});
    if (kind == "F") return code == "f4";
    if (kind == "D") return code == "f8";
    if (kind == "V") return code == "o<Variant>" || code == "v";
    if (kind == "O") return (code.substr(0, 2) == "o<" && code != "o<Variant>") || code.substr(0, 1) == "a";
    if (kind == "S") return code == "s";
    if (kind == "CS") return code == "z" || code == "?<CString>";
    if (kind == "PS") return code == "l" || code == "?<PString>";
    if (kind == "WS") return code == "?<WString>";
    if (kind == "CFS") return code == "?<CFStringRef>";
    return false;
}

// The property a getter's name means: the text before the first "%",
// split at ".", its second-to-last field ("Class.Property.Get").
std::string_view PropertyPart(std::string_view name)
{
    const std::string_view head = name.substr(0, name.find('%'));
    size_t fields = 1;
    for (char c : head) fields += c == '.';
    if (fields < 2) return {};
    std::string_view rest = head;
    for (size_t i = 0; i + 2 < fields; ++i) rest.remove_prefix(rest.find('.') + 1);
    return rest.substr(0, rest.find('.'));
}

bool ResolveQuery(std::string_view name, std::string_view kind, intptr_t extra, Target& target)
{
    for (const Query& query : kQueries) {
        if (!NameIs(name, query.name)) continue;
        if (query.objectResult ? kind != "O" : !OneOf(kind, {"B", "H", "I"})) return false;
        target.function = ResolveLinkName(string::FromBytes(name.data(), name.size(), kEncodingUTF8));
        target.shape = query.shape;
        target.object = nullptr;
        target.parameter = extra;
        return target.function != nullptr;
    }
    return false;
}

bool ResolvePropertyGetter(DebugMemory& memory, uintptr_t object, std::string_view name, std::string_view kind,
                           Target& target)
{
    if (object == 0 || !memory.IsLiveObject(object)) return false;
    auto* instance = reinterpret_cast<RuntimeObject*>(object);
    const RuntimeClass* cls = instance->classPtr;
    const std::string_view property = PropertyPart(name);
    // A whole link name counts when it is bound to one of the class's getters.
    const RuntimeCode linked = ResolveLinkName(string::FromBytes(name.data(), name.size(), kEncodingUTF8));
    for (int32_t i = cls->properties.count; i-- > 0;) {
        const RuntimeProperty& entry = cls->properties.entries[i];
        if (!entry.getter) continue;
        const bool byName = !property.empty() &&
                            string(entry.name).Compare(string::FromBytes(property.data(), property.size(),
                                                                         kEncodingUTF8)) == 0;
        if (!byName && entry.getter != linked) continue;
        const string code(entry.typeCode);
        if (!TypeFits(std::string_view(code.CString(), size_t(code.Length())), kind)) return false;
        target.function = entry.getter;
        target.shape = Shape::ObjectAndParameter;
        target.object = instance;
        target.parameter = entry.accessorParameter;
        return true;
    }
    return false;
}

template <class R>
R Call(const Target& target, intptr_t extra)
{
    switch (target.shape) {
    case Shape::None:
        return reinterpret_cast<R (*)()>(target.function)();
    case Shape::IndexOnly:
        return reinterpret_cast<R (*)(int32_t)>(target.function)(int32_t(extra));
    default:
        return reinterpret_cast<R (*)(RuntimeObject*, intptr_t)>(target.function)(target.object, target.parameter);
    }
}

// Runs the call, taking any exception it raises; false when it raised.
template <class R>
bool CallCaught(const Target& target, intptr_t extra, R& result)
{
    bool raised = false;
    OMBRIX_TRY { result = Call<R>(target, extra); }
    OMBRIX_CATCH(exception) { raised = true; }
    return !raised;
}

void ReplyText(const DebugCommandContext& context, const CommandArgs& args, const std::string& bytes,
               uint32_t encoding)
{
    Reply(args.Text()).EncodedBytes(bytes.data(), bytes.size(), encoding).SendAs(context, "VALPVS");
}

bool Answer(const DebugCommandContext& context, const CommandArgs& args, const Target& target, intptr_t extra,
            std::string_view kind)
{
    const std::string_view echo = args.Text();
    if (kind == "B" || kind == "H" || kind == "I") {
        int32_t value = 0;
        if (!CallCaught(target, extra, value)) return false;
        const size_t bytes = kind == "B" ? 1 : kind == "H" ? 2 : 4;
        Reply(echo).Hex(uint32_t(value), bytes).SendAs(context, kind == "B" ? "VALPVB" : kind == "H" ? "VALPVH" : "VALPVI");
    } else if (kind == "L") {
        int64_t value = 0;
        if (!CallCaught(target, extra, value)) return false;
        Reply(echo).Hex(uint64_t(value), 8).SendAs(context, "VALPVL");
    } else if (kind == "F" || kind == "D") {
        // Single getters answer a double, as the library's field accessors do.
        double value = 0;
        if (!CallCaught(target, extra, value)) return false;
        if (kind == "F") {
            const float single = float(value);
            uint32_t bits;
            std::memcpy(&bits, &single, sizeof bits);
            Reply(echo).Hex(bits, 4).SendAs(context, "VALPVF");
        } else {
            uint64_t bits;
            std::memcpy(&bits, &value, sizeof bits);
            Reply(echo).Hex(bits, 8).SendAs(context, "VALPVD");
        }
    } else if (kind == "O") {
        RuntimeObject* object = nullptr;
        if (!CallCaught(target, extra, object)) return false;
        if (!object) {
            Reply(echo).Address(0).SendAs(context, "VALPVO");
            return true;
        }
        // A new object the getter alone holds stays where it is reported until the next resume.
        if (object->refCount < 2) {
            RuntimeLockObject(object);
            Session().lockList.push_back(object);
        }
        Reply(echo).Address(reinterpret_cast<uintptr_t>(object)).Text(ClassNameText(object)).SendAs(context, "VALPVO");
        RuntimeUnlockObject(object);
    } else if (kind == "V") {
        RuntimeObject* variant = nullptr;
        if (!CallCaught(target, extra, variant)) return false;
        Reply(echo).Text(VariantDescription(variant)).SendAs(context, "VALPVV");
        RuntimeUnlockObject(variant);
    } else if (kind == "S") {
        stringStorage* value = nullptr;
        if (!CallCaught(target, extra, value)) return false;
        const string text = string::Adopt(value);
        Reply(echo).Encoded(text).SendAs(context, "VALPVS");
    } else if (kind == "CS" || kind == "PS" || kind == "WS" || kind == "CFS") {
        const void* pointer = nullptr;
        if (!CallCaught(target, extra, pointer)) return false;
        const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
        std::string bytes;
        if (kind == "CFS") {
            string text;
            if (!ReadCFStringText(context.memory, address, text)) return false;
            const stringStorage* s = text.Storage();
            ReplyText(context, args, s ? std::string(reinterpret_cast<const char*>(StorageBytes(s)), s->length) : "",
                      kEncodingUTF8);
        } else if (!address) {
            Reply(echo).Encoded(string()).SendAs(context, "VALPVS");
        } else if (kind == "CS") {
            if (!context.memory.ReadTerminated(address, 1, kMaxInspectBytes, bytes)) return false;
            ReplyText(context, args, bytes, kEncodingUnknown);
        } else if (kind == "PS") {
            uint8_t length = 0;
            if (!context.memory.ReadValue(address, length)) return false;
            bytes.resize(size_t(length) + 1);
            if (!context.memory.Read(address, bytes.data(), bytes.size())) return false;
            ReplyText(context, args, bytes, kEncodingUnknown);
        } else {
            std::string wide;
            if (!context.memory.ReadTerminated(address, 4, kMaxInspectBytes / 4, wide)) return false;
            for (size_t i = 0; i < wide.size(); i += 4) bytes.append(wide.data() + i, 2);
            ReplyText(context, args, bytes, kEncodingUTF16);
        }
    }
    return true;
}

} // namespace

bool GetterCommand(const DebugCommandContext& context, const CommandArgs& args, std::string_view kind)
{
    uintptr_t object = 0;
    uint64_t extra = 0;
    if (!args.Address(1, object) || !args.Number(3, 4, extra)) return false;
    const std::string_view name = args.Field(2);
    const intptr_t index = intptr_t(int32_t(uint32_t(extra)));
    Target target;
    if (!ResolveQuery(name, kind, index, target) && !ResolvePropertyGetter(context.memory, object, name, kind, target))
        return false;
    Answer(context, args, target, index, kind);
    return false;
}

bool GlobalGetterCommand(const DebugCommandContext& context, const CommandArgs& args)
{
    uint64_t extra = 0;
    if (!args.Number(2, 4, extra)) return false;
    const intptr_t index = intptr_t(int32_t(uint32_t(extra)));
    Target target;
    if (!ResolveQuery(args.Field(1), "I", index, target)) return false;
    int32_t value = 0;
    if (!CallCaught(target, index, value)) return false;
    Reply(args.Text()).Hex(uint32_t(value), 4).SendAs(context, "VALMVI");
    return false;
}
