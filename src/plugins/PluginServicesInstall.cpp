// What the plug-in subsystem offers the layers below it: the start-up step
// that loads the plug-ins, and the plug-in classes by name.
#include "core/Services.h"
#include "core/classes/ClassServices.h"
#include "core/startup/StartupServices.h"
#include "plugins/PluginClasses.h"
#include "plugins/PluginLoader.h"

namespace {

// Only finalized classes are classes yet.
ObjectDefinition* FindFinalizedPluginClass(const string& name)
{
    LoadedClass* loaded = FindLoadedClass(name);
    return loaded && loaded->finalizedOffset ? &loaded->definition : nullptr;
}

const ServiceInstaller kInstaller([] {
    GetStartupServices().loadPlugins = &LoadPlugins;
    ClassServices& classes = GetClassServices();
    classes.findLoadedPluginClass = &FindFinalizedPluginClass;
    classes.pluginRuntimeClass = &PluginRuntimeClass;
});

} // namespace
