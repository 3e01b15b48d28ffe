/*
 * Keeps one process-wide table, constant-initialized before any dynamic initializer can install
 * entries.
 */
#include "db/DatabasePictureServices.h"

namespace {
constinit DatabasePictureServices sServices;
} // namespace

DatabasePictureServices& GetDatabasePictureServices() { return sServices; }
