// NSBundle: the frameworks loaded into the process, each known by its
// bundle identifier (see platform/corefoundation/CFBundle.h).
#pragma once

#include <vector>

#include "platform/objc/Object.h"
#include "platform/objc/Registration.h"
#include "platform/objc/String.h"

namespace platform::objc {

class Bundle final : public Object {
    OX_OBJC_CLASS(Bundle, Object)
public:
    // The loaded frameworks in the order they were loaded, the platform's
    // own first.
    static std::vector<Ref<Bundle>> AllFrameworks();

    // Autoreleased.
    String* bundleIdentifier() const;

private:
    explicit Bundle(std::string identifier) : identifier_(std::move(identifier)) {}
    std::string identifier_;
};

} // namespace platform::objc
