/*
 * Keeps the one shared table of pane factories, both initially null.
 */
#include "textedit/editfield/EditPaneServices.h"

EditPaneServices& GetEditPaneServices()
{
    static constinit EditPaneServices sServices;
    return sServices;
}
