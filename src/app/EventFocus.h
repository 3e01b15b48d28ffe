// The keyboard focus and the mouse capture that panes and windows share,
// kept in the application's event layer. The panes themselves are told of
// focus changes through the window services (the windows subsystem is
// built above this one).
#pragma once

struct SubPane;
struct Window;

// The focus pane; with publicPane, the pane that stands for it outwardly.
SubPane* GetFocusPane(bool publicPane = false);
// Moves the keyboard focus: the old pane loses it, then the new one gains
// it unless the old one's LostFocus moved the focus elsewhere. Records the
// pane as its window's last focus pane and answers that window.
Window* SetFocusPane(SubPane* pane);
void ClearFocusDeferred();

// Gives the pane the mouse capture (nil releases it); a pane that held it
// is told first.
void CaptureMouse(SubPane* pane);
void ReleaseMouse();
SubPane* GetCaptureMouse();
// The mouse button is down and a pane holds the capture.
bool AnyCaptureMouse();
