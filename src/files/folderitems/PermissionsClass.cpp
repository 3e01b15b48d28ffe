// The Permissions class: the POSIX mode bits of a file as twelve Boolean
// properties.
#include <ombrix/files.h>

#include "core/classes/ClassDefinition.h"
#include "files/folderitems/FolderItemObject.h"

namespace {

// The mask travels in .param to the shared getter and setter, so all twelve properties use one
// pair of functions.
#define OX_BIT(label, bit) \
    {.flags = 0x4, .name = label, .type = &booleanType, OX_GETTER(PermissionsGetter), OX_SETTER(PermissionsSetter), .param = bit}

// The masks are the POSIX mode bits in decimal: 256 is octal 0400, 64 is 0100 and 512 is 01000. No
// two rows share a bit, and together they cover 4095, octal 07777.
PropertyRow sProperties[] = {
    OX_BIT("StickyBit", 512),    OX_BIT("GidBit", 1024),      OX_BIT("UidBit", 2048),
    OX_BIT("OwnerExecute", 64),  OX_BIT("OwnerWrite", 128),   OX_BIT("OwnerRead", 256),
    OX_BIT("GroupExecute", 8),   OX_BIT("GroupWrite", 16),    OX_BIT("GroupRead", 32),
    OX_BIT("OthersExecute", 1),  OX_BIT("OthersWrite", 2),    OX_BIT("OthersRead", 4),
};

ParamRow sCtorParams[] = {{.name = "perms", .parameterType = &integerType}};
MethodRow sMethods[] = {
    {.name = "Constructor", OX_PARAMS(sCtorParams), .method = OX_IMPL(PermissionsCtor), .flags = 0x4},
};

PermissionsObject* Fields(RuntimeObject* object) { return reinterpret_cast<PermissionsObject*>(object); }

} // namespace

ObjectDefinition* PermissionsClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "Permissions",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(PermissionsObject),
                                     .initializer = OX_IMPL(PermissionsInitializer),
                                     .methods = sMethods,
                                     .properties = sProperties,
                                     .consoleSafe = true,
                                 });
    return &sDefinition;
}

extern "C" OMBRIX_API void PermissionsInitializer(RuntimeObject* object)
{
    if (object) Fields(object)->mode = 0;
}

extern "C" OMBRIX_API void PermissionsCtor(RuntimeObject* object, int32_t mode)
{
    // The integer is stored unmasked, so bits above 4095 are kept although no property shows them.
    // For example 420 (octal 0644) turns on OwnerRead, OwnerWrite, GroupRead and OthersRead.
    if (object) Fields(object)->mode = mode;
}

extern "C" OMBRIX_API bool PermissionsGetter(RuntimeObject* object, intptr_t bit)
{
    // A nil object reads as false. With mode 420, OwnerWrite gives 420 & 128 = 128 and is true,
    // while OwnerExecute gives 420 & 64 = 0 and is false.
    return object && (Fields(object)->mode & int32_t(bit)) == int32_t(bit);
}

extern "C" OMBRIX_API void PermissionsSetter(RuntimeObject* object, intptr_t bit, bool value)
{
    if (!object) return;
    int32_t& mode = Fields(object)->mode;
    // Only the named bit changes: clearing OthersRead in 420 leaves 416.
    mode = value ? (mode | int32_t(bit)) : (mode & ~int32_t(bit));
}
