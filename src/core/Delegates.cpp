// Delegates: objects of one static class, standing for a function with an
// optional bound target and the text of its signature.
#include <ombrix/exceptions.h>

#include "core/util/Assert.h"
#include "core/ObjectModel.h"
#include "core/exceptions/SymbolLookup.h"
#include "text/String.h"
#include "text/StringStorage.h"

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

void DisposeDelegate(RuntimeObject* object);

RuntimeClass& DelegateClass()
{
    static RuntimeClass* cls = [] {
        auto* c = static_cast<RuntimeClass*>(std::calloc(1, sizeof(RuntimeClass)));
        if (!c) throw std::bad_alloc();
        c->name = StringFromCString("Delegate");
        c->instanceSize = sizeof(RuntimeDelegate);
        c->finalizer = DisposeDelegate;
        return c;
    }();
    return *cls;
}

// Built when the library is loaded, as the class's name is.
[[maybe_unused]] const RuntimeClass& sDelegateClass = DelegateClass();

void DisposeDelegate(RuntimeObject* object)
{
    OX_CLASSIC_ASSERT_TEXT(object, "it");
    auto* it = reinterpret_cast<RuntimeDelegate*>(object);
    RuntimeObject* target = it->target;
    stringStorage* signature = it->signature;
    it->target = nullptr;
    it->signature = nullptr;
    RuntimeUnlockObject(target);
    RuntimeUnlockString(signature);
}

} // namespace

static_assert(offsetof(RuntimeDelegate, header) == 0);
static_assert(offsetof(RuntimeDelegate, invoker) == sizeof(RuntimeObject));
static_assert(offsetof(RuntimeDelegate, invoker) < offsetof(RuntimeDelegate, function));
static_assert(offsetof(RuntimeDelegate, function) < offsetof(RuntimeDelegate, target));
static_assert(offsetof(RuntimeDelegate, target) < offsetof(RuntimeDelegate, signature));
static_assert(offsetof(WeakRefObject, mNextWeakRef) == sizeof(RuntimeObject));
static_assert(offsetof(WeakRefObject, mNextWeakRef) < offsetof(WeakRefObject, target));

extern "C" OMBRIX_API RuntimeDelegate* RuntimeCreateDelegate(RuntimeCode invoker, RuntimeCode function,
                                                             RuntimeObject* target, stringStorage* signature)
{
    if (!invoker || !function) {
        RaiseNilObjectException();
        return nullptr;
    }
    auto* delegate = static_cast<RuntimeDelegate*>(AllocateObject(sizeof(RuntimeDelegate)));
    if (!delegate) {
        RaiseNilObjectException();
        return nullptr;
    }
    *delegate = RuntimeDelegate{};
    delegate->header.classPtr = &DelegateClass();
    delegate->header.refCount = 1;
    delegate->invoker = invoker;
    delegate->function = function;
    delegate->target = target;
    RuntimeLockObject(target);
    delegate->signature = signature;
    RuntimeLockString(signature);
    LinkActiveObject(&delegate->header);
    return delegate;
}

extern "C" OMBRIX_API bool RuntimeCompareDelegates(RuntimeDelegate* a, RuntimeDelegate* b)
{
    if (!a || !b) return a == b;
    return a->function == b->function && a->target == b->target;
}

bool IsDelegateObject(const RuntimeObject* object) { return object && object->classPtr == &DelegateClass(); }

extern "C" OMBRIX_API bool RuntimeDelegateIsA(RuntimeObject* object, stringStorage* signature)
{
    if (!RuntimeObjectIsa(object, &DelegateClass()) || !object) return false;
    return string(reinterpret_cast<RuntimeDelegate*>(object)->signature) == string(signature);
}

extern "C" OMBRIX_API RuntimeObject* RuntimeCheckDelegateCast(RuntimeObject* object, stringStorage* signature)
{
    if (!object) return nullptr;
    if (RuntimeDelegateIsA(object, signature)) {
        RuntimeLockObject(object);
        return object;
    }
    RaiseIllegalCastException();
    return nullptr;
}

extern "C" OMBRIX_API stringStorage* DelegateTargetGetter(RuntimeDelegate* delegate)
{
    if (!delegate || !delegate->function) return StringFromCString("Nil");
    std::string name;
    uintptr_t address = reinterpret_cast<uintptr_t>(delegate->function);
    if (LocateFunctionInformation(address, &name, nullptr) && !name.empty())
        return NewStringStorage(name.data(), name.size(), kEncodingASCII);
    char text[32];
    std::snprintf(text, sizeof text, "&h%016lX", static_cast<unsigned long>(address));
    return StringFromCString(text);
}

// Compiled code calls these with its own argument and result types: each
// moves its arguments one register down and jumps to the function, so
// integer and floating-point arguments and results pass through untouched.
asm(R"(
    .text
    .p2align 4
    .globl RuntimeGenericInvoker
    .type RuntimeGenericInvoker, @function
RuntimeGenericInvoker:
    .cfi_startproc
    movq %rdi, %r11
    movq %rsi, %rdi
    movq %rdx, %rsi
    movq %rcx, %rdx
    movq %r8, %rcx
    jmp *%r11
    .cfi_endproc
    .size RuntimeGenericInvoker, .-RuntimeGenericInvoker

    .globl RuntimeGenericGetter
    .type RuntimeGenericGetter, @function
    .set RuntimeGenericGetter, RuntimeGenericInvoker
    .globl RuntimeGenericSetter
    .type RuntimeGenericSetter, @function
    .set RuntimeGenericSetter, RuntimeGenericInvoker
)");
