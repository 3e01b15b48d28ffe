// What the controls offer the layers below them: the registration of their
// classes at start-up.
#include "controls/ControlClassRegistration.h"
#include "core/Services.h"
#include "core/startup/StartupServices.h"

namespace {

const ServiceInstaller kInstaller([] { GetStartupServices().createControlClasses = &CreateControlClasses; });

} // namespace
