/*
 * Serves functions and data by name from two kinds of bundle that share one record type. A bundle
 * created from a folder is reference counted and loads its code at the first function lookup. A
 * registered framework arrives with its library already open and belongs to a list that lasts as
 * long as the process. The platform's own entry in that list has no library; its data names are
 * answered from a table of address functions.
 */
#include "platform/corefoundation/CFBundle.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct OXCFBundle {
    long retainCount = 1;
    std::string folder;
    // Set once loading has been tried, even if it failed, so a folder without code is not searched
    // again.
    bool loaded = false;
    void* code = nullptr;  // dlopen handle, nil when there is no code
    long lookups = 0;
    // Empty for a bundle created from a folder; CFRelease tells the two kinds apart by it.
    std::string identifier;  // a loaded framework's
    bool platform = false;   // the platform's own framework
};

namespace platform::corefoundation {
namespace {

void* LoadCode(const std::string& folder)
{
    // "/x/Foo.framework" gives the stem "Foo", so "/x/Foo.framework/Foo" is tried first and
    // "/x/Foo.framework/libFoo.so" second.
    std::string stem = folder.substr(folder.rfind('/') + 1);
    const size_t dot = stem.rfind('.');
    // A dot at the very start is part of the name, not the start of an extension.
    if (dot != std::string::npos && dot > 0) stem.resize(dot);
    for (const std::string& file : {folder + "/" + stem, folder + "/lib" + stem + ".so"})
        if (void* handle = dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL)) return handle;
    return nullptr;
}

// A name as UTF-8; nothing when it cannot be converted or holds a zero
// byte (the C form of the name would be a shorter one).
std::optional<std::string> NameText(CFStringRef name, CFStringEncoding encoding)
{
    const CFIndex length = CFStringGetLength(name);
    CFIndex size = 0;
    // The first pass has no buffer and only measures. With a loss byte of 0 the conversion stops
    // at a character the encoding lacks, so a count below the length means failure.
    if (CFStringGetBytes(name, {0, length}, encoding, 0, false, nullptr, 0, &size) != length) return std::nullopt;
    std::string text(size_t(size), '\0');
    CFStringGetBytes(name, {0, length}, encoding, 0, false, reinterpret_cast<uint8_t*>(text.data()), size, &size);
    if (text.find('\0') != std::string::npos) return std::nullopt;
    return text;
}

// The loaded frameworks, kept for the life of the process.
struct LoadedFrameworks {
    // Each bundle is allocated on its own, so the bare pointers given to callers stay valid when
    // the vector grows.
    std::vector<std::unique_ptr<OXCFBundle>> bundles;
    LoadedFrameworks()
    {
        auto own = std::make_unique<OXCFBundle>();
        own->identifier = kPlatformFrameworkIdentifier;
        own->platform = true;
        bundles.push_back(std::move(own));
    }
};

LoadedFrameworks& Frameworks()
{
    static LoadedFrameworks frameworks;
    return frameworks;
}

std::map<std::string, PlatformDataAddress, std::less<>>& PlatformData()
{
    // Made on first use, because exports may be registered by static initialisers that run before
    // this file's own.
    static std::map<std::string, PlatformDataAddress, std::less<>> data;
    return data;
}

} // namespace

const char* const kPlatformFrameworkIdentifier = "org.ombrix.platform";

CFBundleRef CFBundleCreate(CFURLRef bundleURL)
{
    std::optional<std::string> path = CFURLGetFileSystemPath(bundleURL);
    struct stat info {};
    // A zero byte would cut the path short: that names another folder.
    if (path && path->find('\0') != std::string::npos) return nullptr;
    if (!path || stat(path->c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return nullptr;
    auto* bundle = new OXCFBundle;
    bundle->folder = *path;
    return bundle;
}

void* CFBundleGetFunctionPointerForName(CFBundleRef bundle, CFStringRef functionName)
{
    if (!bundle || !functionName) return nullptr;
    // Counted before anything is loaded or found, so failed lookups count as well; calls with a
    // nil argument do not.
    ++bundle->lookups;
    if (!bundle->loaded) {
        bundle->loaded = true;
        bundle->code = LoadCode(bundle->folder);
    }
    if (!bundle->code) return nullptr;
    // Names are ASCII; a name with other characters names no function.
    const std::optional<std::string> name = NameText(functionName, kCFStringEncodingASCII);
    return name ? dlsym(bundle->code, name->c_str()) : nullptr;
}

long CFBundleFunctionLookupCount(CFBundleRef bundle) { return bundle ? bundle->lookups : 0; }

void CFRelease(CFBundleRef bundle)
{
    // Loaded frameworks stay for the life of the process.
    if (!bundle || !bundle->identifier.empty() || --bundle->retainCount > 0) return;
    // This may unload the library, so function addresses obtained through the bundle must not be
    // used after its last release.
    if (bundle->code) dlclose(bundle->code);
    delete bundle;
}

void CFBundleAddLoadedFramework(const std::string& identifier, void* handle)
{
    if (!handle) return;
    LoadedFrameworks& frameworks = Frameworks();
    // dlopen returns the same handle for a library that is already open, so opening it again under
    // another name keeps the first identifier.
    for (const auto& bundle : frameworks.bundles)
        if (bundle->code == handle) return;
    auto bundle = std::make_unique<OXCFBundle>();
    bundle->identifier = identifier;
    bundle->loaded = true;
    bundle->code = handle;
    frameworks.bundles.push_back(std::move(bundle));
}

std::vector<std::string> CFBundleLoadedFrameworkIdentifiers()
{
    std::vector<std::string> identifiers;
    for (const auto& bundle : Frameworks().bundles) identifiers.push_back(bundle->identifier);
    return identifiers;
}

CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef identifier)
{
    if (!identifier) return nullptr;
    const std::optional<std::string> text = NameText(identifier, kCFStringEncodingUTF8);
    if (!text) return nullptr;
    for (const auto& bundle : Frameworks().bundles)
        if (bundle->identifier == *text) return bundle.get();
    return nullptr;
}

void* CFBundleGetDataPointerForName(CFBundleRef bundle, CFStringRef symbolName)
{
    if (!bundle || !symbolName) return nullptr;
    const std::optional<std::string> name = NameText(symbolName, kCFStringEncodingUTF8);
    if (!name || name->empty()) return nullptr;
    if (bundle->platform) {
        auto& data = PlatformData();
        auto it = data.find(*name);
        // The address function runs at lookup, not at registration, so a constant can be made when
        // it is first asked for.
        return it == data.end() ? nullptr : it->second();
    }
    // Unlike a function lookup, this does not load code: a folder's bundle answers nil until a
    // function lookup has loaded it.
    return bundle->code ? dlsym(bundle->code, name->c_str()) : nullptr;
}

bool CFBundleExportPlatformData(const char* name, PlatformDataAddress address)
{
    // A second export under the same name replaces the first.
    PlatformData()[name] = address;
    return true;
}

} // namespace platform::corefoundation
