#include "core/entrypoints/DeclaredFunctions.h"

#include <ombrix/globals.h>

#include <dlfcn.h>
#include <sys/stat.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/util/StringMap.h"
#include "platform/carbon/Folders.h"
#include "platform/corefoundation/Bundle.h"
#include "platform/corefoundation/CFBundle.h"

namespace {

// Names of libraries and functions are compared as the file system and the
// symbol tables compare them: with letter case.
template <typename T>
class ExactNameMap final : public StringMap<T> {
protected:
    bool StringsMatch(const string& a, const string& b) const override { return a.CompareWithCase(b) == 0; }
};

// A library name looked up, with what was found (nil included) and the
// functions looked up in it. Functions are remembered per library, so one
// name in two libraries is two functions.
struct LibraryEntry {
    LoadedLibrary library;
    ExactNameMap<void*> functions; // function name -> address (nil included)
};

// Built on first use and kept until exit.
struct Lists {
    ExactNameMap<LibraryEntry*> libraries; // library name -> its entry
    std::vector<std::unique_ptr<LibraryEntry>> entries;
};

Lists& Tables()
{
    static Lists sLists;
    return sLists;
}

std::string Utf8(const string& s)
{
    const string utf8 = s.GetUTF8String();
    return std::string(utf8.CString(), static_cast<size_t>(utf8.Length()));
}

bool IsDirectory(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

LoadedLibrary OpenShared(const std::string& path) { return {dlopen(path.c_str(), RTLD_LAZY), LibraryKind::Shared}; }

// A bundle or framework: a directory whose code is the file named like the
// directory without its extension, or that name as "lib<name>.so".
LoadedLibrary OpenBundle(const std::string& directory)
{
    if (!IsDirectory(directory)) return {};
    std::string stem = directory;
    while (stem.size() > 1 && stem.back() == '/') stem.pop_back();
    stem = stem.substr(stem.rfind('/') + 1);
    for (const char* extension : {".framework", ".bundle"}) {
        const std::string ext(extension);
        if (stem.size() > ext.size() && stem.compare(stem.size() - ext.size(), ext.size(), ext) == 0)
            stem.resize(stem.size() - ext.size());
    }
    for (const std::string& code : {directory + "/" + stem, directory + "/lib" + stem + ".so"})
        if (void* handle = dlopen(code.c_str(), RTLD_LAZY)) return {handle, LibraryKind::Bundle};
    return {};
}

// The folder of the main bundle's executable, with its trailing "/".
std::string ExecutableFolder()
{
    const std::string exe = platform::corefoundation::MainBundleExecutablePath();
    const size_t slash = exe.rfind('/');
    return slash == std::string::npos ? "/" : exe.substr(0, slash + 1);
}

LoadedLibrary OpenLibrary(const std::string& name)
{
    // An empty name would open the program itself; a zero byte would cut the
    // name short and open another library.
    if (name.empty() || name.find('\0') != std::string::npos) return {};
    if (LoadedLibrary found = OpenShared(name); found.handle) return found;
    const std::string folder = ExecutableFolder();
    if (LoadedLibrary found = OpenShared(folder + name); found.handle) return found;
    if (name[0] == '/') return OpenBundle(name);
    if (LoadedLibrary found = OpenBundle(folder + name); found.handle) return found;
    using platform::carbon::FolderDomain;
    for (FolderDomain domain : {FolderDomain::User, FolderDomain::Local, FolderDomain::System}) {
        const std::optional<std::string> frameworks = platform::carbon::FindFrameworksFolder(domain);
        if (!frameworks) continue;
        if (LoadedLibrary found = OpenBundle(*frameworks + "/" + name); found.handle) return found;
        if (LoadedLibrary found = OpenBundle(*frameworks + "/" + name + ".framework"); found.handle) return found;
    }
    return {};
}

} // namespace

LoadedLibrary MyLoadLibrary(const string& libraryName)
{
    const std::string name = Utf8(libraryName);
    const LoadedLibrary library = OpenLibrary(name);
    // What is loaded counts among the process's frameworks, whose data
    // lookups by name go through in load order.
    platform::corefoundation::CFBundleAddLoadedFramework(name, library.handle);
    return library;
}

extern "C" OMBRIX_API void* LoadFunctionPointerFromLibrary(stringStorage* functionName, stringStorage* libraryName)
{
    const string function(functionName);
    const string library(libraryName);
    Lists& lists = Tables();

    LibraryEntry* entry = nullptr;
    if (!lists.libraries.GetEntry(library, entry)) {
        entry = lists.entries.emplace_back(std::make_unique<LibraryEntry>()).get();
        entry->library = MyLoadLibrary(library);
        lists.libraries.AddEntry(library, entry);
    }
    void* handle = entry->library.handle;
    if (!handle) return nullptr;

    void* address = nullptr;
    if (entry->functions.GetEntry(function, address)) return address;
    const std::string symbol = Utf8(function);
    // A name with a zero byte names no function (its C form would be a shorter name).
    if (!symbol.empty() && symbol.find('\0') == std::string::npos) {
        // A shared library is asked again without a leading underscore; a
        // framework only by the name as given.
        address = dlsym(handle, symbol.c_str());
        if (!address && symbol[0] == '_' && entry->library.kind == LibraryKind::Shared)
            address = dlsym(handle, symbol.c_str() + 1);
    }
    entry->functions.AddEntry(function, address);
    return address;
}

extern "C" OMBRIX_API bool IsFunctionAvailable(void*, stringStorage* functionName, stringStorage* libraryName)
{
    return LoadFunctionPointerFromLibrary(functionName, libraryName) != nullptr;
}
