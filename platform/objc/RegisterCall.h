// Calls of methods whose arguments and result all travel in registers. On
// x86-64 (System V) integers and pointers take the next of six general
// registers and float and double the next of eight vector registers, each
// sequence on its own; a method of such a signature is called by loading
// the registers and jumping to it. libffi does the same but classifies
// every argument again on each call; a plan made once with the signature
// leaves only the loads. Structures and anything passed on the stack keep
// going through libffi.
#pragma once

#include <ffi.h>

#include <array>
#include <cstdint>
#include <vector>

namespace platform::objc {

class RegisterCallPlan {
public:
    // The plan for a call description's argument and result types; one that
    // is not Usable() when some type does not travel in a register.
    static RegisterCallPlan For(const std::vector<ffi_type*>& arguments, const ffi_type* result);

    bool Usable() const { return usable_; }

    // Calls the function as ffi_call would: values holds the address of
    // each argument value, result receives the result as libffi writes it
    // (an integer widened to 8 bytes by its type, a float in 4, a double in 8).
    void Call(void (*function)(), void* const* values, void* result) const;

private:
    enum class Where : uint8_t { None, General, Vector };
    struct Value {
        Where where = Where::None;
        uint8_t index = 0;  // of the register in its sequence
        uint8_t size = 0;
        bool isSigned = false;
    };
    static Value Place(const ffi_type* type, uint8_t& general, uint8_t& vector);

    bool usable_ = false;
    uint8_t count_ = 0;
    std::array<Value, 14> arguments_{};
    Value result_;
};

} // namespace platform::objc
