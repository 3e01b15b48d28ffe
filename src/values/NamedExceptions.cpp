#include "values/NamedExceptions.h"

#include <ombrix/exceptions.h>
#include <ombrix/objects.h>

#include <strings.h>

namespace {

// The newest class of the class list with the name, ignoring letter case as
// class names are compared.
RuntimeClass* FindClassNamed(const char* className)
{
    for (RuntimeClass* cls = RuntimeGetClassList(); cls; cls = cls->next)
        if (cls->name && strcasecmp(StringToCString(cls->name), className) == 0) return cls;
    return nullptr;
}

} // namespace

void RaiseExceptionNamed(const char* className)
{
    if (RuntimeClass* cls = FindClassNamed(className)) {
        RaiseExceptionClass(cls);
        return;
    }
    RaiseNilObjectException();
}
