// What the lookups need of the windows subsystem's file dialogs. It installs
// them when it is built; until then each is null and its function answers
// nil, as a cancelled dialog would.
#pragma once

#include <ombrix/objects.h>

#include "text/String.h"

struct FileDialogServices {
    // Tells the pane layer that the event loop is about to yield.
    void (*aboutToYield)() = nullptr;
    // Runs the dialog application-modally; the chosen FolderItem (one
    // reference), or nil for a cancel.
    RuntimeObject* (*openDialog)(const string& filter) = nullptr;
    RuntimeObject* (*saveDialog)(const string& filter, const string& suggestedName) = nullptr;
    RuntimeObject* (*selectFolderDialog)() = nullptr;
};

FileDialogServices& GetFileDialogServices();
