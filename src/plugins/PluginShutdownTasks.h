// The shut-down tasks of the plug-in layer, which the library itself never
// makes: a plain one, and one that deletes the items it was given (folders
// with everything in them) when the application ends, as the temporary-file
// task does.
#pragma once

#include "app/ShutdownTask.h"
#include "app/TempFileShutDownTask.h"
#include "files/folderitems/FolderItemImp.h"

class PluginShutDownTask final : public runShutdownTask {
public:
    PluginShutDownTask() : runShutdownTask("") {}
};

using IDEPluginShutDownTask = TempFileShutDownTaskOf<FolderItemImp>;
