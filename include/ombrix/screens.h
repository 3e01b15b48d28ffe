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

/* ShowTooltip(text, x, y, autoHide): the shared help tag below the global point; with autoHide it goes after 5 s. */
OMBRIX_API void ShowTooltip(stringStorage* text, int32_t x, int32_t y, bool autoHide);
/* HideTooltip: hides and forgets the shared help tag; nothing when none. */
OMBRIX_API void HideTooltip(void);

OMBRIX_END_DECLS

#endif
