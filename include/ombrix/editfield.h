/* The EditField control: the accessors and methods its class rows name,
   its CreatePane and finalizer, and the glue of its data binding. Without
   a pane every accessor only stores (or answers 0, False or nil). */
#pragma once

#include <ombrix/objects.h>
#include <ombrix/strings.h>

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The instance size compiled code gives its subclasses of EditField. */
OMBRIX_API extern const int32_t kEditFieldInstanceSize;
/* The params of the flag rows that boolGetter and boolSetter serve: Styled, AcceptTabs, LiveUpdate, UseFocusRing. */
OMBRIX_API extern const intptr_t kEditFieldStyledParam;
OMBRIX_API extern const intptr_t kEditFieldAcceptTabsParam;
OMBRIX_API extern const intptr_t kEditFieldLiveUpdateParam;
OMBRIX_API extern const intptr_t kEditFieldUseFocusRingParam;

/* EditField's CreatePane: the router, then the pane of the field's kind with its stored values. */
OMBRIX_API void EditCreatePane(RuntimeObject* control);
/* EditField's finalizer: releases the strings and the StyledText; deletes the router. */
OMBRIX_API void RuntimeEditDestructor(RuntimeObject* control);

/* Text: the pane's text, else the stored text (one reference). */
OMBRIX_API stringStorage* editTextGetter(RuntimeObject* control, intptr_t param);
/* Text: stored, then given to the pane. */
OMBRIX_API void editTextSetter(RuntimeObject* control, intptr_t param, stringStorage* text);
/* TextStyleData: the pane's style data of the whole text; nil without a pane. */
OMBRIX_API stringStorage* editTextStyleDataGetter(RuntimeObject* control, intptr_t param);
/* Border: the stored flag (taken by the next CreatePane). */
OMBRIX_API bool editBorderGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void editBorderSetter(RuntimeObject* control, intptr_t param, bool value);
/* MultiLine: the stored flag (taken by the next CreatePane). */
OMBRIX_API bool editMultiLineGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void editMultiLineSetter(RuntimeObject* control, intptr_t param, bool value);
/* ReadOnly: stored, then given to the pane. */
OMBRIX_API bool editReadOnlyGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void editReadOnlySetter(RuntimeObject* control, intptr_t param, bool value);
/* Password: stored, then the pane's password mode. */
OMBRIX_API bool editPasswordGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void editPasswordSetter(RuntimeObject* control, intptr_t param, bool value);
/* TextColor: stored, then the pane's text colour (0x00RRGGBB). */
OMBRIX_API void editTextColorSetter(RuntimeObject* control, intptr_t param, int32_t color);
/* BackColor: stored, then the pane's background colour. */
OMBRIX_API void editBackColorSetter(RuntimeObject* control, intptr_t param, int32_t color);
/* ScrollBarVertical and ScrollBar: the stored flag (taken by the next CreatePane). */
OMBRIX_API bool editScrollBarGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void editScrollBarSetter(RuntimeObject* control, intptr_t param, bool value);
/* TextFont, TextSize (a Single), Bold, Italic, Underline: stored, then the pane's font. */
OMBRIX_API stringStorage* editTextFontGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void editTextFontSetter(RuntimeObject* control, intptr_t param, stringStorage* name);
OMBRIX_API float editTextSizeGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void editTextSizeSetter(RuntimeObject* control, intptr_t param, float size);
OMBRIX_API bool editBoldGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void editBoldSetter(RuntimeObject* control, intptr_t param, bool value);
OMBRIX_API bool editItalicGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void editItalicSetter(RuntimeObject* control, intptr_t param, bool value);
OMBRIX_API bool editUnderlineGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void editUnderlineSetter(RuntimeObject* control, intptr_t param, bool value);
/* SelStart, SelLength: the pane's selection; 0 without a pane. */
OMBRIX_API int32_t editSelStartGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void editSelStartSetter(RuntimeObject* control, intptr_t param, int32_t start);
OMBRIX_API int32_t editSelLengthGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void editSelLengthSetter(RuntimeObject* control, intptr_t param, int32_t length);
/* SelText: the selected text (UTF-8), and replacing it. */
OMBRIX_API stringStorage* editSelTextGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void editSelTextSetter(RuntimeObject* control, intptr_t param, stringStorage* text);
/* LimitText: stored, then the pane's limit (0: none). */
OMBRIX_API int32_t editLimitTextGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void editLimitTextSetter(RuntimeObject* control, intptr_t param, int32_t limit);
/* The styles of the selection, read and set through the pane. */
OMBRIX_API bool editSelBoldGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void editSelBoldSetter(RuntimeObject* control, intptr_t param, bool value);
OMBRIX_API bool editSelUnderlineGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void editSelUnderlineSetter(RuntimeObject* control, intptr_t param, bool value);
OMBRIX_API bool editSelItalicGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void editSelItalicSetter(RuntimeObject* control, intptr_t param, bool value);
OMBRIX_API bool editSelOutlineGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void editSelOutlineSetter(RuntimeObject* control, intptr_t param, bool value);
OMBRIX_API bool editSelShadowGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void editSelShadowSetter(RuntimeObject* control, intptr_t param, bool value);
OMBRIX_API bool editSelCondenseGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void editSelCondenseSetter(RuntimeObject* control, intptr_t param, bool value);
OMBRIX_API bool editSelExtendGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void editSelExtendSetter(RuntimeObject* control, intptr_t param, bool value);
OMBRIX_API bool editSelPlainGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void editSelPlainSetter(RuntimeObject* control, intptr_t param, bool value);
/* SelTextFont: the selection's font name ("" when it has several). */
OMBRIX_API stringStorage* editSelTextFontGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void editSelTextFontSetter(RuntimeObject* control, intptr_t param, stringStorage* name);
/* SelTextSize: the selection's size (a Single; 0 when it has several fonts). */
OMBRIX_API float editSelTextSizeGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void editSelTextSizeSetter(RuntimeObject* control, intptr_t param, float size);
/* SelTextColor: the selection's colour, 0x00RRGGBB (0 when it has several). */
OMBRIX_API int32_t editSelTextColorGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void editSelTextColorSetter(RuntimeObject* control, intptr_t param, int32_t color);
/* DataSource: the data control's name (one reference); setting binds again. */
OMBRIX_API stringStorage* EditDataSourceGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void EditDataSourceSetter(RuntimeObject* control, intptr_t param, stringStorage* name);
/* DataField: stored; the pane binds again. */
OMBRIX_API void EditDataFieldSetter(RuntimeObject* control, intptr_t param, stringStorage* name);
/* Alignment: stored, then the pane's alignment (0 default, 1 left, 2 centre, 3 right). */
OMBRIX_API void EditAlignmentSetter(RuntimeObject* control, intptr_t param, int32_t alignment);
/* SelAlignment: the alignment of the selection's paragraphs. */
OMBRIX_API int32_t EditSelAlignmentGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void EditSelAlignmentSetter(RuntimeObject* control, intptr_t param, int32_t alignment);
/* Mask: stored; the mask code checks typing against it. */
OMBRIX_API void EditMaskSetter(RuntimeObject* control, intptr_t param, stringStorage* mask);
/* StyledText: the field's StyledText (one reference), nil unless styled. */
OMBRIX_API RuntimeObject* StyledTextObjectGetter(RuntimeObject* control, intptr_t param);
/* StyledText: a copy of the object's runs and alignments replaces the field's text. */
OMBRIX_API void StyledTextObjectSetter(RuntimeObject* control, intptr_t param, RuntimeObject* styledText);

/* The ToggleSelection methods: each style of the selection turned over. */
OMBRIX_API void editToggleSelectionBold(RuntimeObject* control);
OMBRIX_API void editToggleSelectionUnderline(RuntimeObject* control);
OMBRIX_API void editToggleSelectionItalic(RuntimeObject* control);
OMBRIX_API void editToggleSelectionShadow(RuntimeObject* control);
OMBRIX_API void editToggleSelectionOutline(RuntimeObject* control);
OMBRIX_API void editToggleSelectionCondense(RuntimeObject* control);
OMBRIX_API void editToggleSelectionExtend(RuntimeObject* control);
/* SetTextAndStyle(text, style). */
OMBRIX_API void editSetTextAndStyle(RuntimeObject* control, stringStorage* text, stringStorage* style);
/* setString(Str): the pane's text, and the stored text in any case. */
OMBRIX_API void editSetString(RuntimeObject* control, stringStorage* text);
/* styledTextPrinter(g, width): the pane's printer object, nil without one. */
OMBRIX_API RuntimeObject* editStyleTextPrinter(RuntimeObject* control, RuntimeObject* graphics, int32_t width);
/* ScrollPosition and ScrollPositionX: the pane's scroll row and horizontal position. */
OMBRIX_API int32_t editScrollPositionGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void editScrollPositionSetter(RuntimeObject* control, intptr_t param, int32_t row);
OMBRIX_API int32_t EditScrollPositionXGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void EditScrollPositionXSetter(RuntimeObject* control, intptr_t param, int32_t x);
/* The line and position queries of the pane. */
OMBRIX_API int32_t editLineNumAtCharPos(RuntimeObject* control, int32_t position);
OMBRIX_API int32_t editCharPosAtLineNum(RuntimeObject* control, int32_t line);
OMBRIX_API int32_t editCharPosAtXY(RuntimeObject* control, int32_t x, int32_t y);
OMBRIX_API int32_t editInsertionPosAtXY(RuntimeObject* control, int32_t x, int32_t y);
/* Copy(), Paste() and SelectAll(). */
OMBRIX_API void editCopyToClipboard(RuntimeObject* control);
OMBRIX_API void editPasteFromClipboard(RuntimeObject* control);
OMBRIX_API void editSelectAll(RuntimeObject* control);
/* AppendText(text): the text added at the end. */
OMBRIX_API void editAppendText(RuntimeObject* control, stringStorage* text);

/* The string binder's glue: bind to a source and register for its notifications, reload from it, commit to it. */
OMBRIX_API void editBindValue(RuntimeObject* control, RuntimeObject* source);
OMBRIX_API void editReload(RuntimeObject* control);
OMBRIX_API void editCommit(RuntimeObject* control);

#ifdef __cplusplus
}
#endif
