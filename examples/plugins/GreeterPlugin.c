/* A plug-in the demo loads from the "lib" folder beside it: a class with a
   constructor, a property kept by the library and one of its own, and a
   method, and a global method. Plain C against <ombrix/plugin.h> alone. */
#include <ombrix/plugin.h>

#include <stddef.h>
#include <stdio.h>
#include <string.h>

/* Keeps a counter and a greeting string inside each object of a registered class, and adds one
   global function that returns a constant. OMBRPluginMain stores the resolver before it registers
   anything, because the constructor, the destructor and GreeterGreet look up library functions
   through it when called. The constructor gives the object a string reference, and the destructor
   releases the one the field then holds. */
typedef struct GreeterData {
    int32_t greeted;
    stringStorage* greeting;
} GreeterData;

static OMBRclassDefinition sGreeter;
static OMBRresolver sResolve;

static GreeterData* Data(RuntimeObject* object)
{
    return (GreeterData*)((char*)object + sGreeter.dataOffset);
}

static void GreeterConstructor(RuntimeObject* object)
{
    Data(object)->greeting = OMBR_RESOLVE(sResolve, OMBRBuildString)("Hello", 5);
}

static void GreeterDestructor(RuntimeObject* object)
{
    OMBR_RESOLVE(sResolve, OMBRUnlockString)(Data(object)->greeting);
}

/* Function Greet(name As String) As String */
static stringStorage* GreeterGreet(RuntimeObject* object, stringStorage* name)
{
    char text[256];
    const char* (*cString)(stringStorage*) = OMBR_RESOLVE(sResolve, StringGetCString);
    int n = snprintf(text, sizeof text, "%s, %s!", cString(Data(object)->greeting), cString(name));
    /* snprintf returns the length the full text would need: 300 is cut to 255, so no bytes beyond
       the buffer are read, and a negative result gives an empty string. */
    if (n < 0) n = 0;
    if (n >= (int)sizeof text) n = (int)sizeof text - 1;
    ++Data(object)->greeted;
    return OMBR_RESOLVE(sResolve, OMBRBuildStringWithEncoding)(text, n, 0x08000100);
}

static int32_t GreeterLoudness(RuntimeObject* object, intptr_t param)
{
    (void)param;
    /* Worked out at each read: after three greetings it gives 30. */
    return Data(object)->greeted * 10;
}

static double Answer(void)
{
    return 42.0;
}

/* propertyCount in sGreeter must match these rows. Loudness names a getter instead of a field
   offset. */
static OMBRproperty sGreeterProperties[] = {
    {"", "Greeted", "Integer", 0, OMBRnoImplementation, 0, offsetof(GreeterData, greeted), 0, {0, 0}},
    {"", "Greeting", "String", 0, OMBRnoImplementation, OMBRnoImplementation, offsetof(GreeterData, greeting), 0,
     {0, 0}},
    {"", "Loudness", "Integer", 0, (OMBRproc)GreeterLoudness, 0, 0, 0, {0, 0}},
};

static OMBRmethodDefinition sGreeterMethods[] = {
    {(OMBRproc)GreeterGreet, 0, "Function Greet(name As String) As String", 0},
};

static OMBRclassDefinition sGreeter = {
    .version = 7,
    .name = "Greeter",
    .superName = "Object",
    .dataSize = sizeof(GreeterData),
    .constructor = (OMBRproc)GreeterConstructor,
    .destructor = (OMBRproc)GreeterDestructor,
    .properties = sGreeterProperties,
    .propertyCount = 3,
    .methods = sGreeterMethods,
    .methodCount = 1,
};

/* The cast drops the C signature, so the declaration text has to agree with the function. */
static OMBRmethodDefinition sAnswer = {(OMBRproc)Answer, 0, "Function TheAnswer() As Double", 0};

void OMBRPluginMain(OMBRresolver resolver)
{
    sResolve = resolver;
    OMBR_RESOLVE(resolver, RegisterPluginVersion)(7);
    OMBR_RESOLVE(resolver, PluginRegisterClass)(&sGreeter);
    OMBR_RESOLVE(resolver, PluginRegisterMethod)(&sAnswer);
}
