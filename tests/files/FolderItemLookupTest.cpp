// Folder items from text: colon paths, shell paths, URLs and save
// information, and the path forms items give back.
#include <sys/stat.h>
#include <unistd.h>

#include "FolderItemTestSupport.h"
#include "files/mac/FolderItemImpMac2.h"
#include "files/mac/MacNames.h"
#include "platform/carbon/CatalogNames.h"

using namespace fitest;

namespace {

// The string is built from a pointer and a length, so zero bytes inside a path survive. `resolve`
// chooses between following an alias and keeping it. A failed lookup gives an empty Owned, which
// callers have to test or pass to Posix.
Owned Lookup(const std::string& path, int32_t mode, bool resolve = true)
{
    SetUpFolderItemTests();
    stringStorage* text = string::FromBytes(path.data(), path.size(), kEncodingUTF8).ExtractStringStorage();
    Owned item(resolve ? RuntimeGetFolderItem(text, mode) : RuntimeGetTrueFolderItem(text, mode));
    RuntimeUnlockString(text);
    return item;
}

// Nil becomes the text "<nil>", so a failed lookup shows up as a plain mismatch instead of a null
// dereference.
std::string Posix(RuntimeObject* item) { return item ? Bytes(Imp(item)->GetPOSIXPath()) : "<nil>"; }

// The colon path of a POSIX path on the root volume.
std::string ColonPath(const std::string& posix)
{
    // Each piece is converted to its catalog form and put after a colon, so "/tmp/x" becomes
    // "Root:tmp:x". No colon is added at the end, even for a folder.
    std::string out = "Root";
    for (const std::string& piece : SplitPOSIXPath(posix)) out += ":" + platform::carbon::CatalogNameFromDisk(piece);
    return out;
}

} // namespace

TEST(FolderItemLookup, EveryPathModeNamesTheSameItem)
{
    TestFolder folder;
    mkdir((folder / "My Docs").c_str(), 0700);
    WriteFile(folder / "My Docs/n (1).txt", "x");
    // The space and the parentheses make the forms differ: the shell path escapes all three with
    // backslashes, while the URL built below encodes only the space, as %20.
    const std::string posix = folder / "My Docs/n (1).txt";

    Owned byColon = Lookup(ColonPath(posix), kPathTypeAbsolute);
    Owned byShell = Lookup(EscapeShellPath(posix), kPathTypeShell);
    Owned byURL = Lookup("file://" + std::string(posix).replace(posix.find("My Docs"), 7, "My%20Docs"), kPathTypeURL);
    for (RuntimeObject* item : {byColon.get(), byShell.get(), byURL.get()}) {
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(Posix(item), posix);
        EXPECT_TRUE(fileExistsGetter(item, 0));
    }
    EXPECT_EQ(Take(folderAbsolutePathGetter(byShell, 0)), ColonPath(posix));
    Owned dir = Lookup(folder / "My Docs", kPathTypeShell);
    // A folder's colon path ends in a colon and a file's does not, hence the ":" added to the
    // expected text.
    EXPECT_EQ(Take(folderAbsolutePathGetter(dir, 0)), ColonPath(folder / "My Docs") + ":");
    EXPECT_EQ(Take(fileShellPathGetter(byShell, 0)), EscapeShellPath(posix));
    EXPECT_NE(Take(fileShellPathGetter(byShell, 0)).find("My\\ Docs/n\\ \\(1\\).txt"), std::string::npos);
    const std::string url = Take(fileURLPathGetter(dir, 0));
    EXPECT_EQ(url.substr(0, 8), "file:///");
    // The last ten characters are "My%20Docs/": the space is encoded, and a folder's URL ends in a
    // slash.
    EXPECT_EQ(url.substr(url.size() - 10), "My%20Docs/");
    // A mode that names no path form, here 7, gives nil.
    EXPECT_EQ(Lookup("x", 7).get(), nullptr);
}

TEST(FolderItemLookup, ColonPathsThroughMissingFolders)
{
    TestFolder folder;
    mkdir((folder / "Folder").c_str(), 0700);
    // Only the last piece of a path may be missing. "Folder/NewFile" gives an item for a file yet
    // to be made, while "Missing/File" gives nil because its folder does not exist.
    Owned fresh = Lookup(ColonPath(folder / "Folder/NewFile"), kPathTypeAbsolute);
    ASSERT_NE(fresh.get(), nullptr);
    EXPECT_FALSE(fileExistsGetter(fresh, 0));
    EXPECT_EQ(Posix(fresh), folder / "Folder/NewFile");
    EXPECT_EQ(Lookup(ColonPath(folder / "Missing/File"), kPathTypeAbsolute).get(), nullptr);
    bool missing = false;
    // One level down, New still returns an object for a missing folder and reports the problem
    // through the flag. That object has no name and does not exist, and the caller owns it.
    std::unique_ptr<FolderItemImp> empty(FolderItemImpMac::New(NameString(ColonPath(folder / "Missing/File")), &missing));
    EXPECT_TRUE(missing);
    EXPECT_FALSE(empty->Exists());
    EXPECT_EQ(Bytes(empty->GetName()), "");

    // A volume name with a colon after it is the volume itself: its POSIX path is "/", but its
    // name stays "Root".
    Owned volume = Lookup("Root:", kPathTypeAbsolute);
    ASSERT_NE(volume.get(), nullptr);
    EXPECT_EQ(Posix(volume), "/");
    EXPECT_EQ(Take(fileNameGetter(volume, 0)), "Root");
    // A colon inside a child's name is a relative path there.
    mkdir((folder / "a").c_str(), 0700);
    Owned dir = Lookup(folder.Path(), kPathTypeShell);
    stringStorage* ab = Text("a:b");
    // "a:b" is read as "b" inside the folder "a", not as one name. "b" need not exist, but "a"
    // must, so it is made first.
    Owned inner(FolderChild(dir, ab));
    RuntimeUnlockString(ab);
    EXPECT_EQ(Posix(inner), folder / "a/b");
}

TEST(FolderItemLookup, EmptyPathsAndTheConstructors)
{
    SetUpFolderItemTests();
    char exe[4096];
    // readlink writes no terminating zero, so the string below is built from the returned length.
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    const std::string app(exe, size_t(n));
    const std::string appFolder = app.substr(0, app.rfind('/'));
    Owned empty = Lookup("", kPathTypeAbsolute);
    // Empty text means the folder of the running program, so the expected path is worked out from
    // /proc/self/exe with the file name cut off. The constructor without parameters must agree.
    EXPECT_EQ(Posix(empty), appFolder);
    Owned made(RuntimeNewObject(LookupObjectDefinition(FolderItemClass())));
    FolderItemPathCtorNoParams(made);
    EXPECT_EQ(Posix(made), appFolder);
    // Text without a colon is taken relative to that same folder, not as a volume name.
    Owned relative = Lookup("Settings", kPathTypeAbsolute);
    EXPECT_EQ(Posix(relative), appFolder + "/Settings");

    Owned ctor(RuntimeNewObject(LookupObjectDefinition(FolderItemClass())));
    stringStorage* bad = Text("NoSuchVolumeAnywhere:x:y");
    // A constructor cannot answer nil, so a path on an unknown volume raises here.
    Raised raised = RaisedBy([&] { FolderItemPathCtor(ctor, bad, 0); });
    EXPECT_EQ(raised.className, "UnsupportedFormatException");
    EXPECT_EQ(raised.message, "The path passed into new FolderItem was invalid");
    RuntimeUnlockString(bad);
}

TEST(FolderItemLookup, RelativeShellPathsRaiseOnceAndZeroBytesNeverReachTheDisk)
{
    SetUpFolderItemTests();
    stringStorage* relative = Text("tmp/x");
    Raised raised = RaisedBy([&] { RuntimeGetFolderItem(relative, kPathTypeShell); });
    EXPECT_EQ(raised.className, "UnsupportedFormatException");
    EXPECT_EQ(raised.message, "Passing non-absolute shell paths is not currently supported");
    Owned ctor(RuntimeNewObject(LookupObjectDefinition(FolderItemClass())));
    // The constructor must raise exactly once for a relative shell path, and the catch block does
    // the counting.
    int raises = 0;
    OMBRIX_TRY { FolderItemPathCtor(ctor, relative, kPathTypeShell); }
    OMBRIX_CATCH(e) { ++raises; }
    EXPECT_EQ(raises, 1);
    RuntimeUnlockString(relative);

    // The explicit length 8 counts "/tmp/a", the zero byte and "b". Without it the string would
    // end at the zero byte and name "/tmp/a". The lookup must give nil, not a shortened path.
    const std::string withZero = std::string("/tmp/a\0b", 8);
    EXPECT_EQ(Lookup(withZero, kPathTypeAbsolute).get(), nullptr);

    // A URL of another scheme: nil when resolving, an exception when not.
    EXPECT_EQ(Lookup("http://example.invalid/x", kPathTypeURL).get(), nullptr);
    stringStorage* http = Text("http://example.invalid/x");
    EXPECT_EQ(RaisedBy([&] { RuntimeGetTrueFolderItem(http, kPathTypeURL); }).message,
              "True path for non file URLs is not currently supported");
    RuntimeUnlockString(http);
}

TEST(FolderItemLookup, ShellEscapesAndURLForms)
{
    TestFolder folder;
    WriteFile(folder / "a b", "");
    Owned spaced = Lookup(folder / "a\\ b", kPathTypeShell);
    EXPECT_EQ(Posix(spaced), folder / "a b");
    // A backslash with three octal digits is one byte: 101 octal is 65, the letter A. A lone
    // backslash at the end is dropped.
    EXPECT_EQ(UnescapeShellPath("\\101x\\"), "Ax");
    // The quote gets a backslash and the UTF-8 bytes pass unchanged. The newline is put in single
    // quotes instead, because a shell removes a backslash followed by a newline.
    EXPECT_EQ(EscapeShellPath("/a'b/\xC3\xA9\n"), "/a\\'b/\xC3\xA9'\n'");
    Owned local = Lookup("file://localhost" + folder.Path() + "/a%20b", kPathTypeURL, false);
    EXPECT_EQ(Posix(local), folder / "a b");
    // The scheme matches in any letter case, the leading slash is dropped, and the remaining
    // slashes become the given separator.
    EXPECT_EQ(Bytes(FolderItemImp::DecodeURL(string("FILE:///a/b"), ':')), "a:b");
    // Only an empty host or "localhost" is accepted. Here "a" is a host name, so the result is
    // empty.
    EXPECT_EQ(Bytes(FolderItemImp::DecodeURL(string("file://a/b"), ':')), "");
    EXPECT_EQ(Bytes(FolderItemImp::DecodeURL(string("http:///a"), ':')), "");
    // The path is split at slashes before %2F is decoded, so the decoded slash stays inside the
    // first name and only the real one becomes a colon.
    EXPECT_EQ(Bytes(FolderItemImp::DecodeURL(string("file:///a%2Fb/c"), ':')), "a/b:c");
}

TEST(FolderItemLookup, AliasesAreFollowedOrKept)
{
    TestFolder folder;
    WriteFile(folder / "target", "t");
    // A symbolic link serves as the alias. Its target is relative and so is found from the folder
    // that holds the link.
    ASSERT_EQ(symlink("target", (folder / "alias").c_str()), 0);
    Owned followed = Lookup(folder / "alias", kPathTypeShell, true);
    Owned kept = Lookup(folder / "alias", kPathTypeShell, false);
    EXPECT_EQ(Posix(followed), folder / "target");
    EXPECT_EQ(Posix(kept), folder / "alias");
    EXPECT_TRUE(fileAliasGetter(kept, 0));
    EXPECT_FALSE(fileAliasGetter(followed, 0));
    Owned dir = Lookup(folder.Path(), kPathTypeShell);
    stringStorage* name = Text("alias");
    Owned child(FolderChild(dir, name));
    Owned trueChild(FolderTrueChild(dir, name));
    RuntimeUnlockString(name);
    EXPECT_EQ(Posix(child), folder / "target");
    EXPECT_EQ(Posix(trueChild), folder / "alias");
    // A loop is refused: the alias stays itself.
    ASSERT_EQ(symlink("loop2", (folder / "loop1").c_str()), 0);
    ASSERT_EQ(symlink("loop1", (folder / "loop2").c_str()), 0);
    // The two links point at each other. The lookup keeps the alias, so the item is loop1 itself
    // and ResolveAlias gets the loop to deal with.
    Owned loop = Lookup(folder / "loop1", kPathTypeShell, false);
    std::unique_ptr<FolderItemImp> holder;
    FolderItemImp* resolved = Imp(loop)->ResolveAlias(kFollowAliases);
    // Compared by address: getting the same implementation back means that nothing was resolved.
    EXPECT_EQ(resolved, Imp(loop));
}

TEST(FolderItemLookup, NamesWithColonsSlashesQuotesOtherBytesAndFullLength)
{
    TestFolder folder;
    const std::string long255(255, 'n');
    // Only the colon changes between the two forms, since it separates the pieces of a catalog
    // path and is shown as a slash. Bytes that are not valid UTF-8 must come through unchanged.
    struct Case {
        std::string disk;     // the name on disk
        std::string catalog;  // the name the item shows
    } cases[] = {
        {"a:b", "a/b"},
        {"quote'\"s", "quote'\"s"},
        {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},
        {"raw\xFF\xFE", "raw\xFF\xFE"},
        {long255, long255},
    };
    Owned dir = Lookup(folder.Path(), kPathTypeShell);
    for (const Case& c : cases) {
        WriteFile(folder / c.disk, "z");
        Owned byPath = Lookup(EscapeShellPath(folder / c.disk), kPathTypeShell);
        ASSERT_NE(byPath.get(), nullptr) << c.disk;
        EXPECT_TRUE(fileExistsGetter(byPath, 0)) << c.disk;
        EXPECT_EQ(Bytes(Imp(byPath)->GetName()), c.catalog);
        EXPECT_EQ(Posix(byPath), folder / c.disk);
        // The FSSpec names at most 63 bytes, and finds the item again.
        FSSpec spec{};
        FolderItemSpec(byPath, &spec);
        // The first byte of the name is its length. The 255-byte name does not fit in 63, so the
        // spec holds a shorter one that must still lead back to the same file.
        EXPECT_LE(spec.name[0], 63);
        Owned again(FolderItemFromFSSpec(&spec));
        EXPECT_EQ(Posix(again), folder / c.disk) << c.disk;
        // By catalog name, as compiled code gives it.
        stringStorage* name = string::FromBytes(c.catalog.data(), c.catalog.size(),
                                                IsValidUTF8(c.catalog) ? kEncodingUTF8 : kEncodingUnknown)
                                  .ExtractStringStorage();
        Owned child(FolderTrueChild(dir, name));
        RuntimeUnlockString(name);
        // The path is compared only when the catalog name has no slash, which passes over "a/b"
        // alone among these cases.
        if (c.catalog.find('/') == std::string::npos) {
            EXPECT_EQ(Posix(child), folder / c.disk);
        }
        unlink((folder / c.disk).c_str());
    }
    // A name of 100 characters with non-ASCII letters survives.
    std::string hundred;
    // Each round adds three bytes and two characters, so 50 rounds make 150 bytes and 100
    // characters. The literal is split because "a" is a hex digit and would otherwise be read as
    // part of the \xA9 escape.
    for (int i = 0; i < 50; ++i) hundred += "\xC3\xA9" "a";
    hundred.resize(150);
    WriteFile(folder / hundred, "");
    Owned item = Lookup(folder / hundred, kPathTypeShell);
    EXPECT_EQ(Take(fileNameGetter(item, 0)), hundred);
}
