// What ResourceFork and FolderItem's openers ask of the subsystems above
// files: Picture objects (graphics), Sound and Movie objects (media) and
// MouseCursor objects (windows). Each entry stays null until its subsystem
// installs it; a member whose entry is null answers nil, and its row stays
// out of the class until the class it answers exists.
#pragma once

#include <ombrix/objects.h>

#include <cstdint>

#include "platform/carbon/Files.h"
#include "platform/carbon/Handles.h"

struct ResourceMediaServices {
    // ---- Graphics (8)
    // A new Picture (one reference) drawing the 'PICT' data; it takes the handle.
    RuntimeObject* (*pictureFromPICT)(platform::carbon::Handle pict) = nullptr;
    // The picture's PICT form as a new handle the caller disposes of; nil when it has none.
    platform::carbon::Handle (*pictureToPICT)(RuntimeObject* picture) = nullptr;
    // A new Picture of the 'cicn' resource of the ID in the current resource file's chain.
    RuntimeObject* (*pictureFromColorIcon)(int16_t id) = nullptr;
    // A new Picture of a copy of the icon suite of the ID (selector 0x00FF large, 0xFF00 small).
    RuntimeObject* (*pictureFromIconSuite)(int16_t id, uint16_t selector) = nullptr;

    // ---- Media (8)
    // A new Sound (one reference) playing the 'snd ' data; it takes the handle.
    RuntimeObject* (*soundFromHandle)(platform::carbon::Handle sound) = nullptr;
    // A new Sound that loads the 'WAVE' resource of the ID when played.
    RuntimeObject* (*soundFromResourceID)(int16_t id) = nullptr;
    // A new Movie of the movie stored under the resource ID in the file; nil on failure.
    RuntimeObject* (*movieFromResource)(const platform::carbon::FSSpec& file, int16_t id) = nullptr;

    // ---- Windows (9)
    // A new MouseCursor holding the cursor handle.
    RuntimeObject* (*mouseCursorFromHandle)(void* cursor) = nullptr;
};

ResourceMediaServices& GetResourceMediaServices();
