// The process helper and UnixHelper with real commands: bash for
// ExecuteShell, sh for the quoting, the loader for LoadLibrary.
#include <dirent.h>
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "FolderItemTestSupport.h"
#include "files/posix/UnixHelper.h"
#include "platform/libsystem/Processes.h"

using namespace fitest;
namespace libsystem = platform::libsystem;

namespace {

// Built from the length, so zero bytes inside the string are kept.
std::string Text(const string& s) { return std::string(s.CString(), size_t(s.Length())); }
string Str(const std::string& s) { return string::FromBytes(s.data(), s.size(), kEncodingUTF8); }

// Children of this process that have ended and not been waited for.
int ZombieChildren()
{
    int count = 0;
    DIR* proc = opendir("/proc");
    if (!proc) return -1;
    const pid_t self = getpid();
    while (dirent* entry = readdir(proc)) {
        // Only the entries of /proc with a numeric name are processes.
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string line;
        // A process may end between the listing and this read; it is skipped.
        if (!std::getline(stat, line)) continue;
        // The command name stands in parentheses and may itself hold spaces or a ')'. The fields
        // after it are found reliably only from the last one, as in "12 (a) b) Z 1".
        const size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        int ppid = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == self && state == 'Z')
            ++count;
    }
    closedir(proc);
    return count;
}

bool IsZombie(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    // Once a process has been reaped its stat file is gone, which counts as not a zombie.
    if (!std::getline(stat, line)) return false;
    const size_t close = line.rfind(')');
    // The state letter follows the parenthesis and one space, hence close + 2.
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

std::string RunSh(const std::string& script)
{
    return libsystem::RunProcess({"/bin/sh", {"-c", script}, false}, true).output;
}

} // namespace

TEST(ProcessHelper, RunsByArgumentVectorAndReportsStatus)
{
    // The shell takes "sh" as $0 and the rest as "$@". printf repeats its format for each
    // argument, and "$x;" comes out literally because no shell parses the vector.
    libsystem::ProcessResult ok = libsystem::RunProcess({"/bin/sh", {"-c", "printf '%s|' \"$@\"", "sh", "a b", "$x;"}}, true);
    EXPECT_TRUE(ok.Succeeded());
    EXPECT_EQ(ok.output, "a b|$x;|");
    libsystem::ProcessResult three = libsystem::RunProcess({"/bin/sh", {"-c", "exit 3"}}, false);
    ASSERT_TRUE(WIFEXITED(three.status));
    EXPECT_EQ(WEXITSTATUS(three.status), 3);
    EXPECT_FALSE(three.Succeeded());
    libsystem::ProcessResult missing = libsystem::RunProcess({"/nonexistent/program", {}}, true);
    // A program that can't be started is reported as an errno value in spawnError, apart from any
    // exit status.
    EXPECT_EQ(missing.spawnError, ENOENT);
    // The third member asks for a search along PATH, which a bare name needs.
    libsystem::ProcessResult onPath = libsystem::RunProcess({"true", {}, true}, false);
    EXPECT_TRUE(onPath.Succeeded());
}

TEST(ProcessHelper, ChildSeesOnlyItsStandardDescriptors)
{
    int fds[2];
    // Plain pipe() sets no close-on-exec flag, so a child would inherit both ends unless the
    // helper closes them.
    ASSERT_EQ(pipe(fds), 0);  // inheritable on purpose
    const std::string listed = RunSh("ls /proc/self/fd");
    close(fds[0]);
    close(fds[1]);
    // 0, 1, 2 and the descriptor ls opens to read the folder.
    EXPECT_EQ(listed, "0\n1\n2\n3\n");
}

TEST(ProcessHelper, DeadlineEndsTheProcessGroup)
{
    // The background sleep also holds the output pipe. If the 50 ms deadline ended only the shell,
    // reading the output to its end would still take 30 seconds.
    libsystem::ProcessResult run = libsystem::RunProcess({"/bin/sh", {"-c", "sleep 30 & sleep 30"}}, true, 50);
    EXPECT_TRUE(run.timedOut);
    EXPECT_FALSE(run.Succeeded());
    ASSERT_TRUE(WIFSIGNALED(run.status));
    EXPECT_EQ(WTERMSIG(run.status), SIGTERM);
    // A command that ends well before its deadline is not touched.
    libsystem::ProcessResult quick = libsystem::RunProcess({"/bin/sh", {"-c", "echo done"}}, true, 60000);
    EXPECT_FALSE(quick.timedOut);
    EXPECT_EQ(quick.output, "done\n");
}

TEST(ProcessHelper, StartedChildrenAreReaped)
{
    pid_t pid = 0;
    ASSERT_EQ(libsystem::StartProcess({"/bin/sh", {"-c", "exit 0"}}, &pid), 0);
    int status = -1;
    // Waits up to 10 seconds and reaps the child, whose status is then in the variable.
    ASSERT_TRUE(libsystem::AwaitStartedProcess(pid, 10000, &status));
    EXPECT_TRUE(WIFEXITED(status));
    ASSERT_EQ(libsystem::StartProcess({"/bin/true", {}}, &pid), 0);
    // Wait for it to end without reaping it, then let the idle step do that.
    siginfo_t info{};
    // WNOWAIT leaves the ended child in place as a zombie, so the test knows it has ended before
    // the reaping step is tried.
    ASSERT_EQ(waitid(P_PID, id_t(pid), &info, WEXITED | WNOWAIT), 0);
    EXPECT_TRUE(IsZombie(pid));
    libsystem::ReapFinishedProcesses();
    EXPECT_FALSE(IsZombie(pid));
    // With the child already reaped there is nothing left to wait for, so waitpid fails with
    // ECHILD.
    EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
    // The pid pointer may be null, and a failed start returns its errno value.
    EXPECT_EQ(libsystem::StartProcess({"/nonexistent/program", {}}, nullptr), ENOENT);
}

TEST(UnixHelper, EscapeStringPutsBackslashesBeforeTheSevenOnly)
{
    // The seven are space, both parentheses, ampersand, both quotes and the backslash. Other
    // characters, such as ';' and '$', pass through, as do the bytes of a UTF-8 letter.
    const string seven = Str(UnixHelper::kDisplayEscapes);
    const struct {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"plain.txt", "plain.txt"},
        {"a b(c)&d", "a\\ b\\(c\\)\\&d"},
        {"it's \"q\" \\", "it\\'s\\ \\\"q\\\"\\ \\\\"},
        {"semi;dollar$`tick`", "semi;dollar$`tick`"},
        {"caf\xC3\xA9 x", "caf\xC3\xA9\\ x"},
    };
    for (const auto& c : cases) EXPECT_EQ(Text(UnixHelper::EscapeString(Str(c.in), seven)), c.out) << c.in;
    // The set comes from the caller, and the result keeps the encoding of the text.
    EXPECT_EQ(UnixHelper::EscapeString(Str("x;y"), Str(";")).Encoding(), kEncodingUTF8);
}

TEST(UnixHelper, QuotedArgumentsReachTheShellUnchanged)
{
    std::vector<std::string> texts = {"", "it's", "a b", "x;rm -rf /", "$HOME", "`id`", "line\nnext", "'''",
                                      "\\", "\"", "-n"};
    std::string everyByte;
    // Starts at 1 because a zero byte would end the argument.
    for (int b = 1; b < 256; ++b) everyByte += char(b);
    texts.push_back(everyByte);
    for (const std::string& text : texts) {
        // The text follows a fixed %s format, so percent signs and backslashes in it are printed
        // as they are.
        const std::string script = "printf %s " + UnixHelper::QuoteArgument(text);
        EXPECT_EQ(RunSh(script), text) << text;
        // Exactly one argument.
        EXPECT_EQ(RunSh("set -- " + UnixHelper::QuoteArgument(text) + "; printf %s $#"), "1") << text;
    }
}

TEST(UnixHelper, ExecuteShellCapturesOutputAndErrorOrDrains)
{
    // Counted first so that children left by earlier tests don't matter; the count at the end must
    // be the same.
    const int zombies = ZombieChildren();
    EXPECT_EQ(Text(UnixHelper::ExecuteShell(Str("echo one; echo two"), true)), "one\ntwo\n");
    EXPECT_EQ(Text(UnixHelper::ExecuteShell(Str("echo out; echo err >&2"), true)), "out\nerr\n");
    // bash itself, not sh.
    EXPECT_EQ(Text(UnixHelper::ExecuteShell(Str("echo $((2**10)) ${BASH_VERSION:+bash}"), true)), "1024 bash\n");
    TestFolder folder;
    const std::string mark = folder / "ran";
    // Without capture: the output is drained so the command runs to its end.
    EXPECT_EQ(Text(UnixHelper::ExecuteShell(Str("head -c 4000000 /dev/zero; touch '" + mark + "'"), false)), "");
    EXPECT_TRUE(Exists(mark));
    // 64 MiB of output, with the zeros turned into 'x' by tr.
    const string big = UnixHelper::ExecuteShell(Str("head -c 67108864 /dev/zero | tr '\\0' x"), true);
    ASSERT_EQ(big.Length(), 67108864);
    EXPECT_EQ(std::string(big.CString(), 16), std::string(16, 'x'));
    EXPECT_EQ(ZombieChildren(), zombies);
}

TEST(UnixHelper, LoadLibraryTriesNameSuffixAndLoaderCache)
{
    void* exact = UnixHelper::LoadLibrary(Str("libm.so.6"));
    ASSERT_NE(exact, nullptr);
    EXPECT_NE(dlsym(exact, "cos"), nullptr);
    EXPECT_EQ(UnixHelper::FreeLibrary(exact), 0);
    // Found through the loader cache (no such file name on the search path).
    if (UnixHelper::LibraryListing().find("libz.so.1 ") != std::string::npos) {
        void* z = UnixHelper::LoadLibrary(Str("libz"));
        ASSERT_NE(z, nullptr);
        EXPECT_NE(dlsym(z, "inflate"), nullptr);
        UnixHelper::FreeLibrary(z);
    }
    // A link followed to its target, relative targets from the link's folder.
    TestFolder folder;
    ASSERT_EQ(symlink("/nonexistent/loop", (folder / "dangling").c_str()), 0);
    ASSERT_EQ(symlink("a", (folder / "b").c_str()), 0);
    ASSERT_EQ(symlink("b", (folder / "a").c_str()), 0);
    // The links a and b point at each other, so following them has to stop by itself and give
    // null.
    EXPECT_EQ(UnixHelper::LoadLibrary(Str(folder / "a")), nullptr);
    EXPECT_EQ(UnixHelper::LoadLibrary(Str("no-such-library-anywhere")), nullptr);
    EXPECT_EQ(UnixHelper::LoadLibrary(string()), nullptr);
}
