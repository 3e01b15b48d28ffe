// The VirtualVolume class: its object holds an open folder tree, and the
// FolderItem members CreateVirtualVolume, OpenAsVirtualVolume and
// VirtualVolume make and reach such objects.
#pragma once

#include <ombrix/files.h>

#include "core/classes/ObjectDefinition.h"

class VHFSVolume;

// The class "VirtualVolume".
ObjectDefinition* VirtualVolumeClass();

// The folder tree a VirtualVolume object holds; nil for nil or none.
inline VHFSVolume* VolumeOf(RuntimeObject* object)
{
    return object ? static_cast<VHFSVolume*>(reinterpret_cast<VirtVolObject*>(object)->mVolume) : nullptr;
}
