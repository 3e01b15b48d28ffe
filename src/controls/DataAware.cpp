#include "controls/DataAware.h"

#include "windows/controls/RuntimeControl.h"
#include "windows/views/RuntimeView.h"

namespace {

// The data control of the view named so: a control keyed by the name
// itself, else the member of that name with the lowest index of a control
// array; nil when none is a data control.
RuntimeDataControl* FindDataControl(RuntimeView* view, const string& name,
                                    RuntimeDataControl* (*asDataControl)(RuntimeControl*))
{
    if (!view || !view->mControls) return nullptr;
    RuntimeObject* object = nullptr;
    if (view->mControls->GetEntry(name, object) && IsControl(object))
        if (RuntimeDataControl* found = asDataControl(AsControl(object))) return found;
    struct Search {
        const string& name;
        RuntimeDataControl* (*asDataControl)(RuntimeControl*);
        RuntimeDataControl* found = nullptr;
        int32_t index = 0;
    } search{name, asDataControl};
    view->mControls->Iterate(
        [](const string&, RuntimeObject* value, void* data) {
            auto& search = *static_cast<Search*>(data);
            if (!IsControl(value)) return true;
            RuntimeControl* control = AsControl(value);
            if (!(string(control->mName) == search.name)) return true;
            RuntimeDataControl* dataControl = search.asDataControl(control);
            if (dataControl && (!search.found || control->mIndex < search.index)) {
                search.found = dataControl;
                search.index = control->mIndex;
            }
            return true;
        },
        &search);
    return search.found;
}

} // namespace

DataAwareClass::~DataAwareClass() { UnregisterWeakRef(&mBoundDataControl); }

RuntimeDataControl* DataAwareClass::BoundDataControl() const
{
    return reinterpret_cast<RuntimeDataControl*>(mBoundDataControl.target);
}

void DataAwareClass::BindByName(RuntimeControl* control, DataAwareKind kind)
{
    Unbind(control, kind);
    if (!control || mDataSource.Length() == 0) return;
    const DataBindingServices& services = GetDataBindingServices();
    if (!services.asDataControl || !services.addBindControl) return;
    RuntimeDataControl* dataControl = FindDataControl(control->mWindow, mDataSource, services.asDataControl);
    if (!dataControl) return;
    RegisterWeakRef(&mBoundDataControl, reinterpret_cast<RuntimeObject*>(dataControl));
    services.addBindControl(dataControl, control, kind);
    if (services.repopulateData) services.repopulateData(dataControl);
}

void DataAwareClass::Unbind(RuntimeControl* control, DataAwareKind kind)
{
    RuntimeDataControl* bound = BoundDataControl();
    UnregisterWeakRef(&mBoundDataControl);
    const DataBindingServices& services = GetDataBindingServices();
    if (bound && control && services.delBindControl) services.delBindControl(bound, control, kind);
}
