// Messages sent by name: an invocation holds a target, a selector and
// argument values laid out by a method signature, finds the method when it
// is invoked and calls it (see CallImplementation).
#pragma once

#include <iterator>
#include <memory>
#include <vector>

#include "platform/objc/Class.h"
#include "platform/objc/MethodSignature.h"
#include "platform/objc/Object.h"

namespace platform::objc {

// The signature of the method that the object (or the class, for a class
// method) has for the selector; nullptr when it has none.
std::shared_ptr<const MethodSignature> SignatureForSelector(const Object* target, SEL selector);
std::shared_ptr<const MethodSignature> SignatureForClassSelector(const Class* target, SEL selector);

// Calls a method's implementation: values holds the address of each
// argument value (self and _cmd first), result receives at least
// max(ReturnSize, 8) bytes. A signature whose values all travel in
// registers is called by its register plan, any other through libffi.
void CallImplementation(const MethodSignature& signature, IMP imp, void** values, void* result);

// Room for the argument addresses of one call: inline for up to 16
// arguments, on the heap beyond.
class ArgumentAddresses {
public:
    explicit ArgumentAddresses(size_t count)
    {
        if (count > std::size(inline_)) {
            heap_.resize(count);
            data_ = heap_.data();
        }
    }
    ArgumentAddresses(const ArgumentAddresses&) = delete;
    ArgumentAddresses& operator=(const ArgumentAddresses&) = delete;
    void** data() { return data_; }

private:
    void* inline_[16];
    std::vector<void*> heap_;
    void** data_ = inline_;
};

class Invocation {
public:
    explicit Invocation(std::shared_ptr<const MethodSignature> signature);

    const MethodSignature& Signature() const { return *signature_; }

    void SetTarget(Object* target);
    void SetClassTarget(Class* target);
    void SetSelector(SEL selector) { selector_ = selector; }
    SEL Selector() const { return selector_; }

    // Copies an argument value (index 2 is the first after self and _cmd);
    // false for an index out of range.
    bool SetArgument(size_t index, const void* value);
    bool GetArgument(size_t index, void* value) const;

    // Calls the method. False, and nothing called, when there is no target,
    // the target has no method for the selector, or the method's signature
    // differs from this invocation's.
    bool Invoke();

    // Copies the result of the last call; false when the method returns void.
    bool GetReturnValue(void* value) const;

private:
    // Frames and results of common methods fit inline; larger ones go to the heap.
    static constexpr size_t kInlineFrame = 160;
    static constexpr size_t kInlineResult = 48;

    unsigned char* Frame() { return heapFrame_ ? heapFrame_.get() : inlineFrame_; }
    const unsigned char* Frame() const { return heapFrame_ ? heapFrame_.get() : inlineFrame_; }
    unsigned char* Result() { return heapResult_ ? heapResult_.get() : inlineResult_; }
    const unsigned char* Result() const { return heapResult_ ? heapResult_.get() : inlineResult_; }

    std::shared_ptr<const MethodSignature> signature_;
    void* target_ = nullptr;
    bool classTarget_ = false;
    SEL selector_ = nullptr;
    alignas(16) unsigned char inlineFrame_[kInlineFrame];
    alignas(16) unsigned char inlineResult_[kInlineResult];
    std::unique_ptr<unsigned char[]> heapFrame_;
    std::unique_ptr<unsigned char[]> heapResult_;
};

namespace detail {
// What the last class and action of this thread resolved to (an action sent
// again and again, as the event loop's are, skips the lookup and the
// signature test; methods are registered once, as Send's cache also
// assumes).
struct ActionCache {
    const Class* cls = nullptr;
    SEL action = nullptr;
    IMP imp = nullptr;
    unsigned arguments = 0;  // 2 or 3 for an action method, 0 for none
};
extern constinit thread_local ActionCache tActionCache [[gnu::tls_model("initial-exec")]];
bool SendActionResolving(Object* target, SEL action, Object* sender);
} // namespace detail

// The target-action form: sends a message that takes no argument or one
// object (the sender). Returns false when the target has no such method or
// it takes other arguments.
inline bool SendAction(Object* target, SEL action, Object* sender)
{
    if (target) {
        const detail::ActionCache& cache = detail::tActionCache;
        if (cache.action == action && cache.arguments == 3 && cache.cls == target->objcClass()) {
            reinterpret_cast<void (*)(Object*, SEL, Object*)>(cache.imp)(target, action, sender);
            return true;
        }
    }
    return detail::SendActionResolving(target, action, sender);
}

} // namespace platform::objc
