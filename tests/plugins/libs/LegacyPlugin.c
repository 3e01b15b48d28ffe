/* A plug-in of interface version 1: its global methods name their functions
   by row of an export table, one of them by a row the table does not have. */
#include <ombrix/plugin.h>

static int32_t First(void) { return 1; }
static int32_t Second(void) { return 2; }
static int32_t Third(int32_t x) { return 300 + x; }

static OMBRexport sExports[] = {
    {0, (OMBRproc)First, 0},
    {0, (OMBRproc)Second, 0},
    {0, (OMBRproc)Third, 0},
    {0, 0, 0},
};

static OMBRmethodDefinitionV1 sThird = {2, "Function OXLegacyThird(x As Integer) As Integer"};
static OMBRmethodDefinitionV1 sBeyond = {7, "Function OXLegacyBeyond() As Integer"};
static OMBRmethodDefinitionV1 sNegative = {-1, "Function OXLegacyNegative() As Integer"};
static OMBRclassDefinition sTooEarly = {.version = 7, .name = "OXLegacyClass"};

void OMBRPluginMain(OMBRresolver resolver)
{
    OMBR_RESOLVE(resolver, RegisterPluginExports)(sExports);
    void (*registerMethod)(void*) = OMBR_RESOLVE(resolver, PluginRegisterMethod);
    registerMethod(&sThird);
    registerMethod(&sBeyond);
    registerMethod(&sNegative);
    /* Classes need version 3: ignored. */
    OMBR_RESOLVE(resolver, PluginRegisterClass)(&sTooEarly);
}
