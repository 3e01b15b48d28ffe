/* A plug-in that registers two event filters with PluginRegisterEventFilter:
   the first counts the events it sees by kind and notes each key's
   character, the second turns the key "x" into "y" for the filters after it
   and for the pump. A nil procedure is registered too, and must give nil. */
#include <ombrix/plugin.h>

#include <stdio.h>
#include <string.h>

#define EXPORT __attribute__((visibility("default")))

static int32_t sSeen[16];
static char sKeys[256];
static size_t sKeyCount;
static intptr_t sRefCons;
static void* sRecords[3];

static void Count(OMBReventRecord* event, intptr_t refCon)
{
    sRefCons |= refCon;
    if (event->what < 16) sSeen[event->what]++;
    if ((event->what == 3 || event->what == 5) && sKeyCount < sizeof sKeys - 1) sKeys[sKeyCount++] = (char)(event->message & 0xFF);
}

static void Rewrite(OMBReventRecord* event, intptr_t refCon)
{
    sRefCons |= refCon;
    if (event->what == 3 && (event->message & 0xFF) == 'x') event->message = (event->message & ~0xFFu) | 'y';
}

/* How many events of a kind the counting filter saw. */
EXPORT int32_t FilterSeen(int32_t what)
{
    return what >= 0 && what < 16 ? sSeen[what] : -1;
}

/* The characters of the keys it saw, in order. */
EXPORT const char* FilterKeys(void)
{
    sKeys[sKeyCount] = 0;
    return sKeys;
}

/* The reference values the filters were called with, or'ed together. */
EXPORT intptr_t FilterRefCons(void)
{
    return sRefCons;
}

/* The records the registrations answered: the counter's, the rewriter's, the nil procedure's. */
EXPORT void* FilterRecord(int32_t index)
{
    return index >= 0 && index < 3 ? sRecords[index] : 0;
}

EXPORT void FilterReset(void)
{
    memset(sSeen, 0, sizeof sSeen);
    sKeyCount = 0;
    sRefCons = 0;
}

void OMBRPluginMain(OMBRresolver resolver)
{
    void* (*reg)(OMBReventFilterProc, intptr_t) = OMBR_RESOLVE(resolver, PluginRegisterEventFilter);
    if (!reg) return;
    sRecords[0] = reg(Rewrite, 2);
    sRecords[1] = reg(Count, 1);
    sRecords[2] = reg(0, 4);
}
