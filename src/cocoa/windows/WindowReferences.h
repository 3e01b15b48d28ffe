// The legacy window layer over the stand-in's native windows: a window
// reference is the native window. It walks the window list front to back,
// shows, hides and selects windows by reference after their kind (sheets
// onto their parent, drawers at the parent's edge), places drawers along
// an edge at a chosen offset, and keeps the extension records of windows
// made by NewWindowReference, with their layer and their "was visible"
// mark for suspended floating windows.
//
// Kinds: 9 modal, 10 floating, 11 global floating. Classes: 11 sheet,
// 20 drawer; the front non-floating window also passes over classes 5, 8,
// 10, 14 and 21. Drawer facings: -1 default, 0 top, 1 bottom, 2 right,
// 3 left; edges: top 1, left 2, bottom 4, right 8.
#pragma once

#include <cstdint>

#include "core/util/Rect.h"
#include "text/String.h"
#include "windows/panes/WindowImp.h"

// ---- The window list
WindowRef weGetWindowList();
WindowRef GetNextWindowRef(WindowRef ref);
// Visible, or latent-visible (shown but minimized, or open on a hidden parent).
bool GetWindowVisible(WindowRef ref);
bool WindowIsModal(WindowRef ref);
void ActivateWindow(WindowRef ref);
void DeactivateWindow(WindowRef ref);
// The first visible window from the front that is neither of a floating
// kind nor of class 5, 8, 10, 14 or 21; nil if none.
WindowRef weFrontNonFloatingWindow();
void ActivateFloatersAndFirstDocumentWindow();
// Deactivates every visible window behind the front non-floating window.
void DeactivateFloatersAndFirstDocumentWindow();

// ---- Show, hide, select
void ShowReferencedWindow(WindowRef ref, WindowRef parent, int32_t facing, int32_t offset);
void HideReferencedWindow(WindowRef ref);
// Whether a document window was not the front non-floating window before.
bool SelectReferencedWindow(WindowRef ref, long unused = 0);
void DisposeWindowReference(WindowRef ref);
// Drags the window by the mouse's way from start to end (global, y down);
// whether its frame changed.
bool DragReferencedWindow(WindowRef ref, Point start, Point end);
void ValidateWindowList();
void* GetActivateHandlerProc();
// Reports that the call has no meaning here.
void SetWindowHilite();

// ---- Drawers
// Whether the drawer functions are there: they are the stand-in's own.
bool InitNewWindowFuncs();
// The facing of the edge the drawer is open on; -1 without one.
int32_t GetDrawerCurrentFacing(WindowRef drawer);
// The stretch of the parent's frame a drawer of the facing may use, along
// the edge (from the bottom of the title bar for left and right drawers).
void GetDrawerArea(WindowRef parent, int32_t facing, long* outMin, long* outMax);
// Sets the drawer's offsets for the placement (-2 leading end, -1 centred,
// -3 trailing end, 0 or more pixels from the leading end).
void OffsetDrawer(WindowRef parent, WindowRef drawer, int32_t facing, int32_t offset);
void FindCurrentDrawerOffsets(WindowRef parent, WindowRef drawer, int32_t facing, long* outLeading, long* outTrailing);
void UpdateDrawerOffsets(WindowRef parent, WindowRef drawer, int32_t facing);

// ---- Layers and floating windows
int32_t weGetWindowLayer(WindowRef ref);
void SetWasVisible(WindowRef ref, bool wasVisible);
bool GetWasVisible(WindowRef ref);
int32_t GetWindowLayer();
void SwitchWindowLayer(int32_t layer);
void SuspendFloatingWindows();
void ResumeFloatingWindows();

// A native window made through the legacy layer: the class from the type
// (1 floating, 2 to 6 document, 7 help, 9 utility, 10 sheet, 12 drawer,
// any other document), the kind (9 modal for 2, 3, 5; 10 floating for 1
// and 7; 11 for 9), an extension record with the layer; shown at once when
// asked. Lives until DisposeWindowReference.
WindowRef NewWindowReference(int32_t type, const string& title, Rect bounds, int32_t layer, bool show);
