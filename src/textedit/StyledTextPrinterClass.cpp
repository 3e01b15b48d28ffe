// The StyledTextPrinter class: draws styled text block by block through
// the portable text engine. Only an edit control that has that engine makes
// a printer, and none does in this system: a printer keeps its Width and
// draws nothing until the engine lands.
#include <ombrix/exceptions.h>
#include <ombrix/styledtext.h>

#include "core/classes/ClassDefinition.h"
#include "textedit/StyledTextClasses.h"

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

PropertyRow sPrinterProperties[] = {
    {.name = "EOF", .type = &booleanType, OX_READONLY_FIELD(boolGetter, StyledPrinterObject, eof)},
    {.name = "Width", .type = &integerType, OX_GETTER(intGetter), OX_SETTER(styledPrinterWidthSetter),
     .param = static_cast<intptr_t>(offsetof(StyledPrinterObject, width))},
};

} // namespace

ObjectDefinition* StyledTextPrinterClass()
{
    static ObjectDefinition sDefinition;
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
    // The engine's wrap width follows once a printer has an engine.
    AsPrinter(self)->width = width;
}

OMBRIX_API void styledPrinterDrawBlock(RuntimeObject* self, int32_t, int32_t, int32_t)
{
    if (!self) {
        RaiseNilObjectException();
        return;
    }
    // Without a text engine there is nothing to lay out or draw.
}

OMBRIX_API void StyledTextDestructor(RuntimeObject* self)
{
    if (!self) return;
    StyledPrinterObject* printer = AsPrinter(self);
    RuntimeUnlockObject(printer->graphics);
    printer->graphics = nullptr;
    printer->engine = nullptr;
}

} // extern "C"
