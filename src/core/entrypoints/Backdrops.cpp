/*
 * Passes the request for backdrop invalidation on to the neighbour services.
 */
#include "core/entrypoints/Backdrops.h"

#include "core/Services.h"
#include "core/entrypoints/NeighbourServices.h"

void InvalidateChangedBackdrops() { CallService(GetNeighbourServices().invalidateChangedBackdrops); }
