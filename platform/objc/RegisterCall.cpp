#include "platform/objc/RegisterCall.h"

#include <cstring>

// OxCallInRegisters(function, general, vector, out): loads rdi, rsi, rdx,
// rcx, r8, r9 from general[0..5] and xmm0..xmm7 from vector[0..7], calls
// the function, and stores rax in out[0] and the low 8 bytes of xmm0 in
// out[1]. al holds 8, the most vector registers a variadic callee could
// read. The frame is a plain rbp frame with its unwind information, so an
// exception raised by the callee unwinds through it.
extern "C" void OxCallInRegisters(void (*function)(), const uint64_t* general, const uint64_t* vector,
                                  uint64_t* out);

asm(R"(
    .pushsection .text
    .p2align 4
    .globl OxCallInRegisters
    .hidden OxCallInRegisters
    .type OxCallInRegisters, @function
OxCallInRegisters:
    .cfi_startproc
    pushq %rbp
    .cfi_def_cfa_offset 16
    .cfi_offset %rbp, -16
    movq %rsp, %rbp
    .cfi_def_cfa_register %rbp
    pushq %rbx
    .cfi_offset %rbx, -24
    subq $8, %rsp
    movq %rcx, %rbx
    movq %rdi, %r11
    movq %rsi, %r10
    movsd 0(%rdx), %xmm0
    movsd 8(%rdx), %xmm1
    movsd 16(%rdx), %xmm2
    movsd 24(%rdx), %xmm3
    movsd 32(%rdx), %xmm4
    movsd 40(%rdx), %xmm5
    movsd 48(%rdx), %xmm6
    movsd 56(%rdx), %xmm7
    movq 0(%r10), %rdi
    movq 8(%r10), %rsi
    movq 16(%r10), %rdx
    movq 24(%r10), %rcx
    movq 32(%r10), %r8
    movq 40(%r10), %r9
    movl $8, %eax
    call *%r11
    movq %rax, 0(%rbx)
    movsd %xmm0, 8(%rbx)
    movq -8(%rbp), %rbx
    leave
    .cfi_def_cfa %rsp, 8
    ret
    .cfi_endproc
    .size OxCallInRegisters, .-OxCallInRegisters
    .popsection
)");

namespace platform::objc {

namespace {

constexpr uint8_t kGeneralRegisters = 6;
constexpr uint8_t kVectorRegisters = 8;

// The value at p of that size, widened to 64 bits by its signedness.
uint64_t Widened(const void* p, uint8_t size, bool isSigned)
{
    switch (size) {
    case 1: {
        uint8_t v;
        std::memcpy(&v, p, 1);
        return isSigned ? uint64_t(int64_t(int8_t(v))) : v;
    }
    case 2: {
        uint16_t v;
        std::memcpy(&v, p, 2);
        return isSigned ? uint64_t(int64_t(int16_t(v))) : v;
    }
    case 4: {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return isSigned ? uint64_t(int64_t(int32_t(v))) : v;
    }
    default: {
        uint64_t v;
        std::memcpy(&v, p, 8);
        return v;
    }
    }
}

} // namespace

RegisterCallPlan::Value RegisterCallPlan::Place(const ffi_type* type, uint8_t& general, uint8_t& vector)
{
    Value value;
    auto inGeneral = [&](uint8_t size, bool isSigned) {
        if (general == kGeneralRegisters) return;
        value = {Where::General, general++, size, isSigned};
    };
    auto inVector = [&](uint8_t size) {
        if (vector == kVectorRegisters) return;
        value = {Where::Vector, vector++, size, false};
    };
    switch (type->type) {
    case FFI_TYPE_SINT8: inGeneral(1, true); break;
    case FFI_TYPE_UINT8: inGeneral(1, false); break;
    case FFI_TYPE_SINT16: inGeneral(2, true); break;
    case FFI_TYPE_UINT16: inGeneral(2, false); break;
    case FFI_TYPE_SINT32: inGeneral(4, true); break;
    case FFI_TYPE_UINT32: inGeneral(4, false); break;
    case FFI_TYPE_SINT64: inGeneral(8, true); break;
    case FFI_TYPE_UINT64:
    case FFI_TYPE_POINTER: inGeneral(8, false); break;
    case FFI_TYPE_FLOAT: inVector(4); break;
    case FFI_TYPE_DOUBLE: inVector(8); break;
    default: break;  // structures, and whatever else libffi knows
    }
    return value;
}

RegisterCallPlan RegisterCallPlan::For(const std::vector<ffi_type*>& arguments, const ffi_type* result)
{
    RegisterCallPlan plan;
    if (arguments.size() > plan.arguments_.size()) return plan;
    uint8_t general = 0, vector = 0;
    for (size_t i = 0; i < arguments.size(); ++i) {
        plan.arguments_[i] = Place(arguments[i], general, vector);
        if (plan.arguments_[i].where == Where::None) return plan;
    }
    plan.count_ = uint8_t(arguments.size());
    if (result->type != FFI_TYPE_VOID) {
        // The result comes back in rax or xmm0, whatever the arguments used.
        uint8_t resultGeneral = 0, resultVector = 0;
        plan.result_ = Place(result, resultGeneral, resultVector);
        if (plan.result_.where == Where::None) return plan;
    }
    plan.usable_ = true;
    return plan;
}

void RegisterCallPlan::Call(void (*function)(), void* const* values, void* result) const
{
    uint64_t general[kGeneralRegisters] = {};
    uint64_t vector[kVectorRegisters] = {};
    for (uint8_t i = 0; i < count_; ++i) {
        const Value& value = arguments_[i];
        if (value.where == Where::General)
            general[value.index] = Widened(values[i], value.size, value.isSigned);
        else
            std::memcpy(&vector[value.index], values[i], value.size);
    }
    uint64_t out[2];
    OxCallInRegisters(function, general, vector, out);
    if (result_.where == Where::General) {
        const uint64_t word = Widened(&out[0], result_.size, result_.isSigned);
        std::memcpy(result, &word, sizeof word);
    } else if (result_.where == Where::Vector) {
        std::memcpy(result, &out[1], result_.size);
    }
}

} // namespace platform::objc
