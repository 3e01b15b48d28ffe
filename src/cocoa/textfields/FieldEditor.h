// The window's field editor: the one text view per window that edits its
// single-line text fields in turn (the window controller hands it out).
#pragma once

#include "platform/objc/Object.h"

// A new text view in field-editor mode: one line that scrolls sideways,
// Return, Tab, back-tab and Escape ending editing. One reference for the caller.
platform::objc::Ref<platform::objc::Object> MakeFieldEditor();
