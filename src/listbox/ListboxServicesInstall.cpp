// What the listbox offers the layers below it: its classes, and to a data
// control the listboxes bound to it.
#include <ombrix/listbox.h>

#include "controls/DataBindingServices.h"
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

    // These entries let a data control work with a listbox knowing it only as a RuntimeControl.
    // They capture nothing and keep no state, so each call acts on the control passed in.
    DataBindingServices& binding = GetDataBindingServices();
    // The cast is unchecked, so the control passed in must be a listbox.
    binding.listboxDataField = [](RuntimeControl* c) {
        return string(reinterpret_cast<ListboxControl*>(c)->dataField);
    };
    // Text, count, cell and selection go through the same accessor functions declared for listbox
    // objects, so bound access follows their rules.
    binding.listboxText = [](RuntimeControl* c) { return string::Adopt(listTextGetter(&c->header, 0)); };
    binding.listboxRowCount = [](RuntimeControl* c) { return listCountGetter(&c->header, 0); };
    binding.listboxCell = [](RuntimeControl* c, int32_t row, int32_t column) {
        return string::Adopt(listGetCell(&c->header, row, column));
    };
    binding.listboxSetListIndex = [](RuntimeControl* c, int32_t row) { listSelectionSetter(&c->header, 0, row); };
});

} // namespace
