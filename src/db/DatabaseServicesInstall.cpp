// What the databases provide to the layers below them.
#include "core/Services.h"
#include "core/classes/ClassServices.h"
#include "db/DatabaseClasses.h"

namespace {
const ServiceInstaller kInstaller([] { GetClassServices().createDatabaseClasses = &CreateDatabaseClasses; });
} // namespace
