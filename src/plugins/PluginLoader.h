// Loading the native plug-ins of the application's plug-in folder at
// start-up: "lib" beside the executable when it is a folder, else
// "Frameworks" in the bundle's contents folder. A file is loaded only when it
// is a regular ELF file owned by the user or root, not writable by group or
// others, whose real path stays inside the plug-in folder; a refused file is
// reported on standard error and passed over. Nothing is ever fetched.
#pragma once

class FolderItemImp;

// The whole start-up step: the plug-ins of the application's folder, then the
// finalization of every plug-in class. Runs once, on the main thread.
void LoadPlugins();

// The plug-in folder of the application at executablePath, or nil (new, the caller's).
FolderItemImp* FindPluginFolder(FolderItemImp* executable);

// Opens and starts every plug-in of one folder (no finalization).
void LoadNativePlugins(FolderItemImp* folder);
