// What the main loop needs of the windows subsystem, which fills these in
// when it is built; each is null until then and its caller does without.
#pragma once

#include <ombrix/objects.h>

#include <cstdint>

struct Window;
struct SubPane;
struct stringStorage;

struct WindowServices {
    // Brings the window layer to the front.
    void (*switchWindowLayer)(int layer) = nullptr;
    // Whether the window's kind is modal.
    bool (*windowIsModal)(Window* window) = nullptr;
    // Resets the cursor for the mouse position (global coordinates) and the modal window.
    void (*refreshCursor)(int h, int v, Window* modalWindow) = nullptr;
    // The mouse position in global coordinates.
    void (*globalMouse)(int* h, int* v) = nullptr;
    // Whether the clipboard holds text (a Clipboard object's TextAvailable).
    bool (*clipboardHasText)() = nullptr;
    // Puts the text on the clipboard (a Clipboard object's SetText).
    void (*clipboardSetText)(stringStorage* text) = nullptr;

    // ---- Focus and capture of the event layer
    void (*paneLostFocus)(SubPane* pane) = nullptr;
    void (*paneGainedFocus)(SubPane* pane) = nullptr;
    // The pane that stands for the focus pane outwardly.
    SubPane* (*publicFocusPane)(SubPane* pane) = nullptr;
    // Records the pane as its window's last focus pane; answers the window.
    Window* (*recordWindowFocus)(SubPane* pane) = nullptr;
    // Tells a pane that loses the mouse capture, with the mouse in its coordinates.
    void (*clearCapture)(SubPane* pane, int h, int v) = nullptr;
    // A pane's ScrapCopy and ScrapPaste: an OS status.
    int32_t (*paneScrapCopy)(SubPane* pane, void* scrap) = nullptr;
    int32_t (*paneScrapPaste)(SubPane* pane, void* scrap) = nullptr;

    // ---- Help tags
    // Stores the pane's global bounds in its help record and makes the record
    // its window's help content; false when the pane has no window.
    bool (*showHelpTag)(SubPane* pane) = nullptr;
    // Clears the help content of the pane's window, unless that window is closing.
    void (*clearHelpTag)(SubPane* pane) = nullptr;
    // Whether the pane or its window is being closed.
    bool (*paneOrWindowClosing)(SubPane* pane) = nullptr;
    // Registers the receiver that tells BalloonHelpPaneDying of dying panes.
    void (*watchPaneDeaths)() = nullptr;

    // ---- Menus
    // Enables the menus (EnableMenus with no window and no item) for the flag.
    void (*enableMenuItems)(bool flag) = nullptr;
    // While a contextual menu is tracked, takes the item as its hit item and answers true.
    bool (*contextualMenuHit)(RuntimeObject* menuItem) = nullptr;
};

WindowServices& GetWindowServices();
