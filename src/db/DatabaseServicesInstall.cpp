// What the databases provide to the layers below them.
#include "core/Services.h"
#include "core/classes/ClassServices.h"
#include "db/DatabaseClasses.h"
#include "db/DatabaseQuery.h"

namespace {
const ServiceInstaller kInstaller([] {
    ClassServices& classes = GetClassServices();
    classes.createDatabaseClasses = &CreateDatabaseClasses;
    classes.databaseQueryClass = &DatabaseQueryClass;
});
} // namespace
