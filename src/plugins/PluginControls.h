// Controls that plug-ins register: each record becomes a class under
// RectControl (or Control) whose objects carry the plug-in's data after the
// control record, whose initializer and finalizer call the plug-in back,
// and whose CreatePane builds a RuntimeCustomControlPane. Records are
// outside data: lists, counts and export indexes are checked before use.
#pragma once

#include <ombrix/plugin.h>

#include <cstdint>

#include "core/classes/ObjectDefinition.h"
#include "plugins/LoadedPlugin.h"
#include "windows/controls/RuntimeControl.h"

struct RuntimeCustomControlPane;

struct LoadedControl {
    LoadedControl* next = nullptr; // the control filed before this one
    ObjectDefinition definition;
    OMBRcontrol* record = nullptr;
    OMBRcontrolCallbacks* callbacks = nullptr; // the record's, as filed
    LoadedPlugin* plugin = nullptr;
};

// The object of a plug-in control class: the control record, the filed
// control of its class, then the plug-in's data.
struct CustomObject {
    RuntimeControl control;
    LoadedControl* loaded;
};

// Where the plug-in's data begins in a control object (written back into
// every control record).
inline constexpr int32_t kCustomControlDataOffset = int32_t((sizeof(CustomObject) + 15) & ~size_t(15));

// Every filed control, newest first.
extern LoadedControl* gLoadedControls;
// The filed control of a class name (any letter case), or nil.
LoadedControl* FindLoadedControl(const string& name);
// The filed control an object's class or one of its superclasses stands for, or nil.
LoadedControl* LoadedControlOfObject(RuntimeObject* object);

// The library field setter of a control property whose row has flag 1:
// the plain setter, then the control's pane redrawn. Answers the plain
// setter for a kind it has no redrawing form of.
RuntimeCode InvalidatingSetter(RuntimeCode plainSetter);

// The record's callbacks answer: nil when the control has none.
inline const OMBRcontrolCallbacks* CallbacksOf(const CustomObject* control)
{
    return control && control->loaded ? control->loaded->callbacks : nullptr;
}
inline RuntimeObject* AsObject(CustomObject* control) { return &control->control.header; }

extern "C" {
// The initializer, finalizer and CreatePane handler of every plug-in control class.
OMBRIX_API void CustomControlConstructor(RuntimeObject* object);
OMBRIX_API void CustomControlDestructor(RuntimeObject* object);
OMBRIX_API void CustomControlCreatePane(RuntimeObject* object);
}
