/*
 * Prepares the process once for tests that work on real files and run-time objects, then wraps
 * files, items and strings in short helpers. The first request for the sandbox root creates that
 * folder and points HOME and the XDG variables into it; class registration follows in the same
 * one-time step. ItemAt, TestFolder and FolderItemSubclass start that step themselves, so a test
 * that begins with one of them needs no other set-up. Test folders lie under the root, which is
 * removed when the process exits.
 */
#include "FolderItemTestSupport.h"

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "common/ExceptionClassMaker.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "core/classes/IntrinsicClasses.h"
#include "files/folderitems/FolderItemObject.h"
#include "files/mac/FolderItemImpMac2.h"
#include "files/resources/ResourceForkObject.h"
#include "files/streams/BinaryStreamObject.h"
#include "files/streams/TextStreamObjects.h"
#include "files/virtualvolumes/VirtualVolumeObject.h"
#include "text/TextClasses.h"
#include "values/dates/DateObject.h"
#include "values/memoryblock/MemoryBlock.h"

ObjectDefinition* SpecialFoldersClass();

namespace fitest {
namespace {

std::string MakeSandbox()
{
    // Under the build tree: OMBRIX_BUILD_DIR from the test runner, else the
    // folder of the test binary.
    std::string base;
    if (const char* build = std::getenv("OMBRIX_BUILD_DIR"); build && *build) {
        base = build;
    } else {
        char exe[PATH_MAX];
        const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
        // readlink adds no terminating NUL, so the string is cut by the returned length. If it
        // fails, the base becomes /tmp.
        base = n > 0 ? std::string(exe, size_t(n)) : std::string("/tmp/x");
        base = base.substr(0, base.rfind('/'));
    }
    std::string root = base + "/test-sandbox/files-" + std::to_string(getpid());
    // The process ID keeps parallel runs apart, and a tree left under a reused ID is cleared
    // first. mkdir makes one level at a time, so parents come before children.
    RemoveTree(root);
    mkdir((base + "/test-sandbox").c_str(), 0700);
    mkdir(root.c_str(), 0700);
    const std::string home = root + "/home";
    mkdir(home.c_str(), 0700);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root + "/run").c_str(), 1);
    mkdir((root + "/run").c_str(), 0700);
    unsetenv("OMBRIX_VOLUME_NAME");
    // atexit takes a plain function pointer, so the handler cannot capture root and asks
    // SandboxRoot() for it.
    std::atexit([] { RemoveTree(SandboxRoot()); });
    return root;
}

void InstallExceptionClasses()
{
    auto make = test_support::MakeExceptionClass;
    RuntimeClass* root = make("RuntimeException", nullptr);
    for (const char* name : {"TypeMismatchException", "UnsupportedFormatException", "IllegalLockingException"})
        make(name, root);
    SetExceptionClass(root);
    SetNilObjectExceptionClass(make("NilObjectException", root));
    SetOutOfBoundsExceptionClass(make("OutOfBoundsException", root));
}

} // namespace

const std::string& SandboxRoot()
{
    // Never destroyed: the removal at exit still reads it.
    static const std::string* root = new std::string(MakeSandbox());
    return *root;
}

void SetUpFolderItemTests()
{
    static const bool done = [] {
        // The sandbox comes first, so the environment is already redirected when classes are
        // registered.
        SandboxRoot();
        InstallExceptionClasses();
        for (ObjectDefinition* definition :
             {ObjectClass(), DateClass(), MemoryBlockClass(), FolderItemClass(), PermissionsClass(), SpecialFoldersClass(),
              TextEncodingClass(), BinaryStreamClass(), TextInputStreamClass(), TextOutputStreamClass(),
              ResourceForkClass(), VirtualVolumeClass()}) {
            addIntrinsicClass(definition);
            // The run-time class is made just when the lookup finds none.
            if (!LookupObjectDefinition(definition)) PluginLookupObjectDefinition(definition);
        }
        return true;
    }();
    (void)done;
}

TestFolder::TestFolder()
{
    SetUpFolderItemTests();
    // The counter keeps rising (t1, t2, ...), so two folders alive in one test do not share a
    // path.
    static int counter = 0;
    mPath = SandboxRoot() + "/t" + std::to_string(++counter);
    RemoveTree(mPath);
    mkdir(mPath.c_str(), 0700);
}

TestFolder::~TestFolder() { RemoveTree(mPath); }

void RemoveTree(const std::string& path)
{
    // Locked files and folders without write bits are made removable first.
    nftw(
        path.c_str(), [](const char* p, const struct stat* s, int, struct FTW*) {
            // Deleting an entry needs write permission on the folder that holds it.
            if (S_ISDIR(s->st_mode)) chmod(p, 0700);
            return 0;
        },
        16, FTW_PHYS);
    // FTW_DEPTH reports a folder after its contents, because remove() deletes a folder only when
    // it is empty.
    nftw(
        path.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return ::remove(p); }, 16,
        FTW_DEPTH | FTW_PHYS);
}

void WriteFile(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

// A missing file and an empty one both give "", so use Exists() to tell them apart.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

bool Exists(const std::string& path)
{
    struct stat info {};
    // lstat looks at the link itself, so a dangling link counts as existing.
    return lstat(path.c_str(), &info) == 0;
}

mode_t ModeOf(const std::string& path)
{
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 ? info.st_mode : 0;
}

Owned ItemAt(const std::string& path)
{
    SetUpFolderItemTests();
    // The path is escaped because it is read back as a shell path.
    stringStorage* text = Text(EscapeShellPath(path));
    Owned item(RuntimeGetTrueFolderItem(text, kPathTypeShell));
    RuntimeUnlockString(text);
    return item;
}

FolderItemImp* Imp(RuntimeObject* item) { return ImpOf(item); }

std::string Take(stringStorage* storage) { return Bytes(string::Adopt(storage)); }

stringStorage* Text(const std::string& text)
{
    // The explicit length keeps embedded NULs. The caller releases the result with
    // RuntimeUnlockString.
    return string::FromBytes(text.data(), text.size(), kEncodingUTF8).ExtractStringStorage();
}

std::string Bytes(const string& s) { return std::string(s.CString(), size_t(s.Length())); }

RuntimeClass* FolderItemSubclass()
{
    static RuntimeClass* cls = [] {
        SetUpFolderItemTests();
        RuntimeClass* base = LookupObjectDefinition(FolderItemClass());
        // The counts and the instance size are taken from the base, so the subclass has room for
        // what FolderItem declares.
        RuntimeClass* made = RuntimeNewClass(base, base->methods.count, base->interfaceCount, base->events.count, 0,
                                             base->properties.count, 0);
        made->name = StringFromCString("MyFolderItem");
        made->instanceSize = base->instanceSize;
        return made;
    }();
    return cls;
}

} // namespace fitest
