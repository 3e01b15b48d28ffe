// What the plug-in subsystem offers the layers below it: the start-up step
// that loads the plug-ins, and the plug-in classes by name.
#include "core/Services.h"
#include "core/classes/ClassServices.h"
#include "core/startup/StartupServices.h"
#include "plugins/PluginClasses.h"
#include "plugins/PluginControls.h"
#include "plugins/PluginLoader.h"

namespace {

// Controls are classes from their registration on; other classes once finalized.
ObjectDefinition* FindFinalizedPluginClass(const string& name)
{
    if (LoadedControl* control = FindLoadedControl(name)) return &control->definition;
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
