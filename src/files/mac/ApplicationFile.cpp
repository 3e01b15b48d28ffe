/*
 * Finds the running program's path, from an override or the /proc link, and keeps its FSSpec for
 * the run.
 */
#include "files/mac/ApplicationFile.h"

#include <unistd.h>

#include <climits>

#include "core/startup/Startup.h"

std::string ApplicationFilePath()
{
    if (!gFakeApplicationPath.empty()) return gFakeApplicationPath;
    char exe[PATH_MAX];
    // readlink adds no terminator, so the returned length delimits the text.
    const ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
    return length > 0 ? std::string(exe, size_t(length)) : std::string();
}

const platform::carbon::FSSpec* GetAppFSSpec()
{
    static platform::carbon::FSSpec spec{};
    static bool filled = false;
    if (!filled) {
        // Set first, so a failed conversion is not retried.
        filled = true;
        (void)platform::carbon::FSSpecFromPath(ApplicationFilePath(), spec);
    }
    return &spec;
}
