// The object runtime's C interface: lookups by name and objc_msgSend, a
// trampoline that finds the receiver's method and jumps to it with the
// caller's arguments untouched, as the platform's runtime does.
#include <ombrix/objcruntime.h>

#include "platform/objc/Class.h"
#include "platform/objc/Object.h"
#include "platform/objc/Selector.h"

namespace objc = platform::objc;

extern "C" {
// What a message to nil, or one nobody answers, runs instead of a method:
// zero in every result register; the structure form leaves the result alone.
void ombrix_objc_zero_result();
void ombrix_objc_untouched_result();
// The method the message reaches (the zero form when none).
objc::IMP ombrix_objc_lookup(void* receiver, objc::SEL selector);
objc::IMP ombrix_objc_lookup_stret(void* receiver, objc::SEL selector);
}

namespace {

const objc::Method* MethodFor(void* receiver, objc::SEL selector)
{
    if (!receiver || !selector) return nullptr;
    if (objc::IsRegisteredClass(receiver)) return static_cast<objc::Class*>(receiver)->FindClassMethod(selector);
    return static_cast<objc::Object*>(receiver)->objcClass()->FindInstanceMethod(selector);
}

} // namespace

extern "C" objc::IMP ombrix_objc_lookup(void* receiver, objc::SEL selector)
{
    const objc::Method* m = MethodFor(receiver, selector);
    return m ? m->imp : reinterpret_cast<objc::IMP>(&ombrix_objc_zero_result);
}

extern "C" objc::IMP ombrix_objc_lookup_stret(void* receiver, objc::SEL selector)
{
    const objc::Method* m = MethodFor(receiver, selector);
    return m ? m->imp : reinterpret_cast<objc::IMP>(&ombrix_objc_untouched_result);
}

// x86_64 System V: the argument registers (and %al, the vector count of a
// variadic call) are kept across the lookup, which runs on an aligned
// frame; then the frame goes and the method is entered as if called.
asm(R"(
    .text
    .p2align 4
    .globl ombrix_objc_zero_result
    .hidden ombrix_objc_zero_result
    .type ombrix_objc_zero_result, @function
ombrix_objc_zero_result:
    xorl %eax, %eax
    xorl %edx, %edx
    pxor %xmm0, %xmm0
    pxor %xmm1, %xmm1
    ret
    .size ombrix_objc_zero_result, .-ombrix_objc_zero_result

    .p2align 4
    .globl ombrix_objc_untouched_result
    .hidden ombrix_objc_untouched_result
    .type ombrix_objc_untouched_result, @function
ombrix_objc_untouched_result:
    movq %rdi, %rax
    ret
    .size ombrix_objc_untouched_result, .-ombrix_objc_untouched_result

    .macro OMBRIX_SAVE_ARGUMENTS
    pushq %rbp
    movq %rsp, %rbp
    subq $192, %rsp
    movq %rdi, 0(%rsp)
    movq %rsi, 8(%rsp)
    movq %rdx, 16(%rsp)
    movq %rcx, 24(%rsp)
    movq %r8, 32(%rsp)
    movq %r9, 40(%rsp)
    movq %rax, 48(%rsp)
    movdqu %xmm0, 64(%rsp)
    movdqu %xmm1, 80(%rsp)
    movdqu %xmm2, 96(%rsp)
    movdqu %xmm3, 112(%rsp)
    movdqu %xmm4, 128(%rsp)
    movdqu %xmm5, 144(%rsp)
    movdqu %xmm6, 160(%rsp)
    movdqu %xmm7, 176(%rsp)
    .endm

    .macro OMBRIX_RESTORE_ARGUMENTS_AND_JUMP
    movq %rax, %r11
    movq 0(%rsp), %rdi
    movq 8(%rsp), %rsi
    movq 16(%rsp), %rdx
    movq 24(%rsp), %rcx
    movq 32(%rsp), %r8
    movq 40(%rsp), %r9
    movq 48(%rsp), %rax
    movdqu 64(%rsp), %xmm0
    movdqu 80(%rsp), %xmm1
    movdqu 96(%rsp), %xmm2
    movdqu 112(%rsp), %xmm3
    movdqu 128(%rsp), %xmm4
    movdqu 144(%rsp), %xmm5
    movdqu 160(%rsp), %xmm6
    movdqu 176(%rsp), %xmm7
    leave
    jmp *%r11
    .endm

    .p2align 4
    .globl objc_msgSend
    .type objc_msgSend, @function
objc_msgSend:
    OMBRIX_SAVE_ARGUMENTS
    call ombrix_objc_lookup
    OMBRIX_RESTORE_ARGUMENTS_AND_JUMP
    .size objc_msgSend, .-objc_msgSend

    .p2align 4
    .globl objc_msgSend_stret
    .type objc_msgSend_stret, @function
objc_msgSend_stret:
    OMBRIX_SAVE_ARGUMENTS
    movq %rsi, %rdi
    movq %rdx, %rsi
    call ombrix_objc_lookup_stret
    OMBRIX_RESTORE_ARGUMENTS_AND_JUMP
    .size objc_msgSend_stret, .-objc_msgSend_stret
)");

extern "C" OMBRIX_API Class objc_getClass(const char* name)
{
    return name ? reinterpret_cast<Class>(objc::ClassFromString(name)) : nullptr;
}

extern "C" OMBRIX_API SEL sel_registerName(const char* name)
{
    return name ? reinterpret_cast<SEL>(objc::SelectorFromString(name)) : nullptr;
}

extern "C" OMBRIX_API const char* sel_getName(SEL selector)
{
    return objc::SelectorName(reinterpret_cast<objc::SEL>(selector));
}

extern "C" OMBRIX_API const char* object_getClassName(id object)
{
    if (!object) return "nil";
    if (objc::IsRegisteredClass(object)) return reinterpret_cast<objc::Class*>(object)->Name().c_str();
    return reinterpret_cast<objc::Object*>(object)->className();
}

extern "C" OMBRIX_API signed char class_respondsToSelector(Class cls, SEL selector)
{
    if (!objc::IsRegisteredClass(cls) || !selector) return 0;
    return reinterpret_cast<objc::Class*>(cls)->FindInstanceMethod(reinterpret_cast<objc::SEL>(selector)) ? 1 : 0;
}
