/*
 * Holds the single service table, constant-initialized so load-time installers can fill it.
 */
#include "core/startup/StartupServices.h"

StartupServices& GetStartupServices()
{
    static constinit StartupServices services;
    return services;
}
