// The StyleRun class: a stretch of text with one style. Its font name and
// text live in a record the constructor makes.
#include <ombrix/exceptions.h>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "textedit/StyleRuns.h"
#include "textedit/StyledTextClasses.h"
#include "values/numbers/FloatToInteger.h"

namespace {

// The cast relies on StyleRunData beginning with the run-time object's header.
StyleRunData* AsRun(RuntimeObject* self) { return reinterpret_cast<StyleRunData*>(self); }

ParamRow sConstructorParams[] = {{.name = "v", .parameterType = &stringType, .hasDefault = 1, .defaultValue = 0}};

MethodRow sStyleRunMethods[] = {
    {.name = "Constructor", OX_PARAMS(sConstructorParams), .method = OX_IMPL(StyleRunOXConstructor)},
};

// Font and Text need accessors of their own because they live in the separate record, not in the
// object. Size needs them because the field is a float while the property is an Integer.
PropertyRow sStyleRunProperties[] = {
    {.name = "Bold", .type = &booleanType, OX_FIELD(boolGetter, boolSetter, StyleRunData, bold)},
    {.name = "Italic", .type = &booleanType, OX_FIELD(boolGetter, boolSetter, StyleRunData, italic)},
    {.name = "Underline", .type = &booleanType, OX_FIELD(boolGetter, boolSetter, StyleRunData, underline)},
    {.name = "TextColor", .type = &colourType, OX_FIELD(intGetter, intSetter, StyleRunData, textColor)},
    {.name = "Size", .type = &integerType, OX_GETTER(StyleRunSizeGetter), OX_SETTER(StyleRunSizeSetter)},
    {.name = "Font", .type = &stringType, OX_GETTER(StyleRunGetFont), OX_SETTER(StyleRunSetFont)},
    {.name = "Text", .type = &stringType, OX_GETTER(StyleRunGetText), OX_SETTER(StyleRunSetText)},
};

} // namespace

// The class is defined on the first call. The finalizer is part of the definition because the
// record is allocated with new and nothing else here deletes it.
ObjectDefinition* StyleRunClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "StyleRun",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(StyleRunData),
                                     .finalizer = OX_IMPL(StyleRunOXDestructor),
                                     .methods = sStyleRunMethods,
                                     .properties = sStyleRunProperties,
                                     .consoleSafe = true,
                                 });
    return &sDefinition;
}

StyleRunData* NewStyleRun(const string& text)
{
    RuntimeObject* object = CreateInstance(StyleRunClass());
    if (!object) return nullptr;
    // Attaches the record that holds font and text. Without it SetRunFont and SetRunText do
    // nothing, and RunFont and RunText give empty strings.
    StyleRunOXConstructor(object, text.Storage());
    return AsRun(object);
}

// The run must not be null: its fields are read directly, though RunText would accept null. The
// clone gets a record of its own, so changing one run's font or text leaves the other's alone.
StyleRunData* CloneStyleRun(const StyleRunData* run)
{
    StyleRunData* clone = NewStyleRun(RunText(run));
    if (!clone) return nullptr;
    clone->bold = run->bold;
    clone->italic = run->italic;
    clone->underline = run->underline;
    clone->textColor = run->textColor;
    clone->size = run->size;
    SetRunFont(clone, RunFont(run));
    return clone;
}

string RunFont(const StyleRunData* run) { return run && run->fontAndText ? run->fontAndText->font : string(); }
string RunText(const StyleRunData* run) { return run && run->fontAndText ? run->fontAndText->text : string(); }

void SetRunFont(StyleRunData* run, const string& font)
{
    if (run && run->fontAndText) run->fontAndText->font = font;
}

void SetRunText(StyleRunData* run, const string& text)
{
    if (run && run->fontAndText) run->fontAndText->text = text;
}

extern "C" {

OMBRIX_API void StyleRunOXConstructor(RuntimeObject* self, stringStorage* text)
{
    if (!self) {
        RaiseNilObjectException();
        return;
    }
    StyleRunData* run = AsRun(self);
    // A record already there is reused, so running the constructor a second time replaces the text
    // without leaking the record or losing the font.
    if (!run->fontAndText) run->fontAndText = new TextFontStruct;
    run->fontAndText->text = string(text);
}

OMBRIX_API void StyleRunOXDestructor(RuntimeObject* self)
{
    if (!self) return;
    delete AsRun(self)->fontAndText;
    // Clearing the pointer makes a second call harmless, as deleting null does nothing, and lets
    // RunFont and RunText answer with empty strings.
    AsRun(self)->fontAndText = nullptr;
}

OMBRIX_API stringStorage* StyleRunGetFont(RuntimeObject* self, intptr_t)
{
    // A nil object gives null here without an exception, and the Font and Text setters ignore it;
    // the Size accessors raise NilObjectException instead.
    return self ? RunFont(AsRun(self)).ExtractStringStorage() : nullptr;
}

OMBRIX_API void StyleRunSetFont(RuntimeObject* self, intptr_t, stringStorage* name)
{
    if (self) SetRunFont(AsRun(self), string(name));
}

OMBRIX_API stringStorage* StyleRunGetText(RuntimeObject* self, intptr_t)
{
    return self ? RunText(AsRun(self)).ExtractStringStorage() : nullptr;
}

OMBRIX_API void StyleRunSetText(RuntimeObject* self, intptr_t, stringStorage* text)
{
    if (self) SetRunText(AsRun(self), string(text));
}

OMBRIX_API int32_t StyleRunSizeGetter(RuntimeObject* self, intptr_t)
{
    if (!self) {
        RaiseNilObjectException();
        return 0;
    }
    // The fraction is dropped: a size of 12.5 reads as 12. Writing that 12 back through the setter
    // would store 12.0 and lose the half.
    return TruncateToInt32(AsRun(self)->size);
}

OMBRIX_API void StyleRunSizeSetter(RuntimeObject* self, intptr_t, int32_t size)
{
    if (!self) {
        RaiseNilObjectException();
        return;
    }
    AsRun(self)->size = float(size);
}

} // extern "C"
