#include "cocoa/calls/CocoaFrameworks.h"

#include <array>
#include <string>
#include <string_view>

#include "cocoa/NSStringOXXtra.h"
#include "core/entrypoints/DeclaredFunctions.h"
#include "platform/corefoundation/CFBundle.h"
#include "platform/corefoundation/CFString.h"
#include "platform/objc/Bundle.h"

namespace {

namespace cf = platform::corefoundation;

// A framework of the platform by its name, "Name.framework" or its system
// folder's path.
bool IsPlatformFramework(std::string_view name)
{
    constexpr std::string_view kFolder = "/System/Library/Frameworks/";
    if (name.substr(0, kFolder.size()) == kFolder) name.remove_prefix(kFolder.size());
    while (!name.empty() && name.back() == '/') name.remove_suffix(1);
    constexpr std::string_view kSuffix = ".framework";
    if (name.size() > kSuffix.size() && name.substr(name.size() - kSuffix.size()) == kSuffix)
        name.remove_suffix(kSuffix.size());
    static constexpr std::array<std::string_view, 6> kPlatform = {
        "AppKit", "Foundation", "Cocoa", "CoreFoundation", "ApplicationServices", "Carbon"};
    for (std::string_view platform : kPlatform)
        if (name == platform) return true;
    return false;
}

// A new CFString of UTF-8 text.
CFStringRef CFStringOf(std::string_view text)
{
    return cf::CFStringCreateWithBytes(reinterpret_cast<const uint8_t*>(text.data()), cf::CFIndex(text.size()),
                                       cf::kCFStringEncodingUTF8, false);
}

} // namespace

bool LoadCocoaFramework(const string& framework)
{
    if (framework.Length() == 0) return true;
    if (IsPlatformFramework(UTF8Bytes(framework))) return true;
    return MyLoadLibrary(framework).handle != nullptr;
}

VariantObject* LoadedFrameworkConstant(const string& name)
{
    const platform::objc::String* symbol = StringWithOXString(name);
    if (!symbol || symbol->Text().empty()) return nullptr;
    CFStringRef symbolName = CFStringOf(symbol->Text());
    void* found = nullptr;
    for (const auto& bundle : platform::objc::Bundle::AllFrameworks()) {
        const platform::objc::String* identifier = bundle->bundleIdentifier();
        if (!identifier) continue;
        CFStringRef cfIdentifier = CFStringOf(identifier->Text());
        CFBundleRef cfBundle = cf::CFBundleGetBundleWithIdentifier(cfIdentifier);
        cf::CFRelease(cfIdentifier);
        if (void* data = cfBundle ? cf::CFBundleGetDataPointerForName(cfBundle, symbolName) : nullptr) {
            found = data;
            break;
        }
    }
    cf::CFRelease(symbolName);
    // The symbol is the variable; the constant is the object it holds.
    return found ? PtrToVariant(*static_cast<void**>(found)) : nullptr;
}
