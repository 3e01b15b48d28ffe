// The platform panes of the buttons, which the Cocoa layer above the
// controls builds. Each entry is null until the Cocoa layer installs it; a
// control then has no pane, and its accessors only store.
#pragma once

#include "controls/buttons/ButtonPanes.h"
#include "core/util/FontStructure.h"
#include "core/util/Rect.h"
#include "text/String.h"

struct ButtonPaneServices {
    // ---- Cocoa platform layer (15)
    // A push button under the parent with the panel index and bounds; the
    // frame style chooses its bezel and frame rule.
    PushButton* (*newPushButton)(PushButtonDelegate* delegate, SubPane* parent, int panelIndex, Rect bounds,
                                 long frameStyle) = nullptr;
    // A check box showing the state.
    CheckBox* (*newCheckBox)(CheckBoxDelegate* delegate, SubPane* parent, int panelIndex, Rect bounds,
                             CheckedState state) = nullptr;
    // A radio button with its caption, font and value (a value of 1 resets its group).
    RadioButton* (*newRadioButton)(RadioButtonDelegate* delegate, const FontStructure& font, SubPane* parent,
                                   int panelIndex, Rect bounds, const string& caption, int value) = nullptr;
};

ButtonPaneServices& GetButtonPaneServices();
