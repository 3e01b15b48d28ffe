// The mask check and the formatted display of an EditField, as the edit
// router's format steps: the mask runs on every change a pane offers and
// when a mask is assigned; the format shows the field's value formatted
// while the field lacks the focus and its raw text while it has it.
#pragma once

#include "textedit/editfield/EditFieldObject.h"

struct EditControl;

// The mask check of a change the pane offers (positions in the pane's
// UTF-16 units); false when the field has no mask and the pane applies the
// change itself. Otherwise the outcome is applied to the pane, a violation
// fires ValidationError (or beeps) and the reserved "~" raises
// UnsupportedFormatException; true.
bool EditMaskTextChanging(EditControlObject* field, EditControl* pane, long start, long deleteLength,
                          long insertPosition, const string& text, bool selectInserted);
// Shows the field's value formatted; focused: skipped while the pane is the
// window's focus pane.
void EditFormatForDisplay(EditControlObject* field, bool focused);
// The field took the focus: its raw text and the selection it had come back.
void EditShowRawText(EditControlObject* field);
// The focus came by Tab: the whole raw text is to be selected; false
// without a format.
bool EditTabbedIntoFormatted(EditControlObject* field);

// Installs the four as the router's format steps.
void InstallEditFormatHooks();
