// Objects, variants, arrays and delegates for the front end. An object is
// only looked into when the active-object list links it; anything else
// (nil where the reply cannot say nil, a stale or wrong address) gets no
// reply.
#include <ombrix/exceptions.h>
#include <ombrix/variants.h>

#include "core/ObjectModel.h"
#include "core/util/Assert.h"
#include "debugger/DebugCommands.h"
#include "debugger/DebuggerHex.h"
#include "graphics/pictures/PictureObject.h"
#include "values/VariantConversions.h"
#include "values/arrays/ArrayModel.h"

namespace {

RuntimeObject* AsObject(uintptr_t address) { return reinterpret_cast<RuntimeObject*>(address); }

std::string_view ElementTypeName(int32_t type)
{
    static constexpr std::string_view kNames[] = {"Integer", "Single", "Double", "String", "Object",  "UInt8",
                                                  "Int8",    "UInt16", "Int16",  "UInt32", "UInt64",  "Int64",
                                                  "",        "Ptr",    "Color",  "Currency", "Boolean"};
    return type >= 0 && type < int32_t(std::size(kNames)) ? kNames[type] : std::string_view();
}

// "Integer()", "MyClass()", the structure's name and "()".
std::string ArrayTypeText(RuntimeArray* array)
{
    const RuntimeArrayMethods* methods = array->methods;
    if (!OX_CHECK_TEXT(methods && methods->ElementType, "elementTypeGetter")) return "()";
    const int32_t type = SlotAs<ElementTypeFn>(methods->ElementType)(array);
    std::string name(ElementTypeName(type));
    if ((type == 4 || type == 12) && methods->ElementObjectType) {
        using ObjectTypeFn = void* (*)(RuntimeArray*);
        void* found = SlotAs<ObjectTypeFn>(methods->ElementObjectType)(array);
        if (type == 4 && found)
            name = string(static_cast<RuntimeClass*>(found)->name).GetUTF8String().CString();
        else if (type == 12)
            name = found ? string(static_cast<stringStorage*>(found)).GetUTF8String().CString() : "";
    }
    return name + "()";
}

} // namespace

std::string ClassNameText(RuntimeObject* object)
{
    if (!object || !object->classPtr) return {};
    const string name = string(object->classPtr->name).GetUTF8String();
    return std::string(name.CString(), size_t(name.Length()));
}

std::string VariantDescription(RuntimeObject* variant)
{
    std::string out;
    const int32_t type = variant ? VarType(reinterpret_cast<VariantObject*>(variant)) : kVarTypeNil;
    AppendHexNumber(out, uint32_t(type), 4);
    if (!variant) return out;
    out += ' ';
    if (type == kVarTypeObject) {
        AppendHexNumber(out, reinterpret_cast<uintptr_t>(variant), sizeof(uintptr_t));
        out += ' ';
        out += ClassNameText(variant);
    } else if (type & kVarTypeArray) {
        AppendHexNumber(out, reinterpret_cast<uintptr_t>(variant), sizeof(uintptr_t));
        out += ' ';
        out += ArrayTypeText(reinterpret_cast<RuntimeArray*>(variant));
    } else {
        stringStorage* text = nullptr;
        bool converted = false;
        // A compiled conversion may raise: the value then has no text.
        OMBRIX_TRY { converted = ConvertObjectToString(reinterpret_cast<VariantObject*>(variant), &text); }
        OMBRIX_CATCH(ignored) { converted = false; }
        const string value = converted ? string::Adopt(text) : string();
        if (value.Length() > 0) AppendTransferString(out, value);
    }
    return out;
}

bool ReadObjectCommand(const DebugCommandContext& context, const CommandArgs& args)
{
    uintptr_t address = 0;
    if (!args.WholeAddress(address) || address == 0) return false;
    uintptr_t object = 0;
    if (!context.memory.ReadValue(address, object)) return false;
    if (object == 0) {
        Reply(args.Text()).Address(0).SendAs(context, "VALO");
        return false;
    }
    if (!context.memory.IsLiveObject(object)) return false;
    Reply(args.Text()).Address(object).Text(ClassNameText(AsObject(object))).SendAs(context, "VALO");
    return false;
}

bool ReadVariantCommand(const DebugCommandContext& context, const CommandArgs& args)
{
    uintptr_t address = 0;
    if (!args.WholeAddress(address) || address == 0) return false;
    uintptr_t variant = 0;
    if (!context.memory.ReadValue(address, variant)) return false;
    if (variant != 0 && !context.memory.IsLiveObject(variant)) return false;
    Reply(args.Text()).Text(VariantDescription(AsObject(variant))).SendAs(context, "VALV");
    return false;
}

bool ObjectClassCommand(const DebugCommandContext& context, const CommandArgs& args)
{
    uintptr_t object = 0;
    if (!args.WholeAddress(object) || object == 0 || !context.memory.IsLiveObject(object)) return false;
    Reply(args.Text()).Text(ClassNameText(AsObject(object))).SendAs(context, "VALOC");
    return false;
}

bool ArrayGeometryCommand(const DebugCommandContext& context, const CommandArgs& args)
{
    uintptr_t object = 0;
    if (!args.WholeAddress(object) || object == 0 || !context.memory.IsLiveObject(object)) return false;
    if (!IsArray(AsObject(object))) return false;
    auto* array = reinterpret_cast<RuntimeArray*>(object);
    const RuntimeArrayMethods* methods = array->methods;
    if (!methods || !methods->Ubound) return false;
    const auto ubound = SlotAs<UboundFn>(methods->Ubound);
    Reply reply(args.Text());
    reply.Address(reinterpret_cast<uintptr_t>(array->data));
    const int32_t dimensions = ubound(array, -1);
    for (int32_t d = 1; d <= dimensions && d <= 64; ++d) reply.Hex(uint32_t(ubound(array, d)), 4);
    if (methods->ElementSize) reply.Hex(uint32_t(SlotAs<ElementSizeFn>(methods->ElementSize)(array)), 4);
    reply.SendAs(context, "VALABB");
    return false;
}

bool DelegateSignatureCommand(const DebugCommandContext& context, const CommandArgs& args)
{
    uintptr_t object = 0;
    if (!args.Address(1, object) || object == 0 || !context.memory.IsLiveObject(object)) return false;
    if (!IsDelegateObject(AsObject(object))) return false;
    const auto* delegate = reinterpret_cast<const RuntimeDelegate*>(object);
    Reply(args.Text()).Encoded(string(delegate->signature)).SendAs(context, "VALDS");
    return false;
}

bool PictureMaskCommand(const DebugCommandContext& context, const CommandArgs& args)
{
    uintptr_t object = 0;
    if (!args.WholeAddress(object) || object == 0 || !context.memory.IsLiveObject(object)) return false;
    // The mask the picture already has; asking makes none. Any other
    // object has no mask.
    RuntimeObject* mask = IsPicture(AsObject(object)) ? AsPicture(AsObject(object))->mask : nullptr;
    Reply(args.Text()).Address(reinterpret_cast<uintptr_t>(mask)).SendAs(context, "PMD");
    return false;
}
