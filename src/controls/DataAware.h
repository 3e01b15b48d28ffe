// The base through which a control's pane binds to a data control of its
// window by name (the panes of the check box, static text, popup menu and
// combo box, listbox and edit controls derive from it). Each pane
// implements InitializeBinding and RemoveBinding with the two helpers
// below under its own kind; the data control is reached through the
// bound-control entries of controls/DataBindingServices.h.
#pragma once

#include <ombrix/objects.h>

#include "controls/DataBindingServices.h"
#include "text/String.h"

class DataAwareClass {
public:
    DataAwareClass() = default;
    DataAwareClass(const DataAwareClass&) = delete;
    DataAwareClass& operator=(const DataAwareClass&) = delete;
    // The deriving pane's destructor calls its RemoveBinding first.
    virtual ~DataAwareClass();

    // Binds to the data control named by the data-source name, or unbinds
    // when the name is empty.
    virtual void InitializeBinding() = 0;
    // Leaves the bound data control, if any.
    virtual void RemoveBinding() = 0;

    const string& DataSourceName() const { return mDataSource; }
    void SetDataSourceName(const string& name) { mDataSource = name; }
    // The bound data control, nil while unbound or once it has gone away.
    RuntimeDataControl* BoundDataControl() const;

protected:
    // The body of InitializeBinding: leaves the current binding first, so
    // binding again never binds twice; then, when the name is set and the
    // control's owning view has a data control of that name (compared
    // without regard to case), binds the control to it under the kind and
    // refills the bound controls from its current row. A name that matches
    // no data control leaves the pane unbound.
    void BindByName(RuntimeControl* control, DataAwareKind kind);
    // The body of RemoveBinding: leaves the bound data control, if any.
    void Unbind(RuntimeControl* control, DataAwareKind kind);

private:
    string mDataSource;
    // Names the bound data control without holding it (it holds the bound
    // control); cleared when the data control goes away.
    WeakRefObject mBoundDataControl{};
};
