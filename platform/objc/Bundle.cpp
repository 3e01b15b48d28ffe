/*
 * Makes a new Bundle for each framework identifier that CFBundle reports, keeping no list of its
 * own, so two calls give distinct objects for the same framework.
 */
#include "platform/objc/Bundle.h"

#include "platform/corefoundation/CFBundle.h"

namespace platform::objc {

std::vector<Ref<Bundle>> Bundle::AllFrameworks()
{
    std::vector<Ref<Bundle>> frameworks;
    for (std::string& identifier : platform::corefoundation::CFBundleLoadedFrameworkIdentifiers())
        frameworks.push_back(Ref<Bundle>::Adopt(new Bundle(std::move(identifier))));
    return frameworks;
}

// Passed as a C string, so the text would end at an embedded null character.
String* Bundle::bundleIdentifier() const { return String::stringWithUTF8String(identifier_.c_str()); }

OX_OBJC_DEFINE_CLASS(Bundle, "NSBundle");
OX_OBJC_METHOD(Bundle, "bundleIdentifier", &Bundle::bundleIdentifier);

} // namespace platform::objc
