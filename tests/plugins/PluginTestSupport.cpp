/*
 * Builds a throwaway application bundle on disk, points the runtime at it and loads its plug-ins,
 * once per process. LoadApplication does this on its first call and afterwards returns the same
 * record, including what loading printed. Entry looks names up in the runtime's table, so the
 * application must be loaded before it is used. Temporary folders are noted in one shared list and
 * deleted at exit.
 */
#include "PluginTestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include <ombrix/application.h>
#include <ombrix/plugin.h>

#include "core/classes/ClassDefinition.h"
#include "text/String.h"
#include "core/classes/IntrinsicClasses.h"
#include "plugins/PluginLoader.h"

namespace plugin_test {

namespace {
std::vector<std::string>& TempFolders()
{
    static std::vector<std::string> folders;
    // The list is constructed before the handler is registered. Exit work runs in reverse order,
    // so the handler still finds the list alive.
    static const bool cleanup = [] {
        std::atexit([] {
            // With an error code remove_all reports a failure instead of throwing, and an
            // exception leaving an exit handler would end the process.
            std::error_code ignored;
            for (const std::string& folder : TempFolders()) std::filesystem::remove_all(folder, ignored);
        });
        return true;
    }();
    (void)cleanup;
    return folders;
}
} // namespace

std::string BuiltPlugin(const std::string& name)
{
    return std::string(OMBRIX_TEST_SUPPORT_DIR) + "/plugins/lib" + name + ".so";
}

void CopyFile(const std::string& from, const std::string& to, unsigned mode)
{
    std::ifstream in(from, std::ios::binary);
    ASSERT_TRUE(in) << from;
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out << in.rdbuf();
    // Closing flushes the copy, so the file is complete before its mode is set and the loader
    // opens it.
    out.close();
    ASSERT_EQ(chmod(to.c_str(), mode), 0) << to;
}

std::string MakeTempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "ombrix-plugins-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real path afterwards.
    const char* made = mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr);
    TempFolders().push_back(pattern);
    return pattern;
}

const LoadedApplication& LoadApplication()
{
    static const LoadedApplication* const sApp = [] {
        // Not freed, so the returned reference stays valid until the process ends.
        auto* app = new LoadedApplication;
        addIntrinsicClass(ObjectClass());
        app->root = MakeTempFolder() + "/Tester.app";
        const std::string macos = app->root + "/Contents/MacOS";
        std::filesystem::create_directories(macos + "/lib");
        std::filesystem::create_directories(app->root + "/Contents/Frameworks");
        app->pluginDir = macos + "/lib";
        std::ofstream(macos + "/Tester") << "not run";
        for (const char* name : {"ShapesPlugin", "ToolsPlugin", "LegacyPlugin", "ControlsPlugin", "FilterPlugin", "SqlitePlugin"})
            CopyFile(BuiltPlugin(name), app->pluginDir + "/lib" + name + ".so", 0644);
        // The runtime library's own name, in another letter case: passed over.
        CopyFile(BuiltPlugin("ShapesPlugin"), app->pluginDir + "/LIBOMBRIX.SO", 0644);
        // With a "lib" folder, "Frameworks" is not read.
        CopyFile(BuiltPlugin("NoEntryPlugin"), app->root + "/Contents/Frameworks/libNoEntryPlugin.so", 0644);

        // Must come before LoadPlugins, which finds the bundle through this path.
        RuntimeSetApplicationPath(string((macos + "/Tester").c_str()).Storage());
        // GoogleTest allows one capture of standard error at a time, so the first call must not
        // happen inside a test's own capture.
        testing::internal::CaptureStderr();
        LoadPlugins();
        app->messages = testing::internal::GetCapturedStderr();
        return app;
    }();
    return *sApp;
}

void* Entry(const char* name)
{
    return reinterpret_cast<void*>(RuntimeLookupPluginEntrypoint(string(name).Storage()));
}

} // namespace plugin_test
