#include "controls/ControlClassRegistration.h"

#include "app/AppClasses.h"
#include "app/TrayItems.h"
#include "core/ClassDefinition.h"
#include "core/IntrinsicClasses.h"
#include "core/StartupServices.h"
#include "graphics/language/RuntimeGraphics.h"

namespace {

// In order of registration; the control classes take their places between
// these as they join the build.
ObjectDefinition* (*const kControlClasses[])() = {
    ObjectClass,
    TimerClass,
    TrayItemClass,
    GraphicsClass,
};

[[maybe_unused]] const bool kInstalled = [] {
    GetStartupServices().createControlClasses = &CreateControlClasses;
    return true;
}();

} // namespace

void CreateControlClasses()
{
    for (ObjectDefinition* (*definition)() : kControlClasses) addIntrinsicClass(definition());
}
