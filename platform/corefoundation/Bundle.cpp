/*
 * Locates the running program's executable, derives the resource file's path from it and reads
 * information keys out of that file. A replacement path sits in one static string that is
 * consulted on each query, so a change shows at the next call.
 */
#include "platform/corefoundation/Bundle.h"

#include <unistd.h>

#include <climits>
#include <vector>

#include "platform/carbon/ResourceManager.h"

namespace platform::corefoundation {
namespace {

std::string& ReplacedPath()
{
    static std::string path;
    return path;
}

std::string OwnExecutablePath()
{
    char buffer[PATH_MAX];
    // readlink writes no terminating zero, so the string is built from the returned length; a
    // failure gives an empty path.
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, size_t(n)) : std::string();
}

} // namespace

std::string MainBundleExecutablePath()
{
    return ReplacedPath().empty() ? OwnExecutablePath() : ReplacedPath();
}

void SetMainBundleExecutablePath(const std::string& path) { ReplacedPath() = path; }

std::string MainBundleResourceFilePath()
{
    std::string executable = MainBundleExecutablePath();
    return executable.empty() ? std::string() : executable + ".rsrc";
}

std::optional<std::string> CFBundleCopyResourceURL(const std::string& name, const std::string& type)
{
    if (name != "Resources" || type != "rsrc") return std::nullopt;
    std::string path = MainBundleResourceFilePath();
    if (path.empty() || access(path.c_str(), R_OK) != 0) return std::nullopt;
    return path;
}

std::optional<std::string> CFBundleGetValueForInfoDictionaryKey(const std::string& key)
{
    std::string path = MainBundleResourceFilePath();
    if (path.empty()) return std::nullopt;
    // Reading the list leaves the current resource file as it was.
    carbon::ResFileRefNum saved = carbon::CurResFile();
    carbon::ResFileRefNum file = carbon::FSOpenResourceFile(path);
    // Restored before the result is checked, so a failed open leaves the current file unchanged
    // too.
    carbon::UseResFile(saved);
    if (file == 0) return std::nullopt;
    std::vector<uint8_t> list;
    // The list is looked up in this file by its number, so the current resource file plays no
    // part.
    if (!carbon::GetFileResource(file, carbon::FourCharCode("plst"), 0, list)) return std::nullopt;
    return carbon::FindInfoValue(std::string_view(reinterpret_cast<const char*>(list.data()), list.size()), key);
}

} // namespace platform::corefoundation
