// Special folders over the XDG folders, volumes, temporary files and the
// Permissions class.
#include <sys/stat.h>
#include <unistd.h>

#include <set>

#include "FolderItemTestSupport.h"

using namespace fitest;

namespace {

std::string Posix(RuntimeObject* item) { return item ? Bytes(Imp(item)->GetPOSIXPath()) : "<nil>"; }

std::string Home() { return SandboxRoot() + "/home"; }

} // namespace

TEST(SpecialFolders, CodesNameTheXDGAndPOSIXFolders)
{
    SetUpFolderItemTests();
    char cwd[1024];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    struct Case {
        intptr_t code;
        std::string path;
    } cases[] = {
        {1001, std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp"},
        {1003, Home() + "/.local/share"},
        {1006, Home() + "/.config"},
        {1009, Home() + "/Desktop"},
        {1010, Home() + "/Documents"},
        {1018, Home() + "/.local/share/Cookies"},
        {1020, Home() + "/.cache"},
        {1022, Home() + "/Pictures"},
        {1036, "/usr/bin"},
        {1041, Home()},
        {1042, "/home"},
        {1043, "/mnt"},
        {1046, "/etc/xdg"},
        {1047, cwd},
        {1000, Home() + "/.local/share/Trash/files"},
    };
    for (const Case& c : cases) {
        Owned folder(GetSpecialFolder(nullptr, c.code));
        EXPECT_EQ(Posix(folder), c.path) << c.code;
    }
    // A user folder is made when missing; a code nothing stands for is nil.
    EXPECT_TRUE(Exists(Home() + "/Desktop"));
    EXPECT_EQ(GetSpecialFolder(nullptr, 1014), nullptr);
    EXPECT_EQ(GetSpecialFolder(nullptr, 1033), nullptr);
}

TEST(SpecialFolders, FourCharacterCodesAndTheFolderFunctions)
{
    SetUpFolderItemTests();
    stringStorage* pref = string("pref").ExtractStringStorage();
    Owned byCode(GetSpecialFolderFromCode(nullptr, pref));
    RuntimeUnlockString(pref);
    EXPECT_EQ(Posix(byCode), Home() + "/.config");
    stringStorage* three = string("pre").ExtractStringStorage();
    EXPECT_EQ(GetSpecialFolderFromCode(nullptr, three), nullptr);  // '????'
    RuntimeUnlockString(three);
    stringStorage* empty = string("").ExtractStringStorage();
    EXPECT_EQ(GetSpecialFolderFromCode(nullptr, empty), nullptr);
    RuntimeUnlockString(empty);

    Owned desktop(getDesktopFolder());
    EXPECT_EQ(Posix(desktop), Home() + "/Desktop");
    Owned trash(getTrashFolder());
    EXPECT_TRUE(Imp(trash)->IsTrashFolder());
    EXPECT_FALSE(Imp(desktop)->IsTrashFolder());
    EXPECT_EQ(getExtensionsFolder(), nullptr);
    Owned temp(getTemporaryItemsFolder());
    EXPECT_NE(temp.get(), nullptr);
    // The FolderItem properties pass their Folder Manager type.
    Owned trashProperty(folderSpecialFolderGetter(desktop, 0x74727368));
    EXPECT_EQ(Posix(trashProperty), Home() + "/.local/share/Trash/files");
    Owned special(systemGetSpecialFoldersClass());
    EXPECT_NE(special.get(), nullptr);
}

TEST(SpecialFolders, UserDirsAreRead)
{
    SetUpFolderItemTests();
    mkdir((Home() + "/.config").c_str(), 0700);
    WriteFile(Home() + "/.config/user-dirs.dirs", "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    mkdir((Home() + "/Papers").c_str(), 0700);
    Owned docs(GetDocumentsFolder());
    EXPECT_EQ(Posix(docs), Home() + "/Papers");
    unlink((Home() + "/.config/user-dirs.dirs").c_str());
}

TEST(SpecialFolders, VolumesStartWithTheRootNamedByTheSetting)
{
    SetUpFolderItemTests();
    const int32_t count = getVolumeCount();
    ASSERT_GE(count, 1);
    Owned root(getVolume(0));
    EXPECT_EQ(Take(fileNameGetter(root, 0)), "Root");
    EXPECT_EQ(Posix(root), "/");
    EXPECT_EQ(getVolume(count), nullptr);
    EXPECT_EQ(getVolume(-1), nullptr);
    setenv("OMBRIX_VOLUME_NAME", "Disk", 1);
    Owned named(getVolume(0));
    EXPECT_EQ(Take(fileNameGetter(named, 0)), "Disk");
    stringStorage* path = string("Disk:").ExtractStringStorage();
    Owned byName(RuntimeGetFolderItem(path, 0));
    RuntimeUnlockString(path);
    EXPECT_EQ(Posix(byName), "/");
    unsetenv("OMBRIX_VOLUME_NAME");
    EXPECT_EQ(Take(folderAbsolutePathGetter(root, 0)), "Root:");
}

TEST(SpecialFolders, TemporaryFilesAreDistinctEmptyAndPrivate)
{
    SetUpFolderItemTests();
    std::set<std::string> paths;
    for (int i = 0; i < 3; ++i) {
        Owned temp(getTemporaryFolderItem());
        ASSERT_NE(temp.get(), nullptr);
        const std::string path = Posix(temp);
        EXPECT_EQ(Take(fileNameGetter(temp, 0)).rfind("Temp", 0), 0u);
        EXPECT_TRUE(fileExistsGetter(temp, 0));
        EXPECT_EQ(fileLengthGetter(temp, 0), 0u);
        EXPECT_EQ(ModeOf(path) & 07777, 0600u);
        paths.insert(path);
        FolderItemDelete(temp);
        EXPECT_FALSE(Exists(path));
    }
    EXPECT_EQ(paths.size(), 3u);
}

TEST(Permissions, BitsOneByOne)
{
    SetUpFolderItemTests();
    Owned fresh(RuntimeNewObject(LookupObjectDefinition(PermissionsClass())));
    for (intptr_t bit : {512, 1024, 2048, 64, 128, 256, 8, 16, 32, 1, 2, 4}) EXPECT_FALSE(PermissionsGetter(fresh, bit));
    Owned mode(RuntimeNewObject(LookupObjectDefinition(PermissionsClass())));
    PermissionsCtor(mode, 0755);
    const struct {
        intptr_t bit;
        bool set;
    } expected[] = {{256, true}, {128, true}, {64, true}, {32, true}, {16, false}, {8, true},
                    {4, true},   {2, false},  {1, true},  {512, false}};
    for (const auto& e : expected) EXPECT_EQ(PermissionsGetter(mode, e.bit), e.set) << e.bit;
    PermissionsSetter(mode, 16, true);
    PermissionsSetter(mode, 16, true);
    EXPECT_EQ(reinterpret_cast<PermissionsObject*>(mode.get())->mode, 0775);
    PermissionsSetter(mode, 128, false);
    EXPECT_EQ(reinterpret_cast<PermissionsObject*>(mode.get())->mode, 0775 & ~0200);
    PermissionsCtor(mode, -1);
    EXPECT_EQ(reinterpret_cast<PermissionsObject*>(mode.get())->mode, -1);
}
