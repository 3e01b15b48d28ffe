#include "plugins/LoadedPlugin.h"

#include <cstdio>
#include <string>

LoadedPlugin* loadingPlugin = nullptr;
LoadedPlugin* gLoadedPlugins = nullptr;

namespace {
void* sWinPluginList = nullptr;
PluginReportSink sReportSink = nullptr;

// The export table has no count of its own. Rows are read up to the first
// empty one, and never more than this many, so a table without an end
// cannot make the library read far beyond it.
constexpr int32_t kMaxExportRows = 65536;

int32_t CountExports(const OMBRexport* table)
{
    int32_t n = 0;
    while (n < kMaxExportRows && table[n].function) ++n;
    return n;
}
} // namespace

LoadedPlugin* NewLoadedPlugin(const string& fileName)
{
    // Never freed: registrations point at their plug-in for the life of the process.
    auto* plugin = new LoadedPlugin;
    plugin->fileName = fileName;
    plugin->next = gLoadedPlugins;
    gLoadedPlugins = plugin;
    loadingPlugin = plugin;
    return plugin;
}

OMBRproc PluginExportFunction(const LoadedPlugin* plugin, intptr_t index)
{
    if (!plugin || !plugin->exports || index < 0) return nullptr;
    auto* self = const_cast<LoadedPlugin*>(plugin);
    if (self->exportCount < 0) self->exportCount = CountExports(plugin->exports);
    if (index >= self->exportCount) return nullptr;
    return plugin->exports[index].function;
}

void ReportPluginFileProblem(const std::string& fileName, const std::string& what)
{
    const std::string line = "Plug-in " + fileName + ": " + what;
    if (sReportSink)
        sReportSink(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

void ReportPluginProblem(const LoadedPlugin* plugin, const std::string& what)
{
    ReportPluginFileProblem(plugin ? std::string(plugin->NameForMessages().CString()) : std::string("a plug-in"), what);
}

PluginReportSink SetPluginReportSink(PluginReportSink sink)
{
    PluginReportSink previous = sReportSink;
    sReportSink = sink;
    return previous;
}

extern "C" OMBRIX_API void RegisterPluginVersion(long version)
{
    if (!loadingPlugin) return;
    loadingPlugin->version = static_cast<int32_t>(version);
}

extern "C" OMBRIX_API void RegisterPluginExports(OMBRexport* table)
{
    if (!loadingPlugin) return;
    loadingPlugin->exports = table;
    loadingPlugin->exportCount = -1;
}

extern "C" OMBRIX_API void Win32InstallPlugins(void* list)
{
    sWinPluginList = list;
}

extern "C" OMBRIX_API void PluginMarkSocketUsage(void)
{
    if (loadingPlugin) loadingPlugin->usesSockets = 1;
}
