// Modules, global methods, class extensions and background tasks that
// plug-ins register (data sources are the database layer's), kept for the life of the process in lists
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

extern LoadedModule* gLoadedModules;
extern LoadedMethod* gLoadedMethods;
extern LoadedClassExtension* gLoadedClassExtensions;

