// What the text subsystem offers the layers below it: its built-in classes.
#include "core/Services.h"
#include "core/classes/ClassServices.h"
#include "text/TextClasses.h"

namespace {

const ServiceInstaller kInstaller([] {
    ClassServices& classes = GetClassServices();
    classes.endOfLineClass = &EndOfLineClass;
    classes.textEncodingClass = &TextEncodingClass;
    classes.textConverterClass = &TextConverterClass;
});

} // namespace
