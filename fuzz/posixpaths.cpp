// The relative-path arithmetic of the POSIX path items on arbitrary paths:
// the input is a base folder, a folder and a name, one per line. Both ways
// stay bounded by their inputs, and where both are defined on clean paths
// they round-trip.
#include <strings.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "files/posix/PosixPaths.h"

namespace {

// An absolute folder path ending with '/', with no empty, "." or ".." part.
bool CleanFolder(const std::string& path)
{
    if (path.empty() || path.front() != '/' || path.back() != '/') return false;
    const std::vector<std::string> parts = posixpath::Split(path);
    for (size_t i = 1; i < parts.size(); ++i)
        if (parts[i].empty() || parts[i] == "." || parts[i] == "..") return false;
    return true;
}

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const size_t first = bytes.find('\n');
    const size_t second = first == std::string::npos ? std::string::npos : bytes.find('\n', first + 1);
    const std::string base = bytes.substr(0, first);
    const std::string folder = first == std::string::npos ? std::string() : bytes.substr(first + 1, second - first - 1);
    const std::string name = second == std::string::npos ? std::string() : bytes.substr(second + 1);

    // Either way the result is no longer than the two inputs together.
    const std::string absolute = posixpath::RelativeToAbsolute(folder, base);
    fuzz_support::Check(absolute.size() <= base.size() + folder.size() + 1);
    std::string relative;
    if (posixpath::RelativeFrom(base, folder, name, relative))
        fuzz_support::Check(relative.size() <= 3 * base.size() + folder.size() + name.size() + 1);
    (void)posixpath::Name(bytes);
    (void)posixpath::Parent(bytes);

    const bool cleanName = name.find('/') == std::string::npos && name != "." && name != "..";
    if (CleanFolder(base) && CleanFolder(folder) && cleanName) {
        fuzz_support::Check(posixpath::RelativeFrom(base, folder, name, relative));
        const std::string back = posixpath::RelativeToAbsolute(relative, base);
        // Empty when the way climbs to the root, which the form cannot name.
        if (!back.empty()) fuzz_support::Check(SameIgnoringCase(back, posixpath::StripSlash(folder + name)));
    }
    return 0;
}
