/*
 * Keeps one table for all callers, constant-initialised before any dynamic initialiser can reach
 * it.
 */
#include "controls/DataBindingServices.h"

DataBindingServices& GetDataBindingServices()
{
    static constinit DataBindingServices services;
    return services;
}
