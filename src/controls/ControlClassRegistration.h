// The registration of the control layer's classes at start-up, after the
// application layer's.
#pragma once

// Registers, in their fixed order, the classes that compiled code finds by
// name among the controls: the sockets, Object, Timer, Serial, SerialPort,
// the pictures, Graphics, Control, RectControl, the menus' ContextualMenu,
// the window classes, _PaneChild, MouseCursor, TrayItem and every control
// class of a later part whose class-services entry is installed.
void CreateControlClasses();
