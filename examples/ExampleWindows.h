// What the window examples declare alike, as compiled code does: the
// Graphics and Window classes with the window events, Control and
// RectControl with theirs, and the start-up from main.
#pragma once

#include <ombrix/controls.h>
#include <ombrix/graphics.h>
#include <ombrix/windows.h>


#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ExampleClasses.h"
#include "ExampleFiles.h"

namespace example {

inline constexpr const char* kWindowEvents[] = {
    "Layout",   "CreateControls", "AddMenuHandlers", "SetupBindings", "Open",      "Close",      "CancelClose",
    "KeyDown",  "KeyUp",          "MouseMove",       "MouseEnter",    "MouseExit", "Paint",      "MouseDown",
    "MouseDrag", "MouseUp",       "EnableMenuItems", "Resized",       "Resizing",  "Moved",      "DropObject",
    "Activate", "Deactivate",     "Minimize",        "Maximize",      "Restore",   "MouseWheel", "ConstructContextualMenu",
    "ContextualMenuAction", "DragEnter", "DragExit", "DragOver"};
inline constexpr int32_t kWindowEventCount = int32_t(sizeof kWindowEvents / sizeof kWindowEvents[0]);

inline constexpr const char* kControlEvents[] = {"CreatePane", "Open", "Close"};
inline constexpr const char* kRectControlEvents[] = {"MouseMove", "MouseEnter", "MouseExit", "DropObject", "MouseWheel",
                                                     "ConstructContextualMenu", "ContextualMenuAction", "DragEnter",
                                                     "DragExit", "DragOver", "KeyDown", "KeyUp"};
// Control's three events and RectControl's twelve come before a control's own.
inline constexpr int32_t kRectControlEventCount = 15;

inline RuntimeClass* MakeGraphicsClass()
{
    RuntimeClass* graphics = MakeClass("Graphics", nullptr, kGraphicsInstanceSize);
    graphics->finalizer = RuntimeGraphicsDestructor;
    return graphics;
}

// The Window class with its event names and the library's constructor and
// destructor; the application's window classes derive from it.
inline RuntimeClass* MakeWindowClass()
{
    RuntimeClass* window = MakeClass("Window", nullptr, kWindowInstanceSize, 0, kWindowEventCount);
    for (int32_t i = 0; i < kWindowEventCount; ++i) window->events.entries[i].name = StringFromCString(kWindowEvents[i]);
    window->initializer = RuntimeCreateWindow;
    window->finalizer = RuntimeViewDestructor;
    return window;
}

// Control and RectControl, each instance `size` bytes; answers RectControl.
inline RuntimeClass* MakeRectControlClass(int32_t size, int32_t events = kRectControlEventCount)
{
    RuntimeClass* control = MakeClass("Control", nullptr, size, 0, 3);
    for (int32_t i = 0; i < 3; ++i) control->events.entries[i].name = StringFromCString(kControlEvents[i]);
    control->initializer = RuntimeControlInitializer;
    control->finalizer = RuntimeControlFinalizer;
    RuntimeClass* rect = MakeClass("RectControl", control, size, 0, events);
    for (int32_t i = 0; i < 12; ++i) rect->events.entries[3 + i].name = StringFromCString(kRectControlEvents[i]);
    return rect;
}

// Whether the example plays its script: headless (no DISPLAY, or
// OMBRIX_DISPLAY=headless), or asked for with the argument "script".
inline bool PlaysScript(int argc, char** argv)
{
    const char* display = std::getenv("DISPLAY");
    const char* choice = std::getenv("OMBRIX_DISPLAY");
    const bool headless = !display || !*display || (choice && std::strcmp(choice, "headless") == 0);
    return headless || (argc > 1 && std::strcmp(argv[1], "script") == 0);
}

// The window drawn as active into a width by height PNG beside the
// program, and a line saying so (after `indent`).
inline void WriteWindowPNG(RuntimeObject* window, int32_t width, int32_t height, const std::string& name,
                           const char* indent = "  ")
{
    RuntimeObject* g = RuntimeGraphicsNewOffscreen(width, height);
    formDrawInto(window, g, 0, 0, true);
    const std::string path = BesideTheProgram(name);
    std::printf("%s%s %s\n", indent, RuntimeGraphicsWriteOffscreenPNG(g, path.c_str()) ? "wrote" : "could not write",
                path.c_str());
    RuntimeUnlockObject(g);
}

} // namespace example
