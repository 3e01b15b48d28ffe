/*
 * Carries one by-reference argument through a call: the constructor picks a form from the value's
 * type and the pointee's encoding, getRef fills a slot in that form, and after the call
 * updateVariant reads the slot back through newValiant. The one form drives both directions, so a
 * number is read at the width it was written. Refusal belongs before getRef, which does not
 * compare structure lengths itself. The object must outlive the call, because the address points
 * into it or at a buffer it frees.
 */
#include "cocoa/calls/OXCocoaParameter.h"

#include <ombrix/memoryblock.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "cocoa/NSStringOXXtra.h"
#include "cocoa/calls/CocoaCallReports.h"
#include "platform/objc/String.h"

namespace {

using platform::objc::ClassifyEncoding;
using Kind = platform::objc::EncodedType::Kind;

// A Boolean is read as one and gives 0 or 1. The 64-bit conversion serves eight-byte slots;
// narrower ones go through Int32.
int64_t IntegerOf(VariantObject* value, int32_t varType, size_t width)
{
    if (varType == kVarTypeBoolean) return VariantToBoolean(value) ? 1 : 0;
    return width == 8 ? VariantToInt64(value) : VariantToInt32(value);
}

// Whole numbers are read in their own type first, so a Long of 5000000000 arrives intact. Past
// 2^53 a double no longer holds each integer exactly.
double RealOf(VariantObject* value, int32_t varType)
{
    if (varType == kVarTypeInteger) return VariantToInt32(value);
    if (varType == kVarTypeLong) return double(VariantToInt64(value));
    return VariantToDouble(value);
}

// The bytes of a Structure variant.
string StructureBytes(VariantObject* value) { return string::Adopt(VariantToString(value)); }

} // namespace

OXCocoaParameter::OXCocoaParameter(CocoaParameter* param, std::string_view pointee)
    : mParam(param), mPointee(ClassifyEncoding(pointee))
{
    // Type and form are fixed here, so the parameter's value must not be swapped for one of
    // another type before getRef.
    mValueType = VarType(param->value);
    mForm = FormFor(mValueType);
    // Refusal needs the length before any buffer exists.
    if (mForm == Form::Structure) mLength = int32_t(StructureBytes(param->value).Length());
}

// Pairs the value's type with the pointee's kind. A Double for "^i" gives Integer and is
// converted, while a Boolean for "^f" is Refused. Unsupported is kept apart from Refused because
// getRef and newValiant report it.
OXCocoaParameter::Form OXCocoaParameter::FormFor(int32_t valueType) const
{
    const Kind pointee = mPointee.kind;
    switch (valueType) {
    case kVarTypeInteger:
    case kVarTypeLong:
    case kVarTypeDouble:
        if (pointee == Kind::Void) return Form::Bare;
        if (pointee == Kind::Integer) return Form::Integer;
        if (pointee == Kind::Float) return Form::Float;
        if (pointee == Kind::Double) return Form::Double;
        return Form::Refused;
    case kVarTypeBoolean:
        if (pointee == Kind::Void) return Form::Bare;
        return pointee == Kind::Integer ? Form::Integer : Form::Refused;
    case kVarTypeString:
        if (pointee == Kind::Void) return Form::Bare;
        return pointee == Kind::Object ? Form::Word : Form::Refused;
    case kVarTypeObject:
        // A language object is no platform object: only an untyped pointer takes it.
        return pointee == Kind::Void ? Form::Bare : Form::Refused;
    case kVarTypePtr:
        if (pointee == Kind::Void) return Form::Bare;
        return pointee == Kind::Object || pointee == Kind::Class || pointee == Kind::Selector ||
                       pointee == Kind::CString || pointee == Kind::Pointer
                   ? Form::Word
                   : Form::Refused;
    // Stays Structure even under a bare pointer, since its bytes need a buffer of their own rather
    // than the eight-byte slot.
    case kVarTypeStructure:
        return pointee == Kind::Void || pointee == Kind::Structure ? Form::Structure : Form::Refused;
    default: return Form::Unsupported;
    }
}

// Twelve bytes offered to "{CGPoint=dd}", which takes 16, are turned down with both numbers in the
// text.
std::string OXCocoaParameter::Refusal() const
{
    if (mForm == Form::Unsupported) return "unsupported";
    if (mForm == Form::Refused) return "its value cannot fill the slot";
    // An opaque structure (size 0) takes any length.
    if (mForm == Form::Structure && mPointee.kind == Kind::Structure && mPointee.size != 0 &&
        size_t(mLength) != mPointee.size)
        return "its structure of " + std::to_string(mLength) + " bytes does not fill the slot of " +
               std::to_string(mPointee.size);
    return "";
}

void* OXCocoaParameter::getRef()
{
    VariantObject* value = mParam->value;
    // The slot inside this object is the usual address; a structure replaces it with its buffer.
    mRef = &mData;
    switch (mForm) {
    case Form::Unsupported:
        ReportUnsupportedDataType(kCocoaObjectSource, 406, mValueType);
        return mRef = nullptr;
    case Form::Refused: return mRef = nullptr;
    case Form::Bare:
        switch (mValueType) {
        case kVarTypeInteger:
        case kVarTypeLong: mData.i = VariantToInt32(value); break;
        case kVarTypeDouble: mData.f = float(VariantToDouble(value)); break;
        case kVarTypeBoolean: mData.i = VariantToBoolean(value) ? 1 : 0; break;
        case kVarTypeObject: mData.p = value; break;
        case kVarTypePtr: mData.p = VariantToPtr(value); break;
        case kVarTypeString: {
            platform::objc::String* text = StringWithOXString(string::Adopt(VariantToString(value)));
            if (text) text->retain();
            // Two copies of the pointer on purpose: the callee may overwrite mData.p, as
            // modifyRef: in OXDeclareTest does, and mOwned still names the string to release.
            mOwned = mData.p = text;
            mDataType = text ? 1 : 0;
            break;
        }
        default: break;
        }
        return mRef;
    case Form::Integer: {
        int64_t number = IntegerOf(value, mValueType, mPointee.size);
        // Must come before the copy: 256 has a low byte of 0 and would otherwise arrive as false.
        if (mPointee.isBool) number = number != 0;
        // A value of 300 (0x12C) in a one-byte slot leaves 0x2C, which is 44.
        std::memcpy(mData.bytes, &number, mPointee.size);  // the low bytes: this host is little-endian
        return mRef;
    }
    case Form::Float: mData.f = float(RealOf(value, mValueType)); return mRef;
    case Form::Double: mData.d = RealOf(value, mValueType); return mRef;
    case Form::Word:
        if (mValueType == kVarTypePtr) {
            mData.p = VariantToPtr(value);
        } else {
            platform::objc::String* text = StringWithOXString(string::Adopt(VariantToString(value)));
            if (text) text->retain();
            mOwned = mData.p = text;
            mDataType = text ? 1 : 0;
        }
        return mRef;
    case Form::Structure: {
        const string bytes = StructureBytes(value);
        // A buffer at least as large as the slot the method names, zero beyond the structure.
        const size_t size = std::max<size_t>({size_t(bytes.Length()), mPointee.size, 1});
        // The size is at least 1, so a null result means that memory ran out.
        void* buffer = std::calloc(1, size);
        if (!buffer) return mRef = nullptr;
        std::memcpy(buffer, bytes.CString(), size_t(bytes.Length()));
        mLength = int32_t(bytes.Length());
        mOwned = buffer;
        mDataType = 2;
        return mRef = buffer;
    }
    }
    return mRef = nullptr;
}

VariantObject* OXCocoaParameter::newValiant()
{
    switch (mForm) {
    case Form::Unsupported:
        ReportUnsupportedDataType(kCocoaObjectSource, 340, mValueType);
        return nullptr;
    case Form::Refused: return nullptr;
    case Form::Bare:
        switch (mValueType) {
        case kVarTypeInteger:
        case kVarTypeLong: return Int32ToVariant(mData.i);
        case kVarTypeDouble: return DoubleToVariant(mData.f);
        case kVarTypeBoolean: return BooleanToVariant(mData.i != 0);
        // Strings and objects come back as a Ptr as well: the slot holds just an address, and the
        // callee may have put another one there.
        default: return PtrToVariant(mData.p);
        }
    case Form::Integer: {
        if (mValueType == kVarTypeBoolean) {
            // Starting from zero lets a slot of one to eight bytes be tested as a whole; a nonzero
            // byte anywhere in its width means true.
            uint64_t bits = 0;
            std::memcpy(&bits, mData.bytes, mPointee.size);
            return BooleanToVariant(bits != 0);
        }
        if (mPointee.size == 8) return mPointee.isSigned ? Int64ToVariant(mData.q) : UInt64ToVariant(uint64_t(mData.q));
        int64_t number = 0;
        std::memcpy(&number, mData.bytes, mPointee.size);
        if (mPointee.isSigned) {
            // Moves the slot's top bit up to bit 63 and back to spread the sign. For one byte the
            // shift is 56, and 0xFE becomes -2; an unsigned slot skips this and gives 254. The
            // left shift is done unsigned so that it cannot overflow.
            const int shift = int(64 - 8 * mPointee.size);
            number = int64_t(uint64_t(number) << shift) >> shift;
        }
        return Int32ToVariant(int32_t(number));
    }
    case Form::Float: return DoubleToVariant(mData.f);
    case Form::Double: return DoubleToVariant(mData.d);
    case Form::Word: return PtrToVariant(mData.p);
    case Form::Structure: {
        MemoryBlockObject* block = newMemoryBlock(mLength);
        if (!block) return nullptr;
        // Copies the structure's own length, not the zero bytes that may follow it in the buffer.
        if (mOwned && mLength > 0) std::memcpy(block->mData, mOwned, size_t(mLength));
        return &block->header;
    }
    }
    return nullptr;
}

void OXCocoaParameter::updateVariant()
{
    VariantObject* value = newValiant();
    CocoaParameterSetHandle(mParam, value);
    // Gives up the one reference newValiant returned, after the parameter has been handed the
    // value.
    RuntimeUnlockObject(value);
}

// Works from mOwned, never from the slot, so a pointer the callee stored is not released here.
// mDataType picks the way: a string is counted, a buffer is freed.
OXCocoaParameter::~OXCocoaParameter()
{
    if (mDataType == 1) static_cast<platform::objc::String*>(mOwned)->release();
    if (mDataType == 2) std::free(mOwned);
}

OX_OBJC_DEFINE_CLASS(OXCocoaParameter, "OXCocoaParameter");
OX_OBJC_METHOD(OXCocoaParameter, "getRef", &OXCocoaParameter::getRef);
OX_OBJC_METHOD(OXCocoaParameter, "newValiant", &OXCocoaParameter::newValiant);
OX_OBJC_METHOD(OXCocoaParameter, "updateVariant", &OXCocoaParameter::updateVariant);
