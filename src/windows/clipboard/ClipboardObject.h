// The Clipboard object of the language: two flags after the header.
#pragma once

#include <ombrix/objects.h>

#include <cstdint>

#include "core/classes/ObjectDefinition.h"

struct ClipboardObject {
    RuntimeObject header;
    uint8_t open;     // set by the initializer; every member does nothing while clear
    uint8_t writing;  // the first write through this object cleared the clipboard
};

ObjectDefinition* ClipboardClass();
// Registers the Clipboard class as a built-in class.
void CreateClipboardClass();
