#include "cocoa/calls/CocoaCall.h"

#include <ombrix/exceptions.h>
#include <ombrix/memoryblock.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>

#include "cocoa/NSStringOXXtra.h"
#include "cocoa/calls/CocoaCallReports.h"
#include "cocoa/calls/CocoaParameterClass.h"
#include "cocoa/calls/OXCocoaParameter.h"
#include "core/exceptions/ExceptionClasses.h"
#include "platform/objc/EncodedType.h"
#include "platform/objc/Invocation.h"
#include "platform/objc/String.h"
#include "values/VariantFastPath.h"
#include "values/arrays/ArrayModel.h"
#include "values/numbers/FloatToInteger.h"

namespace {

namespace objc = platform::objc;
using objc::EncodedType;
using Kind = EncodedType::Kind;

// What one call allocates for its arguments; all of it goes when the call ends.
struct CallFrame {
    std::vector<std::unique_ptr<std::string>> texts;  // UTF-8 buffers of "*" arguments
    std::vector<objc::Ref<OXCocoaParameter>> wrappers;
};

constexpr const char* kUnsupported = "unsupported";
constexpr const char* kReported = "reported";

bool IsSupported(int32_t varType)
{
    switch (varType) {
    case kVarTypeInteger:
    case kVarTypeLong:
    case kVarTypeDouble:
    case kVarTypeString:
    case kVarTypeObject:
    case kVarTypeBoolean:
    case kVarTypePtr:
    case kVarTypeStructure: return true;
    default: return false;
    }
}

bool IsNumeric(int32_t varType)
{
    return varType == kVarTypeInteger || varType == kVarTypeLong || varType == kVarTypeDouble;
}

void PutWord(unsigned char* slot, const void* word, size_t size) { std::memcpy(slot, word, size); }

void PutInteger(unsigned char* slot, int64_t value, size_t size)
{
    std::memcpy(slot, &value, size);  // the low bytes: this host is little-endian
}

// A new autoreleased NSString of a String variant's text; nil when it has no UTF-8 form.
objc::String* NSStringOf(VariantObject* value) { return StringWithOXString(string::Adopt(VariantToString(value))); }

// Fills one argument slot; "" when done, else why it cannot be.
std::string Marshal(VariantObject* value, int32_t varType, const EncodedType& type, unsigned char* slot,
                    CallFrame& frame)
{
    if (!IsSupported(varType)) return kUnsupported;
    switch (type.kind) {
    case Kind::Integer: {
        if (varType != kVarTypeBoolean && !IsNumeric(varType)) break;
        int64_t number = varType == kVarTypeBoolean ? (VariantToBoolean(value) ? 1 : 0)
                         : type.size == 8         ? VariantToInt64(value)
                                                  : VariantToInt32(value);
        if (type.isBool) number = number != 0;  // a bool holds 0 or 1, nothing else
        PutInteger(slot, number, type.size);
        return "";
    }
    case Kind::Float:
    case Kind::Double: {
        if (!IsNumeric(varType)) break;
        const double real = varType == kVarTypeInteger ? VariantToInt32(value)
                            : varType == kVarTypeLong  ? double(VariantToInt64(value))
                                                       : VariantToDouble(value);
        if (type.kind == Kind::Float) {
            const float single = float(real);
            PutWord(slot, &single, sizeof single);
        } else {
            PutWord(slot, &real, sizeof real);
        }
        return "";
    }
    case Kind::Object:
        if (varType == kVarTypeString) {
            objc::String* text = NSStringOf(value);
            if (!text) return "its text has no UTF-8 form";
            PutWord(slot, &text, sizeof text);
            return "";
        }
        [[fallthrough]];
    case Kind::Class:
    case Kind::Selector:
        if (varType != kVarTypePtr) break;
        {
            void* pointer = VariantToPtr(value);
            PutWord(slot, &pointer, sizeof pointer);
        }
        return "";
    case Kind::CString:
        if (varType == kVarTypeString) {
            const char* text =
                frame.texts.emplace_back(std::make_unique<std::string>(UTF8Bytes(string::Adopt(VariantToString(value)))))
                    ->c_str();
            PutWord(slot, &text, sizeof text);
            return "";
        }
        if (varType != kVarTypePtr) break;
        {
            void* pointer = VariantToPtr(value);
            PutWord(slot, &pointer, sizeof pointer);
        }
        return "";
    case Kind::Pointer:
        if (varType == kVarTypePtr) {
            void* pointer = VariantToPtr(value);
            PutWord(slot, &pointer, sizeof pointer);
            return "";
        }
        if (varType == kVarTypeObject && IsCocoaParameter(value)) {
            auto* param = reinterpret_cast<CocoaParameter*>(value);
            auto wrapper = objc::Ref<OXCocoaParameter>::Adopt(new OXCocoaParameter(param, type.pointee));
            wrapper->retain()->autorelease();  // lives as long as the pool, like what the callee answers
            const std::string refusal = wrapper->Refusal();
            if (refusal == kUnsupported) {
                wrapper->getRef();  // reports the value's kind
                return kReported;
            }
            if (!refusal.empty()) return "a by-reference value: " + refusal;
            void* ref = wrapper->getRef();
            if (!ref) return "its by-reference slot could not be made";
            PutWord(slot, &ref, sizeof ref);
            frame.wrappers.push_back(std::move(wrapper));
            return "";
        }
        if (objc::ClassifyEncoding(type.pointee, 0).kind != Kind::Void) break;
        // An untyped pointer takes the classic four-byte forms in its zeroed slot.
        switch (varType) {
        case kVarTypeInteger:
        case kVarTypeLong: PutInteger(slot, VariantToInt32(value), 4); return "";
        case kVarTypeDouble: {
            const float single = float(VariantToDouble(value));
            PutWord(slot, &single, sizeof single);
            return "";
        }
        case kVarTypeBoolean: PutInteger(slot, VariantToBoolean(value) ? 1 : 0, 1); return "";
        case kVarTypeString: {
            objc::String* text = NSStringOf(value);
            if (!text) return "its text has no UTF-8 form";
            PutWord(slot, &text, sizeof text);
            return "";
        }
        case kVarTypeObject: PutWord(slot, &value, sizeof value); return "";
        default: break;
        }
        break;
    case Kind::Structure:
        if (varType != kVarTypeStructure) break;
        {
            const string bytes = string::Adopt(VariantToString(value));
            if (size_t(bytes.Length()) != type.size)
                return "a structure of " + std::to_string(bytes.Length()) + " bytes where the method takes " +
                       std::to_string(type.size);
            PutWord(slot, bytes.CString(), type.size);
        }
        return "";
    default: break;
    }
    return "its value cannot be passed as that type";
}

// Marshal's work for the commonest arguments, an Integer box for an integer
// position of up to 32 bits and an Integer or Double box for a floating-point
// one, without its dispatch; false, and nothing filled, for anything else.
bool MarshalFastBox(VariantObject* value, const EncodedType& type, unsigned char* slot)
{
    const FastKind kind = FastKindOf(value);
    if (kind == FastKind::Other) return false;
    switch (type.kind) {
    case Kind::Integer: {
        if (kind != FastKind::Int32 || type.size > 4) return false;
        int64_t number = FastInt32(value);
        if (type.isBool) number = number != 0;
        PutInteger(slot, number, type.size);
        return true;
    }
    case Kind::Float: {
        const float single = float(FastAsDouble(value, kind));
        PutWord(slot, &single, sizeof single);
        return true;
    }
    case Kind::Double: {
        const double real = FastAsDouble(value, kind);
        PutWord(slot, &real, sizeof real);
        return true;
    }
    default: return false;
    }
}

std::string VarTypeName(int32_t varType)
{
    switch (varType) {
    case kVarTypeInteger: return "Integer";
    case kVarTypeLong: return "Int64";
    case kVarTypeDouble: return "Double";
    case kVarTypeString: return "String";
    case kVarTypeObject: return "Object";
    case kVarTypeBoolean: return "Boolean";
    case kVarTypePtr: return "Ptr";
    case kVarTypeStructure: return "Structure";
    default: return "VarType " + std::to_string(varType);
    }
}

std::string TargetName(const CocoaTarget& target)
{
    if (target.cls) return "class " + target.cls->Name();
    return target.object ? std::string(target.object->className()) : std::string("nil");
}

// The VarType of an argument; the common Integer and Double boxes are known
// by their class alone.
int32_t VarTypeOfArgument(VariantObject* value)
{
    switch (FastKindOf(value)) {
    case FastKind::Int32: return kVarTypeInteger;
    case FastKind::Double: return kVarTypeDouble;
    default: return VarType(value);
    }
}

// The selector a name stands for (nil for one holding a zero byte). Compiled
// code sends the same name again and again: the last one is remembered by its
// bytes and encoding, which decide the name, so a repeat is not looked up.
objc::SEL SelectorNamed(const string& selectorName)
{
    thread_local struct {
        uint32_t encoding = 0;
        std::string bytes;
        objc::SEL selector = nullptr;
    } last;
    if (last.selector && selectorName.Encoding() == last.encoding &&
        size_t(selectorName.Length()) == last.bytes.size() &&
        std::memcmp(selectorName.CString(), last.bytes.data(), last.bytes.size()) == 0)
        return last.selector;
    const std::string name = UTF8Bytes(selectorName);
    const objc::SEL selector = name.find('\0') == std::string::npos ? objc::SelectorFromString(name) : nullptr;
    last.encoding = selectorName.Encoding();
    last.bytes.assign(selectorName.CString(), size_t(selectorName.Length()));
    last.selector = selector;
    return selector;
}

} // namespace

CocoaAnswer SendCocoaMessage(const CocoaTarget& target, const string& selectorName, RuntimeArray* arguments)
{
    CocoaAnswer answer;
    const objc::SEL selector = SelectorNamed(selectorName);
    // The name as text, for the reports only.
    auto name = [&] { return UTF8Bytes(selectorName); };
    if (!target.cls && !target.object) {
        ReportCallRefused("The CocoaObject has no Objective-C object to send \"" + name() + "\" to.");
        return answer;
    }
    const objc::Method* method = !selector   ? nullptr
                                 : target.cls ? target.cls->FindClassMethod(selector)
                                              : target.object->objcClass()->FindInstanceMethod(selector);
    if (!method) {
        ReportCallRefused(TargetName(target) + " does not respond to the selector \"" + name() + "\".");
        return answer;
    }
    // The signature outlives any change to the class's methods; the Method
    // itself may move, so nothing else of it is kept.
    const objc::MethodSignature& signature = *method->signature;
    const objc::IMP imp = method->imp;

    const int32_t ubound = RuntimeUBound(arguments);
    if (!arguments) return answer;  // NilObjectException was raised
    if (!IsLinearArrayOf(arguments, {kArrayObject})) {
        RaiseExceptionClass(TypeMismatchExceptionClass());
        return answer;
    }
    const size_t given = size_t(ubound + 1);
    const size_t expected = signature.ArgumentCount() - 2;
    if (given != expected) {
        ReportCallRefused("\"" + name() + "\" takes " + std::to_string(expected) + " arguments; " +
                          std::to_string(given) + " were given.");
        return answer;
    }

    // The argument values, laid out as the signature says, in a zeroed
    // frame: a value narrower than its slot leaves the rest zero. Common
    // calls fit the inline buffers.
    const size_t count = signature.ArgumentCount();
    alignas(16) unsigned char inlineFrame[160] = {};
    std::vector<unsigned char> heapFrame;
    unsigned char* argumentBytes = inlineFrame;
    if (signature.FrameSize() > sizeof inlineFrame) {
        heapFrame.assign(signature.FrameSize(), 0);
        argumentBytes = heapFrame.data();
    }
    objc::ArgumentAddresses addresses(count);
    void** values = addresses.data();
    void* receiver = target.cls ? static_cast<void*>(target.cls) : static_cast<void*>(target.object);
    values[0] = &receiver;
    values[1] = const_cast<objc::SEL*>(&selector);

    CallFrame frame;
    for (size_t i = 0; i < given; ++i) {
        // The argument array keeps each element alive for the call, so the
        // reference the read hands over goes at once, in ordinary code.
        RuntimeObject* const element = RuntimeDirectReadObjectArray(arguments, int32_t(i));
        RuntimeUnlockObject(element);
        const size_t position = i + 2;
        unsigned char* slot = argumentBytes + signature.ArgumentOffset(position);
        values[position] = slot;
        const EncodedType& type = signature.ArgumentValueType(position);
        if (MarshalFastBox(element, type, slot)) continue;
        const int32_t varType = VarTypeOfArgument(element);
        const std::string refusal = Marshal(element, varType, type, slot, frame);
        if (!refusal.empty()) {
            if (refusal == kUnsupported) {
                ReportUnsupportedDataType(kCocoaObjectSource, 597, varType);
                return answer;
            }
            if (refusal == kReported) return answer;
            ReportCallRefused("Argument " + std::to_string(i) + " of \"" + name() + "\" (" + VarTypeName(varType) +
                              ") cannot be passed as \"" + signature.ArgumentType(position) + "\": " + refusal +
                              ".");
            return answer;
        }
    }

    // libffi writes at least a full register for small integral results.
    const size_t resultSize = std::max<size_t>(signature.ReturnSize(), sizeof(ffi_arg));
    alignas(16) unsigned char inlineResult[48] = {};
    std::vector<unsigned char> heapResult;
    unsigned char* result = inlineResult;
    if (resultSize > sizeof inlineResult) {
        heapResult.assign(resultSize, 0);
        result = heapResult.data();
    }
    objc::CallImplementation(signature, imp, values, result);
    answer.sent = true;
    for (auto& wrapper : frame.wrappers) wrapper->updateVariant();
    answer.returnType = signature.ReturnType();
    answer.bytes.assign(signature.ReturnSize());
    if (!answer.bytes.empty()) std::memcpy(answer.bytes.data(), result, answer.bytes.size());
    return answer;
}

VariantObject* ReturnVariant(const CocoaAnswer& answer)
{
    const std::string& type = answer.returnType;
    const AnswerBytes& bytes = answer.bytes;
    if (!answer.sent || bytes.empty() || type == ":" || type == "v") return nullptr;
    auto read = [&](auto value) {
        // A fixed-size copy when the bytes hold the whole value, as they do
        // for the types read below.
        if (bytes.size() >= sizeof value) std::memcpy(&value, bytes.data(), sizeof value);
        else std::memcpy(&value, bytes.data(), bytes.size());
        return value;
    };
    if (type[0] == '@') return PtrToVariant(read(static_cast<void*>(nullptr)));
    if (type.size() == 1) {
        switch (type[0]) {
        case 'i':
        case 'l': return Int32ToVariant(read(int32_t(0)));
        case 'f': return Int32ToVariant(TruncateToInt32(read(0.0f)));
        case 'd': return Int32ToVariant(TruncateToInt32(read(0.0)));
        case 'C': return BooleanToVariant(bytes[0]);
        default: break;
        }
    }
    if (type == "^v") return PtrToVariant(read(static_cast<void*>(nullptr)));
    MemoryBlockObject* block = newMemoryBlock(int32_t(bytes.size()));
    if (!block) return nullptr;
    std::memcpy(block->mData, bytes.data(), bytes.size());
    return &block->header;
}
