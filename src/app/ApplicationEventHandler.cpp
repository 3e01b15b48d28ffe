/*
 * Turns platform events into calls on the App object, the menus and the focus pane, reaching the
 * windows subsystem through service pointers that may be null, in which case the step is passed
 * over.
 */
#include "app/ApplicationEventHandler.h"

#include <ombrix/application.h>

#include "app/ApplicationQuit.h"
#include "app/EventFocus.h"
#include "app/MainLoop.h"
#include "app/WindowServices.h"
#include "app/services/EventModifiers.h"

int32_t HandleApplicationActivation(bool active)
{
    if (active) {
        // The event fires before the state changes, so the Activate handler runs with the earlier
        // state.
        FireAppActivate();
        SetApplicationState(1);
    } else {
        FireAppDeactivate();
        SetApplicationState(0);
    }
    return kEventNotHandled;
}

int32_t HandleModifiersChanged(unsigned long modifierFlags)
{
    NoteModifierFlagsChanged(modifierFlags);
    // The test follows the call that records the new flags, so it sees this change.
    if (gLastModifiers & kCommandModifier)
        if (auto enable = GetWindowServices().enableMenuItems) enable(false);
    return kEventNotHandled;
}

int32_t HandleMenuCommand(RuntimeObject* menuItem)
{
    if (!menuItem) return kEventNotHandled;
    const WindowServices& windows = GetWindowServices();
    if (windows.contextualMenuHit && windows.contextualMenuHit(menuItem)) return kEventNotHandled;
    auto run = GetApplicationServices().runMenuItem;
    if (!run) return kEventNotHandled;
    run(menuItem);
    return 0;
}

int32_t HandleScrapEvent(bool copy, void* scrap)
{
    SubPane* focus = GetFocusPane();
    auto scrapCall = copy ? GetWindowServices().paneScrapCopy : GetWindowServices().paneScrapPaste;
    if (!focus || !scrap || !scrapCall) return kEventNotHandled;
    return scrapCall(focus, scrap);
}
