/*
 * Hands out one shared function table, constant-initialized so static initializers can already
 * fill it.
 */
#include "app/services/SystemServices.h"

SystemServices& GetSystemServices()
{
    static constinit SystemServices services;
    return services;
}
