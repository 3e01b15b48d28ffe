/*
 * Keeps one shared services table, constant-initialized so start-up code can use it.
 */
#include "windows/panes/WindowImpServices.h"

WindowImpServices& GetWindowImpServices()
{
    static constinit WindowImpServices services;
    return services;
}
