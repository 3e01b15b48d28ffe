// The application's handler of platform events, kept by the event layer:
// activation and deactivation fire the App object's Activate and
// Deactivate events; a modifier change is kept (and with the command key
// down the menus are enabled, so menu keys see current menus); a menu
// command runs its menu item; copying to and pasting from a scrap go to
// the focus pane. Each answers 0 when it handled the event and -9874
// (event not handled) otherwise, so the platform's own handling goes on.
#pragma once

#include <ombrix/objects.h>

#include <cstdint>

constexpr int32_t kEventNotHandled = -9874;

int32_t HandleApplicationActivation(bool active);
int32_t HandleModifiersChanged(unsigned long modifierFlags);
// The menu item of the command (nil: none) is clicked, unless a contextual
// menu is being tracked, which takes it as its hit item.
int32_t HandleMenuCommand(RuntimeObject* menuItem);
// Copy (true) or paste of the scrap through the focus pane.
int32_t HandleScrapEvent(bool copy, void* scrap);
