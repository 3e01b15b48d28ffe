// FolderItem objects as the library holds them: the object and its owned
// implementation, and the ways new FolderItems are made.
#pragma once

#include <ombrix/files.h>

#include "core/classes/ObjectDefinition.h"
#include "files/folderitems/FolderItemImp.h"

// The class "FolderItem", and "Permissions".
ObjectDefinition* FolderItemClass();
ObjectDefinition* PermissionsClass();

inline FolderItemObject* FolderItemFields(RuntimeObject* object) { return reinterpret_cast<FolderItemObject*>(object); }
// The implementation; nil for nil or an item without one.
inline FolderItemImp* ImpOf(RuntimeObject* object)
{
    return object ? static_cast<FolderItemImp*>(FolderItemFields(object)->mImp) : nullptr;
}
// Replaces the implementation, destroying the old one.
void SetImp(RuntimeObject* object, FolderItemImp* imp);

// A new FolderItem (one reference) holding the implementation, which it now
// owns; nil (and the implementation destroyed) for nil or when no object
// can be made. No constructor runs.
RuntimeObject* NewFolderItem(FolderItemImp* imp);
// The same with the run-time class of the receiver, so that a subclass
// yields its own kind.
RuntimeObject* NewFolderItemLike(RuntimeObject* receiver, FolderItemImp* imp);
