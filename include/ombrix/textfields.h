/* The hidden TextField and TextArea objects, the language objects of the
   listbox's cell editor: made with CreateInstance of their classes (see
   TextFieldClass/TextAreaClass inside the library), given their bounds,
   window pane, panel index, border, text style and text like an EditField,
   then TextFieldCreatePane (single line) or TextAreaCreatePane (several
   lines) builds the pane. They fire no events. */
#pragma once

#include <ombrix/objects.h>
#include <ombrix/strings.h>

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The cue text, with one reference for the caller. */
OMBRIX_API stringStorage* TextFieldCueTextGetter(RuntimeObject* object);
/* Stores the cue text (the old one released) and passes it to the pane when there is one. */
OMBRIX_API void TextFieldCueTextSetter(RuntimeObject* object, intptr_t param, stringStorage* text);
/* The EditField's CreatePane with a single-line plain pane always, no StyledText, and the cue text before the text. */
OMBRIX_API void TextFieldCreatePane(RuntimeObject* object);
/* The EditField's CreatePane, then the pane hides its selection when the object's flag says so. */
OMBRIX_API void TextAreaCreatePane(RuntimeObject* object);
/* Stores the hide-selection flag and passes it to the pane when there is one. */
OMBRIX_API void TextAreaHideSelectionSetter(RuntimeObject* object, intptr_t param, bool flag);
/* Loads the file into the pane; false without a pane or when the file does not exist. */
OMBRIX_API bool TextAreaOpenFile(RuntimeObject* object, RuntimeObject* folderItem);
/* Saves the pane's text to the file; false without a pane. */
OMBRIX_API bool TextAreaSaveFile(RuntimeObject* object, RuntimeObject* folderItem, bool flag);

#ifdef __cplusplus
}
#endif
