/*
 * Registers the two always-key window classes and their isKeyWindow methods with the Objective-C
 * runtime layer.
 */
#include "cocoa/windows/OXActiveWindow.h"

OX_OBJC_DEFINE_CLASS(OXActiveWindow, "OXActiveWindow");
OX_OBJC_METHOD(OXActiveWindow, "isKeyWindow", &OXActiveWindow::isKeyWindow);
OX_OBJC_DEFINE_CLASS(OXActivePanel, "OXActivePanel");
OX_OBJC_METHOD(OXActivePanel, "isKeyWindow", &OXActivePanel::isKeyWindow);
