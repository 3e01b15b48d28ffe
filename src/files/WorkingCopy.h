// The last step of a safe save, in POSIX terms: the completed working copy
// takes the target's place by one rename in the same folder, keeping the
// target's permission bits, and the folder entry is made durable.
#pragma once

#include "platform/carbon/Files.h"

// The target with a symbolic link followed, so that a save replaces the
// file the link names and keeps the link.
platform::carbon::FSSpec ResolveLinkedTarget(const platform::carbon::FSSpec& target);

// Renames the working copy over the target; the File Manager's code.
platform::carbon::OSErr ReplaceWithWorkingCopy(const platform::carbon::FSSpec& working,
                                               const platform::carbon::FSSpec& target);
