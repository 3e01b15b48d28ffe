/* The plug-in interface: what a native plug-in compiles against, alone.

   A plug-in is a shared library in the application's plug-in folder ("lib"
   beside the executable, else "Frameworks" in the bundle's contents folder).
   It exports

       void OMBRPluginMain(OMBRresolver resolver);

   which the library calls once at start-up. Every library function the
   plug-in uses is looked up by its link name through the resolver; the
   OMBR_RESOLVE macro below does so with the function's own type:

       OMBR_RESOLVE(resolver, PluginRegisterClass)(&myClass);

   The records below are static data of the plug-in. They keep the field
   order of the interface's 32-bit records; words that held a pointer or a
   code pointer are pointer-sized here, counts and flags stay 32-bit. The
   library writes back into them: a class's dataOffset, bit 0x2000 of each
   property's flags, each event row's hook, and the class name of a
   "SystemClass" extension (which becomes "_SystemClass").

   Interface versions (RegisterPluginVersion; 1 when never called). A
   registration the version does not admit is ignored without a message:
     PluginRegisterClass           version 3 and above
     PluginRegisterInterface       version 4 and above
     PluginRegisterModule          version 4 and above
     PluginRegisterClassExtension  version 3 and above
     PluginRegisterMethod          version 1 (OMBRmethodDefinitionV1 rows,
                                   functions by index into the export table)
                                   or 3 and above; version 2 is ignored
     data sources, background tasks  always
   Record versions (word 0 of class, module and interface records): method
   rows are OMBRmethodDefinition6 (three words) below 7 and
   OMBRmethodDefinition (four words) from 7; from 9 a class's second
   property and method lists count.

   Instance data: a plug-in class's data begins at the dataOffset the
   library writes into its record (the object header's size without a
   superclass, else the superclass's instance size); library field accessors
   (getter or setter OMBRnoImplementation) read at dataOffset + fieldOffset.

   Records are checked before use: nil lists with a count, negative counts,
   export indexes outside the table, superclass cycles (taken as no
   superclass) and declarations that do not parse drop the member, never the
   application. Functions of the interface answer nil, 0 or false for a nil
   object. A function that returns an object or a string hands over one
   reference, given back with OMBRUnlockObject or OMBRUnlockString. */
#ifndef OMBRIX_PLUGIN_H
#define OMBRIX_PLUGIN_H

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define OMBR_PLUGIN_API __attribute__((visibility("default")))

#ifndef OMBRIX_OBJECTS_H
typedef struct RuntimeObject RuntimeObject;
typedef struct RuntimeClass RuntimeClass;
#endif
#ifndef OMBRIX_STRINGS_H
typedef struct stringStorage stringStorage;
typedef const struct OXCFString* CFStringRef;
#endif
typedef struct ObjectHook ObjectHook;
/* An Apple event descriptor, as the library's Apple events hold it. */
typedef struct AEDesc AEDesc;

/* Some function of the plug-in, called with the signature its row implies. */
typedef void (*OMBRproc)(void);
/* A getter or setter word asking for a library field accessor; a method
   function word meaning there is none. */
#define OMBRnoImplementation ((OMBRproc)(intptr_t)-1)

/* The name resolver: the function of a link name, or nil. */
typedef void* (*OMBRresolver)(const char* name);
/* The entry function a plug-in exports. */
typedef void (*OMBRPluginEntry)(OMBRresolver resolver);
/* A delegate resolver: stores the address of a name it knows and answers true. */
typedef bool (*OMBRdelegateResolver)(const char* name, void** result);

/* The function of a link name, typed as the library declares it. */
#define OMBR_RESOLVE(resolver, name) ((__typeof__(&name))(resolver)(#name))

/* A row of an interface-version-1 plug-in's export table. */
typedef struct OMBRexport {
    intptr_t reserved0;
    OMBRproc function;
    intptr_t reserved2;
} OMBRexport;

/* A property of a class, module or extension. */
typedef struct OMBRproperty {
    const char* group;    /* category; not read */
    const char* name;
    const char* type;     /* "Integer", "Color", "Boolean", "Single", "Double", "String" or a class name */
    uint32_t flags;       /* 1: a library setter of a control redraws it; 2: hidden; 0x2000 set by the library */
    OMBRproc getter;      /* (object, param) -> value; OMBRnoImplementation: library accessor; nil: none */
    OMBRproc setter;      /* (object, param, value); OMBRnoImplementation: library accessor; nil: read-only */
    intptr_t fieldOffset; /* offset in the plug-in data, or the param word of explicit accessors */
    OMBRproc function;    /* not read */
    intptr_t reserved[2];
} OMBRproperty;

/* A method row of records of version 7 and later. */
typedef struct OMBRmethodDefinition {
    OMBRproc function;       /* the implementation; OMBRnoImplementation: none */
    OMBRproc setter;         /* the assigning form; nil or OMBRnoImplementation: none */
    const char* declaration; /* "Function Name(x As Integer) As String" */
    intptr_t reserved;
} OMBRmethodDefinition;

/* A method row of records of version 6 and below. */
typedef struct OMBRmethodDefinition6 {
    OMBRproc function;
    OMBRproc setter;
    const char* declaration;
} OMBRmethodDefinition6;

/* A global-method row of an interface-version-1 plug-in. */
typedef struct OMBRmethodDefinitionV1 {
    intptr_t exportIndex; /* row of the export table holding the function */
    const char* declaration;
} OMBRmethodDefinitionV1;

/* An event a class declares; the library writes the hook. */
typedef struct OMBRevent {
    const char* declaration;
    ObjectHook* hook;
} OMBRevent;

/* A handler for an event of a superclass. */
typedef struct OMBReventInstance {
    const char* name;
    OMBRproc handler;
} OMBReventInstance;

/* A class. */
typedef struct OMBRclassDefinition {
    int32_t version;
    const char* name;
    const char* superName;     /* nil or "" for none */
    int32_t dataSize;          /* bytes of plug-in data per instance */
    int32_t dataOffset;        /* written by the library */
    OMBRproc constructor;      /* (object); nil for none */
    OMBRproc destructor;       /* (object); nil for none */
    OMBRproperty* properties;
    int32_t propertyCount;
    void* methods;             /* OMBRmethodDefinition6 rows below version 7, else OMBRmethodDefinition */
    int32_t methodCount;
    OMBRevent* events;
    int32_t eventCount;
    OMBReventInstance* eventInstances;
    int32_t eventInstanceCount;
    const char* interfaces;    /* "Name1,Name2"; nil for none */
    intptr_t reserved[5];
    OMBRproperty* properties2; /* version 9 and later: entered only as entry points */
    int32_t propertyCount2;
    OMBRmethodDefinition* methods2;
    int32_t methodCount2;
} OMBRclassDefinition;

/* A class interface. */
typedef struct OMBRinterfaceDefinition {
    int32_t version;
    const char* name;
    void* methods;
    int32_t methodCount;
} OMBRinterfaceDefinition;

/* A module: methods and properties under a name. */
typedef struct OMBRmoduleDefinition {
    int32_t version;
    const char* name;
    void* methods;
    int32_t methodCount;
    intptr_t reserved[2];
    OMBRproperty* properties;
    int32_t propertyCount;
} OMBRmoduleDefinition;

/* ---- Plug-in controls ----

   A control is filed with PluginRegisterControl: a class whose superclass is
   RectControl (or Control, flag 4) and whose objects hold the plug-in's data
   from the dataOffset the library writes into the record. The library calls
   the plug-in back through an OMBRcontrolCallbacks record; every callback is
   optional (nil). Coordinates handed to the callbacks are the window's
   content coordinates (origin top left, y downwards); PluginGetControlBounds
   gives the control's rectangle in the same space.

   Record versions (word 0): 1 is converted by the library (OMBRcontrolV1);
   2 and below 1 are ignored; 3 and above are read as OMBRcontrol. Method rows
   are OMBRmethodDefinition6 below 7 and OMBRmethodDefinition from 7; event
   handlers and interfaces count from 4; acceptFocus from 8; keyUp from 9. */

/* Control flags. */
#define OMBR_CONTROL_ACCEPTS_FOCUS 1   /* takes the keyboard focus */
#define OMBR_CONTROL_FOCUS_RING 2      /* draws a focus ring while it has the focus */
#define OMBR_CONTROL_IS_CONTROL 4      /* a subclass of Control, not RectControl */
#define OMBR_CONTROL_OPAQUE 8          /* covers its whole rectangle */
#define OMBR_CONTROL_OWN_CURSOR 32     /* sets the mouse cursor itself */

/* What the pane tells a control's stateChanged callback. */
#define OMBR_STATE_ACTIVATION 1
#define OMBR_STATE_ENABLING 2
#define OMBR_STATE_VISIBILITY 4
#define OMBR_STATE_BOUNDS 8

/* The callbacks of a control; "control" is the control object. */
typedef struct OMBRcontrolCallbacks {
    void (*constructor)(RuntimeObject* control);                  /* the object is made */
    void (*destructor)(RuntimeObject* control);                   /* the object goes */
    void (*drawFunction)(RuntimeObject* control, RuntimeObject* graphics); /* the pane redraws */
    bool (*mouseDownFunction)(RuntimeObject* control, int32_t x, int32_t y, int32_t modifiers); /* true: track the mouse */
    void (*mouseDragFunction)(RuntimeObject* control, int32_t x, int32_t y);
    void (*mouseUpFunction)(RuntimeObject* control, int32_t x, int32_t y);
    void (*gainedFocusFunction)(RuntimeObject* control);
    void (*lostFocusFunction)(RuntimeObject* control);
    bool (*keyDownFunction)(RuntimeObject* control, int32_t character, int32_t keyCode, int32_t modifiers); /* true: handled */
    void (*openFunction)(RuntimeObject* control);                 /* the pane was made */
    void (*closeFunction)(RuntimeObject* control);                /* the pane closes */
    void (*idleFunction)(RuntimeObject* control);                 /* every 10 ticks while the pane exists */
    void (*drawOffscreenFunction)(RuntimeObject* control, RuntimeObject* graphics);
    void (*setSpecialBackground)(RuntimeObject* control);         /* asked whether it has a special background */
    OMBRproc unused[2];                                           /* never called */
    void (*mouseEnterFunction)(RuntimeObject* control);
    void (*mouseExitFunction)(RuntimeObject* control);
    void (*mouseMoveFunction)(RuntimeObject* control, int32_t x, int32_t y);
    void (*stateChangedFunction)(RuntimeObject* control, uint32_t change); /* OMBR_STATE_... */
    void (*actionEventFunction)(RuntimeObject* control, uint32_t reserved); /* action code 2000 */
    void* (*controlHandleGetter)(RuntimeObject* control);         /* the control's own view (an NSView of the object runtime) or nil */
    bool (*mouseWheelFunction)(RuntimeObject* control, int32_t x, int32_t y, int32_t delta); /* true: handled */
    void (*enableMenuItemsFunction)(RuntimeObject* control);
    bool (*menuItemActionFunction)(RuntimeObject* control, RuntimeObject* menuItem); /* true: handled */
    bool (*controlAcceptFocus)(RuntimeObject* control);           /* version 8 and later */
    bool (*keyUpFunction)(RuntimeObject* control, int32_t character, int32_t keyCode, int32_t modifiers); /* version 9 and later */
} OMBRcontrolCallbacks;

/* A control, record version 3 and later. */
typedef struct OMBRcontrol {
    int32_t version;
    const char* name;
    int32_t dataSize;              /* bytes of plug-in data per object */
    uint32_t flags;                /* OMBR_CONTROL_... */
    intptr_t reserved1[2];         /* not read */
    intptr_t reserved2[2];         /* not read (100 and 100 in a converted version-1 record) */
    OMBRproperty* properties;
    int32_t propertyCount;
    void* methods;                 /* OMBRmethodDefinition6 rows below version 7, else OMBRmethodDefinition */
    int32_t methodCount;
    OMBRevent* events;
    int32_t eventCount;
    OMBRcontrolCallbacks* callbacks;
    int32_t dataOffset;            /* written by the library */
    OMBReventInstance* eventInstances; /* version 4 and later */
    int32_t eventInstanceCount;
    const char* interfaces;        /* version 4 and later: "Name1,Name2"; nil for none */
} OMBRcontrol;

/* A property row of a version-1 control: a library field accessor at dataOffset + fieldOffset. */
typedef struct OMBRpropertyV1 {
    const char* group;
    const char* name;
    const char* type;
    uint32_t flags;
    intptr_t fieldOffset;
} OMBRpropertyV1;

/* A control, record version 1. */
typedef struct OMBRcontrolV1 {
    int32_t version;               /* 1 */
    const char* name;
    int32_t dataSize;
    uint32_t flags;
    intptr_t reserved[2];          /* copied, not read */
    OMBRpropertyV1* properties;
    int32_t propertyCount;
    OMBRmethodDefinitionV1* methods; /* functions by index into the export table */
    int32_t methodCount;
    OMBRevent* events;
    int32_t eventCount;
    OMBRcontrolCallbacks* callbacks;
    int32_t dataOffset;            /* written by the library */
} OMBRcontrolV1;

/* How a plug-in reads and sets a Graphics object's text style. */
typedef struct PluginGraphicsStyle {
    intptr_t reserved;
    stringStorage* fontName; /* start it nil; reading releases a non-nil name found here and stores a new one (owned by the caller); nil when setting keeps the font */
    int32_t size;            /* points, truncated */
    uint32_t color;          /* 0x00RRGGBB */
    uint8_t bold;
    uint8_t italic;
    uint8_t underline;
    uint8_t unit;            /* the Graphics' text unit */
} PluginGraphicsStyle;

/* ---- Loading and resolving ---- */

/* The entry function each plug-in defines (exported by this declaration). */
OMBR_PLUGIN_API void OMBRPluginMain(OMBRresolver resolver);

/* Declares the plug-in's interface version. */
OMBR_PLUGIN_API void RegisterPluginVersion(long version);
/* Hands over the export table of an interface-version-1 plug-in. */
OMBR_PLUGIN_API void RegisterPluginExports(OMBRexport* table);
/* Kept for old plug-ins; stores the pointer and does nothing else. */
OMBR_PLUGIN_API void Win32InstallPlugins(void* list);
/* The function of a link name (any letter case), or nil. */
OMBR_PLUGIN_API void* Resolver(const char* name);
/* As Resolver, but asks the delegate resolver first. */
OMBR_PLUGIN_API void* ResolverPPC(const char* name);
/* Replaces the delegate resolver (nil allowed). */
OMBR_PLUGIN_API void PluginSetDelegateResolver(OMBRdelegateResolver delegate);
/* Marks the loading plug-in as a user of sockets. */
OMBR_PLUGIN_API void PluginMarkSocketUsage(void);

/* ---- Registrations ---- */

/* Files a class. */
OMBR_PLUGIN_API void PluginRegisterClass(OMBRclassDefinition* definition);
/* Files a class interface. */
OMBR_PLUGIN_API void PluginRegisterInterface(OMBRinterfaceDefinition* definition);
/* Files a module. */
OMBR_PLUGIN_API void PluginRegisterModule(OMBRmoduleDefinition* definition);
/* Files a global method (an OMBRmethodDefinition, or an OMBRmethodDefinitionV1 at version 1). */
OMBR_PLUGIN_API void PluginRegisterMethod(void* method);
/* Adds members to an existing class. */
OMBR_PLUGIN_API void PluginRegisterClassExtension(OMBRclassDefinition* definition);
/* Files a data source the database layer connects through (the newest of a name answers). */
OMBR_PLUGIN_API void RegisterDataSource(stringStorage* name, RuntimeObject* (*connect)(const void* data, int32_t length));
/* Kept for old plug-ins; does nothing. */
OMBR_PLUGIN_API void RegisterDataSourceInterface(const char* name, OMBRproc function);
/* Kept for old plug-ins; does nothing. */
OMBR_PLUGIN_API void DesignAddDataSource(const char* name, OMBRproc function);
/* The classic event record an event filter is given. */
typedef struct OMBReventRecord {
    uint16_t what;      /* 0 null, 1 mouse-down, 2 mouse-up, 3 key-down, 4 key-up, 5 auto-key, 15 OS event */
    uint32_t message;
    uint32_t when;      /* ticks */
    int16_t v, h;       /* the mouse, global coordinates */
    uint16_t modifiers;
} OMBReventRecord;
typedef void (*OMBReventFilterProc)(OMBReventRecord* event, intptr_t refCon);
/* Adds a filter called, after those before it, with every event the classic event pump filters; answers its record (nil for a nil procedure). */
OMBR_PLUGIN_API void* PluginRegisterEventFilter(OMBReventFilterProc procedure, intptr_t refCon);
/* The same as PluginRegisterEventFilter. */
OMBR_PLUGIN_API void* PluginRegisterEventFilterPPC(OMBReventFilterProc procedure, intptr_t refCon);
/* Starts a task called every period ticks (1/60 s) with data; answers its id. */
OMBR_PLUGIN_API int32_t PluginRegisterBackgroundTask(void (*procedure)(intptr_t data), int32_t period, intptr_t data);
/* Stops and destroys a task; an unknown id does nothing. */
OMBR_PLUGIN_API void PluginUnregisterBackgroundTask(int32_t id);
/* The handler an object holds for an event (hook from the event row), or nil. */
OMBR_PLUGIN_API OMBRproc GetEventInstance(RuntimeObject* object, ObjectHook* hook);
/* The same as GetEventInstance. */
OMBR_PLUGIN_API OMBRproc GetEventInstancePPC(RuntimeObject* object, ObjectHook* hook);
/* The object's function for a method of an interface it implements, or nil. */
OMBR_PLUGIN_API OMBRproc GetInterfaceRoutine(RuntimeObject* object, const char* interfaceName, const char* methodName);
/* The run-time class of a class name, or nil (link name "pluginObjectType"). */
OMBR_PLUGIN_API RuntimeClass* PluginGetClassRef(const char* name);
/* A new instance of a class name, owned by the caller, or nil. */
OMBR_PLUGIN_API RuntimeObject* PluginNewInstance(const char* name);

/* Files a control (an OMBRcontrol, or an OMBRcontrolV1 when its version is 1). */
OMBR_PLUGIN_API void PluginRegisterControl(void* control);
/* Files a control of record version 3 and later as it is. */
OMBR_PLUGIN_API void PluginRegisterControlV3(OMBRcontrol* control);
/* The setters a control property with flag bit 0 gets: the shared field setter
   of its type (param the field's offset), then the control's pane redrawn. */
OMBR_PLUGIN_API void intInvalidateSetter(RuntimeObject* control, intptr_t param, int32_t value);
OMBR_PLUGIN_API void boolInvalidateSetter(RuntimeObject* control, intptr_t param, int32_t value);
OMBR_PLUGIN_API void stringInvalidateSetter(RuntimeObject* control, intptr_t param, stringStorage* value);
OMBR_PLUGIN_API void objInvalidateSetter(RuntimeObject* control, intptr_t param, RuntimeObject* value);

/* ---- Entry points for compiled code ---- */

/* The function a plug-in entry name stands for ("Class.Prop.Get", "Class.Decl", "Decl"); nil for "_". */
OMBR_PLUGIN_API OMBRproc RuntimeLookupPluginEntrypoint(stringStorage* name);
/* Adds or replaces one entry. */
OMBR_PLUGIN_API void RuntimeAddPluginEntrypoint(stringStorage* name, OMBRproc function);
/* A zero-filled table of count pointers for compiled code, freed with free(); nil for 0. */
OMBR_PLUGIN_API OMBRproc* RuntimeAllocatePluginEntrypointsTable(long count);

/* ---- Objects and strings ---- */

/* Adds one reference to an object (nil ignored). */
OMBR_PLUGIN_API void OMBRLockObject(RuntimeObject* object);
/* Drops one reference; the last destroys the object. */
OMBR_PLUGIN_API void OMBRUnlockObject(RuntimeObject* object);
/* A new object of the same class, owned by the caller; nil for nil. */
OMBR_PLUGIN_API RuntimeObject* PluginNewOfSameClass(RuntimeObject* object);
/* Adds one reference to a string (nil ignored). */
OMBR_PLUGIN_API void OMBRLockString(stringStorage* s);
/* Drops one reference to a string. */
OMBR_PLUGIN_API void OMBRUnlockString(stringStorage* s);
/* The same string with one more reference. */
OMBR_PLUGIN_API stringStorage* PluginInterpretConstantValue(stringStorage* s);
/* A new string of a copy of the bytes, encoding unknown; nil for length 0. */
OMBR_PLUGIN_API stringStorage* OMBRBuildString(const void* bytes, int32_t length);
/* A new string of a copy of the bytes labelled with the encoding; nil for length 0. */
OMBR_PLUGIN_API stringStorage* OMBRBuildStringWithEncoding(const void* bytes, int32_t length, uint32_t encoding);
/* A string's encoding; ASCII (0x600) for nil. */
OMBR_PLUGIN_API uint32_t OMBRGetStringEncoding(stringStorage* s);
/* Relabels a string without converting its bytes (every holder sees the label). */
OMBR_PLUGIN_API void OMBRSetStringEncoding(stringStorage* s, uint32_t encoding);
/* The string converted to an encoding, owned by the caller. */
OMBR_PLUGIN_API stringStorage* OMBRConvertString(stringStorage* s, uint32_t encoding);
/* The text encoding of a font (nil: the system font). */
OMBR_PLUGIN_API uint32_t OMBRGetFontEncoding(const char* fontName);
/* View of the zero-terminated bytes; "" for nil. */
OMBR_PLUGIN_API const char* StringGetCString(stringStorage* s);
/* View of the length-prefixed form; the empty one for nil. */
OMBR_PLUGIN_API const unsigned char* StringGetPString(stringStorage* s);
/* A new CFString of the text, released by the caller; '&' markers removed when asked. */
OMBR_PLUGIN_API CFStringRef OMBRGetStringCFString(stringStorage* s, bool stripAmpersands);
/* Fills a 256-byte length-prefixed buffer with the text in the system encoding. */
OMBR_PLUGIN_API void OMBRGetStringSystemStr(stringStorage* s, bool stripAmpersands, unsigned char* buffer);
/* Removes the '&' markers of the string held in a variable. */
OMBR_PLUGIN_API void OMBRStripAmpersands(stringStorage** variable);
/* New string "System", owned by the caller. */
OMBR_PLUGIN_API stringStorage* PluginDefaultControlFont(void);
/* New string "Untitled", owned by the caller. */
OMBR_PLUGIN_API stringStorage* PluginDefaultControlCaption(void);
/* 12. */
OMBR_PLUGIN_API int32_t PluginDefaultControlFontSize(void);
/* The library's version number, 2010.03. */
OMBR_PLUGIN_API double OMBRGetOXVersion(void);
/* Whether the application started as a debug build. */
OMBR_PLUGIN_API bool OMBRInDebugMode(void);
/* 1: running inside a built application. */
OMBR_PLUGIN_API int32_t OMBRinRuntime(void);
/* Runs the background tasks that are due. */
OMBR_PLUGIN_API void OMBRYieldToOX(void);
/* The address of a word nothing else reads (old plug-ins). */
OMBR_PLUGIN_API void* getA4stackReference(void);
/* Nil: there are no QuickDraw globals. */
OMBR_PLUGIN_API void* OMBRQDGlobals(void);

/* ---- Properties and methods by name ---- */

/* The number of method entries of a run-time class. */
OMBR_PLUGIN_API int32_t OMBRCountClassMethods(RuntimeClass* cls);
/* A method entry's function and declaration (new string, owned by the caller). */
OMBR_PLUGIN_API bool OMBRGetClassMethod(RuntimeClass* cls, int32_t index, OMBRproc* function, stringStorage** declaration);
/* The number of property entries; 0 for nil. */
OMBR_PLUGIN_API int32_t OMBRCountClassProperties(RuntimeClass* cls);
/* A property entry's accessors, parameter and declaration (new string, owned by the caller). */
OMBR_PLUGIN_API bool OMBRGetClassProperty(RuntimeClass* cls, int32_t index, OMBRproc* getter, OMBRproc* setter,
                                          intptr_t* param, stringStorage** declaration);
/* The function of the object's method matching a declaration, or nil. */
OMBR_PLUGIN_API OMBRproc OMBRLoadObjectMethod(RuntimeObject* object, const char* declaration);
/* The function of the global function matching a declaration, or nil (the first argument is not read). */
OMBR_PLUGIN_API OMBRproc OMBRLoadGlobalMethod(const char* unused, const char* declaration);

/* Typed property reads by name: true when *value was written. */
OMBR_PLUGIN_API bool OMBRGetPropValueInt(RuntimeObject* object, const char* name, int32_t* value);
OMBR_PLUGIN_API bool OMBRGetPropValueUInt32(RuntimeObject* object, const char* name, uint32_t* value);
OMBR_PLUGIN_API bool OMBRGetPropValueInt16(RuntimeObject* object, const char* name, int16_t* value);
OMBR_PLUGIN_API bool OMBRGetPropValueUInt16(RuntimeObject* object, const char* name, uint16_t* value);
OMBR_PLUGIN_API bool OMBRGetPropValueInt8(RuntimeObject* object, const char* name, int8_t* value);
OMBR_PLUGIN_API bool OMBRGetPropValueUInt8(RuntimeObject* object, const char* name, uint8_t* value);
OMBR_PLUGIN_API bool OMBRGetPropValueInt64(RuntimeObject* object, const char* name, int64_t* value);
OMBR_PLUGIN_API bool OMBRGetPropValueUInt64(RuntimeObject* object, const char* name, uint64_t* value);
OMBR_PLUGIN_API bool OMBRGetPropValueSingle(RuntimeObject* object, const char* name, float* value);
OMBR_PLUGIN_API bool OMBRGetPropValueDouble(RuntimeObject* object, const char* name, double* value);
/* The string comes with one reference, owned by the caller. */
OMBR_PLUGIN_API bool OMBRGetPropValueString(RuntimeObject* object, const char* name, stringStorage** value);
/* The object comes with one reference, owned by the caller. */
OMBR_PLUGIN_API bool OMBRGetPropValueObject(RuntimeObject* object, const char* name, RuntimeObject** value);
OMBR_PLUGIN_API bool OMBRGetPropValuePtr(RuntimeObject* object, const char* name, void** value);
OMBR_PLUGIN_API bool OMBRGetPropValueCString(RuntimeObject* object, const char* name, void** value);
OMBR_PLUGIN_API bool OMBRGetPropValueWString(RuntimeObject* object, const char* name, void** value);
OMBR_PLUGIN_API bool OMBRGetPropValuePString(RuntimeObject* object, const char* name, void** value);
OMBR_PLUGIN_API bool OMBRGetPropValueCFStringRef(RuntimeObject* object, const char* name, void** value);
OMBR_PLUGIN_API bool OMBRGetPropValueOSType(RuntimeObject* object, const char* name, uint32_t* value);

/* Typed property writes by name: true when the value was handed to an accessor. */
OMBR_PLUGIN_API bool OMBRSetPropValueInt(RuntimeObject* object, const char* name, int32_t value);
OMBR_PLUGIN_API bool OMBRSetPropValueUInt32(RuntimeObject* object, const char* name, uint32_t value);
OMBR_PLUGIN_API bool OMBRSetPropValueInt16(RuntimeObject* object, const char* name, int16_t value);
OMBR_PLUGIN_API bool OMBRSetPropValueUInt16(RuntimeObject* object, const char* name, uint16_t value);
OMBR_PLUGIN_API bool OMBRSetPropValueInt8(RuntimeObject* object, const char* name, int8_t value);
OMBR_PLUGIN_API bool OMBRSetPropValueUInt8(RuntimeObject* object, const char* name, uint8_t value);
OMBR_PLUGIN_API bool OMBRSetPropValueInt64(RuntimeObject* object, const char* name, int64_t value);
OMBR_PLUGIN_API bool OMBRSetPropValueUInt64(RuntimeObject* object, const char* name, uint64_t value);
OMBR_PLUGIN_API bool OMBRSetPropValueSingle(RuntimeObject* object, const char* name, float value);
OMBR_PLUGIN_API bool OMBRSetPropValueDouble(RuntimeObject* object, const char* name, double value);
OMBR_PLUGIN_API bool OMBRSetPropValueString(RuntimeObject* object, const char* name, stringStorage* value);
OMBR_PLUGIN_API bool OMBRSetPropValueObject(RuntimeObject* object, const char* name, RuntimeObject* value);
OMBR_PLUGIN_API bool OMBRSetPropValuePtr(RuntimeObject* object, const char* name, void* value);
OMBR_PLUGIN_API bool OMBRSetPropValueCString(RuntimeObject* object, const char* name, void* value);
OMBR_PLUGIN_API bool OMBRSetPropValueWString(RuntimeObject* object, const char* name, void* value);
OMBR_PLUGIN_API bool OMBRSetPropValuePString(RuntimeObject* object, const char* name, void* value);
OMBR_PLUGIN_API bool OMBRSetPropValueCFStringRef(RuntimeObject* object, const char* name, void* value);

/* ---- Controls, windows and graphics ----
   Each answers nil, 0 or false (or does nothing) for a nil object and for a
   control that has no pane yet or any more, unless it says otherwise. */

/* A control's rectangle in its window (the pane's, else the stored one). */
typedef struct OMBRcontrolRect {
    int16_t top, left, bottom, right;
} OMBRcontrolRect;

/* The control's Name, owned by the caller. */
OMBR_PLUGIN_API stringStorage* OMBRGetControlName(RuntimeObject* control);
/* Copies the control's rectangle into bounds. */
OMBR_PLUGIN_API void PluginGetControlBounds(RuntimeObject* control, OMBRcontrolRect* bounds);
/* 1 when the control is visible. */
OMBR_PLUGIN_API int32_t GetControlVisible(RuntimeObject* control);
/* Shows or hides the control and the controls inside it (low byte of visible). */
OMBR_PLUGIN_API void SetControlVisible(RuntimeObject* control, int32_t visible);
/* Whether the panel page holding the control shows it. */
OMBR_PLUGIN_API int32_t GetTabPanelVisible(RuntimeObject* control);
/* Whether the control is enabled (0 while its window is inactive). */
OMBR_PLUGIN_API bool OMBRGetControlEnabled(RuntimeObject* control);
/* 1 when the control has the keyboard focus. */
OMBR_PLUGIN_API int32_t OMBRGetControlFocus(RuntimeObject* control);
/* Gives the control the focus, or takes it away. */
OMBR_PLUGIN_API void OMBRSetControlFocus(RuntimeObject* control, bool focus);
/* A new Graphics object drawing into the control, owned by the caller. */
OMBR_PLUGIN_API RuntimeObject* OMBRGetControlGraphics(RuntimeObject* control);
/* Marks the whole control for redrawing. */
OMBR_PLUGIN_API void OMBRInvalidateControl(RuntimeObject* control);
/* Marks a rectangle of window coordinates for redrawing (each value cut to 16 bits). */
OMBR_PLUGIN_API void OMBRInvalidateControlRect(RuntimeObject* control, int32_t left, int32_t top, int32_t right,
                                               int32_t bottom);
/* The control's view (an NSView of the object runtime). */
OMBR_PLUGIN_API void* OMBRGetControlHandle(RuntimeObject* control);
/* Lets the enclosing panes set up their special background behind the control. */
OMBR_PLUGIN_API void OMBRSetSpecialBackground(RuntimeObject* control);
/* The control whose pane holds this control's pane (no reference added); nil in the window itself. */
OMBR_PLUGIN_API RuntimeObject* OMBRGetControlParent(RuntimeObject* control);
/* The outermost window around the control (no reference added). */
OMBR_PLUGIN_API RuntimeObject* getControlWindow(RuntimeObject* control);
/* There are no native popup-menu handles here: reports, and answers nil. */
OMBR_PLUGIN_API void* OMBRGetPopupMenuHandle(RuntimeObject* control);
/* Reports for a control without a pane; nothing else. */
OMBR_PLUGIN_API void OMBRReleasePopupMenuHandle(RuntimeObject* control);
/* The window's NSWindow of the object runtime. */
OMBR_PLUGIN_API void* OMBRGetWindowHandle(RuntimeObject* window);
/* The window's Composite flag. */
OMBR_PLUGIN_API bool OMBRIsHIViewWindow(RuntimeObject* window);
/* Redraws the window of that native reference (OMBRGetWindowHandle's) at once; another reference only ends drawing. */
OMBR_PLUGIN_API void OMBRRefreshWindow(void* windowRef);
/* The Graphics object's origin. */
OMBR_PLUGIN_API void OMBRGetGraphicsOrigin(RuntimeObject* graphics, int32_t* x, int32_t* y);
/* Moves the Graphics object's origin. */
OMBR_PLUGIN_API void OMBRSetGraphicsOrigin(RuntimeObject* graphics, int32_t x, int32_t y);
/* The Graphics object's cairo_t (a cairo_t*), nil when it keeps none (a
   control's Graphics from OMBRGetControlGraphics draws on the view per
   call). While a control's drawFunction runs, its user space is the
   control's: origin at the control's top left, y downwards, in points. */
OMBR_PLUGIN_API void* OMBRGraphicsDC(RuntimeObject* graphics);
/* Nil: ends drawing before a yield; a Graphics object: makes its context current. */
OMBR_PLUGIN_API void SelectGraphics(RuntimeObject* graphics);
/* Fills the style record from the Graphics object. */
OMBR_PLUGIN_API void OMBRGetGraphicsFontStyle(RuntimeObject* graphics, PluginGraphicsStyle* style);
/* Sets the Graphics object's text style from the record. */
OMBR_PLUGIN_API void OMBRSetGraphicsStyle(RuntimeObject* graphics, PluginGraphicsStyle* style);
/* Draws a control of the Control Manager (a ControlRef) into the Graphics object where its bounds are; nothing for nil. */
OMBR_PLUGIN_API void DrawOffscreenMacControl(RuntimeObject* graphics, void* controlRef);

/* ---- Pictures ---- */

/* What a plug-in is told of a locked picture, and what it builds one from.
   kind: 3 an icon suite (data: the library's suite), 8 a picture of pixels
   (data: its bitmap context), 0 a picture described by its size alone;
   1 (picture handle), 2 (colour icon) and 4 (graphics world) are QuickDraw
   forms that this library neither hands out nor builds from. */
typedef struct PluginPictureDescription {
    int32_t kind;
    void* data;
    int32_t width;        /* locking only */
    int32_t height;       /* locking only */
    int32_t depth;        /* locking only */
    uint8_t transparent;  /* the Picture's Transparent, low byte; locking only */
} PluginPictureDescription;

/* A QuickDraw rectangle. */
typedef struct OMBRRect {
    int16_t top, left, bottom, right;
} OMBRRect;

/* QuickDraw picture handles are not read here: nil. */
OMBR_PLUGIN_API RuntimeObject* OMBRBuildPictureFromPicHandle(void* picHandle, bool passOwnership);
/* QuickDraw graphics worlds are not read here: nil. */
OMBR_PLUGIN_API RuntimeObject* OMBRBuildPictureFromGWorld(void* world, bool passOwnership);
/* A new Picture of the description: kind 3 over a copy of the suite; any other kind nil. */
OMBR_PLUGIN_API RuntimeObject* OMBRBuildPictureFromPictureDescription(PluginPictureDescription* desc, bool passOwnership);
/* A new Picture of a copy of the pixels: format 1 RGB, 2 BGR, 3 xRGB, 4 BGRx; nil when refused. */
OMBR_PLUGIN_API RuntimeObject* OMBRBuildPictureFromBuffer(int32_t width, int32_t height, int32_t format, const void* pixels,
                                                          int32_t rowBytes);
/* Locks the picture's description of the kind (0: whatever it has, by size); false leaves nothing locked. */
OMBR_PLUGIN_API bool OMBRLockPictureDescription(RuntimeObject* picture, PluginPictureDescription* desc, int32_t kind);
/* Locks the picture's description of its own kind; nothing without pixels. */
OMBR_PLUGIN_API void lockPictureDescription(RuntimeObject* picture, PluginPictureDescription* desc);
/* Gives back one lock. */
OMBR_PLUGIN_API void unlockPictureDescription(RuntimeObject* picture);
/* Draws the picture's image into its own Graphics (once read) in the rectangle. */
OMBR_PLUGIN_API void drawPicturePrimitive(RuntimeObject* picture, const OMBRRect* rect, uint8_t transparent);
/* The Mask picture (one reference; nil when none), made first when create is true. */
OMBR_PLUGIN_API RuntimeObject* OMBRGetPictureMask(RuntimeObject* picture, bool create);
/* Nothing to clear in this library. */
OMBR_PLUGIN_API void OMBRPictureClearCache(RuntimeObject* picture);
/* A new Picture of pixels (one reference), nil when they cannot be had. */
OMBR_PLUGIN_API RuntimeObject* newPicture(int32_t width, int32_t height, int32_t depth);
/* The picture's Graphics object (one reference), nil for a vector picture. */
OMBR_PLUGIN_API RuntimeObject* pluginPictureGraphicsGetter(RuntimeObject* picture);

/* ---- Apple events ---- */

/* A new AppleEvent object of the descriptor (handed over, or copied), timeout -1; nil for nil. */
OMBR_PLUGIN_API RuntimeObject* OMBRBuildAppleEvent(AEDesc* desc, bool passOwnership);
/* A new AppleEventDescList object of the descriptor (handed over, or copied); nil for nil. */
OMBR_PLUGIN_API RuntimeObject* OMBRBuildAEDescList(AEDesc* desc, bool passOwnership);
/* A new AppleEventObjectSpecifier object of the descriptor (handed over, or copied); nil for nil. */
OMBR_PLUGIN_API RuntimeObject* OMBRBuildAEObjSpecifier(AEDesc* desc, bool passOwnership);
/* The event descriptor inside an AppleEvent object (a view); nil for nil. */
OMBR_PLUGIN_API AEDesc* OMBRAccessAppleEvent(RuntimeObject* event);
/* Its reply descriptor, or nil when it has none. */
OMBR_PLUGIN_API AEDesc* OMBRAccessAppleEventReply(RuntimeObject* event);

/* ---- Database connection dialog ----
 * There is no connection dialog on this platform: each call ignores its
 * arguments. The dialog argument is what Create answered (always nil). */

/* Nil: no dialog is made. */
OMBR_PLUGIN_API void* OMBRDBConnectionDialogCreate(void);
/* Would add a field with its label, default value and kind (0 text, 1 password); nothing. */
OMBR_PLUGIN_API void OMBRDBConnectionDialogAddField(void* dialog, stringStorage* label, stringStorage* defaultValue,
                                                    int32_t kind);
/* Would show the dialog under the title; 0, as if cancelled. */
OMBR_PLUGIN_API int32_t OMBRDBConnectionDialogShow(void* dialog, stringStorage* title);
/* Would free the dialog; nothing. */
OMBR_PLUGIN_API void OMBRDBConnectionDialogDelete(void* dialog);

/* ---- Files and the rest ---- */

/* A FolderItem of the application's folder, owned by the caller. */
OMBR_PLUGIN_API RuntimeObject* OMBRGetProjectFolder(void);
/* The process's argument vector as stored at start-up. */
OMBR_PLUGIN_API char** OMBRGetCommandLineForUnix(void);

#ifdef __cplusplus
}
#endif

#endif
