// What the common entry points, the toolbox helpers and the message boxes
// need of the subsystems above the core. Each subsystem fills in its own
// entries when it is part of the build (the application layer does so as
// the library loads); an entry stays null until then, and its caller does
// without: it answers nil, 0 or false, or does nothing.
#pragma once

#include <ombrix/objects.h>

#include <cstdint>

struct NeighbourServices {
    // ---- Application, event loop and threads ----
    // Runs the background tasks that are due (only those with a timer when set).
    void (*triggerBackgroundTasks)(bool onlyWithTimer) = nullptr;
    // Asks the event queue for a user cancel and remembers one; answers whether one was found.
    bool (*checkCommandStop)() = nullptr;
    // Whether a user cancel has been seen.
    bool (*hasCommandStop)() = nullptr;
    // Polls every pollable object once.
    void (*pollPollableList)() = nullptr;
    // One step of the modal event handling.
    void (*modalEvents)(bool wait, bool dispatch) = nullptr;
    // Puts the current thread to sleep.
    void (*threadSleepCurrent)(int32_t milliseconds) = nullptr;
    // The running App object, borrowed; null when there is none.
    RuntimeObject* (*applicationObject)() = nullptr;
    // A new AppleEvent object (one reference) for the event class and ID to
    // the application of the signature (0: the current process).
    RuntimeObject* (*newAppleEvent)(uint32_t eventClass, uint32_t eventID, uint32_t signature) = nullptr;
    // Installs an application-wide Apple-event handler; an OS status.
    int32_t (*installAppleEventHandler)(uint32_t eventClass, uint32_t eventID,
                                        int32_t (*handler)(const void* event, void* reply, intptr_t refcon)) = nullptr;

    // ---- Networking ----
    // One socket polling pass.
    void (*netIdle)(bool flag) = nullptr;

    // ---- Windows, panes and cursors ----
    // Calls the function for every open window of the library, front to
    // back, with its language object, until it returns false.
    void (*forEachWindow)(bool (*visit)(RuntimeObject* window, void* refcon), void* refcon) = nullptr;
    // The platform window of a Window object.
    void* (*windowHandle)(RuntimeObject* window) = nullptr;
    // Whether the click being handled is a contextual-menu click.
    bool (*isContextualClick)() = nullptr;
    // Drops the keyboard focus of the active window.
    void (*invalidateFocus)() = nullptr;
    // Invalidates every window and canvas whose backdrop picture changed.
    void (*invalidateChangedBackdrops)() = nullptr;
    // Puts the standard cursor (0 arrow, 1 I-beam, 4 watch) into a MouseCursor object.
    void (*setStandardCursor)(RuntimeObject* mouseCursor, int32_t number) = nullptr;
    // The drag being tracked (a platform drag reference), null when none.
    void* (*currentDrag)() = nullptr;
    // The file specification (70 bytes) of the drop location of a drag; an OS status.
    int32_t (*dropLocationSpec)(void* drag, void* spec) = nullptr;

    // ---- Controls ----
    // The theme colour of that index, packed 0x00RRGGBB.
    uint32_t (*themeColor)(int32_t index) = nullptr;
    // The pane of a pane-backed control, null for other controls.
    void* (*paneOfControl)(RuntimeObject* control) = nullptr;
    // Moves the keyboard focus to the pane (null: to none).
    void (*setFocusPane)(void* pane) = nullptr;
    // Gives a control that has no pane of its own the focus.
    void (*setControlFocus)(RuntimeObject* control) = nullptr;

    // ---- Files ----
    // A catalog lookup of the item a file specification names: its
    // directory ID and whether it is a folder; an OS status.
    int32_t (*catalogInfo)(const void* spec, int32_t* dirID, bool* isDirectory) = nullptr;

    // ---- Remote debugging ----
    // Asks the debugger to stop at the next statement.
    void (*debugBreakASAP)() = nullptr;
};

NeighbourServices& GetNeighbourServices();
