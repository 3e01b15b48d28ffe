/* The Toolbar control and its ToolItem and ToolButton items: the methods,
   accessors, pane creation, initializers and finalizers their class rows
   name. */
#pragma once

#include <ombrix/objects.h>
#include <ombrix/strings.h>

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The ToolStyle constants of ToolButton (its Style property). */
typedef enum ToolStyle {
    kToolStylePushButton = 0,
    kToolStyleSeparator = 1,
    kToolStyleToggleButton = 2,
    kToolStyleDropDown = 3,
    kToolStyleSeparateDropDown = 4,
    kToolStyleSpace = 5,
    kToolStyleFlexibleSpace = 6
} ToolStyle;

/* The instance sizes of the three classes, for compiled code that declares their subclasses. */
OMBRIX_API extern const int32_t kToolbarInstanceSize;
OMBRIX_API extern const int32_t kToolItemInstanceSize;
OMBRIX_API extern const int32_t kToolButtonInstanceSize;

/* ---- Toolbar */
/* Append: the item at the end (held); a ToolButton shows in the pane. */
OMBRIX_API void ToolbarAppendItem(RuntimeObject* toolbar, RuntimeObject* item);
/* Count: the items of any class. */
OMBRIX_API int32_t ToolbarItemCount(RuntimeObject* toolbar);
/* Insert: OutOfBoundsException outside 0 .. Count, changing nothing. */
OMBRIX_API void ToolbarInsertItem(RuntimeObject* toolbar, int32_t zeroBasedIndex, RuntimeObject* item);
/* Item: the item with one reference; nil outside 0 .. Count - 1. */
OMBRIX_API RuntimeObject* ToolbarGetItem(RuntimeObject* toolbar, int32_t zeroBasedIndex);
/* Remove: releases the item; nothing outside 0 .. Count - 1. */
OMBRIX_API void ToolbarRemoveItem(RuntimeObject* toolbar, int32_t zeroBasedIndex);
/* The Toolbar's CreatePane: the platform toolbar with the ToolButtons of the list. */
OMBRIX_API void ToolbarCreatePane(RuntimeObject* toolbar);
/* The Toolbar's initializer: an empty item list. */
OMBRIX_API void ToolbarInitializer(RuntimeObject* toolbar);
/* The Toolbar's finalizer: leaves the live toolbars and releases its items. */
OMBRIX_API void ToolbarFinalizer(RuntimeObject* toolbar);

/* ---- ToolItem */
/* Enabled: stored and shown in every toolbar holding the item. */
OMBRIX_API void ToolItemEnabledSetter(RuntimeObject* item, intptr_t param, bool value);
/* HelpTag: stored (held) and shown as the item's tooltip. */
OMBRIX_API void ToolItemHelpTagSetter(RuntimeObject* item, intptr_t param, stringStorage* text);
/* The initializer: enabled. */
OMBRIX_API void ToolItemInitializer(RuntimeObject* item);
/* The finalizer: releases HelpTag, Name and the hidden Variant. */
OMBRIX_API void ToolItemFinalizer(RuntimeObject* item);

/* ---- ToolButton */
/* Caption: stored (held) and shown. */
OMBRIX_API void ToolButtonCaptionSetter(RuntimeObject* button, intptr_t param, stringStorage* text);
/* Icon: a Picture, stored (held) and shown. */
OMBRIX_API void ToolButtonIconSetter(RuntimeObject* button, intptr_t param, RuntimeObject* picture);
/* Style: one of the ToolStyle constants; stored and the button rebuilt. */
OMBRIX_API void ToolButtonStyleSetter(RuntimeObject* button, intptr_t param, int32_t style);
/* Pushed: the stored byte. */
OMBRIX_API bool ToolButtonPushedGetter(RuntimeObject* button, intptr_t param);
/* Pushed: stored; a toggle button shows it in every toolbar holding it. */
OMBRIX_API void ToolButtonPushedSetter(RuntimeObject* button, intptr_t param, bool value);
/* DropDownMenu: a MenuItem, held; a drop-down button shows it. */
OMBRIX_API void ToolButtonDropDownMenuSetter(RuntimeObject* button, intptr_t param, RuntimeObject* menu);
/* The initializer: Style 0 (push button). */
OMBRIX_API void ToolButtonInitializer(RuntimeObject* button);
/* The finalizer: releases Caption, Icon and DropDownMenu. */
OMBRIX_API void ToolButtonFinalizer(RuntimeObject* button);

#ifdef __cplusplus
}
#endif
