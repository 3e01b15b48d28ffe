// What text editing offers the layers below it: the styled-text classes.
#include "core/Services.h"
#include "core/classes/ClassServices.h"
#include "textedit/StyledTextClasses.h"

namespace {

const ServiceInstaller kInstaller([] {
    ClassServices& classes = GetClassServices();
    classes.initStyledTextClass = &InitStyledTextClass;
    classes.styledTextPrinterClass = &StyledTextPrinterClass;
});

} // namespace
