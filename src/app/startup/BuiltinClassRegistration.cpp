#include "app/startup/BuiltinClassRegistration.h"

#include "core/classes/ClassServices.h"
#include "core/classes/IntrinsicClasses.h"

// The definition functions of the classes of this layer and those below it,
// and the functions that register groups of them.
#define OX_CLASS(function) ObjectDefinition* function();
#define OX_GROUP(function) void function();
#define OX_CLASS_ENTRY(entry)
#define OX_GROUP_ENTRY(entry)
#include "app/startup/BuiltinClassList.def"
#undef OX_CLASS
#undef OX_GROUP
#undef OX_CLASS_ENTRY
#undef OX_GROUP_ENTRY

void CreateApplicationClass()
{
    const ClassServices& classes = GetClassServices();
#define OX_CLASS(function) addIntrinsicClass(function());
#define OX_GROUP(function) function();
#define OX_CLASS_ENTRY(entry) \
    if (classes.entry) addIntrinsicClass(classes.entry());
#define OX_GROUP_ENTRY(entry) \
    if (classes.entry) classes.entry();
#include "app/startup/BuiltinClassList.def"
#undef OX_CLASS
#undef OX_GROUP
#undef OX_CLASS_ENTRY
#undef OX_GROUP_ENTRY
}
