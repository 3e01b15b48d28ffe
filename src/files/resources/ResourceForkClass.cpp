// The class definition of ResourceFork: one property, 25 methods (five of
// them assignable), its registration, and the objects FolderItem and the
// App object make.
#include <ombrix/resourceforks.h>

#include <iterator>

#include "app/startup/ClassRows.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "core/classes/IntrinsicClasses.h"
#include "files/resources/ResourceForkObject.h"
#include "files/resources/ResourceMediaServices.h"

namespace {

PropertyRow sProperties[] = {
    {.flags = 5, .name = "TypeCount", .type = &integerType, OX_GETTER(resourceForkTypeCount)},
};

ParamRow sIndexParams[] = {{.name = "Index", .parameterType = &integerType}};
ParamRow sTypeIDParams[] = {{.name = "ResourceType", .parameterType = &stringType},
                            {.name = "ID", .parameterType = &integerType}};
ParamRow sTypeNameParams[] = {{.name = "ResourceType", .parameterType = &stringType},
                              {.name = "Name", .parameterType = &stringType}};
ParamRow sStrParams[] = {{.name = "Str", .parameterType = &stringType}};
ParamRow sTypeIndexParams[] = {{.name = "ResourceType", .parameterType = &stringType},
                               {.name = "Index", .parameterType = &integerType}};
ParamRow sAddParams[] = {{.name = "data", .parameterType = &stringType},
                         {.name = "ResourceType", .parameterType = &stringType},
                         {.name = "ID", .parameterType = &integerType},
                         {.name = "Name", .parameterType = &stringType}};
// Filled with the Picture class when the class is built.
ParamRow sAddPictureParams[] = {{.name = "data", .parameterType = &kUnresolvedClassType},
                                {.name = "ID", .parameterType = &integerType},
                                {.name = "Name", .parameterType = &stringType}};
ParamRow sHandleParams[] = {{.name = "handle", .parameterType = &integerType}};

#define OX_MEMBER(label, result, params, function) \
    {.name = label, .returnType = result, OX_PARAMS(params), .method = OX_IMPL(function), .flags = 4}
#define OX_MEDIA(label, params, function) \
    {.name = label, .returnType = &kUnresolvedClassType, OX_PARAMS(params), .method = OX_IMPL(function), .flags = 0}
#define OX_ATTRIBUTE(label, getFunction, setFunction)                                                            \
    {.name = label, .returnType = &booleanType, OX_PARAMS(sTypeIDParams), .method = OX_IMPL(getFunction),        \
     .setter = OX_IMPL(setFunction), .flags = 4}

MethodRow sMethods[] = {
    {.name = "Close", .method = OX_IMPL(resourceForkClose), .flags = 4},
    OX_MEMBER("ResourceType", &stringType, sIndexParams, resourceForkResourceType),
    OX_MEMBER("GetResource", &stringType, sTypeIDParams, resourceForkGetResource),
    OX_MEMBER("GetNamedResource", &stringType, sTypeNameParams, resourceForkGetNamedResource),
    OX_MEMBER("ResourceCount", &integerType, sStrParams, resourceForkResourceCount),
    OX_MEMBER("ResourceID", &integerType, sTypeIndexParams, resourceForkResourceID),
    OX_MEMBER("ResourceName", &stringType, sTypeIDParams, resourceForkResourceName),
    {.name = "AddResource", OX_PARAMS(sAddParams), .method = OX_IMPL(resourceForkAddResource), .flags = 4},
    {.name = "RemoveResource", OX_PARAMS(sTypeIDParams), .method = OX_IMPL(resourceForkRemoveResource), .flags = 4},
    {.name = "AddPicture", OX_PARAMS(sAddPictureParams), .method = OX_IMPL(resourceForkAddPicture), .flags = 0},
    OX_MEDIA("GetPicture", sIndexParams, resourceForkGetPicture),
    OX_MEDIA("GetNamedPicture", sStrParams, resourceForkGetNamedPicture),
    OX_MEDIA("Getcicn", sIndexParams, resourceForkGetCicn),
    OX_MEDIA("Geticl", sIndexParams, resourceForkGetIcl),
    OX_MEDIA("Getics", sIndexParams, resourceForkGetIcs),
    OX_MEDIA("getCursor", sIndexParams, resourceForkGetCursor),
    OX_MEDIA("GetSound", sIndexParams, resourceForkGetSound),
    OX_MEMBER("GetHandle", &integerType, sTypeIDParams, resourceForkGetHandle),
    {.name = "ReleaseHandle", OX_PARAMS(sHandleParams), .method = OX_IMPL(resourceForkReleaseHandle), .flags = 4},
    OX_ATTRIBUTE("ResourceLocked", resourceForkGetLocked, resourceForkSetLocked),
    OX_ATTRIBUTE("ResourceProtected", resourceForkGetProtected, resourceForkSetProtected),
    OX_ATTRIBUTE("ResourcePreload", resourceForkGetPreload, resourceForkSetPreload),
    OX_ATTRIBUTE("ResourcePurgeable", resourceForkGetPurgeable, resourceForkSetPurgeable),
    OX_ATTRIBUTE("ResourceSysHeap", resourceForkGetSysHeap, resourceForkSetSysHeap),
};
static_assert(std::size(sMethods) == 24);

#undef OX_MEMBER
#undef OX_MEDIA
#undef OX_ATTRIBUTE

// A row of a media class appears once the class is built and its subsystem
// has installed the entry the member needs.
const PropertyType* MediaType(ObjectDefinition* (*classFunction)(), const void* entry)
{
    return entry ? ClassTypeOr(classFunction) : &kUnresolvedClassType;
}

void ResolveTypes()
{
    const ClassServices& classes = GetClassServices();
    const ResourceMediaServices& media = GetResourceMediaServices();
    for (MethodRow& row : sMethods) {
        const std::string_view name = row.name;
        if (name == "GetPicture" || name == "GetNamedPicture")
            row.returnType = MediaType(classes.pictureClass, reinterpret_cast<const void*>(media.pictureFromPICT));
        if (name == "Getcicn")
            row.returnType = MediaType(classes.pictureClass, reinterpret_cast<const void*>(media.pictureFromColorIcon));
        if (name == "Geticl" || name == "Getics")
            row.returnType = MediaType(classes.pictureClass, reinterpret_cast<const void*>(media.pictureFromIconSuite));
        if (name == "getCursor") row.returnType = ClassTypeOr(classes.mouseCursorClass);
        if (name == "GetSound")
            row.returnType = MediaType(classes.soundClass, reinterpret_cast<const void*>(media.soundFromHandle));
    }
    sAddPictureParams[0].parameterType =
        MediaType(classes.pictureClass, reinterpret_cast<const void*>(media.pictureToPICT));
}

} // namespace

ObjectDefinition* ResourceForkClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined()) {
        ResolveTypes();
        DefineClass(sDefinition, {
                                     .name = "ResourceFork",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(ResourceForkObject),
                                     .finalizer = OX_IMPL(ResourceForkDestructor),
                                     .methods = KeepResolvedRows(sMethods),
                                     .properties = sProperties,
                                     .consoleSafe = true,
                                 });
    }
    return &sDefinition;
}

extern "C" OMBRIX_API void CreateResourceForkClass() { addIntrinsicClass(ResourceForkClass()); }

RuntimeObject* NewResourceFork(int16_t resourceFile)
{
    RuntimeClass* cls = LookupObjectDefinition(ResourceForkClass());
    RuntimeObject* object = cls ? RuntimeNewObject(cls) : nullptr;
    if (!object) return nullptr;
    ResourceForkObject* fields = ResourceForkFields(object);
    fields->resourceFile = resourceFile;
    fields->modified = 0;
    return object;
}
