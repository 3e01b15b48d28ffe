// What the listbox offers the layers below it: its classes.
#include "core/Services.h"
#include "core/classes/ClassServices.h"
#include "listbox/ListboxControl.h"

namespace {

const ServiceInstaller kInstaller([] {
    ClassServices& classes = GetClassServices();
    classes.listboxClass = &ListboxClass;
    classes.listColumnClass = &ListColumnClass;
    classes.listboxActionClass = &ListboxActionClass;
    classes.listSelectionProviderInterface = &ListSelectionProviderClass;
    classes.listColumnValueProviderInterface = &ListColumnValueProviderClass;
});

} // namespace
