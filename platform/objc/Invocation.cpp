/*
 * Calls methods chosen at run time, on two paths. An invocation copies argument values into a
 * frame laid out by its signature, looks the method up when it is invoked, and passes the
 * addresses of those values to CallImplementation, which leaves the result in a buffer to be read
 * afterwards. The target-action path instead casts the implementation to a fixed function type and
 * keeps its latest lookup in a per-thread cache.
 */
#include "platform/objc/Invocation.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace platform::objc {

std::shared_ptr<const MethodSignature> SignatureForSelector(const Object* target, SEL selector)
{
    if (!target) return nullptr;
    const Method* method = target->objcClass()->FindInstanceMethod(selector);
    return method ? method->signature : nullptr;
}

std::shared_ptr<const MethodSignature> SignatureForClassSelector(const Class* target, SEL selector)
{
    if (!target) return nullptr;
    const Method* method = target->FindClassMethod(selector);
    return method ? method->signature : nullptr;
}

void CallImplementation(const MethodSignature& signature, IMP imp, void** values, void* result)
{
    if (signature.RegisterPlan().Usable())
        signature.RegisterPlan().Call(imp, values, result);
    else
        ffi_call(signature.CallInterface(), imp, result, values);
}

Invocation::Invocation(std::shared_ptr<const MethodSignature> signature) : signature_(std::move(signature))
{
    // With 8-byte pointers "v@:@" has a 24-byte frame, so 40 bytes are cleared and the inline
    // buffer serves. Frame() chooses the buffer by heapFrame_, so the allocation has to come
    // before the memset.
    const size_t frame = signature_->FrameSize() + 16;
    if (frame > kInlineFrame) heapFrame_ = std::make_unique<unsigned char[]>(frame);
    std::memset(Frame(), 0, frame);
    // libffi writes at least a full register for small integral results.
    const size_t result = std::max<size_t>(signature_->ReturnSize(), sizeof(ffi_arg)) + 16;
    // A 32-byte structure needs 32 + 16 = 48 bytes and still fits inline; a 40-byte one needs 56
    // and goes to the heap.
    if (result > kInlineResult) heapResult_ = std::make_unique<unsigned char[]>(result);
    std::memset(Result(), 0, result);
}

void Invocation::SetTarget(Object* target)
{
    target_ = target;
    classTarget_ = false;
}

void Invocation::SetClassTarget(Class* target)
{
    // Objects and classes share one untyped pointer; classTarget_ tells Invoke which cast is
    // right, so the two change together.
    target_ = target;
    classTarget_ = true;
}

bool Invocation::SetArgument(size_t index, const void* value)
{
    // Indices 0 and 1 are refused because Invoke fills in self and _cmd. The signature decides how
    // many bytes are copied, so value must point to at least that many.
    if (index < 2 || index >= signature_->ArgumentCount() || !value) return false;
    std::memcpy(Frame() + signature_->ArgumentOffset(index), value, signature_->ArgumentSize(index));
    return true;
}

bool Invocation::GetArgument(size_t index, void* value) const
{
    if (index < 2 || index >= signature_->ArgumentCount() || !value) return false;
    std::memcpy(value, Frame() + signature_->ArgumentOffset(index), signature_->ArgumentSize(index));
    return true;
}

bool Invocation::Invoke()
{
    if (!target_ || !selector_) return false;
    const Method* method = classTarget_ ? static_cast<Class*>(target_)->FindClassMethod(selector_)
                                        : static_cast<Object*>(target_)->objcClass()->FindInstanceMethod(selector_);
    // The method's own signature (the common case) matches without comparing texts.
    if (!method || (method->signature != signature_ && method->types != signature_->Types())) return false;

    unsigned char* frame = Frame();
    std::memcpy(frame + signature_->ArgumentOffset(0), &target_, sizeof(void*));
    std::memcpy(frame + signature_->ArgumentOffset(1), &selector_, sizeof(SEL));
    const size_t count = signature_->ArgumentCount();
    ArgumentAddresses addresses(count);
    void** values = addresses.data();
    for (size_t i = 0; i < count; ++i) values[i] = frame + signature_->ArgumentOffset(i);
    CallImplementation(*signature_, method->imp, values, Result());
    return true;
}

bool Invocation::GetReturnValue(void* value) const
{
    if (signature_->ReturnSize() == 0 || !value) return false;
    std::memcpy(value, Result(), signature_->ReturnSize());
    return true;
}

constinit thread_local detail::ActionCache detail::tActionCache [[gnu::tls_model("initial-exec")]];

bool detail::SendActionResolving(Object* target, SEL action, Object* sender)
{
    if (!target) return false;
    ActionCache& cache = tActionCache;
    const Class* cls = target->objcClass();
    if (cache.cls != cls || cache.action != action) {
        // The key is stored before the lookup, so a failure is remembered too: the next send of
        // the same pair returns false without a search.
        cache = {cls, action, nullptr, 0};
        if (const Method* method = cls->FindInstanceMethod(action)) {
            // The result of an action is ignored; one returned in memory would
            // need a hidden argument, so such methods are not actions.
            const MethodSignature& signature = *method->signature;
            // Only a plain "@" passes; a block ("@?") or an object with a quoted class name does
            // not.
            auto isObject = [](const std::string& encoding) { return encoding.size() == 1 && encoding[0] == '@'; };
            if (signature.ReturnType()[0] != '{' && isObject(signature.ArgumentType(0))) {
                if (signature.ArgumentCount() == 2) cache.arguments = 2;
                else if (signature.ArgumentCount() == 3 && isObject(signature.ArgumentType(2))) cache.arguments = 3;
            }
            if (cache.arguments) cache.imp = method->imp;
        }
    }
    // The action may send further actions and overwrite this cache, so each branch returns right
    // after its call without reading the cache again.
    if (cache.arguments == 2) {
        reinterpret_cast<void (*)(Object*, SEL)>(cache.imp)(target, action);
        return true;
    }
    if (cache.arguments == 3) {
        reinterpret_cast<void (*)(Object*, SEL, Object*)>(cache.imp)(target, action, sender);
        return true;
    }
    return false;
}

} // namespace platform::objc
