// A folder of one benchmark run's files under /tmp, named after the run
// and the process, that goes with everything in it when the run ends.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

struct ScratchFolder {
    explicit ScratchFolder(const std::string& prefix) : path("/tmp/" + prefix + std::to_string(getpid()))
    {
        mkdir(path.c_str(), 0700);
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    // The path of a file of that name in the folder.
    std::string operator/(const std::string& name) const { return path + "/" + name; }
    std::string path;
};
