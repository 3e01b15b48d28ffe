// Typed message sending, the stand-in's objc_msgSend: looks the selector up
// in the receiver's class and calls the method when its signature is the
// one the caller expects. A nil receiver, a missing method or a method of
// another signature sends nothing and answers a zero result, as a message
// to nil does. The last class and selector of each signature are cached.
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
    using Function = R (*)(Object*, SEL, A...);
    if (receiver) {
        struct Cache {
            const Class* cls = nullptr;
            SEL selector = nullptr;
            Function imp = nullptr;
        };
        static thread_local Cache cache;
        const Class* cls = receiver->objcClass();
        if (cache.cls != cls || cache.selector != selector) {
            static const std::string types = [] {
                auto signature = MethodSignature::FromTypes(MethodTypes<R, A...>("@"));
                return signature ? signature->Types() : std::string();
            }();
            const Method* method = cls->FindInstanceMethod(selector);
            cache = {cls, selector, method && method->types == types ? reinterpret_cast<Function>(method->imp) : nullptr};
        }
        if (cache.imp) return cache.imp(receiver, selector, args...);
    }
    if constexpr (!std::is_void_v<R>) return R{};
}

} // namespace platform::objc
