// Moving a whole data fork into or out of a Memory Manager handle in one step.
#pragma once

#include "platform/carbon/Files.h"
#include "platform/carbon/Handles.h"

// The file's bytes from offset to the end in a new handle the caller owns;
// nil when the file cannot be read or the offset lies beyond its end.
platform::carbon::Handle ReadFileIntoHandle(const platform::carbon::FSSpec* spec, int offset);

// Makes the file hold exactly the handle's bytes, with the type and creator
// given. The file is replaced only once the new content is complete: on any
// failure an existing file keeps its old content.
bool WriteHandleToFile(const platform::carbon::FSSpec* spec, unsigned long creator, unsigned long type, short script,
                       platform::carbon::Handle handle);
