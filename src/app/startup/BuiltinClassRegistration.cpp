#include "app/startup/BuiltinClassRegistration.h"

#include "app/ApplicationClass.h"
#include "app/ConsoleApplication.h"
#include "app/StandardStreams.h"
#include "core/classes/ClassDefinition.h"
#include "core/classes/IntrinsicClasses.h"

// The definition functions of classes that other subsystems build, and the
// functions that register groups of classes themselves. Each is a weak
// reference: it binds once its subsystem is part of the build, and is
// skipped until then.
#define OX_CLASS(function) ObjectDefinition* function() __attribute__((weak));
#define OX_GROUP(function) void function() __attribute__((weak));
#include "app/startup/BuiltinClassList.def"
#undef OX_CLASS
#undef OX_GROUP

void CreateApplicationClass()
{
#define OX_CLASS(function) \
    if (function) addIntrinsicClass(function());
#define OX_GROUP(function) \
    if (function) function();
#include "app/startup/BuiltinClassList.def"
#undef OX_CLASS
#undef OX_GROUP
}
