// What text editing offers the layers below it: the styled-text classes,
// the EditField class and its string binding.
#include "core/Services.h"
#include "core/classes/ClassServices.h"
#include "core/startup/StartupServices.h"
#include "controls/DataBindingServices.h"
#include "textedit/StyledTextClasses.h"
#include "textedit/editfield/EditControl.h"
#include "textedit/editfield/EditFieldClass.h"
#include "textedit/masks/EditFormatting.h"

namespace {

const ServiceInstaller kInstaller([] {
    ClassServices& classes = GetClassServices();
    classes.initStyledTextClass = &InitStyledTextClass;
    classes.styledTextPrinterClass = &StyledTextPrinterClass;
    classes.editFieldClass = &EditFieldClass;
    GetDataBindingServices().editBindValue = &editBindValue;
    GetStartupServices().editControlShellShutdown = &editControlShellShutdown;
    InstallEditFormatHooks();
});

} // namespace
