// Plug-ins loaded from an application's plug-in folder: which files are
// taken, which are refused and why, and what the resolver gives them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <ombrix/plugin.h>

#include "PluginTestSupport.h"
#include "core/classes/Resolver.h"
#include "files/mac/FolderItemImpMac2.h"
#include "plugins/LoadedPlugin.h"
#include "plugins/PluginLoader.h"

namespace {

using plugin_test::LoadApplication;

// Counts the global list of loaded plug-ins. Tests compare the number before and after a load,
// since the list already holds the plug-ins of the test application.
int CountPlugins()
{
    int n = 0;
    for (LoadedPlugin* plugin = gLoadedPlugins; plugin; plugin = plugin->next) ++n;
    return n;
}

// Looks a plug-in up by its file name, with the "lib" prefix and the extension, and gives null
// when none has it.
LoadedPlugin* PluginNamed(const char* name)
{
    for (LoadedPlugin* plugin = gLoadedPlugins; plugin; plugin = plugin->next)
        if (plugin->fileName == string(name)) return plugin;
    return nullptr;
}

TEST(PluginLoading, LoadsThePluginsOfTheLibFolder)
{
    const auto& app = LoadApplication();
    LoadedPlugin* shapes = PluginNamed("libShapesPlugin.so");
    LoadedPlugin* tools = PluginNamed("libToolsPlugin.so");
    LoadedPlugin* legacy = PluginNamed("libLegacyPlugin.so");
    // Stops here if one is missing, because the lines below read through all three pointers. The
    // loader's messages then tell why it was refused.
    ASSERT_TRUE(shapes && tools && legacy) << app.messages;
    EXPECT_EQ(shapes->version, 7);
    EXPECT_EQ(legacy->version, 1);  // never called RegisterPluginVersion
    EXPECT_EQ(tools->usesSockets, 1);
    EXPECT_EQ(shapes->usesSockets, 0);
    // Neither the library's own name nor the "Frameworks" folder was read.
    EXPECT_EQ(PluginNamed("LIBOMBRIX.SO"), nullptr);
    EXPECT_EQ(app.messages.find("NoEntryPlugin"), std::string::npos) << app.messages;
    // Set only while a plug-in is being loaded. It has to be null again afterwards, or later
    // registration calls would be credited to the last plug-in.
    EXPECT_EQ(loadingPlugin, nullptr);
}

TEST(PluginLoading, CallsMadeOutsideLoadingChangeNothing)
{
    LoadApplication();
    // The plug-in at the head of the list is the one watched, to see that a late version number
    // does not end up on it.
    LoadedPlugin* head = gLoadedPlugins;
    const int32_t version = head->version;
    RegisterPluginVersion(99);
    PluginMarkSocketUsage();
    EXPECT_EQ(head->version, version);
    // Static, so that the definition would outlive the test if its address were kept.
    static OMBRclassDefinition late = {.version = 7, .name = "OXLateClass"};
    PluginRegisterClass(&late);
    EXPECT_EQ(PluginGetClassRef("OXLateClass"), nullptr);
}

// Gives each test an empty folder to build its own layout in. The application is loaded first, so
// its plug-ins are already in the list when a test takes its count.
class PluginFolders : public testing::Test {
protected:
    void SetUp() override
    {
        LoadApplication();
        root_ = plugin_test::MakeTempFolder();
    }
    // ConstructFromPOSIXPath returns a raw pointer that the caller owns, so it is wrapped at once.
    std::unique_ptr<FolderItemImp> Item(const std::string& path)
    {
        return std::unique_ptr<FolderItemImp>(FolderItemImpMac2::ConstructFromPOSIXPath(path));
    }
    std::string root_;
};

// The plug-in folder is searched for beside the executable. In B.app "lib" is a plain file, so the
// search falls back to Contents/Frameworks, while in C.app "lib" is a folder and is taken.
TEST_F(PluginFolders, LibThatIsAFileGivesFrameworks)
{
    std::filesystem::create_directories(root_ + "/B.app/Contents/MacOS");
    std::filesystem::create_directories(root_ + "/B.app/Contents/Frameworks");
    std::ofstream(root_ + "/B.app/Contents/MacOS/B") << "x";
    std::ofstream(root_ + "/B.app/Contents/MacOS/lib") << "a file";
    auto exe = Item(root_ + "/B.app/Contents/MacOS/B");
    std::unique_ptr<FolderItemImp> folder(FindPluginFolder(exe.get()));
    ASSERT_TRUE(folder);
    EXPECT_EQ(std::string(folder->GetName().CString()), "Frameworks");

    std::filesystem::create_directories(root_ + "/C.app/Contents/MacOS/lib");
    std::ofstream(root_ + "/C.app/Contents/MacOS/C") << "x";
    auto other = Item(root_ + "/C.app/Contents/MacOS/C");
    folder.reset(FindPluginFolder(other.get()));
    ASSERT_TRUE(folder);
    EXPECT_EQ(std::string(folder->GetName().CString()), "lib");
    EXPECT_EQ(FindPluginFolder(nullptr), nullptr);
}

TEST_F(PluginFolders, RefusesUnsafeAndForeignFiles)
{
    const std::string folder = root_ + "/lib";
    const std::string outside = root_ + "/outside";
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(outside);
    // The same library loads from the application's own folder, so the group write bit in 0664 is
    // all that can have it refused here.
    plugin_test::CopyFile(plugin_test::BuiltPlugin("ShapesPlugin"), folder + "/libWritable.so", 0664);
    // Mode 0644 passes the permission check, which leaves the place the link leads to as the only
    // reason for refusal.
    plugin_test::CopyFile(plugin_test::BuiltPlugin("ShapesPlugin"), outside + "/libElsewhere.so", 0644);
    ASSERT_EQ(symlink((outside + "/libElsewhere.so").c_str(), (folder + "/libLinked.so").c_str()), 0);
    plugin_test::CopyFile(plugin_test::BuiltPlugin("NoEntryPlugin"), folder + "/libNoEntry.so", 0644);
    std::ofstream(folder + "/README") << "not a library";
    // Sets the mode whatever the umask is, so the file is refused for its contents and not for its
    // permissions.
    chmod((folder + "/README").c_str(), 0644);

    const int before = CountPlugins();
    auto item = Item(folder);
    // The reasons for refusal go to stderr only. The capture has to be ended before the checks, so
    // that their own output is not swallowed.
    testing::internal::CaptureStderr();
    LoadNativePlugins(item.get());
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(CountPlugins(), before);
    EXPECT_NE(messages.find("libWritable.so: it is writable by group or others"), std::string::npos) << messages;
    EXPECT_NE(messages.find("lies outside the plug-in folder"), std::string::npos) << messages;
    EXPECT_NE(messages.find("libNoEntry.so: it exports no OMBRPluginMain"), std::string::npos) << messages;
    EXPECT_NE(messages.find("README: it is not an ELF shared library"), std::string::npos) << messages;
    EXPECT_EQ(loadingPlugin, nullptr);
}

// A folder that does not exist and a null item are both accepted quietly and leave the list as it
// was.
TEST_F(PluginFolders, MissingFolderLoadsNothing)
{
    const int before = CountPlugins();
    auto item = Item(root_ + "/nothing-here");
    LoadNativePlugins(item.get());
    LoadNativePlugins(nullptr);
    EXPECT_EQ(CountPlugins(), before);
}

TEST(PluginResolver, ResolvesEveryRowInAnyLetterCase)
{
    LoadApplication();
    EXPECT_EQ(Resolver("PluginRegisterClass"), reinterpret_cast<void*>(&PluginRegisterClass));
    EXPECT_EQ(Resolver("pluginregisterclass"), reinterpret_cast<void*>(&PluginRegisterClass));
    EXPECT_EQ(Resolver("pluginObjectType"), reinterpret_cast<void*>(&PluginGetClassRef));
    EXPECT_NE(Resolver("RuntimeInit"), nullptr);  // a row meant for compiled code
    EXPECT_EQ(Resolver("NoSuchFunctionAnywhere"), nullptr);
    EXPECT_EQ(Resolver(nullptr), nullptr);

    // What the tools plug-in resolved while it loaded.
    auto resolved = reinterpret_cast<void* (*)(int32_t)>(
        plugin_test::Entry("OXTestMath.Function Resolved(index As Integer) As Ptr"));
    ASSERT_NE(resolved, nullptr);
    EXPECT_EQ(resolved(0), reinterpret_cast<void*>(&PluginRegisterClass));
    EXPECT_EQ(resolved(1), reinterpret_cast<void*>(&PluginRegisterClass));
    EXPECT_EQ(resolved(2), reinterpret_cast<void*>(&PluginGetClassRef));
    EXPECT_EQ(resolved(3), nullptr);
}

// Returning false passes the name on to the ordinary lookup. A later test also uses this function
// merely as an address to register.
bool NoneKnown(const char*, void**)
{
    return false;
}
// Only its address is used, as a result that no real function could have.
int gDelegated = 0;
// Writes the result only for the one name it knows, and returns true to end the lookup there.
bool KnowsOne(const char* name, void** result)
{
    if (std::string(name) != "OXDelegated") return false;
    *result = &gDelegated;
    return true;
}

TEST(PluginResolver, DelegateResolverComesFirst)
{
    PluginSetDelegateResolver(&NoneKnown);
    EXPECT_EQ(ResolverPPC("PluginRegisterClass"), reinterpret_cast<void*>(&PluginRegisterClass));
    PluginSetDelegateResolver(&KnowsOne);
    EXPECT_EQ(ResolverPPC("OXDelegated"), &gDelegated);
    // The delegate is asked by ResolverPPC only; plain Resolver does not know the name.
    EXPECT_EQ(Resolver("OXDelegated"), nullptr);
    // The delegate is shared by the whole process, so it is taken out again before other tests
    // resolve names.
    PluginSetDelegateResolver(nullptr);
    EXPECT_EQ(ResolverPPC("OXDelegated"), nullptr);
}

TEST(PluginResolver, EntriesByNumber)
{
    // Valid numbers run from 0 to size - 1, and both size and -1 give null.
    const int32_t size = GetRelocEntryTableSize();
    ASSERT_GE(size, 846);
    EXPECT_NE(GetRelocEntry(0), nullptr);
    EXPECT_NE(GetRelocEntry(size - 1), nullptr);
    EXPECT_EQ(GetRelocEntry(size), nullptr);
    EXPECT_EQ(GetRelocEntry(-1), nullptr);
    static const char kName[] = "OXNumberedEntry";
    const bool known = resolveRelocEntry(string(kName)) != nullptr;  // from an earlier repetition
    AddRelocEntry(kName, reinterpret_cast<RuntimeCode>(&NoneKnown));
    // The table keeps added rows until the process ends. On the first run the new row is appended
    // and so gets the old size as its number; on a repeated run the name is already there and the
    // size is not checked.
    if (!known) {
        EXPECT_EQ(GetRelocEntryTableSize(), size + 1);
        EXPECT_STREQ(GetRelocEntry(size)->name, kName);
    }
    EXPECT_STREQ(resolveRelocEntry(string("oxnumberedentry"))->name, kName);
    EXPECT_EQ(Resolver("OXNumberedEntry"), reinterpret_cast<void*>(&NoneKnown));
}

} // namespace
