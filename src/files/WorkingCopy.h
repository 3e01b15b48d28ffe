// The working copy of a safe save, in POSIX terms: it is created with the
// target's permission bits for the group and others and read and write for
// the owner (0600 for a new file), so that the new content
// is never readable by more people than the old; it then takes the target's
// place by one rename in the same folder, with the target's permission bits
// (a new file's as the umask makes them), and the folder entry is made
// durable.
#pragma once

#include <cstdint>

#include "platform/carbon/Files.h"

// The permission bits a working copy for the target is created with.
uint32_t WorkingCopyPermissions(const platform::carbon::FSSpec& target);

// The target with a symbolic link followed, so that a save replaces the
// file the link names and keeps the link.
platform::carbon::FSSpec ResolveLinkedTarget(const platform::carbon::FSSpec& target);

// Renames the working copy over the target; the File Manager's code.
platform::carbon::OSErr ReplaceWithWorkingCopy(const platform::carbon::FSSpec& working,
                                               const platform::carbon::FSSpec& target);
