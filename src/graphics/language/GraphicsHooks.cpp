/*
 * Hands out the one shared hook table, its entries initially null.
 */
#include "graphics/language/GraphicsHooks.h"

GraphicsHooks& GetGraphicsHooks()
{
    static GraphicsHooks hooks;
    return hooks;
}
