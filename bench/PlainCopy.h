// The plain way to copy a file for the references of the copy rows: open
// both ends and hand the bytes to copy_file_range until the source is done.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace plain {

inline void CopyFile(const std::string& source, const std::string& destination)
{
    const int in = open(source.c_str(), O_RDONLY);
    const int out = open(destination.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    struct stat info {};
    fstat(in, &info);
    off_t left = info.st_size;
    while (left > 0) {
        const ssize_t moved = copy_file_range(in, nullptr, out, nullptr, size_t(left), 0);
        if (moved <= 0) break;
        left -= moved;
    }
    close(out);
    close(in);
}

} // namespace plain
