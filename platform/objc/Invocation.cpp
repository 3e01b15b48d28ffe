#include "platform/objc/Invocation.h"

#include <cstring>

namespace platform::objc {

namespace {

size_t AlignUp(size_t value, size_t alignment) { return alignment ? (value + alignment - 1) / alignment * alignment : value; }

} // namespace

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

Invocation::Invocation(std::shared_ptr<const MethodSignature> signature) : signature_(std::move(signature))
{
    ffi_cif* cif = signature_->CallInterface();
    size_t offset = 0;
    for (unsigned i = 0; i < cif->nargs; ++i) {
        offset = AlignUp(offset, cif->arg_types[i]->alignment);
        offsets_.push_back(offset);
        offset += cif->arg_types[i]->size;
    }
    storage_.assign(offset + 16, 0);
    // libffi writes at least a full register for small integral results.
    result_.assign(std::max<size_t>(signature_->ReturnSize(), sizeof(ffi_arg)) + 16, 0);
}

void Invocation::SetTarget(Object* target)
{
    target_ = target;
    classTarget_ = false;
}

void Invocation::SetClassTarget(Class* target)
{
    target_ = target;
    classTarget_ = true;
}

bool Invocation::SetArgument(size_t index, const void* value)
{
    if (index < 2 || index >= offsets_.size() || !value) return false;
    std::memcpy(storage_.data() + offsets_[index], value, signature_->ArgumentSize(index));
    return true;
}

bool Invocation::GetArgument(size_t index, void* value) const
{
    if (index < 2 || index >= offsets_.size() || !value) return false;
    std::memcpy(value, storage_.data() + offsets_[index], signature_->ArgumentSize(index));
    return true;
}

bool Invocation::Invoke()
{
    if (!target_ || !selector_) return false;
    const Method* method = classTarget_ ? static_cast<Class*>(target_)->FindClassMethod(selector_)
                                        : static_cast<Object*>(target_)->objcClass()->FindInstanceMethod(selector_);
    if (!method || method->types != signature_->Types()) return false;

    std::memcpy(storage_.data() + offsets_[0], &target_, sizeof(void*));
    std::memcpy(storage_.data() + offsets_[1], &selector_, sizeof(SEL));
    std::vector<void*> values(offsets_.size());
    for (size_t i = 0; i < offsets_.size(); ++i) values[i] = storage_.data() + offsets_[i];
    ffi_call(signature_->CallInterface(), method->imp, result_.data(), values.data());
    return true;
}

bool Invocation::GetReturnValue(void* value) const
{
    if (signature_->ReturnSize() == 0 || !value) return false;
    std::memcpy(value, result_.data(), signature_->ReturnSize());
    return true;
}

bool SendAction(Object* target, SEL action, Object* sender)
{
    if (!target) return false;
    const Method* method = target->objcClass()->FindInstanceMethod(action);
    if (!method) return false;
    // The result of an action is ignored; one returned in memory would need
    // a hidden argument, so such methods are not actions.
    const MethodSignature& signature = *method->signature;
    if (signature.ReturnType()[0] == '{' || signature.ArgumentType(0) != "@") return false;
    if (signature.ArgumentCount() == 2) {
        reinterpret_cast<void (*)(Object*, SEL)>(method->imp)(target, action);
        return true;
    }
    if (signature.ArgumentCount() == 3 && signature.ArgumentType(2) == "@") {
        reinterpret_cast<void (*)(Object*, SEL, Object*)>(method->imp)(target, action, sender);
        return true;
    }
    return false;
}

} // namespace platform::objc
