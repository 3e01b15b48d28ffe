// Method signatures parsed from type-encoding strings, with the libffi call
// description that invocations use. Argument 0 is self, argument 1 _cmd.
#pragma once

#include <ffi.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/objc/EncodedType.h"
#include "platform/objc/RegisterCall.h"

namespace platform::objc {

class MethodSignature {
public:
    // The signature of a type string such as "v@:@" or "v24@0:8@16";
    // nullptr when the string is malformed, names a type that cannot be
    // passed (a bit field, an unknown code), or has fewer than self and _cmd.
    static std::shared_ptr<const MethodSignature> FromTypes(std::string_view types);

    size_t ArgumentCount() const { return arguments_.size(); }
    // The encoding of one argument or of the result, without offsets or qualifiers.
    const std::string& ArgumentType(size_t index) const { return arguments_[index].encoding; }
    const std::string& ReturnType() const { return result_.encoding; }
    size_t ArgumentSize(size_t index) const { return arguments_[index].type->size; }
    size_t ReturnSize() const { return result_.encoding == "v" ? 0 : result_.type->size; }
    // The kind and width of what a position or the result takes, read once
    // from its encoding.
    const EncodedType& ArgumentValueType(size_t index) const { return arguments_[index].value; }
    const EncodedType& ReturnValueType() const { return result_.value; }
    // The whole signature in canonical form (no offsets, no qualifiers).
    const std::string& Types() const { return canonical_; }

    ffi_cif* CallInterface() const { return &cif_; }
    // The call without libffi, when every position travels in a register.
    const RegisterCallPlan& RegisterPlan() const { return registerPlan_; }

    // Where each argument lies in a frame of argument values laid out one
    // after the other at their alignments, and the frame's size.
    size_t ArgumentOffset(size_t index) const { return offsets_[index]; }
    size_t FrameSize() const { return frameSize_; }

    MethodSignature(const MethodSignature&) = delete;
    MethodSignature& operator=(const MethodSignature&) = delete;
    MethodSignature() = default;

private:
    struct Slot {
        std::string encoding;
        ffi_type* type = nullptr;
        EncodedType value;
    };

    class Parser;

    Slot result_;
    std::vector<Slot> arguments_;
    std::vector<ffi_type*> argumentTypes_;
    std::string canonical_;
    std::vector<size_t> offsets_;
    size_t frameSize_ = 0;
    // Storage of structure types: the ffi_type records and their element lists.
    std::vector<std::unique_ptr<ffi_type>> structTypes_;
    std::vector<std::unique_ptr<std::vector<ffi_type*>>> structElements_;
    mutable ffi_cif cif_{};
    RegisterCallPlan registerPlan_;
};

// The canonical form of a type string (offsets and qualifiers removed); ""
// when it does not parse.
std::string CanonicalTypes(std::string_view types);

// The size in bytes of a value of one type encoding ("i" 4, "{CGRect=...}"
// 32, "v" 0); nothing when it is not one complete type with a layout (an
// opaque structure has none).
std::optional<size_t> EncodedTypeSize(std::string_view type);

} // namespace platform::objc
