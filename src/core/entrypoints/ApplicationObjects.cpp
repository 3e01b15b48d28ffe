// The App and System objects for compiled code.
#include <ombrix/globals.h>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassServices.h"
#include "core/entrypoints/NeighbourServices.h"

extern "C" OMBRIX_API RuntimeObject* getAppObject(void)
{
    auto applicationObject = GetNeighbourServices().applicationObject;
    RuntimeObject* app = applicationObject ? applicationObject() : nullptr;
    // The caller gets the object with this lock held; app is still nil here when the application
    // service is not installed.
    RuntimeLockObject(app);
    return app;
}

extern "C" OMBRIX_API RuntimeObject* getSystemObject(void)
{
    ObjectDefinition* system = DefinitionOf(GetClassServices().systemClass);
    // Makes a new System object at each call, or nil when the class services give no definition.
    return system ? CreateInstance(system) : nullptr;
}
