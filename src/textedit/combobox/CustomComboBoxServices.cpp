/*
 * Holds the one hook table, constant-initialized, so usable before any constructor runs.
 */
#include "textedit/combobox/CustomComboBoxServices.h"

CustomComboBoxServices& GetCustomComboBoxServices()
{
    static constinit CustomComboBoxServices services;
    return services;
}
