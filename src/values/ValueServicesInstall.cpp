// What the values subsystem offers the layers below it: the String array of
// exceptions' Stacks and the Variant, Date and MemoryBlock classes.
#include "core/Services.h"
#include "core/classes/ClassServices.h"
#include "core/exceptions/ExceptionServices.h"
#include "values/VariantClass.h"
#include "values/arrays/ExceptionStackArrays.h"
#include "values/dates/DateObject.h"
#include "values/memoryblock/MemoryBlock.h"

namespace {

const ServiceInstaller kInstaller([] {
    GetExceptionServices().stackArray = kStringArrayStack;

    ClassServices& classes = GetClassServices();
    classes.variantClass = &VariantClass;
    classes.dateClass = &DateClass;
    classes.memoryBlockClass = &MemoryBlockClass;
});

} // namespace
