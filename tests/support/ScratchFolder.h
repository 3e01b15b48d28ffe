// Test support shared by the test binaries: a fresh folder under /tmp for
// one test (mkdtemp, so parallel runs never share one), deleted with all
// that is in it; and the sqlite3 shell's output for a statement, the
// oracle the database tests read files back with.
#pragma once

#include <fcntl.h>
#include <ftw.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

extern char** environ;

namespace test_support {

class ScratchFolder {
public:
    explicit ScratchFolder(const char* prefix = "ombrix-test")
    {
        std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
        if (const char* made = mkdtemp(pattern.data())) mPath = made;
    }
    ~ScratchFolder()
    {
        if (mPath.empty()) return;
        nftw(
            mPath.c_str(), [](const char* path, const struct stat*, int, struct FTW*) { return ::remove(path); }, 16,
            FTW_DEPTH | FTW_PHYS);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return mPath; }
    std::string operator/(const std::string& name) const { return mPath + "/" + name; }

private:
    std::string mPath;
};

// What `sqlite3 -batch FILE SQL` prints (list mode, "|" between columns),
// standard input closed; "<no sqlite3>" when the shell cannot be started.
inline std::string Sqlite3Output(const std::string& path, const std::string& sql)
{
    int out[2];
    if (pipe(out) != 0) return "<no pipe>";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::string dbPath = path, statement = sql;
    char* argv[] = {const_cast<char*>("sqlite3"), const_cast<char*>("-batch"), dbPath.data(), statement.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "sqlite3", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
    close(out[0]);
    if (rc != 0) return "<no sqlite3>";
    waitpid(pid, nullptr, 0);
    return text;
}

} // namespace test_support
