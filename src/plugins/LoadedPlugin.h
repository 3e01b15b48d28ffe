// The record of each plug-in that was found and started, and the plug-in
// whose entry function (or class finalization) is running: every
// registration call acts on that one and reads its interface version.
#pragma once

#include <ombrix/plugin.h>

#include <cstdint>
#include <string>

#include "text/String.h"

struct LoadedPlugin {
    LoadedPlugin* next = nullptr;   // the plug-in created before this one
    OMBRexport* exports = nullptr;  // from RegisterPluginExports
    int32_t exportCount = -1;       // rows known to be there; -1: not counted
    int32_t resourceFile = 0;       // code-fragment plug-ins only; 0 here
    int32_t version = 1;
    uint8_t usesSockets = 0;
    uint8_t needsProcInfo = 0;      // no loader sets it
    string fileName;
    string displayName;             // used in diagnostics when selector is nonzero
    int32_t connection = 0;
    int32_t selector = 0;

    // The name diagnostics show.
    const string& NameForMessages() const { return selector ? displayName : fileName; }
};

// The plug-in being loaded, or nil.
extern LoadedPlugin* loadingPlugin;
// Every plug-in created, newest first.
extern LoadedPlugin* gLoadedPlugins;

// Creates the record of a plug-in (version 1), puts it at the head of the
// list and makes it the loading plug-in.
LoadedPlugin* NewLoadedPlugin(const string& fileName);

// The function of row index of the plug-in's export table, or nil when the
// plug-in has no table, the index is negative, or (once the table's length is
// known) beyond it. A table ends at its first row whose function is nil.
OMBRproc PluginExportFunction(const LoadedPlugin* plugin, intptr_t index);

// Writes a refusal about a plug-in's file or record, one line "Plug-in
// <file name>: <what>", to the report sink: standard error unless replaced.
void ReportPluginProblem(const LoadedPlugin* plugin, const std::string& what);
// The same about a file that has no plug-in record (yet).
void ReportPluginFileProblem(const std::string& fileName, const std::string& what);

// Replaces where reports go (nil: standard error); the previous sink.
using PluginReportSink = void (*)(const std::string& line);
PluginReportSink SetPluginReportSink(PluginReportSink sink);
