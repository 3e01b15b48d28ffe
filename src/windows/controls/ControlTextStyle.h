// The text style a control keeps in its object (TextFont, TextSize, Bold,
// Italic, Underline and the text unit) and one set of accessors over it:
// a control class names its object type, its style field and how its pane
// takes a font, and gets the getters and setters of its class rows. Every
// setter stores the value and, when there is a pane, sends the pane the
// whole style, so the pane never has to merge.
#pragma once

#include <ombrix/objects.h>
#include <ombrix/strings.h>

#include <cstdint>

#include "core/util/FontStructure.h"
#include "windows/controls/RuntimeControl.h"

// The style in a control object: name (held), size, bold, italic,
// underline, unit.
struct ObjFontStructure {
    stringStorage* name;
    float size;
    uint8_t bold;
    uint8_t italic;
    uint8_t underline;
    uint8_t unit;

    // The style as panes take it; the name gets a reference of its own.
    FontStructure getFont() const
    {
        FontStructure font;
        CopyToFontStructure(font);
        return font;
    }
    void CopyToFontStructure(FontStructure& font) const
    {
        font.name = string(name);
        font.size = size;
        font.bold = bold;
        font.italic = italic;
        font.underline = underline;
        font.textUnit = unit;
    }
    // Lets go of the name (for the class's finalizer).
    void Release()
    {
        RuntimeUnlockString(name);
        name = nullptr;
    }
};

// The accessors of one control class. Object is the class's instance data
// (starting with the RuntimeControl record), Style its ObjFontStructure
// member, and SetPaneFont(object, font) hands the style to its pane when
// it has one.
template <class Object, ObjFontStructure Object::*Style, void (*SetPaneFont)(Object*, const FontStructure&)>
struct ControlTextStyle {
    static Object* Of(RuntimeObject* o) { return reinterpret_cast<Object*>(o); }
    static ObjFontStructure* StyleOf(RuntimeObject* o) { return o ? &(Of(o)->*Style) : nullptr; }

    static void Changed(RuntimeObject* o)
    {
        if (reinterpret_cast<RuntimeControl*>(o)->mImp) SetPaneFont(Of(o), (Of(o)->*Style).getFont());
    }

    // The name with a reference for the caller; nil when there is none.
    static stringStorage* FontGetter(RuntimeObject* o, intptr_t = 0)
    {
        ObjFontStructure* s = StyleOf(o);
        if (!s || !s->name || !s->name->length) return nullptr;
        RuntimeLockString(s->name);
        return s->name;
    }
    static void FontSetter(RuntimeObject* o, intptr_t, stringStorage* name)
    {
        ObjFontStructure* s = StyleOf(o);
        if (!s) return;
        RuntimeLockUnlockStrings(name, s->name);
        s->name = name;
        Changed(o);
    }
    // The size is a 32-bit float both ways, though the rows say Integer.
    static float SizeGetter(RuntimeObject* o, intptr_t = 0) { return o ? StyleOf(o)->size : 0.0f; }
    static void SizeSetter(RuntimeObject* o, intptr_t, float size)
    {
        if (!o) return;
        StyleOf(o)->size = size;
        Changed(o);
    }

    template <uint8_t ObjFontStructure::*Flag>
    static bool FlagGetter(RuntimeObject* o, intptr_t = 0)
    {
        return o && StyleOf(o)->*Flag;
    }
    template <uint8_t ObjFontStructure::*Flag>
    static void FlagSetter(RuntimeObject* o, intptr_t, bool value)
    {
        if (!o) return;
        StyleOf(o)->*Flag = value;
        Changed(o);
    }
    static int32_t UnitGetter(RuntimeObject* o, intptr_t = 0) { return o ? StyleOf(o)->unit : 0; }
    static void UnitSetter(RuntimeObject* o, intptr_t, int32_t unit)
    {
        if (!o) return;
        StyleOf(o)->unit = uint8_t(unit);
        Changed(o);
    }
};
