// The platform panes of the edit controls, which the Cocoa layer above
// builds. Each entry is null until it is installed; the factories of
// EditControl.h then build no pane, and the language object only stores.
#pragma once

#include "core/util/FontStructure.h"
#include "core/util/Rect.h"

class EditControlDelegate;
struct EditControl;
struct SubPane;

struct EditPaneServices {
    // ---- Cocoa platform layer (15)
    // A single-line plain pane over a text field, bordered when asked, in the font.
    EditControl* (*newCocoaTextField)(EditControlDelegate* delegate, SubPane* parent, int panelIndex, Rect bounds,
                                      bool border, FontStructure font) = nullptr;
    // A pane over a text view: styled or plain, with the scroll bars asked for.
    EditControl* (*newCocoaEditControl)(EditControlDelegate* delegate, SubPane* parent, int panelIndex, Rect bounds,
                                        bool border, FontStructure font, bool verticalScrollBar, bool styled,
                                        bool horizontalScrollBar) = nullptr;
};

EditPaneServices& GetEditPaneServices();
