// What the plug-in subsystem offers the layers below it: the start-up step
// that loads the plug-ins, and the plug-in classes and controls by name.
#include "core/Services.h"
#include "core/classes/ClassServices.h"
#include "core/startup/StartupServices.h"
#include "plugins/PluginClasses.h"
#include "plugins/PluginControls.h"
#include "plugins/PluginLoader.h"

namespace {

// Other classes are classes once finalized; controls from their registration on.
ObjectDefinition* FindFinalizedPluginClass(const string& name)
{
    LoadedClass* loaded = FindLoadedClass(name);
    return loaded && loaded->finalizedOffset ? &loaded->definition : nullptr;
}

ObjectDefinition* FindPluginControl(const string& name)
{
    LoadedControl* control = FindLoadedControl(name);
    return control ? &control->definition : nullptr;
}

const ServiceInstaller kInstaller([] {
    GetStartupServices().loadPlugins = &LoadPlugins;
    ClassServices& classes = GetClassServices();
    classes.findLoadedPluginClass = &FindFinalizedPluginClass;
    classes.findLoadedPluginControl = &FindPluginControl;
    classes.pluginRuntimeClass = &PluginRuntimeClass;
});

} // namespace
