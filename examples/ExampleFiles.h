// Where an example's files go: beside the program.
#pragma once

#include <unistd.h>

#include <string>

namespace example {

// A file of that name in the program's own folder.
inline std::string BesideTheProgram(const std::string& name)
{
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    const std::string program = n > 0 ? std::string(path, size_t(n)) : std::string("./example");
    return program.substr(0, program.rfind('/') + 1) + name;
}

} // namespace example
