// The application the plug-in tests run: a bundle in a fresh temporary
// folder whose "lib" folder holds the test plug-ins built beside the tests,
// loaded once per process the way start-up loads them.
#pragma once

#include <string>

struct RuntimeObject;

namespace plugin_test {

// Where the test plug-ins are built.
std::string BuiltPlugin(const std::string& name); // "ShapesPlugin" -> ".../libShapesPlugin.so"

// Copies a file with the given permission bits.
void CopyFile(const std::string& from, const std::string& to, unsigned mode);
// A new empty folder under the temporary folder, removed at exit.
std::string MakeTempFolder();

struct LoadedApplication {
    std::string root;      // the bundle's folder
    std::string pluginDir; // its "lib" folder
    std::string messages;  // what loading wrote to standard error
};

// Builds the bundle and loads its plug-ins, the first time it is called.
const LoadedApplication& LoadApplication();

// A function of the entry table by its entry name.
void* Entry(const char* name);

} // namespace plugin_test
