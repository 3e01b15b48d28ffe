// Small wrappers of Drag Manager, Apple Event Manager, File Manager and
// Internet Config calls that other parts of the library use.
#pragma once

#include <cstdint>

#include "platform/carbon/Drag.h"
#include "platform/carbon/InternetConfig.h"

// Whether the item of the current drag offers a flavour of the type.
bool FindDragItemFlavour(platform::carbon::DragItemRef item, platform::carbon::FlavorType type);
// Whether some item of the current drag offers the type; the first such
// item's reference number goes to item (left unchanged when none does).
bool FindDragFlavour(platform::carbon::FlavorType type, platform::carbon::DragItemRef* item);

// The drop location of the drag as a file specification (70 bytes); an OS status.
int32_t GetDropFSSpec(platform::carbon::DragRef drag, void* spec);
// The directory ID of the item a specification names and whether it is a
// folder; an OS status.
int32_t DirIDFromFSSpec(const void* spec, int32_t* dirID, bool* isDirectory);

// Once per process, accepts and ignores the Finder's window events
// ('cwin', any ID); an OS status, 0 on later calls.
int32_t InstallBogusFinderEventHandler();

// Starts Internet Config on the first call; whether an instance exists.
bool ConnectToInternetConfig();
// Stops it when it was started (shut-down).
void shutdownInternetConfig();
// The instance, nil when not started.
platform::carbon::ICInstance InternetConfigInstance();
