/* The language class ResourceFork: the resources of one open resource file of the Resource
   Manager, or (reference number 0) of the whole resource chain. FolderItem opens and creates
   a file's fork; App.ResourceFork gives the application's own resources, read-only.

   Types are four-character codes given as Strings (the first four bytes in Mac Roman, padded
   with zero bytes; "" is "????"). Indexes are 0-based. No member raises: a closed fork, a
   missing resource or a failed write gives "", 0, nil or False. */
#ifndef OMBRIX_RESOURCEFORKS_H
#define OMBRIX_RESOURCEFORKS_H

#include <stdbool.h>
#include <stdint.h>
#include <ombrix/arrays.h>
#include <ombrix/export.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>

OMBRIX_BEGIN_DECLS

/* The instance of ResourceFork: the file's reference number (0: the chain, -1: closed) and
   whether a resource was added or removed since it was opened. */
typedef struct ResourceForkObject {
    RuntimeObject header;
    int16_t resourceFile;
    uint8_t modified;
} ResourceForkObject;

/* Registers the class. */
OMBRIX_API void CreateResourceForkClass(void);
/* Closes the fork (the application's own file and the chain stay open). */
OMBRIX_API void ResourceForkDestructor(RuntimeObject* fork);
/* TypeCount: the number of resource types. */
OMBRIX_API int32_t resourceForkTypeCount(RuntimeObject* fork);
/* Close: updates the file when it changed, then closes it. */
OMBRIX_API void resourceForkClose(RuntimeObject* fork);
/* ResourceType(Index): the type at the position, four zero bytes out of range. */
OMBRIX_API stringStorage* resourceForkResourceType(RuntimeObject* fork, int32_t index);
/* GetResource(ResourceType, ID): a copy of the resource's data, "" when absent. */
OMBRIX_API stringStorage* resourceForkGetResource(RuntimeObject* fork, stringStorage* type, int32_t id);
/* GetNamedResource(ResourceType, Name): the same by name. */
OMBRIX_API stringStorage* resourceForkGetNamedResource(RuntimeObject* fork, stringStorage* type, stringStorage* name);
/* ResourceCount(Str): the number of resources of the type. */
OMBRIX_API int32_t resourceForkResourceCount(RuntimeObject* fork, stringStorage* type);
/* ResourceID(ResourceType, Index): the ID of the resource at the position, 0 when absent. */
OMBRIX_API int32_t resourceForkResourceID(RuntimeObject* fork, stringStorage* type, int32_t index);
/* ResourceName(ResourceType, ID): the name of the resource at the position ID, "" when absent. */
OMBRIX_API stringStorage* resourceForkResourceName(RuntimeObject* fork, stringStorage* type, int32_t index);
/* AddResource(data, ResourceType, ID, Name): replaces or adds the resource and writes it. */
OMBRIX_API void resourceForkAddResource(RuntimeObject* fork, stringStorage* data, stringStorage* type, int32_t id,
                                        stringStorage* name);
/* RemoveResource(ResourceType, ID): removes the resource, protected or not. */
OMBRIX_API void resourceForkRemoveResource(RuntimeObject* fork, stringStorage* type, int32_t id);
/* AddPicture(data, ID, Name): replaces the 'PICT' resource with the picture's PICT form. */
OMBRIX_API void resourceForkAddPicture(RuntimeObject* fork, RuntimeObject* picture, int32_t id, stringStorage* name);
/* GetPicture(Index): a Picture of the 'PICT' resource, nil when absent. */
OMBRIX_API RuntimeObject* resourceForkGetPicture(RuntimeObject* fork, int32_t id);
/* GetNamedPicture(Str): the same by name. */
OMBRIX_API RuntimeObject* resourceForkGetNamedPicture(RuntimeObject* fork, stringStorage* name);
/* Getcicn(Index): a Picture of the colour icon, nil when absent. */
OMBRIX_API RuntimeObject* resourceForkGetCicn(RuntimeObject* fork, int32_t id);
/* Geticl(Index): a Picture of the large icons of the icon suite, nil when absent. */
OMBRIX_API RuntimeObject* resourceForkGetIcl(RuntimeObject* fork, int32_t id);
/* Getics(Index): a Picture of the small icons of the icon suite, nil when absent. */
OMBRIX_API RuntimeObject* resourceForkGetIcs(RuntimeObject* fork, int32_t id);
/* getCursor(Index): always nil. */
OMBRIX_API RuntimeObject* resourceForkGetCursor(RuntimeObject* fork, int32_t id);
/* GetSound(Index): a Sound of the 'snd ' (or 'WAVE') resource, nil when absent. */
OMBRIX_API RuntimeObject* resourceForkGetSound(RuntimeObject* fork, int32_t id);
/* GetHandle(ResourceType, ID): a number for the loaded resource (0 when absent), kept until released. */
OMBRIX_API int32_t resourceForkGetHandle(RuntimeObject* fork, stringStorage* type, int32_t id);
/* ReleaseHandle(handle): releases a number GetHandle gave; others are ignored. */
OMBRIX_API void resourceForkReleaseHandle(RuntimeObject* fork, int32_t handle);
/* ResourceLocked(ResourceType, ID): attribute 0x10. */
OMBRIX_API bool resourceForkGetLocked(RuntimeObject* fork, stringStorage* type, int32_t id);
/* ResourceLocked(ResourceType, ID) = value. */
OMBRIX_API void resourceForkSetLocked(RuntimeObject* fork, stringStorage* type, int32_t id, bool value);
/* ResourceProtected(ResourceType, ID): attribute 0x08. */
OMBRIX_API bool resourceForkGetProtected(RuntimeObject* fork, stringStorage* type, int32_t id);
/* ResourceProtected(ResourceType, ID) = value. */
OMBRIX_API void resourceForkSetProtected(RuntimeObject* fork, stringStorage* type, int32_t id, bool value);
/* ResourcePreload(ResourceType, ID): attribute 0x04. */
OMBRIX_API bool resourceForkGetPreload(RuntimeObject* fork, stringStorage* type, int32_t id);
/* ResourcePreload(ResourceType, ID) = value. */
OMBRIX_API void resourceForkSetPreload(RuntimeObject* fork, stringStorage* type, int32_t id, bool value);
/* ResourcePurgeable(ResourceType, ID): attribute 0x20. */
OMBRIX_API bool resourceForkGetPurgeable(RuntimeObject* fork, stringStorage* type, int32_t id);
/* ResourcePurgeable(ResourceType, ID) = value. */
OMBRIX_API void resourceForkSetPurgeable(RuntimeObject* fork, stringStorage* type, int32_t id, bool value);
/* ResourceSysHeap(ResourceType, ID): attribute 0x40. */
OMBRIX_API bool resourceForkGetSysHeap(RuntimeObject* fork, stringStorage* type, int32_t id);
/* ResourceSysHeap(ResourceType, ID) = value. */
OMBRIX_API void resourceForkSetSysHeap(RuntimeObject* fork, stringStorage* type, int32_t id, bool value);

/* App.ResourceFork: a new ResourceFork over the application's resource file (nil without one). */
OMBRIX_API RuntimeObject* appResourceForkGetter(RuntimeObject* app, intptr_t param);

/* FolderItem.OpenResourceFork: a ResourceFork over the file's fork; nil without one. */
OMBRIX_API RuntimeObject* folderOpenResourceFork(RuntimeObject* item);
/* FolderItem.CreateResourceFork(Type): a new empty fork replacing any old one; nil for an
   unregistered file type or on failure. */
OMBRIX_API RuntimeObject* folderCreateResourceFork(RuntimeObject* item, stringStorage* typeName);
/* FolderItem.OpenResourceMovie(Index): the movie stored under the resource ID; nil without movies. */
OMBRIX_API RuntimeObject* FolderItemOpenResourceMovie(RuntimeObject* item, int32_t index);
/* FolderItem._OpenAsIcons: the file's icons as an array of Pictures (empty here). */
OMBRIX_API RuntimeArrayObject* FolderItemOpenAsIcons(RuntimeObject* item);
/* FolderItem._OpenAsCursor: the file's cursor as a MouseCursor; nil here. */
OMBRIX_API RuntimeObject* FolderItemOpenAsCursor(RuntimeObject* item);

OMBRIX_END_DECLS

#endif
