/* The PagePanel and TabPanel controls (a TabPanel is a PagePanel whose pages
   are chosen by tabs): the accessors, methods, pane creation and finalizer
   their class rows name. Page and tab indexes are 0-based. */
#pragma once

#include <ombrix/objects.h>
#include <ombrix/strings.h>

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The instance sizes of the two classes, for compiled code that declares their subclasses. */
OMBRIX_API extern const int32_t kPagePanelInstanceSize;
OMBRIX_API extern const int32_t kTabPanelInstanceSize;

/* ---- PagePanel (and TabPanel through it) */
/* PanelCount: the pane's page (or tab) count; 0 without a pane. */
OMBRIX_API int32_t PagePanelCountGetter(RuntimeObject* control, intptr_t param);
/* Value: the current page, 0-based; 0 without a pane. */
OMBRIX_API int32_t PagePanelValueGetter(RuntimeObject* control, intptr_t param);
/* Value: stored; a PagePanel clamps it to the last page, shows it and raises Change; a TabPanel as tabPanelValueSetter. */
OMBRIX_API void PagePanelValueSetter(RuntimeObject* control, intptr_t param, int32_t value);
/* PagePanel.Append: a page (a tab with an empty caption) after the last. */
OMBRIX_API void PagePanelAppendPage(RuntimeObject* control);
/* PagePanel.Insert: a page before the index (0..PanelCount, else OutOfBoundsException). */
OMBRIX_API void PagePanelInsertPage(RuntimeObject* control, int32_t index);
/* PagePanel.Remove: closes the page's controls (0..PanelCount - 1, else OutOfBoundsException). */
OMBRIX_API void PagePanelRemovePage(RuntimeObject* control, int32_t index);
/* PagePanel's CreatePane: the platform page panel on its first page; a TabPanel goes to TabPanelCreatePane. */
OMBRIX_API void PagePanelCreatePane(RuntimeObject* control);

/* ---- TabPanel */
/* Value: the current tab, 0-based; 0 without a pane. */
OMBRIX_API int32_t tabPanelValueGetter(RuntimeObject* control, intptr_t param);
/* Value: stored; with a pane 0..count - 1 (else OutOfBoundsException) selects the tab, which reports Change. */
OMBRIX_API void tabPanelValueSetter(RuntimeObject* control, intptr_t param, int32_t value);
/* TextFont: stored, and the whole style handed to the pane. */
OMBRIX_API void tabPanelTextFontSetter(RuntimeObject* control, intptr_t param, stringStorage* value);
/* TextSize: the size stored in the style. */
OMBRIX_API int32_t tabPanelTextSizeGetter(RuntimeObject* control, intptr_t param);
/* TextSize: stored in the style, which goes to the pane. */
OMBRIX_API void tabPanelTextSizeSetter(RuntimeObject* control, intptr_t param, int32_t value);
/* Bold: stored, and the style handed to the pane. */
OMBRIX_API void tabPanelBoldSetter(RuntimeObject* control, intptr_t param, bool value);
/* Italic: stored, and the style handed to the pane. */
OMBRIX_API void tabPanelItalicSetter(RuntimeObject* control, intptr_t param, bool value);
/* Underline: stored, and the style handed to the pane. */
OMBRIX_API void tabPanelUnderlineSetter(RuntimeObject* control, intptr_t param, bool value);
/* SmallTabs: stored, and a live pane's tabs change size. */
OMBRIX_API void tabPanelSmallTabsSetter(RuntimeObject* control, intptr_t param, bool value);
/* TabPanel.Caption(index): the tab's caption without '&' markers; "" without a pane or while it closes. */
OMBRIX_API stringStorage* tabPanelCaptionGetter(RuntimeObject* control, int32_t index);
/* TabPanel.Caption(index) = caption: 0..count - 1, else OutOfBoundsException. */
OMBRIX_API void tabPanelCaptionSetter(RuntimeObject* control, int32_t index, stringStorage* caption);
/* TabPanel.Append(name): a tab after the last, then the panel is redrawn. */
OMBRIX_API void TabPanelAppendTab(RuntimeObject* control, stringStorage* name);
/* TabPanel.Insert(index, name): 0..count (else OutOfBoundsException); later tabs' controls move along. */
OMBRIX_API void TabPanelInsertTab(RuntimeObject* control, int32_t index, stringStorage* name);
/* TabPanel.Remove(index): closes the tab's controls (0..count - 1, else OutOfBoundsException). */
OMBRIX_API void TabPanelRemoveTab(RuntimeObject* control, int32_t index);
/* TabPanel._TabClickedOn(x, y): the 0-based tab at the panel's point, -1 for none. */
OMBRIX_API int32_t TabPanelTabClickedOn(RuntimeObject* control, int32_t x, int32_t y);
/* TabPanel's pane: the router, the platform tab panel, one tab per line of TabDefinition. */
OMBRIX_API void TabPanelCreatePane(RuntimeObject* control);
/* TabPanel's finalizer: lets go of TabDefinition and TextFont and deletes the router. */
OMBRIX_API void tabPanelDestructor(RuntimeObject* control);

#ifdef __cplusplus
}
#endif
