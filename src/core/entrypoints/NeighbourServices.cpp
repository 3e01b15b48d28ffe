#include "core/entrypoints/NeighbourServices.h"

NeighbourServices& GetNeighbourServices()
{
    static constinit NeighbourServices services;
    return services;
}
