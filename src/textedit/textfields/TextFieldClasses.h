// The TextField and TextArea classes: the hidden language objects of the
// listbox's cell editor, with the EditField's object layout and no member
// tables. The library does not register them in the class list. A cell
// editor is made like this:
//
//   RuntimeObject* o = CreateInstance(TextFieldClass());  // or TextAreaClass()
//   EditControlObject* f = reinterpret_cast<EditControlObject*>(o);
//   f->control.mBounds = cell bounds;  f->control.mWindowPane = window;
//   f->border = 1;  f->text = the cell's text (held);  f->style = the font;
//   TextFieldCreatePane(o);  // or TextAreaCreatePane(o)
//
// The router made by CreatePane has no handlers to call; the listbox reads
// the pane's text when editing ends.
#pragma once

#include <ombrix/textfields.h>

#include "core/classes/ObjectDefinition.h"
#include "textedit/editfield/EditFieldObject.h"

struct EditControl;

ObjectDefinition* TextFieldClass();
ObjectDefinition* TextAreaClass();

namespace TextFieldImp {
// A single-line plain pane for the object: newEditControl with its router,
// window pane, panel index, bounds, border flag and text style.
EditControl* New(RuntimeObject* object);
} // namespace TextFieldImp
