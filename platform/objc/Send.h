// Typed message sending, the stand-in's objc_msgSend: looks the selector up
// in the receiver's class and calls the method when its signature is the
// one the caller expects. A nil receiver, a missing method or a method of
// another signature sends nothing and answers a zero result, as a message
// to nil does.
#pragma once

#include <string>

#include "platform/objc/MethodSignature.h"
#include "platform/objc/Object.h"
#include "platform/objc/Selector.h"
#include "platform/objc/TypeEncoding.h"

namespace platform::objc {

template <class R, class... A>
R Send(Object* receiver, SEL selector, A... args)
{
    if (receiver) {
        const Method* method = receiver->objcClass()->FindInstanceMethod(selector);
        static const std::string types = [] {
            auto signature = MethodSignature::FromTypes(MethodTypes<R, A...>("@"));
            return signature ? signature->Types() : std::string();
        }();
        if (method && method->types == types)
            return reinterpret_cast<R (*)(Object*, SEL, A...)>(method->imp)(receiver, selector, args...);
    }
    if constexpr (!std::is_void_v<R>) return R{};
}

} // namespace platform::objc
