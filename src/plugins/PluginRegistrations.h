// Modules, global methods, class extensions, data sources and background
// tasks that plug-ins register, kept for the life of the process in lists
// (newest first) that the entry table for compiled code reads.
#pragma once

#include <ombrix/plugin.h>

#include "core/classes/ObjectDefinition.h"
#include "plugins/LoadedPlugin.h"

struct LoadedModule {
    LoadedModule* next = nullptr;
    ObjectDefinition definition;
    LoadedPlugin* plugin = nullptr;
    OMBRmoduleDefinition* record = nullptr;
};

struct LoadedMethod {
    LoadedMethod* next = nullptr;
    LoadedPlugin* plugin = nullptr;
    OMBRmethodDefinition row{}; // as given, or converted from a version-1 row
};

struct LoadedClassExtension {
    LoadedClassExtension* next = nullptr;
    LoadedPlugin* plugin = nullptr;
    OMBRclassDefinition* record = nullptr;
};

using DataSourceConnect = int32_t (*)(const char* text, int32_t number);

struct LoadedDataSource {
    LoadedDataSource* next = nullptr;
    LoadedPlugin* plugin = nullptr; // nil when registered outside loading
    string name;
    DataSourceConnect connect = nullptr;
};

extern LoadedModule* gLoadedModules;
extern LoadedMethod* gLoadedMethods;
extern LoadedClassExtension* gLoadedClassExtensions;
extern LoadedDataSource* gLoadedDataSources;

// The connect function's result of the newest data source of that name (any
// letter case), or 0 when there is none.
int32_t pluginConnectDatabase(const string& name, const char* text, int32_t number);
