// The per-user private temporary folder and files made in it without
// following links or reusing a name: where the library leaves the
// temporary WAVE, movie and print files it writes.
#pragma once

#include <optional>
#include <string>

namespace platform::carbon {

// $XDG_RUNTIME_DIR/ombrix when the runtime folder is set, else
// ($TMPDIR or /tmp)/ombrix-<uid>; made with mode 0700 when missing. Empty
// when the folder cannot be made or is not a real folder owned by this
// user and closed to others.
std::string PrivateTemporaryFolder();

// An open descriptor of a new file at the path, created exclusively
// (O_EXCL, O_NOFOLLOW, mode 0600); -1 with errno set otherwise.
int CreateExclusiveFile(const std::string& path);

// A new file "<prefix><n><suffix>" in the private folder, for the lowest n
// from 0 below limit whose name is free; its descriptor and path, or
// nothing when the folder is missing or every name is taken.
struct ExclusiveFile {
    int fd;
    std::string path;
};
std::optional<ExclusiveFile> CreateNumberedTemporaryFile(const std::string& prefix, const std::string& suffix,
                                                         int limit);

} // namespace platform::carbon
