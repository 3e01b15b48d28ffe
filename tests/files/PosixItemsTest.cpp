// The POSIX path items over real folders in the test sandbox: path rules,
// names and parents, visibility, relative paths, links, dates, children,
// special folders, and copy, move, executable and launch with awkward names.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <set>

#include "FolderItemTestSupport.h"
#include "files/posix/FolderItemImpPOSIX.h"
#include "files/posix/PosixPaths.h"
#include "platform/libsystem/Processes.h"

using namespace fitest;

namespace {

using Item = std::unique_ptr<FolderItemImp>;
// The length comes from the std::string, so a newline or a NUL inside the text does not cut the
// conversion short.
string Str(const std::string& s) { return string::FromBytes(s.data(), s.size(), kEncodingUTF8); }
// Passes nullptr where the constructor takes an optional flag for a missing parent; the tests that
// need the flag build the item directly.
Item Path(const std::string& path) { return Item(new FolderItemImpPOSIX(Str(path), nullptr)); }
// A nil item becomes "<nil>", so a lookup that fails shows up as a readable mismatch in EXPECT_EQ
// instead of a crash.
std::string PathOf(const Item& item) { return item ? Bytes(item->GetAbsolutePath()) : "<nil>"; }
// Takes ownership of a raw result, such as that of GetParent or ResolveAlias, and frees it after
// reading the path. Do not hand it a pointer that an Item still owns, or the object is deleted
// twice.
std::string PathOf(FolderItemImp* item)
{
    Item owned(item);
    return PathOf(owned);
}

// Names with every character a shell would act on.
const char* const kAwkwardNames[] = {"plain", "with space", "it's", "semi;colon", "dollar$HOME", "back`tick`",
                                     "new\nline", "-dash", "quote\"d", "(paren)&amp"};

// An xdg-open on PATH that writes each argument on a line of its log.
class RecordingOpener {
public:
    RecordingOpener()
    {
        const std::string bin = SandboxRoot() + "/posix-bin";
        mkdir(bin.c_str(), 0700);
        mLog = SandboxRoot() + "/posix-open.log";
        // The script appends, so one log can gather several calls. The log path stands in single
        // quotes inside the script, which means the sandbox root must not hold a single quote
        // itself.
        WriteFile(bin + "/xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + mLog + "'; done\n");
        chmod((bin + "/xdg-open").c_str(), 0700);
        const char* path = std::getenv("PATH");
        // Copied into a string before setenv runs, because the pointer from getenv may not outlive
        // a change of the variable.
        mOldPath = path ? path : "";
        // The script's folder goes in front, so a search along PATH finds this xdg-open before an
        // installed one, while the script's shell and other tools are still found behind it.
        setenv("PATH", (bin + ":" + mOldPath).c_str(), 1);
        // Clears what an earlier opener in the same sandbox may have logged; with an appending
        // script the old lines would otherwise mix with the new.
        unlink(mLog.c_str());
    }
    ~RecordingOpener()
    {
        setenv("PATH", mOldPath.c_str(), 1);
        unlink(mLog.c_str());
    }
    std::string Log() const { return ReadFile(mLog); }

private:
    std::string mLog, mOldPath;
};

} // namespace

TEST(PosixPaths, NamesParentsAndSplitting)
{
    // A trailing slash does not count: "/a/b/" gives the name "b" and the parent "/a/", as "/a/b"
    // does. Parents keep their closing slash, and a doubled one stays as written. The root names
    // itself and has no parent; a bare "x" has no slash to split at, so both answers are empty.
    const struct {
        const char *path, *name, *parent;
    } cases[] = {
        {"/", "/", ""},      {"/a", "a", "/"},         {"/a/", "a", "/"},     {"/a/b", "b", "/a/"},
        {"/a/b/", "b", "/a/"}, {"x", "", ""},          {"", "", ""},          {"/a//b", "b", "/a//"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(posixpath::Name(c.path), c.name) << c.path;
        EXPECT_EQ(posixpath::Parent(c.path), c.parent) << c.path;
    }
    // The empty first part stands for the leading slash and is what tells an absolute path from a
    // relative one. The trailing slash adds no part.
    EXPECT_EQ(posixpath::Split("/a/b/"), (std::vector<std::string>{"", "a", "b"}));
    EXPECT_EQ(posixpath::Split("../z"), (std::vector<std::string>{"..", "z"}));
}

TEST(PosixPaths, RelativePathsBothWays)
{
    // Each ".." takes one folder off the base: "../../x" from "/a/b/c/" drops c, then b, and gives
    // "/a/x". Climbing until no folder is left gives the empty string, as "../z" from "/a/" shows.
    // An empty relative path gives the base without its slash, and an empty part ends the path, so
    // "x//y" stops at "/a/x".
    const struct {
        const char *relative, *base, *absolute;
    } toAbsolute[] = {
        {"../z", "/a/b/", "/a/z"}, {"../z", "/a/", ""},        {"c/d", "/a/", "/a/c/d"},
        {"", "/a/b/", "/a/b"},     {"../../x", "/a/b/c/", "/a/x"}, {"x//y", "/a/", "/a/x"},
        {"../../../../q", "/a/", ""},
    };
    for (const auto& c : toAbsolute)
        EXPECT_EQ(posixpath::RelativeToAbsolute(c.relative, c.base), c.absolute) << c.relative << " from " << c.base;

    // The shared leading folders are dropped, then each folder left in the base costs one "..".
    // From "/a/x/" to "/a/b/c/" only "a" is shared, so x becomes ".." and "b/c/f" follows. Folder
    // names compare without regard to case, which is why "/A/" and "/a/b/" share their first part.
    const struct {
        const char *base, *folder, *name, *relative;
    } fromBase[] = {
        {"/a/x/", "/a/b/c/", "f", "../b/c/f"}, {"/a/x/", "/a/b/", "", "../b"}, {"/a/", "/a/", "f", "f"},
        {"/A/", "/a/b/", "f", "b/f"},          {"/a/b/", "/a/", "f", "../f"},
    };
    for (const auto& c : fromBase) {
        std::string relative;
        ASSERT_TRUE(posixpath::RelativeFrom(c.base, c.folder, c.name, relative));
        EXPECT_EQ(relative, c.relative) << c.base << " -> " << c.folder << c.name;
    }
    std::string relative;
    // Without a base there is nothing to count from, and the call reports that by its result.
    EXPECT_FALSE(posixpath::RelativeFrom("", "/a/", "f", relative));
}

TEST(PosixItems, ConstructionFollowsThePathRules)
{
    SetUpFolderItemTests();
    TestFolder folder;
    WriteFile(folder / "file", "x");
    mkdir((folder / "sub").c_str(), 0700);
    EXPECT_EQ(PathOf(Path(folder / "sub")), folder / "sub/");       // a folder gets its '/'
    EXPECT_EQ(PathOf(Path(folder / "file/")), folder / "file/");     // a file keeps one given
    EXPECT_EQ(PathOf(Path(folder / "file")), folder / "file");
    Item missing = Path(folder / "missing");
    // The constructor itself records the error. The item is still made and usable, since callers
    // need items for files that do not exist yet.
    EXPECT_EQ(missing->LastError(), ENOENT);
    // Relative paths and the empty path count from the program's folder.
    const std::string programFolder = Bytes(FolderItemImpPOSIX::GetPathToApplication(true));
    ASSERT_FALSE(programFolder.empty());
    EXPECT_EQ(programFolder.back(), '/');
    EXPECT_EQ(PathOf(Path("")), programFolder);
    // With a start position of 0, rfind can match only at the beginning, so a result of 0 means
    // that the program's path starts with its folder.
    EXPECT_EQ(Bytes(FolderItemImpPOSIX::GetPathToApplication(false)).rfind(programFolder, 0), 0u);
    Item app(FolderItemImpPOSIX::GetAppFolderItem());
    EXPECT_TRUE(app->Exists());
    EXPECT_FALSE(app->IsDirectory());

    bool parentMissing = false;
    // The same missing parent without a flag: the constructor has to accept nullptr there. The
    // swap leaves the earlier item in the temporary, which frees it.
    Path(folder / "nowhere/child").swap(missing);
    FolderItemImpPOSIX deep(Str(folder / "nowhere/child"), &parentMissing);
    EXPECT_TRUE(parentMissing);
    // Cleared by hand, so that a true left from the item before cannot be mistaken for an answer
    // about this one. Here only the last part is missing, and that does not set the flag.
    parentMissing = false;
    FolderItemImpPOSIX shallow(Str(folder / "child"), &parentMissing);
    EXPECT_FALSE(parentMissing);
    // The file created on a path given with a '/' has none.
    Item slashed = Path(folder / "made/");
    std::unique_ptr<RandomAccessMechanism> made(slashed->CreateFile(Str("text")));
    ASSERT_TRUE(made);
    EXPECT_EQ(slashed->LastError(), 0);
    // Lets go of the open file first, so the check below looks only at what is left on disk.
    made.reset();
    struct stat info {};
    EXPECT_EQ(stat((folder / "made").c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
}

TEST(PosixItems, RootParentsAndChildrenByName)
{
    SetUpFolderItemTests();
    TestFolder folder;
    Item root = Path("/");
    EXPECT_EQ(Bytes(root->GetName()), "/");
    EXPECT_EQ(root->GetParent(), nullptr);
    EXPECT_EQ(PathOf(Path("/tmp")->GetParent()), "/");
    mkdir((folder / "sub").c_str(), 0700);
    WriteFile(folder / "sub/f", "x");
    Item sub = Path(folder / "sub");
    // The names ".." and "." are worked out to real folders, so from "sub" they give the test
    // folder and "sub" itself, each with its slash. A name not on disk, like "later", still gets
    // an item.
    EXPECT_EQ(PathOf(sub->GetChildByName(Str(".."), 0)), folder.Path() + "/");
    EXPECT_EQ(PathOf(sub->GetChildByName(Str("."), 0)), folder / "sub/");
    EXPECT_EQ(PathOf(sub->GetChildByName(Str("f"), 0)), folder / "sub/f");
    EXPECT_EQ(PathOf(sub->GetChildByName(Str("later"), 0)), folder / "sub/later");
    Item file = Path(folder / "sub/f");
    // A file holds no children, so even ".." gives nil here, although the file does have a parent
    // folder.
    EXPECT_EQ(file->GetChildByName(Str(".."), 0), nullptr);
}

TEST(PosixItems, ChildrenByIndexSeeChangesOfTheFolder)
{
    SetUpFolderItemTests();
    TestFolder folder;
    for (const char* name : {"a", "b", "c"}) WriteFile(folder / name, name);
    Item item = Path(folder.Path());
    ASSERT_EQ(item->GetChildCount(), 3);
    // The order in which a folder lists its entries is not fixed, so the names are gathered in a
    // set rather than compared by index.
    std::set<std::string> seen;
    for (long i = 0; i < 3; ++i) seen.insert(Bytes(Item(item->GetChildByIndex(i, 0))->GetName()));
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
    EXPECT_EQ(item->GetChildByIndex(3, 0), nullptr);
    EXPECT_EQ(item->GetChildByIndex(-1, 0), nullptr);
    WriteFile(folder / "d", "d");
    // The same item has to notice changes made behind its back: three files and "d" make 4, and
    // taking "a" and "b" away leaves 2. Index 2, valid a moment ago, must then give nil instead of
    // an entry from an old listing.
    EXPECT_EQ(item->GetChildCount(), 4);
    unlink((folder / "a").c_str());
    unlink((folder / "b").c_str());
    EXPECT_EQ(item->GetChildCount(), 2);
    EXPECT_EQ(item->GetChildByIndex(2, 0), nullptr);
    EXPECT_EQ(Path(folder / "c")->GetChildCount(), 0);
}

TEST(PosixItems, RenamingAndVisibility)
{
    SetUpFolderItemTests();
    TestFolder folder;
    WriteFile(folder / "notes.txt", "n");
    Item item = Path(folder / "notes.txt");
    EXPECT_TRUE(item->GetVisible());
    // Hiding is a rename on disk that puts a dot in front of the name. The item follows its file
    // to the new name, so the later calls on it still reach the file.
    EXPECT_TRUE(item->SetVisible(false));
    EXPECT_TRUE(Exists(folder / ".notes.txt"));
    EXPECT_FALSE(item->GetVisible());
    EXPECT_TRUE(item->SetVisible(false));  // already hidden: nothing happens
    EXPECT_TRUE(item->SetVisible(true));
    EXPECT_TRUE(Exists(folder / "notes.txt"));
    // A missing item only changes its path.
    Item ghost = Path(folder / "ghost");
    EXPECT_TRUE(ghost->SetName(Str("phantom")));
    EXPECT_EQ(PathOf(ghost), folder / "phantom");
    EXPECT_FALSE(Exists(folder / "phantom"));
    // A folder loses its '/' when renamed; a failed rename keeps the path.
    mkdir((folder / "dir").c_str(), 0700);
    mkdir((folder / "full").c_str(), 0700);
    WriteFile(folder / "full/x", "x");
    // This item was made with a slash that SetName then drops, while "other" below is built afresh
    // from the new path and gets one again. That slash must survive its failed rename.
    Item dir = Path(folder / "dir");
    EXPECT_TRUE(dir->SetName(Str("renamed")));
    EXPECT_EQ(PathOf(dir), folder / "renamed");
    EXPECT_TRUE(dir->IsDirectory());
    Item other = Path(folder / "renamed");
    // A rename may replace an empty folder but not one with entries; the file "x" inside "full" is
    // what brings on ENOTEMPTY.
    EXPECT_FALSE(other->SetName(Str("full")));
    EXPECT_EQ(other->LastError(), ENOTEMPTY);
    EXPECT_EQ(PathOf(other), folder / "renamed/");
}

TEST(PosixItems, LinksLengthsAndRelativeTargets)
{
    SetUpFolderItemTests();
    TestFolder folder;
    mkdir((folder / "a").c_str(), 0700);
    mkdir((folder / "a/b").c_str(), 0700);
    mkdir((folder / "a/x").c_str(), 0700);
    WriteFile(folder / "a/target", "12345");
    // A relative target counts from the folder that holds the link: "../x" in "a/b" leaves b and
    // arrives at "a/x". Resolved against the program's folder it would miss.
    ASSERT_EQ(symlink("../x", (folder / "a/b/up").c_str()), 0);
    ASSERT_EQ(symlink((folder / "a/target").c_str(), (folder / "a/abs").c_str()), 0);
    // The target need not exist when a link is made, so the two links can point at each other.
    ASSERT_EQ(symlink("loop2", (folder / "a/loop1").c_str()), 0);
    ASSERT_EQ(symlink("loop1", (folder / "a/loop2").c_str()), 0);
    Item up = Path(folder / "a/b/up");
    EXPECT_TRUE(up->IsAlias());
    // The item describes the link and not what it points at, so a link to a folder is no folder.
    EXPECT_FALSE(up->IsDirectory());
    EXPECT_EQ(PathOf(up->ResolveAlias(64)), folder / "a/x/");
    Item abs = Path(folder / "a/abs");
    EXPECT_EQ(PathOf(abs->ResolveAlias(0)), folder / "a/target");
    EXPECT_EQ(abs->GetLength(), (folder / "a/target").size());  // the link's own size
    EXPECT_EQ(Path(folder / "a/target")->GetLength(), 5u);
    // A loop resolves one step at a time and never hangs.
    EXPECT_EQ(PathOf(Path(folder / "a/loop1")->ResolveAlias(64)), folder / "a/loop2");
    EXPECT_EQ(Path(folder / "a/target")->ResolveAlias(64), nullptr);
    // Children by index follow links when asked.
    Item b = Path(folder / "a/b");
    // The link is the only entry of "a/b", which makes index 0 certain. With 64 the target comes
    // back, with 0 the link itself.
    EXPECT_EQ(PathOf(b->GetChildByIndex(0, 64)), folder / "a/x/");
    EXPECT_EQ(PathOf(b->GetChildByIndex(0, 0)), folder / "a/b/up");
}

TEST(PosixItems, DatesPermissionsAndLocks)
{
    SetUpFolderItemTests();
    TestFolder folder;
    WriteFile(folder / "f", "x");
    Item item = Path(folder / "f");
    const double modified = item->GetModificationDate();
    EXPECT_GT(modified, 0.0);
    // Past 2038: the seconds are 64-bit.
    EXPECT_TRUE(item->SetModificationDate(modified + 86400.0 * 365 * 100));
    // The step is 36,500 days or 3,153,600,000 seconds, more than a signed 32-bit count can hold.
    // One second of tolerance allows for fractions lost on the way to disk and back.
    EXPECT_NEAR(item->GetModificationDate(), modified + 86400.0 * 365 * 100, 1.0);
    EXPECT_TRUE(item->SetModificationDate(modified));
    EXPECT_NEAR(item->GetModificationDate(), modified, 1.0);
    EXPECT_FALSE(item->SetCreationDate(modified));
    EXPECT_FALSE(Path(folder / "missing")->SetModificationDate(modified));
    EXPECT_EQ(Path(folder / "missing")->GetModificationDate(), 0.0);

    // The leading 4 is the set-user-ID bit. It has to come back too, while the file type bits that
    // stat keeps in the same field must not.
    EXPECT_TRUE(item->SetPermissions(04640));
    EXPECT_EQ(item->GetPermissions(), 04640);
    EXPECT_FALSE(item->GetLocked());
    EXPECT_FALSE(item->SetLocked(true));
    // Root passes the write checks whatever the mode says, so a read-only mode proves nothing
    // there. For other users 0444 reads as locked, although SetLocked itself refuses.
    if (geteuid() != 0) {
        EXPECT_TRUE(item->SetPermissions(0444));
        EXPECT_TRUE(item->GetLocked());
        EXPECT_FALSE(item->IsCurrentlyWriteable());
    }
    // getpwuid gives null for a user without an entry, as in some containers; the owner's name is
    // then expected to be empty.
    const passwd* me = getpwuid(geteuid());
    EXPECT_EQ(Bytes(item->GetOwner()), me ? me->pw_name : "");
    EXPECT_FALSE(item->SetOwner(Str("no-such-user-here")));
    EXPECT_EQ(Path(folder / "missing")->GetPermissions(), 0);
    // Above 2,147,483,647, so a signed 32-bit length anywhere on the way would come back wrong.
    EXPECT_TRUE(item->SetLength(3000000000ull));
    EXPECT_EQ(item->GetLength(), 3000000000ull);
}

TEST(PosixItems, SpecialFoldersAndShellPaths)
{
    SetUpFolderItemTests();
    Item any = Path("/");
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    // A copy, because the variable is changed and removed below and the pointer from getenv would
    // not be reliable afterwards.
    const std::string saved = home;
    TestFolder folder;
    mkdir((folder / "Desktop").c_str(), 0700);
    setenv("HOME", folder.Path().c_str(), 1);
    EXPECT_EQ(PathOf(any->GetSpecialFolder(1009)), folder / "Desktop/");
    EXPECT_EQ(PathOf(any->GetSpecialFolder(1041)), folder.Path() + "/");
    unsetenv("HOME");
    EXPECT_EQ(any->GetSpecialFolder(1003), nullptr);
    // Put back before the next ASSERT, which could leave the test early and pass a missing HOME on
    // to the tests that follow.
    setenv("HOME", saved.c_str(), 1);
    EXPECT_EQ(PathOf(any->GetSpecialFolder(1001)), "/tmp/");
    EXPECT_EQ(PathOf(any->GetSpecialFolder(1034)), "/etc/");
    EXPECT_EQ(any->GetSpecialFolder(1002), nullptr);
    EXPECT_EQ(any->GetSpecialFolder(5000), nullptr);
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    // The item's folder path ends in a slash and getcwd's does not, so both are stripped before
    // they are compared.
    EXPECT_EQ(posixpath::StripSlash(PathOf(any->GetSpecialFolder(1047))), posixpath::StripSlash(cwd));

    // A shell path names the same file to a shell, whatever the name holds.
    for (const char* name : kAwkwardNames) {
        WriteFile(folder / name, name);
        // The path is pasted into the command without quotes of the test's own, so GetShellPath
        // must bring the quoting itself. Each file holds its own name as its text; output equal to
        // the name therefore proves that the shell read that one file.
        const std::string shell = Bytes(Path(folder / name)->GetShellPath());
        const std::string out =
            platform::libsystem::RunProcess({"/bin/sh", {"-c", "cat -- " + shell}}, true).output;
        EXPECT_EQ(out, name) << shell;
    }
}

TEST(PosixItems, CopyMoveAndExecutableWithAwkwardNames)
{
    SetUpFolderItemTests();
    TestFolder folder;
    mkdir((folder / "into").c_str(), 0700);
    for (const char* name : kAwkwardNames) {
        const std::string source = folder / name;
        WriteFile(source, std::string("body of ") + name);
        // Set by hand, so the mode expected of the copy does not depend on the umask.
        chmod(source.c_str(), 0640);
        Item item = Path(source);
        // Into a folder under its own name; over an existing file.
        ASSERT_TRUE(item->CopyFileTo(Path(folder / "into").get())) << name << " " << item->LastError();
        EXPECT_EQ(ReadFile(folder / "into/" + name), std::string("body of ") + name);
        EXPECT_EQ(ModeOf(folder / "into/" + name) & 0777, 0640u);
        // Written anew in each round, so every name really replaces a file with other contents and
        // not the copy from the round before.
        WriteFile(folder / "old", "old");
        // The temporary Item lives to the end of the full expression, so the raw pointer stays
        // valid for the call.
        ASSERT_TRUE(item->CopyFileTo(Path(folder / "old").get()));
        EXPECT_EQ(ReadFile(folder / "old"), std::string("body of ") + name);
        EXPECT_EQ(ReadFile(source), std::string("body of ") + name);
        // Moving leaves the item naming the old place.
        ASSERT_TRUE(item->MoveFileTo(Path(folder / "moved").get()));
        EXPECT_FALSE(Exists(source));
        EXPECT_EQ(ReadFile(folder / "moved"), std::string("body of ") + name);
        EXPECT_EQ(PathOf(item), source);
        // The old item still names the source, which is gone, so the moved file needs an item of
        // its own.
        Item moved = Path(folder / "moved");
        moved->MakeFileExecutable();
        // 0100 is the owner's execute bit. The source had 0640, so the bit can only come from
        // MakeFileExecutable.
        EXPECT_NE(ModeOf(folder / "moved") & 0100, 0u);
        // Frees the name for the next round, whose move then goes to a place that does not exist
        // yet.
        unlink((folder / "moved").c_str());
    }
    // A folder cannot be copied; a missing source fails with its errno and
    // leaves the destination whole.
    WriteFile(folder / "keep", "keep");
    Item dir = Path(folder / "into");
    EXPECT_FALSE(dir->CopyFileTo(Path(folder / "keep").get()));
    EXPECT_EQ(dir->LastError(), EISDIR);
    Item missing = Path(folder / "missing");
    EXPECT_FALSE(missing->CopyFileTo(Path(folder / "keep").get()));
    EXPECT_EQ(missing->LastError(), ENOENT);
    EXPECT_EQ(ReadFile(folder / "keep"), "keep");
    EXPECT_FALSE(missing->MoveFileTo(Path(folder / "keep").get()));
    EXPECT_EQ(missing->LastError(), ENOENT);
    // A nil destination is answered with false and must not be followed.
    EXPECT_FALSE(missing->CopyFileTo(nullptr));
}

TEST(PosixItems, LaunchOpensDocumentsAndRunsPrograms)
{
    SetUpFolderItemTests();
    RecordingOpener opener;
    TestFolder folder;
    const std::string document = folder / "it's a $doc;`x`.txt";
    WriteFile(document, "text");
    // A document takes no arguments, so "ignored" must not turn up in the log. One line with the
    // exact path shows that quote, spaces, dollar, semicolon and backticks arrived as a single
    // argument. The log is read at once, so the opener has to be done when Launch returns.
    EXPECT_TRUE(Path(document)->Launch(Str("ignored"), true));
    EXPECT_EQ(opener.Log(), document + "\n");

    // The program writes into a FIFO: reading it waits until it has run.
    const std::string log = folder / "args";
    // Must exist before the launch: the script's redirection would otherwise create a plain file,
    // and the read could come too early and find nothing.
    ASSERT_EQ(mkfifo(log.c_str(), 0600), 0);
    const std::string program = folder / "run me;now";
    // Prints the number of arguments and then each one, with a bar after each. "1|one arg; $(id)|"
    // thus means one argument, neither split at its spaces nor run by a shell.
    WriteFile(program, "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" + log + "'\n");
    chmod(program.c_str(), 0700);
    ASSERT_TRUE(Path(program)->Launch(Str("one arg; $(id)"), false));
    EXPECT_EQ(ReadFile(log), "1|one arg; $(id)|");
    EXPECT_FALSE(Path(folder / "no such program")->Launch(string(), false));
}
