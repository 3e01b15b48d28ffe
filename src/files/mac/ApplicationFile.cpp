#include "files/mac/ApplicationFile.h"

#include <ombrix/files.h>

#include <unistd.h>

#include <climits>

namespace {

std::string& GivenPath()
{
    static std::string path;
    return path;
}

} // namespace

std::string ApplicationFilePath()
{
    if (!GivenPath().empty()) return GivenPath();
    char exe[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
    return length > 0 ? std::string(exe, size_t(length)) : std::string();
}

const platform::carbon::FSSpec* GetAppFSSpec()
{
    static platform::carbon::FSSpec spec{};
    static bool filled = false;
    if (!filled) {
        filled = true;
        (void)platform::carbon::FSSpecFromPath(ApplicationFilePath(), spec);
    }
    return &spec;
}

extern "C" OMBRIX_API void RuntimeSetApplicationPath(const char* path) { GivenPath() = path ? path : ""; }
