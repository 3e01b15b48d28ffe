// The platform panes of the passive controls (shapes, labels, group boxes),
// which the Cocoa layer above the controls builds. Each entry is null until
// the Cocoa layer installs it; a control then gets its portable pane, which
// draws and takes the mouse by itself.
#pragma once

#include "core/util/FontStructure.h"
#include "core/util/Rect.h"
#include "text/String.h"

struct SubPane;
struct EditRect;
struct EditRoundRect;
struct EditOval;
struct EditLine;
struct StaticText;
struct GroupBox;
struct GroupBoxControl;

struct PassivePaneServices {
    // ---- Cocoa platform layer (15)
    // The shape panes under the parent with the panel index and bounds.
    EditRect* (*newRectControl)(SubPane* parent, int panelIndex, Rect bounds) = nullptr;
    EditRoundRect* (*newRoundRectControl)(SubPane* parent, int panelIndex, Rect bounds) = nullptr;
    EditOval* (*newOvalControl)(SubPane* parent, int panelIndex, Rect bounds) = nullptr;
    EditLine* (*newLineControl)(SubPane* parent, int panelIndex, Rect bounds) = nullptr;
    // The label pane (StaticText::New).
    StaticText* (*newStaticText)(SubPane* parent, int panelIndex, Rect bounds) = nullptr;
    // The group box of a control, with its caption and font.
    GroupBox* (*newCocoaGroupBox)(GroupBoxControl* control, int panelIndex, Rect bounds, const string& caption,
                                  const FontStructure& font) = nullptr;
};

PassivePaneServices& GetPassivePaneServices();
