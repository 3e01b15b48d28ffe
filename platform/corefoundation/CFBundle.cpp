#include "platform/corefoundation/CFBundle.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <string>

struct OXCFBundle {
    long retainCount = 1;
    std::string folder;
    bool loaded = false;
    void* code = nullptr;  // dlopen handle, nil when there is no code
    long lookups = 0;
};

namespace platform::corefoundation {
namespace {

void* LoadCode(const std::string& folder)
{
    std::string stem = folder.substr(folder.rfind('/') + 1);
    const size_t dot = stem.rfind('.');
    if (dot != std::string::npos && dot > 0) stem.resize(dot);
    for (const std::string& file : {folder + "/" + stem, folder + "/lib" + stem + ".so"})
        if (void* handle = dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL)) return handle;
    return nullptr;
}

} // namespace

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
    ++bundle->lookups;
    if (!bundle->loaded) {
        bundle->loaded = true;
        bundle->code = LoadCode(bundle->folder);
    }
    if (!bundle->code) return nullptr;
    const CFIndex length = CFStringGetLength(functionName);
    std::string name(size_t(length), '\0');
    CFIndex used = 0;
    // Names are ASCII; a name with other characters names no function.
    if (CFStringGetBytes(functionName, {0, length}, kCFStringEncodingASCII, 0, false,
                         reinterpret_cast<uint8_t*>(name.data()), length, &used) != length)
        return nullptr;
    // Nor does a name with a zero byte: dlsym would look up a shorter one.
    if (name.find('\0') != std::string::npos) return nullptr;
    return dlsym(bundle->code, name.c_str());
}

long CFBundleFunctionLookupCount(CFBundleRef bundle) { return bundle ? bundle->lookups : 0; }

void CFRelease(CFBundleRef bundle)
{
    if (!bundle || --bundle->retainCount > 0) return;
    if (bundle->code) dlclose(bundle->code);
    delete bundle;
}

} // namespace platform::corefoundation
