// The listbox's cell editor as text editing builds it: a hidden TextField
// (or TextArea for a multi-line cell) made as TextFieldClasses.h describes,
// its pane moved under the list and out of the window's tab order, and a
// delegate in front of the object's router that passes every report to
// the router first and then the focus, text and key reports to the list.
// These fill ListboxEditorServices.
#pragma once

#include "listbox/ListboxEditorServices.h"

namespace ListboxCellEditor {
SubPane* New(RuntimeListbox* list, bool multiLine, const FontStructure& font, const string& text, long alignment,
             RuntimeObject** object);
string Text(SubPane* editor);
void SelectAll(SubPane* editor);
void Close(SubPane* editor);
} // namespace ListboxCellEditor
