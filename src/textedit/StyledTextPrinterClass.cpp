// The StyledTextPrinter class: draws styled text block by block through
// the portable text engine. A printer made without an engine keeps its
// Width and draws nothing.
#include <ombrix/atsuedit.h>
#include <ombrix/exceptions.h>
#include <ombrix/styledtext.h>

#include <algorithm>

#include "core/classes/ClassDefinition.h"
#include "textedit/StyledTextClasses.h"
#include "textedit/atsuedit/AtsuStyledPrinter.h"

namespace {

StyledPrinterObject* AsPrinter(RuntimeObject* self) { return reinterpret_cast<StyledPrinterObject*>(self); }

ParamRow sDrawBlockParams[] = {
    {.name = "x", .parameterType = &integerType},
    {.name = "y", .parameterType = &integerType},
    {.name = "height", .parameterType = &integerType},
};

MethodRow sPrinterMethods[] = {
    {.name = "DrawBlock", OX_PARAMS(sDrawBlockParams), .method = OX_IMPL(styledPrinterDrawBlock)},
};

// EOF is read straight from its field and cannot be set. Width is also read directly, through the
// offset given as param, but written through styledPrinterWidthSetter, so that a new width is
// clamped and passes through the printer code.
PropertyRow sPrinterProperties[] = {
    {.name = "EOF", .type = &booleanType, OX_READONLY_FIELD(boolGetter, StyledPrinterObject, eof)},
    {.name = "Width", .type = &integerType, OX_GETTER(intGetter), OX_SETTER(styledPrinterWidthSetter),
     .param = static_cast<intptr_t>(offsetof(StyledPrinterObject, width))},
};

} // namespace

ObjectDefinition* StyledTextPrinterClass()
{
    static ObjectDefinition sDefinition;
    // There is no initializer here, only a finalizer, which gives back the graphics reference and
    // the engine.
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "StyledTextPrinter",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(StyledPrinterObject),
                                     .finalizer = OX_IMPL(StyledTextDestructor),
                                     .methods = sPrinterMethods,
                                     .properties = sPrinterProperties,
                                 });
    return &sDefinition;
}

extern "C" {

OMBRIX_API void styledPrinterWidthSetter(RuntimeObject* self, intptr_t, int32_t width)
{
    if (!self) {
        RaiseNilObjectException();
        return;
    }
    // The clamp must come before the cast: -1 turned directly into an unsigned long would be the
    // largest possible width, while here it becomes 0.
    AtsuStyledPrinterWidthSetter(AsPrinter(self), static_cast<unsigned long>(std::max(0, width)));
}

OMBRIX_API void styledPrinterDrawBlock(RuntimeObject* self, int32_t x, int32_t y, int32_t height)
{
    // The nil test comes before PrinterEngine, which is handed the object.
    if (!self) {
        RaiseNilObjectException();
        return;
    }
    // Without a text engine there is nothing to lay out or draw.
    if (PrinterEngine(AsPrinter(self))) AtsuStyledPrinterDrawBlock(AsPrinter(self), x, y, height);
}

OMBRIX_API void StyledTextDestructor(RuntimeObject* self)
{
    // A nil object is passed over quietly here, where the language-facing members raise an
    // exception.
    if (!self) return;
    StyledPrinterObject* printer = AsPrinter(self);
    RuntimeUnlockObject(printer->graphics);
    // Cleared before the engine is deleted, so that the printer no longer holds a pointer to
    // graphics it has released.
    printer->graphics = nullptr;
    DeletePrinterEngine(printer);
}

} // extern "C"
