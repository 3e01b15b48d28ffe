/* A plug-in that adds a module, a global method, members of an existing
   class (a class of another plug-in, and "SystemClass"), a data source and a
   background task, and looks up library functions in several letter cases. */
#include <ombrix/plugin.h>

#include <stddef.h>
#include <string.h>

/* The value doubled is declared as Twice in the module's method table below, so a change of
   signature here must be made in that declaration string too: the cast to OMBRproc hides a
   mismatch from the compiler. */
static int32_t MathTwice(int32_t x)
{
    return 2 * x;
}

static double MathPi(void)
{
    return 3.25;
}

static int32_t Triple(int32_t x)
{
    return 3 * x;
}

static int32_t ShapeDiagonal(RuntimeObject* object)
{
    (void)object;
    return 42;
}

/* Stays 0 until a connection is made, then tells which callback ran last: -1 for ConnectOlder, a
   value of 0 or more for ConnectNewer. */
static int32_t sLastConnect = 0;

/* Data-source connections: no Database object is made here, the call is noted. */
static RuntimeObject* ConnectNewer(const void* data, int32_t length)
{
    /* Notes the terminated length and the passed length in one number: five characters passed with
       length 5 give 505. */
    sLastConnect = (int32_t)strlen((const char*)data) * 100 + length;
    return 0;
}

static RuntimeObject* ConnectOlder(const void* data, int32_t length)
{
    (void)data;
    (void)length;
    sLastConnect = -1;
    return 0;
}

static int32_t LastConnect(void)
{
    return sLastConnect;
}

/* Sums the data handed to Tick rather than counting calls: three ticks carrying 5 would give 15. */
static int32_t sTicks = 0;
static int32_t sTaskId = 0;

static void Tick(intptr_t data)
{
    sTicks += (int32_t)data;
}

static int32_t TaskState(void)
{
    /* Packs two values in one integer: task id 3 with a tick sum of 10 reads 3010. The parts can
       be told apart only while the sum stays below 1000. */
    return sTaskId * 1000 + sTicks;
}

static void* sResolved[4];

static void* ResolvedNames(int32_t index)
{
    /* An index outside 0 to 3 answers null, just as a slot whose lookup gave null does. */
    return index >= 0 && index < 4 ? sResolved[index] : 0;
}

static OMBRmethodDefinition sMathMethods[] = {
    {(OMBRproc)MathTwice, 0, "Function Twice(x As Integer) As Integer", 0},
    {(OMBRproc)TaskState, 0, "Function TaskState() As Integer", 0},
    {(OMBRproc)ResolvedNames, 0, "Function Resolved(index As Integer) As Ptr", 0},
    {(OMBRproc)LastConnect, 0, "Function LastConnect() As Integer", 0},
};

static OMBRproperty sMathProperties[] = {
    {"", "Pi", "Double", 0, (OMBRproc)MathPi, 0, 0, 0, {0, 0}},
};

/* The counts are written by hand and must follow the two tables above when an entry is added or
   removed. */
static OMBRmoduleDefinition sMath = {
    .version = 7,
    .name = "OXTestMath",
    .methods = sMathMethods,
    .methodCount = 4,
    .properties = sMathProperties,
    .propertyCount = 1,
};

static OMBRmethodDefinition sTriple = {(OMBRproc)Triple, 0, "Function OXTriple(x As Integer) As Integer", 0};

static OMBRmethodDefinition sShapeExtras[] = {
    {(OMBRproc)ShapeDiagonal, 0, "Function Diagonal() As Integer", 0},
};

static OMBRclassDefinition sShapeExtension = {
    .version = 7,
    .name = "OXTestShape",
    .methods = sShapeExtras,
    .methodCount = 1,
};

static OMBRclassDefinition sSystemExtension = {.version = 7, .name = "systemclass"};

void OMBRPluginMain(OMBRresolver resolver)
{
    OMBR_RESOLVE(resolver, RegisterPluginVersion)(7);
    OMBR_RESOLVE(resolver, PluginRegisterModule)(&sMath);
    OMBR_RESOLVE(resolver, PluginRegisterMethod)(&sTriple);
    OMBR_RESOLVE(resolver, PluginRegisterClassExtension)(&sShapeExtension);
    OMBR_RESOLVE(resolver, PluginRegisterClassExtension)(&sSystemExtension);
    stringStorage* (*build)(const void*, int32_t) = OMBR_RESOLVE(resolver, OMBRBuildString);
    void (*unlock)(stringStorage*) = OMBR_RESOLVE(resolver, OMBRUnlockString);
    /* The two names differ only in letter case and each is 12 bytes long. Each gets its own
       callback, so LastConnect shows which registration a connection reached. */
    stringStorage* older = build("OXTestSource", 12);
    stringStorage* newer = build("oxtestsource", 12);
    OMBR_RESOLVE(resolver, RegisterDataSource)(older, ConnectOlder);
    OMBR_RESOLVE(resolver, RegisterDataSource)(newer, ConnectNewer);
    unlock(older);
    unlock(newer);
    /* The id is kept for TaskState, which reports it in the thousands. */
    sTaskId = OMBR_RESOLVE(resolver, PluginRegisterBackgroundTask)(Tick, 1, 5);
    OMBR_RESOLVE(resolver, PluginMarkSocketUsage)();
    /* Slots 0 and 1 look up one name in two casings, so a test can compare the pointers through
       Resolved. */
    sResolved[0] = resolver("pluginregisterclass");
    sResolved[1] = resolver("PluginRegisterClass");
    sResolved[2] = resolver("pluginObjectType");
    sResolved[3] = resolver("NoSuchFunctionAnywhere");
}
