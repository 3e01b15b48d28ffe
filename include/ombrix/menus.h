/* Menus: the MenuItem and MenuBar classes and their members, lookups and
   changes of the menu tree, dispatch of chosen items and enabling, pop-up
   and contextual menus, the menu bar's visibility, and the classic event
   pump's event filters. */
#pragma once

#include <ombrix/objects.h>
#include <ombrix/strings.h>

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct RunMenuItem RunMenuItem;
typedef struct Window Window;

/* The instance size of MenuItem, MenuBar and the application menu item classes. */
#define OMBRIX_MENU_ITEM_INSTANCE_SIZE ((int32_t)(sizeof(RuntimeObject) + 6 * sizeof(void*)))

/* The runtime's own Action of QuitMenuItem (its Action, else the application quits) and of
   PrefsMenuItem (its Action); both answer true. */
OMBRIX_API bool QuitMenuAction(RuntimeObject* item);
OMBRIX_API bool PrefsMenuAction(RuntimeObject* item);

/* Class set-up: creates an item's implementation / makes a new bar the menu bar / deletes the implementation. */
OMBRIX_API void MenuItemInitializer(RuntimeObject* item);
OMBRIX_API void MenuBarInitializer(RuntimeObject* bar);
OMBRIX_API void MenuItemFinalizer(RuntimeObject* item);
/* Registers _MenuBarInstaller, MenuBar and MenuItem as intrinsic classes. */
OMBRIX_API void InitMenuClasses(void);

/* MenuItem properties. */
OMBRIX_API stringStorage* RuntimeMenuItemNameGetter(RuntimeObject* item, intptr_t ignored);
OMBRIX_API void RuntimeMenuItemNameSetter(RuntimeObject* item, intptr_t ignored, stringStorage* name);
OMBRIX_API int32_t RuntimeMenuItemIndexGetter(RuntimeObject* item, intptr_t ignored);
OMBRIX_API void RuntimeMenuItemIndexSetter(RuntimeObject* item, intptr_t ignored, int32_t index);
OMBRIX_API RuntimeObject* RuntimeMenuItemTagGetter(RuntimeObject* item, intptr_t ignored);
OMBRIX_API void RuntimeMenuItemTagSetter(RuntimeObject* item, intptr_t ignored, RuntimeObject* tag);
OMBRIX_API stringStorage* RuntimeMenuItemTextGetter(RuntimeObject* item, intptr_t ignored);
OMBRIX_API void RuntimeMenuItemTextSetter(RuntimeObject* item, intptr_t ignored, stringStorage* text);
OMBRIX_API bool RuntimeMenuItemCheckedGetter(RuntimeObject* item, intptr_t ignored);
OMBRIX_API void RuntimeMenuItemCheckedSetter(RuntimeObject* item, intptr_t ignored, bool flag);
OMBRIX_API bool RuntimeMenuItemEnabledGetter(RuntimeObject* item, intptr_t ignored);
OMBRIX_API void RuntimeMenuItemEnabledSetter(RuntimeObject* item, intptr_t ignored, bool flag);
OMBRIX_API bool RuntimeMenuItemVisibleGetter(RuntimeObject* item, intptr_t ignored);
OMBRIX_API void RuntimeMenuItemVisibleSetter(RuntimeObject* item, intptr_t ignored, bool flag);
OMBRIX_API stringStorage* RuntimeMenuItemCommandKeyGetter(RuntimeObject* item, intptr_t ignored);
OMBRIX_API void RuntimeMenuItemCommandKeySetter(RuntimeObject* item, intptr_t ignored, stringStorage* key);
OMBRIX_API bool RuntimeMenuItemBoldGetter(RuntimeObject* item, intptr_t ignored);
OMBRIX_API void RuntimeMenuItemBoldSetter(RuntimeObject* item, intptr_t ignored, bool flag);
OMBRIX_API bool RuntimeMenuItemItalicsGetter(RuntimeObject* item, intptr_t ignored);
OMBRIX_API void RuntimeMenuItemItalicsSetter(RuntimeObject* item, intptr_t ignored, bool flag);
OMBRIX_API bool RuntimeMenuItemUnderlineGetter(RuntimeObject* item, intptr_t ignored);
OMBRIX_API void RuntimeMenuItemUnderlineSetter(RuntimeObject* item, intptr_t ignored, bool flag);
OMBRIX_API bool RuntimeMenuItemAutoEnableGetter(RuntimeObject* item, intptr_t ignored);
OMBRIX_API void RuntimeMenuItemAutoEnableSetter(RuntimeObject* item, intptr_t ignored, bool flag);
OMBRIX_API RuntimeObject* RuntimeMenuItemEnabledIconGetter(RuntimeObject* item, intptr_t ignored);
OMBRIX_API void RuntimeMenuItemEnabledIconSetter(RuntimeObject* item, intptr_t ignored, RuntimeObject* picture);
OMBRIX_API RuntimeObject* RuntimeMenuItemDisabledIconGetter(RuntimeObject* item, intptr_t ignored);
OMBRIX_API void RuntimeMenuItemDisabledIconSetter(RuntimeObject* item, intptr_t ignored, RuntimeObject* picture);

/* MenuItem methods. */
OMBRIX_API void RuntimeEnableMenu(RuntimeObject* item);
OMBRIX_API void RuntimeCloseMenuItem(RuntimeObject* item);
OMBRIX_API RuntimeObject* RuntimeMenuItemItem(RuntimeObject* item, int32_t index);
OMBRIX_API int32_t RuntimeMenuItemCount(RuntimeObject* item);
OMBRIX_API RuntimeObject* RuntimeMenuItemChild(RuntimeObject* item, stringStorage* name);
OMBRIX_API void RuntimeMenuItemAppend(RuntimeObject* item, RuntimeObject* child);
OMBRIX_API void RuntimeMenuItemInsert(RuntimeObject* item, int32_t index, RuntimeObject* child);
OMBRIX_API void RuntimeMenuItemRemoveIndex(RuntimeObject* item, int32_t index);
OMBRIX_API void RuntimeMenuItemRemoveItem(RuntimeObject* item, RuntimeObject* child);
OMBRIX_API void RuntimeMenuItemRemoveByName(RuntimeObject* item, stringStorage* name);
/* _Lookup(name): the item of that name outside any menu item array, with a reference; nil when none. */
OMBRIX_API RuntimeObject* RuntimeMenuItemLookup(RuntimeObject* item, stringStorage* name);
/* _Lookup(name, index): the item of that name and index, with a reference; nil when none. */
OMBRIX_API RuntimeObject* RuntimeMenuItemLookupArray(RuntimeObject* item, stringStorage* name, int32_t index);
OMBRIX_API void RuntimeMenuItemDefaultConstructor(RuntimeObject* item);
/* MenuItem(Text, Tag = nil). */
OMBRIX_API void MenuItemConstructor(RuntimeObject* item, stringStorage* text, RuntimeObject* tag);
/* PopUp(): at the mouse, 2 pixels to its right; PopUp(x, y): at the global point. The chosen item when
   nothing handled it, with a reference; else nil. */
OMBRIX_API RuntimeObject* RuntimeMenuItemPopUpByCursor(RuntimeObject* item);
OMBRIX_API RuntimeObject* RuntimeMenuItemPopUp(RuntimeObject* item, int32_t x, int32_t y);
OMBRIX_API void RuntimeMenuItemSwap(RuntimeObject* item, stringStorage* name, RuntimeObject* swapWith);
/* MenuBar._InstallClone(installThis). */
OMBRIX_API void MenuBarInstallClone(RuntimeObject* menuBar, RuntimeObject* installThis);

/* The item of that name (outside arrays) in the current menu bar, with a reference; nil without a bar. */
OMBRIX_API RuntimeObject* RuntimeMenuReference(stringStorage* name);
/* Menu item arrays are not built by reference: nil. */
OMBRIX_API RuntimeObject* RuntimeMenuArrayReference(stringStorage* name);
/* Cloning is done by compiled code: nil. */
OMBRIX_API RuntimeObject* RuntimeCloneMenu(RuntimeObject* item);
/* The menu bar in force (front window's, else the application's), with a reference; nil when none. */
OMBRIX_API RuntimeObject* CurrentMenuBar(void);

/* Runs a chosen item through the handlers and its Action event; 1 when some handler or Action existed. */
OMBRIX_API int32_t RuntimeMenuItemClick(RuntimeObject* item, int32_t flag, Window* window);
/* Recomputes enabling: modal state, window (nil: the front one) and menu (nil: the whole current bar). */
OMBRIX_API void EnableMenus(bool modal, Window* window, RuntimeObject* menu);
/* EnableMenuItems(): EnableMenus with whether a modal window is up, over the whole current menu bar. */
OMBRIX_API void enableMenuItems(void);
/* The classic menu bar path: kept, answered, and not installed by anything here. */
OMBRIX_API void SetMacMenuBar(RuntimeObject* bar);
OMBRIX_API RuntimeObject* InstalledMenuBar(void);
OMBRIX_API int32_t HandleMenu(int32_t flag, unsigned long menuResult, bool doIt);

/* A Window's MenuBar: with a reference for the caller / held, and made the menu bar at once. */
OMBRIX_API RuntimeObject* WindowMenuBarGetter(RuntimeObject* window, intptr_t ignored);
OMBRIX_API void WindowMenuBarSetter(RuntimeObject* window, intptr_t ignored, RuntimeObject* bar);

/* Menu-bar visibility. */
OMBRIX_API void qmbHideMenuBar(void);
OMBRIX_API void qmbShowMenuBar(void);
OMBRIX_API void qmbSuspendMenuBar(void);
OMBRIX_API void qmbResumeMenuBar(void);
/* Whether the menu bar is hidden. */
OMBRIX_API bool qmbMenuBarHidden(void);
OMBRIX_API bool MenusLibAvailable(void);
/* Menu IDs for plug-ins: none are handed out. */
OMBRIX_API int32_t allocateMenuID(void);
OMBRIX_API void releaseMenuID(int32_t id);
/* Stores a pointer nothing reads. */
OMBRIX_API void SetRebuildMenuDelegate(void* delegate);

/* The ContextualMenu control. */
OMBRIX_API void RuntimeContextualMenuDestructor(RuntimeObject* control);
OMBRIX_API void contextualMenuResetContent(RuntimeObject* control);
OMBRIX_API void contextualMenuAddRow(RuntimeObject* control, stringStorage* text);
OMBRIX_API void contextualMenuAddSeparator(RuntimeObject* control);
OMBRIX_API void contextualMenuOpen(RuntimeObject* control);

#ifdef __cplusplus
}
#endif
