/*
 * Holds the one table of pane factories for the data control and makes panes through it: an
 * installed newDataControl gets the call, otherwise a portable DataControl is built.
 */
#include "controls/datacontrol/DataControlPaneServices.h"

#include "controls/datacontrol/DataControl.h"

DataControlPaneServices& GetDataControlPaneServices()
{
    // One instance for the whole program, so a factory stored through the returned reference is
    // what NewDataControlPane sees on its next call.
    static constinit DataControlPaneServices services;
    return services;
}

DataControl* NewDataControlPane(DataControlDelegate* delegate, SubPane* parent, int panelIndex, Rect bounds)
{
    if (auto make = GetDataControlPaneServices().newDataControl) return make(delegate, parent, panelIndex, bounds);
    return new DataControl(delegate, parent, panelIndex, bounds);
}
