/* Built-in classes: the static rows that describe them, the type records their
   rows name, the shared field accessors, and the lookup of classes by name.

   How a subsystem describes a built-in class (C++ inside the library, with
   src/core/classes/ClassDefinition.h):

       struct TimerObject { RuntimeObject header; int32_t mode; int32_t period; };

       static ParamRow sResetParams[] = {{.name = "hard", .parameterType = &booleanType,
                                          .hasDefault = 1, .defaultValue = 0}};
       static MethodRow sTimerMethods[] = {
           {.name = "Reset", OX_PARAMS(sResetParams), .method = OX_IMPL(RuntimeTimerReset)},
       };
       static PropertyRow sTimerProperties[] = {
           {.name = "Mode", .type = &integerType, OX_FIELD(intGetter, timerModeSetter, TimerObject, mode)},
           {.name = "Period", .type = &integerType, OX_READONLY_FIELD(intGetter, TimerObject, period)},
       };
       static EventRow sTimerEvents[] = {{.name = "Action"}};

       ObjectDefinition* TimerClass()
       {
           static ObjectDefinition sDefinition;
           if (!sDefinition.IsDefined())
               DefineClass(sDefinition, {
                   .name = "Timer",
                   .super = ObjectClass(),
                   .objectSize = sizeof(TimerObject),
                   .initializer = OX_IMPL(TimerConstructor),
                   .methods = sTimerMethods,
                   .properties = sTimerProperties,
                   .events = sTimerEvents,
                   .consoleSafe = true,
               });
           return &sDefinition;
       }

   Start-up registers it with addIntrinsicClass(TimerClass()) (a module, with
   .objectSize = 0, with AddIntrinsicModule), which binds every function the
   rows name under its link name. Event dispatch finds the handler an object
   provides with FindObjectCode(object, sTimerEvents[0].hook).

   Named entry points: every row of the fixed table (src/core/entrypoints/EntryPoints.def)
   refers to its function by name and binds by itself once an exported
   extern "C" function of that name is part of the library; a subsystem adds
   no row and edits no table. */
#ifndef OMBRIX_CLASSES_H
#define OMBRIX_CLASSES_H

#include <stdint.h>
#include <ombrix/export.h>
#include <ombrix/strings.h>

OMBRIX_BEGIN_DECLS

typedef struct RuntimeClass RuntimeClass;
typedef struct RuntimeObject RuntimeObject;
typedef struct RuntimeArray RuntimeArray;
typedef struct ObjectDefinition ObjectDefinition;
typedef struct ObjectHook ObjectHook;

/* Some code pointer, called with the signature its user gives it. */
typedef void (*RuntimeCode)(void);

/* Kinds of PropertyType. */
enum {
    kPropertyTypeNamed = 0, /* a built-in type, by name */
    kPropertyTypeArray = 1, /* an array of elementType with `dimensions` dimensions */
    kPropertyTypeClass = 3  /* an ObjectDefinition, which begins with this record */
};

/* The type of a member, parameter or return value. */
typedef struct PropertyType {
    int32_t kind;
    union {
        const char* name;                       /* kind 0 */
        const struct PropertyType* elementType; /* kind 1 */
    };
    int32_t dimensions; /* kind 1 */
} PropertyType;

/* One record per built-in type. */
OMBRIX_API extern const PropertyType stringType;
OMBRIX_API extern const PropertyType integerType;
OMBRIX_API extern const PropertyType uint32Type;
OMBRIX_API extern const PropertyType int64Type;
OMBRIX_API extern const PropertyType uint64Type;
OMBRIX_API extern const PropertyType int16Type;
OMBRIX_API extern const PropertyType uint16Type;
OMBRIX_API extern const PropertyType int8Type;
OMBRIX_API extern const PropertyType uint8Type;
OMBRIX_API extern const PropertyType booleanType;
OMBRIX_API extern const PropertyType singleType;
OMBRIX_API extern const PropertyType doubleType;
OMBRIX_API extern const PropertyType currencyType;
OMBRIX_API extern const PropertyType formType;
OMBRIX_API extern const PropertyType colourType;
OMBRIX_API extern const PropertyType externalPtrType;
OMBRIX_API extern const PropertyType externalWindowPtrType;
OMBRIX_API extern const PropertyType externalOSTypeType;
OMBRIX_API extern const PropertyType externalCStringType;
OMBRIX_API extern const PropertyType externalPStringType;
OMBRIX_API extern const PropertyType externalCFStringType;
OMBRIX_API extern const PropertyType externalWStringType;
OMBRIX_API extern const PropertyType externalShortType;
OMBRIX_API extern const PropertyType classType;

/* A member's function and the exported name it is bound under. Static rows
   leave the last five words 0; plug-in registration fills them. */
typedef struct MethodImplementation {
    RuntimeCode toc;      /* the function, or nil */
    const char* linkName; /* its exported name */
    uint32_t mixedMode;   /* 1: the function needs calling-convention translation */
    uint32_t procInfo;    /* its procedure-information word */
    uint32_t sourceKind;
    void* sourceObject;
    uint32_t reserved;
} MethodImplementation;

/* A parameter of a method row. */
typedef struct ParamRow {
    const char* name;
    const PropertyType* parameterType;
    uint8_t byRef;       /* 1: passed by reference */
    uint8_t hasDefault;  /* 1: defaultValue applies */
    uint8_t reserved[2];
    intptr_t defaultValue; /* integer, Boolean (nonzero), colour 0x00RRGGBB, stringStorage* for String, 0 for Nil */
    int32_t paramArray;    /* nonzero: takes the remaining arguments */
    int32_t reserved2[3];
} ParamRow;

/* Extends/Assigns word of a method row. */
enum { kMethodExtends = 1, kMethodAssigns = 2 };

/* A method of a built-in class. */
typedef struct MethodRow {
    const char* name;
    const PropertyType* returnType; /* nil: none */
    ParamRow* params;
    int32_t paramCount;
    MethodImplementation method;
    MethodImplementation setter; /* for a method that is also assignable */
    int32_t extendsAssigns;      /* kMethodExtends | kMethodAssigns */
    uint32_t flags;              /* any bit of 0x14000 makes the member private */
    uint32_t platformMask;
} MethodRow;

/* Flags of method and property rows that the library interprets. */
enum { kMemberPrivateMask = 0x14000, kPropertyHasDefault = 0x2000 };

/* A property of a built-in class. */
typedef struct PropertyRow {
    uint32_t flags;
    const char* name;
    const PropertyType* type;
    RuntimeCode getter;
    const char* getterLinkName;
    RuntimeCode setter; /* nil: read-only */
    const char* setterLinkName;
    intptr_t param; /* field offset for the shared accessors, or what the accessor interprets */
    uint32_t platformMask;
} PropertyRow;

/* An event a class declares. */
typedef struct EventRow {
    uint32_t flags;
    const char* name;
    const char* params;     /* "X As Integer, Y As Integer", or nil */
    const char* returnType; /* type name, or nil */
    ObjectHook* hook;       /* set when the definition is filled, so code can name the event by its row */
    uint32_t platformMask;
} EventRow;

/* A handler a class supplies for an event declared by a base. */
typedef struct EventInstanceRow {
    const char* name;
    MethodImplementation handler;
} EventInstanceRow;

/* A constant of a class; constants are not kept at run time. */
typedef struct ConstantRow {
    int32_t zero;
    const char* name;
    int32_t isText; /* 1 */
    const char* value;
} ConstantRow;

/* The run-time class for a class name (built-in, plug-in class or plug-in control), or nil. */
OMBRIX_API RuntimeClass* RuntimeLookupClass(stringStorage* name);

/* Shared accessors of properties stored in a field at object + param. */
OMBRIX_API int32_t byteGetter(RuntimeObject* object, intptr_t param);
OMBRIX_API void byteSetter(RuntimeObject* object, intptr_t param, int32_t value);
OMBRIX_API int32_t boolGetter(RuntimeObject* object, intptr_t param);
OMBRIX_API void boolSetter(RuntimeObject* object, intptr_t param, int32_t value);
OMBRIX_API int32_t shortGetter(RuntimeObject* object, intptr_t param);
OMBRIX_API void shortSetter(RuntimeObject* object, intptr_t param, int32_t value);
OMBRIX_API int32_t intGetter(RuntimeObject* object, intptr_t param);
OMBRIX_API void intSetter(RuntimeObject* object, intptr_t param, int32_t value);
OMBRIX_API int64_t int64Getter(RuntimeObject* object, intptr_t param);
OMBRIX_API void int64Setter(RuntimeObject* object, intptr_t param, int64_t value);
OMBRIX_API double singleGetter(RuntimeObject* object, intptr_t param);
OMBRIX_API void singleSetter(RuntimeObject* object, intptr_t param, double value);
OMBRIX_API double doubleGetter(RuntimeObject* object, intptr_t param);
OMBRIX_API void doubleSetter(RuntimeObject* object, intptr_t param, double value);
OMBRIX_API stringStorage* stringGetter(RuntimeObject* object, intptr_t param);
OMBRIX_API void stringSetter(RuntimeObject* object, intptr_t param, stringStorage* value);
OMBRIX_API RuntimeObject* objGetter(RuntimeObject* object, intptr_t param);
OMBRIX_API void objSetter(RuntimeObject* object, intptr_t param, RuntimeObject* value);
OMBRIX_API RuntimeArray* arrayGetter(RuntimeObject* object, intptr_t param);
OMBRIX_API void arraySetter(RuntimeObject* object, intptr_t param, RuntimeArray* value);
/* As stringGetter/stringSetter, but a field address (object + param) of 0 reads nil and ignores writes. */
OMBRIX_API stringStorage* StringToSSGetter(RuntimeObject* object, intptr_t param);
OMBRIX_API void SSToStringSetter(RuntimeObject* object, intptr_t param, stringStorage* value);

OMBRIX_END_DECLS

#endif
