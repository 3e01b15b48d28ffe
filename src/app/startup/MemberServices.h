// The members of the application layer's built-in classes that subsystems
// above it implement: System.SerialPortCount and System.SerialPort (the
// serial ports), System.Quicktime.Installed (media), System.Cursors (windows),
// App.ExecutableFile and App.ResourceFork (files). Each subsystem installs its
// entries when it is part of the build; a class reads them when it is defined,
// and until then a member's row has no function (or is left out) and answers
// the neutral result.
#pragma once

#include <ombrix/objects.h>

#include <cstdint>

struct MemberServices {
    // ---- Files (subsystem 5): App.ExecutableFile, a new FolderItem of the running program.
    RuntimeObject* (*executableFile)(RuntimeObject* app, intptr_t param) = nullptr;
    // App.ResourceFork, a new ResourceFork over the application's resources.
    RuntimeObject* (*resourceFork)(RuntimeObject* app, intptr_t param) = nullptr;

    // ---- Serial ports (6): System.SerialPortCount and System.SerialPort.
    int32_t (*serialPortCount)(RuntimeObject* system) = nullptr;
    // A new SerialPort object (one reference) for the index, or for the device path.
    RuntimeObject* (*serialPort)(RuntimeObject* system, int32_t index) = nullptr;
    RuntimeObject* (*serialPortByPath)(RuntimeObject* system, stringStorage* path) = nullptr;

    // ---- Media (8): whether QuickTime is installed.
    bool (*isQuicktimeInstalled)() = nullptr;

    // ---- Windows (9): System.Cursors, the Cursors module with a reference for the caller.
    RuntimeObject* (*cursorsModule)() = nullptr;

    // ---- Cocoa (15): System.Pixel, System._GetWindowMetrics and System._DrawWindow.
    uint32_t (*systemPixel)(RuntimeObject* system, int32_t x, int32_t y) = nullptr;
    void (*systemGetWindowMetrics)(RuntimeObject* system, int32_t frameType, int32_t* captionHeight,
                                   int32_t* borderWidth, int32_t* borderHeight) = nullptr;
    RuntimeObject* (*systemDrawWindow)(RuntimeObject* system, stringStorage* title, int32_t width, int32_t height,
                                       int32_t frameType, bool minBox, bool maxBox, bool closeBox, bool growBox,
                                       RuntimeObject* backDrop, bool stretchBackDrop, uint32_t fillColor) = nullptr;
    // App.DockItem: the application's DockItem, made on first read, with a reference for the caller.
    RuntimeObject* (*appDockItem)(RuntimeObject* app, intptr_t param) = nullptr;
};

MemberServices& GetMemberServices();
