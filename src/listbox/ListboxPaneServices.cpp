/*
 * Hands out one shared table, constant-initialized so start-up order cannot matter.
 */
#include "listbox/ListboxPaneServices.h"

ListboxPaneServices& GetListboxPaneServices()
{
    static constinit ListboxPaneServices sServices;
    return sServices;
}
