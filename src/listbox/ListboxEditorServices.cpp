/*
 * Keeps one table of cell-editor functions that every caller shares.
 */
#include "listbox/ListboxEditorServices.h"

ListboxEditorServices& GetListboxEditorServices()
{
    static constinit ListboxEditorServices services;
    return services;
}
