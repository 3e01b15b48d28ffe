/* Run-time classes and objects, weak references, delegates and the Runtime module. */
#ifndef OMBRIX_OBJECTS_H
#define OMBRIX_OBJECTS_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#include <ombrix/export.h>
#include <ombrix/strings.h>

OMBRIX_BEGIN_DECLS

typedef struct RuntimeClass RuntimeClass;
typedef struct RuntimeObject RuntimeObject;

/* A slot of a vtable: some code pointer, called with the signature compiled code gave it. */
typedef void (*RuntimeCode)(void);
/* An initializer, destructor or finalizer: called with the object. */
typedef void (*RuntimeObjectFunction)(RuntimeObject* object);

/* One implemented interface: the interface, its slot count and this class's slots for it. */
typedef struct RuntimeInterfaceEntry {
    RuntimeClass* interface;
    int32_t slotCount;
    RuntimeCode* vtable;
} RuntimeInterfaceEntry;

/* A method entry. The reserved words are laid out by compiled code and copied with the table. */
typedef struct RuntimeMethod {
    stringStorage* name;        /* held reference */
    int32_t flags;              /* 0x2 shared, 0x8 assigns */
    uintptr_t reserved2;
    uintptr_t reserved3;
    stringStorage* linkName;    /* held reference */
    RuntimeCode function;
    uintptr_t reserved6;
} RuntimeMethod;

/* An event entry: its name and the handler, whose first argument is the object. */
typedef struct RuntimeEvent {
    stringStorage* name;        /* held reference */
    uintptr_t reserved1;
    uintptr_t reserved2;
    uintptr_t reserved3;
    RuntimeCode vector;         /* nil when the class does not handle the event */
} RuntimeEvent;

/* A property entry. */
typedef struct RuntimeProperty {
    stringStorage* name;        /* held reference */
    uintptr_t reserved1;
    uintptr_t reserved2;
    uintptr_t reserved3;
    stringStorage* typeCode;    /* held reference, a link-name type code */
    intptr_t accessorParameter; /* field offset or selector */
    RuntimeCode getter;
    RuntimeCode setter;
    uintptr_t reserved8;
    uintptr_t reserved9;
} RuntimeProperty;

/* An attribute entry: name and value, both held references. */
typedef struct RuntimeAttribute {
    stringStorage* name;
    stringStorage* value;
    uintptr_t reserved2;
} RuntimeAttribute;

/* A counted table of entries, as the class header keeps its methods, events, properties and attributes. */
#define OMBRIX_TABLE(type) \
    struct {               \
        int32_t count;     \
        type* entries;     \
    }

/* A class registered by compiled code: one block, the interface entries inline at its end. */
struct RuntimeClass {
    RuntimeClass* next;           /* next class in the class list, newest first */
    RuntimeClass* super;          /* nil for a root class */
    stringStorage* name;          /* held reference */
    int32_t instanceSize;         /* bytes of an instance, header included */
    int32_t isAnInterface;
    RuntimeObjectFunction initializer;
    RuntimeObjectFunction destructor;
    RuntimeObjectFunction finalizer;
    int32_t vtableCount;
    RuntimeCode* vtable;          /* from RuntimeNewVtable; owned by the class */
    OMBRIX_TABLE(RuntimeMethod) methods;
    OMBRIX_TABLE(RuntimeEvent) events;
    OMBRIX_TABLE(RuntimeProperty) properties;
    OMBRIX_TABLE(RuntimeAttribute) attributes;
    int32_t interfaceCount;
    RuntimeInterfaceEntry interfaces[];
};

/* The header of every object; the instance fields follow. */
struct RuntimeObject {
    RuntimeCode* vtable;          /* the class's vtable at creation */
    RuntimeClass* classPtr;
    RuntimeEvent* eventTable;     /* the class's event entries, or a private copy */
    int32_t refCount;             /* 1 when new; 0 means not counted */
    RuntimeObject* previous;      /* in the active-object list, nil at the head */
    RuntimeObject* next;
};

/* A weak reference: an object of a class built by compiled code with these two fields. */
typedef struct WeakRefObject {
    RuntimeObject header;
    struct WeakRefObject* mNextWeakRef; /* next weak reference to the same target */
    RuntimeObject* target;              /* not referenced; nil when cleared */
} WeakRefObject;

/* A delegate: a function, optionally bound to a target, with its signature text. */
typedef struct RuntimeDelegate {
    RuntimeObject header;
    RuntimeCode invoker;          /* through which compiled code calls the delegate */
    RuntimeCode function;         /* the function the delegate stands for */
    RuntimeObject* target;        /* held reference, or nil */
    stringStorage* signature;     /* held reference */
} RuntimeDelegate;

/* ---- Classes ---- */

/* A new zero-filled class inheriting the base's methods, interfaces, events and properties. */
OMBRIX_API RuntimeClass* RuntimeNewClass(RuntimeClass* base, int32_t methodCount, int32_t interfaceCount,
                                         int32_t eventCount, int32_t tableSize, int32_t propertyCount,
                                         int32_t attributeCount);
/* Unlinks a class, releases its strings, vtable and name, and frees it. */
OMBRIX_API void RuntimeDestroyClass(RuntimeClass* cls);
/* A new uncleared table of n slots; nil when n is not positive. */
OMBRIX_API RuntimeCode* RuntimeNewVtable(int32_t n);
/* Stores count and a new attribute table in the second counted table at record + offset. */
OMBRIX_API RuntimeAttribute* RuntimeAllocateAttributeTable(void* record, int32_t offset, int32_t count);
/* The newest class of the class list. */
OMBRIX_API RuntimeClass* RuntimeGetClassList(void);
/* Replaces the head of the class list. */
OMBRIX_API void SetClassListHead(RuntimeClass* cls);

/* ---- Objects ---- */

/* A new object of the class with reference count 1, initializers run root first. */
OMBRIX_API RuntimeObject* RuntimeNewObject(RuntimeClass* cls);
/* Adds one reference (nil and uncounted objects are left alone). */
OMBRIX_API void RuntimeLockObject(RuntimeObject* object);
/* Drops one reference and destroys the object at 0 (nil and uncounted objects are left alone). */
OMBRIX_API void RuntimeUnlockObject(RuntimeObject* object);
/* Reference assignment: locks the new value, then unlocks the old, unless they are the same. */
OMBRIX_API void RuntimeLockUnlockObjects(RuntimeObject* newValue, RuntimeObject* oldValue);
/* Whether the object is of the class or implements the interface (nil object: false; nil class: true). */
OMBRIX_API bool RuntimeObjectIsa(RuntimeObject* object, RuntimeClass* cls);
/* The object's class, nil for nil. */
OMBRIX_API RuntimeClass* RuntimeClassOf(RuntimeObject* object);
/* The vtable of the object's class for exactly this interface; raises when there is none. */
OMBRIX_API RuntimeCode* RuntimeLookupInterfaceVtable(RuntimeObject* object, RuntimeClass* interface);
/* The object as a new reference when it is of the class; a nil object or class passes unchanged, with no reference; raises IllegalCastException otherwise. */
OMBRIX_API RuntimeObject* RuntimeCheckCast(RuntimeObject* object, RuntimeClass* cls);
/* The newest live object; follow next to visit every live object. */
OMBRIX_API RuntimeObject* GetActiveObjectListHead(void);
/* The number of live objects (objects, arrays and delegates). */
OMBRIX_API int32_t CountAllocatedObjects(void);
/* Installs the function called with each object in the final phase of its destruction (nil removes it). */
OMBRIX_API void SetObjectDestructionMonitor(RuntimeObjectFunction monitor);
/* Gives the object a private copy of its event entries and sets the handler of the named event. */
OMBRIX_API void RuntimeInstallInstanceEventHandler(RuntimeObject* object, stringStorage* eventName,
                                                   RuntimeCode handler);

/* Diagnostic zombie mode: 0 objects are freed, 1 destroyed objects become zombies that abort when
   used, 2 every object has pages of its own that are made inaccessible when it is destroyed. */
OMBRIX_API extern int32_t gZombieState;
/* The slot every vtable entry and event handler of a zombie leads to: aborts the process. */
OMBRIX_API void ZombieObjectMethod(RuntimeObject* object);
OMBRIX_API void ZombieObjectEvent(RuntimeObject* object);

/* ---- Weak references ---- */

/* Makes the weak reference name the target (nil target: nothing). */
OMBRIX_API void RegisterWeakRef(WeakRefObject* weakRef, RuntimeObject* target);
/* Takes the weak reference off its target's chain and clears it. */
OMBRIX_API void UnregisterWeakRef(WeakRefObject* weakRef);
/* The target with one more reference, or nil once it has died. */
OMBRIX_API RuntimeObject* ResolveWeakRef(WeakRefObject* weakRef);

/* ---- Delegates ---- */

/* A new delegate (count 1); raises NilObjectException for a nil invoker or function. */
OMBRIX_API RuntimeDelegate* RuntimeCreateDelegate(RuntimeCode invoker, RuntimeCode function, RuntimeObject* target,
                                                  stringStorage* signature);
/* Whether two delegates stand for the same function and target (both nil: true). */
OMBRIX_API bool RuntimeCompareDelegates(RuntimeDelegate* a, RuntimeDelegate* b);
/* Whether the object is a delegate with this signature text. */
OMBRIX_API bool RuntimeDelegateIsA(RuntimeObject* object, stringStorage* signature);
/* The object as a new reference when it is a delegate of the signature; nil stays nil. */
OMBRIX_API RuntimeObject* RuntimeCheckDelegateCast(RuntimeObject* object, stringStorage* signature);
/* Call function(a, b, c), or function(a, b, c, d), passing every argument register through unchanged. */
OMBRIX_API void RuntimeGenericInvoker(RuntimeCode function, uintptr_t a, uintptr_t b, uintptr_t c);
OMBRIX_API void RuntimeGenericGetter(RuntimeCode function, uintptr_t a, uintptr_t b, uintptr_t c);
OMBRIX_API void RuntimeGenericSetter(RuntimeCode function, uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d);
/* A new string naming the delegate's function: its symbol name, "&h" and its address, or "Nil". */
OMBRIX_API stringStorage* DelegateTargetGetter(RuntimeDelegate* delegate);

/* ---- The Runtime module ---- */

/* The number of live objects. */
OMBRIX_API int32_t RuntimeDebugObjectCount(void);
/* Bytes of memory the process uses privately. */
OMBRIX_API int32_t RuntimeDebugMemoryUsed(void);
/* A stable identifier of the live object at the index (0 newest); 0 for no object. */
OMBRIX_API int32_t RuntimeDebugObjectID(int32_t index);
/* The class name of the live object at the index, a new reference; empty for no object. */
OMBRIX_API stringStorage* RuntimeDebugObjectClass(int32_t index);
/* The reference count of the live object at the index; 0 for no object. */
OMBRIX_API int32_t RuntimeDebugObjectRefs(int32_t index);

OMBRIX_END_DECLS

#endif
