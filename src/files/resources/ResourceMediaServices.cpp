/*
 * Keeps one shared table of entries, constant-initialised, so usable during static start-up.
 */
#include "files/resources/ResourceMediaServices.h"

namespace {
constinit ResourceMediaServices sServices;
} // namespace

ResourceMediaServices& GetResourceMediaServices() { return sServices; }
