// The windows, containers and controls as owners of menu handlers: what the
// menu services ask of them (MenuServices.h), answered from the windows of
// compiled code (RuntimeViewWindow and its RuntimeView) and the controls
// that own focus panes. Installed with the windows subsystem's services.
#pragma once

#include <vector>

#include "windows/menus/MenuServices.h"

Window* MenuFrontWindow();
bool MenuWindowTakesPart(Window* window);
void MenuKeyboardOwners(Window* window, std::vector<MenuHandlerOwner>& out);
bool MenuFocusControlOf(SubPane* pane, MenuFocusControl& out);
void FireWindowEnableMenuItems(Window* window);
RuntimeObject* FrontWindowMenuBar();
