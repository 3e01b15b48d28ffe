/*
 * Hands out one shared services table, constant-initialized with every entry null.
 */
#include "listbox/ListboxWidgetServices.h"

ListboxWidgetServices& GetListboxWidgetServices()
{
    static constinit ListboxWidgetServices services;
    return services;
}
