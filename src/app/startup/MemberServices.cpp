/*
 * Keeps one shared, constant-initialized table, ready before any dynamic initializer runs.
 */
#include "app/startup/MemberServices.h"

MemberServices& GetMemberServices()
{
    static constinit MemberServices services;
    return services;
}
