// The cell editor the listbox lays over a cell it edits, which text editing
// (above the listbox) builds: a hidden TextField over a single-line edit
// pane, or a TextArea over a multi-line one. The editor's pane reports what
// the user does to the listbox's EditControl operations (RuntimeListbox),
// after the language object's own router has seen it.
// Each entry is null until text editing installs it; the listbox then
// edits nothing.
#pragma once

#include <ombrix/objects.h>

#include "core/util/FontStructure.h"
#include "text/String.h"

struct SubPane;
struct RuntimeListbox;

struct ListboxEditorServices {
    // ---- Text editing (12)
    // A hidden editor under the list at (-10, -10, -10, -10), with the font,
    // the text and the alignment (0 left, 3 right); its language object, with
    // one reference for the caller, goes to *object. Nil when no pane can be made.
    SubPane* (*newCellEditor)(RuntimeListbox* list, bool multiLine, const FontStructure& font, const string& text,
                              long alignment, RuntimeObject** object) = nullptr;
    // The editor's text as it stands.
    string (*editorText)(SubPane* editor) = nullptr;
    // Selects the whole text of the editor.
    void (*selectAllText)(SubPane* editor) = nullptr;
    // Closes the editor's pane, which reports nothing more afterwards.
    void (*closeCellEditor)(SubPane* editor) = nullptr;
};

ListboxEditorServices& GetListboxEditorServices();
