/* Screens, the colour picker, the dock tile and tooltips: what the desktop
   around the application offers. */
#ifndef OMBRIX_SCREENS_H
#define OMBRIX_SCREENS_H

#include <stdbool.h>
#include <stdint.h>
#include <ombrix/export.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>

OMBRIX_BEGIN_DECLS

/* The instance size of the Screen class, for compiled code that makes its run-time class. */
OMBRIX_API extern const int32_t kScreenInstanceSize;

/* ScreenCount: the number of screens. */
OMBRIX_API int32_t getScreenCount(void);
/* Screen(index): a new Screen object (one reference) for the zero-based index; nil outside the list. */
OMBRIX_API RuntimeObject* getScreen(int32_t index);
/* Screen.Left, Top, Width, Height, Depth. */
OMBRIX_API int32_t screenLeftGetter(RuntimeObject* screen);
OMBRIX_API int32_t screenTopGetter(RuntimeObject* screen);
OMBRIX_API int32_t screenWidthGetter(RuntimeObject* screen);
OMBRIX_API int32_t screenHeightGetter(RuntimeObject* screen);
OMBRIX_API int32_t screenDepthGetter(RuntimeObject* screen);
/* SelectColor(c, prompt): the colour picker from c; true and c set on OK, false on Cancel. */
OMBRIX_API bool selectColor(uint32_t* color, stringStorage* prompt);

/* DockItem initializer: kind 0, its platform half, no Graphics. */
OMBRIX_API void DockItemInitializer(RuntimeObject* item);
/* DockItem finalizer: the platform half and the Graphics go. */
OMBRIX_API void DockItemFinalizer(RuntimeObject* item);
/* DockItem.Graphics: a Graphics drawing on the tile (one reference), the same until UpdateNow; nil for kind 0. */
OMBRIX_API RuntimeObject* DockItemIconGraphicsGetter(RuntimeObject* item);
/* DockItem.ResetIcon: puts back the icon's image from before any drawing. */
OMBRIX_API void DockItemResetIcon(RuntimeObject* item);
/* DockItem.UpdateNow: shows what was drawn as the icon and forgets the Graphics; nothing for kind 0. */
OMBRIX_API void DockItemIconUpdate(RuntimeObject* item);
/* App.DockItem: the application's DockItem (kind 1), made on first use, with one more reference. */
OMBRIX_API RuntimeObject* AppDockItemGetter(RuntimeObject* app, intptr_t param);
/* Window.DockItem: the window's DockItem (kind 2), made once, with one more reference; nil without a live pane. */
OMBRIX_API RuntimeObject* WindowDockItemGetter(RuntimeObject* window);
/* A new DockItem (kind 2) for the window server's window: Window.DockItem. */
OMBRIX_API RuntimeObject* NewWindowDockItem(uint32_t serverWindow);
/* ShowTooltip(text, x, y, autoHide): the shared help tag below the global point; with autoHide it goes after 5 s. */
OMBRIX_API void ShowTooltip(stringStorage* text, int32_t x, int32_t y, bool autoHide);
/* HideTooltip: hides and forgets the shared help tag; nothing when none. */
OMBRIX_API void HideTooltip(void);

OMBRIX_END_DECLS

#endif
