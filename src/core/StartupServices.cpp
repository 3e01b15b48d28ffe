/*
 * Hands out the one StartupServices table, constant-initialized before any installer runs.
 */
#include "core/StartupServices.h"

StartupServices& GetStartupServices()
{
    static constinit StartupServices services;
    return services;
}
