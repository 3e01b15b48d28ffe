// Creating, counting and destroying objects.
//
// Destruction has two phases. The destructors run first, from the object's
// class up to the root; a destructor that takes a new reference resurrects
// the object, and the rest of the destruction is called off. The final phase
// (finalizers, the destruction monitor, clearing weak references, unlinking
// and freeing) runs for one object at a time: an object released while
// another is in its final phase joins the condemned queue and is finished
// afterwards, last in first out.
#include <ombrix/exceptions.h>

#include "core/util/Assert.h"
#include "core/CompiledCalls.h"
#include "core/EventTables.h"
#include "core/ObjectModel.h"
#include "core/util/SimpleVector.h"
#include "core/WeakRefs.h"
#include "core/Zombies.h"
#include "platform/trace/ObjectProbes.h"

#include <cstring>

namespace trace = platform::trace;

namespace {

RuntimeObjectFunction sObjectDestructionMonitor = nullptr;

// True while a final phase runs (a plain flag, read by every destruction);
// the queue holds the objects whose final phase waits for it.
bool sFinalPhaseBusy = false;

SimpleVector<RuntimeObject*>& CondemnedQueue()
{
    static auto* queue = new SimpleVector<RuntimeObject*>;
    return *queue;
}

// The end of every final phase: nothing of compiled code runs here.
void Dispose(RuntimeObject* object)
{
    ClearWeakRefsTo(object);
    ReleasePrivateEventTable(object);
    UnlinkActiveObject(object);
    if (gZombieState == 1)
        MakeZombie(object);
    else
        DeallocateObject(object);
}

void FireDestroyProbe(RuntimeObject* object)
{
    RuntimeClass* cls = object->classPtr;
    if (trace::ObjectDestroyEnabled())
        trace::FireObjectDestroy(object, ClassNameOf(cls), cls ? cls->instanceSize : 0, object->refCount);
}

void FinalPhase(RuntimeObject* object, DeferredRaise& deferred)
{
    FireDestroyProbe(object);
    for (RuntimeClass* c = object->classPtr; c; c = c->super)
        if (c->finalizer) CallCompiled(c->finalizer, object, deferred);
    if (sObjectDestructionMonitor) CallCompiled(sObjectDestructionMonitor, object, deferred);
    Dispose(object);
}

// Whether creating or destroying an object of the class calls compiled code
// of its own (initializers, destructors or finalizers).
bool HasInitializers(const RuntimeClass* cls)
{
    for (; cls; cls = cls->super)
        if (cls->initializer) return true;
    return false;
}

bool HasDestructionCode(const RuntimeClass* cls)
{
    for (; cls; cls = cls->super)
        if (cls->destructor || cls->finalizer) return true;
    return false;
}

// Runs the initializers from the root class down; the object when they all
// returned, nil (the object gone) when one raised.
RuntimeObject* Initialize(RuntimeObject* object, RuntimeClass* parent)
{
    // The chain is short, so it is walked once per level rather than collected.
    int depth = 0;
    for (RuntimeClass* c = parent; c; c = c->super) ++depth;
    DeferredRaise deferred;
    for (int level = depth - 1; level >= 0; --level) {
        RuntimeClass* c = parent;
        for (int i = 0; i < level; ++i) c = c->super;
        if (c->initializer) CallCompiled(c->initializer, object, deferred);
    }
    if (deferred.Pending()) {
        // Nobody has seen the object yet: it goes before the raise goes on.
        RuntimeUnlockObject(object);
        deferred.Resume();
        return nullptr;
    }
    return object;
}

[[gnu::noinline]] void DestroyWithCompiledCode(RuntimeObject* object);

} // namespace

static_assert(offsetof(RuntimeObject, vtable) == 0);
static_assert(offsetof(RuntimeObject, vtable) < offsetof(RuntimeObject, classPtr));
static_assert(offsetof(RuntimeObject, classPtr) < offsetof(RuntimeObject, eventTable));
static_assert(offsetof(RuntimeObject, eventTable) < offsetof(RuntimeObject, refCount));
static_assert(offsetof(RuntimeObject, refCount) < offsetof(RuntimeObject, previous));
static_assert(offsetof(RuntimeObject, previous) < offsetof(RuntimeObject, next));
static_assert(sizeof(RuntimeObject) == 48);

extern "C" OMBRIX_API RuntimeObject* RuntimeNewObject(RuntimeClass* parent)
{
    if (!parent) {
        RaiseNilObjectException();
        return nullptr;
    }
    OX_CLASSIC_ASSERT(!parent->isAnInterface);
    size_t size = parent->instanceSize > 0 ? static_cast<size_t>(parent->instanceSize) : 0;
    if (size < sizeof(RuntimeObject)) size = sizeof(RuntimeObject);
    auto* object = static_cast<RuntimeObject*>(AllocateObject(size));
    if (!object) {
        RaiseNilObjectException();
        return nullptr;
    }
    std::memset(object, 0, size);
    LinkActiveObject(object);
    object->classPtr = parent;
    object->vtable = parent->vtable;
    object->eventTable = parent->events.entries;
    object->refCount = 1;
    if (trace::ObjectCreateEnabled()) trace::FireObjectCreate(object, ClassNameOf(parent), parent->instanceSize, 1);
    return HasInitializers(parent) ? Initialize(object, parent) : object;
}

void FireLockProbe(RuntimeObject* object)
{
    trace::FireObjectLock(object, ClassNameOf(object->classPtr), object->refCount);
}

void FireUnlockProbe(RuntimeObject* object)
{
    trace::FireObjectUnlock(object, ClassNameOf(object->classPtr), object->refCount);
}

extern "C" OMBRIX_API void RuntimeLockObject(RuntimeObject* object) { LockObject(object); }

extern "C" OMBRIX_API void RuntimeUnlockObject(RuntimeObject* object) { UnlockObject(object); }

extern "C" OMBRIX_API void RuntimeLockUnlockObjects(RuntimeObject* newValue, RuntimeObject* oldValue)
{
    if (newValue == oldValue) return;
    RuntimeLockObject(newValue);
    RuntimeUnlockObject(oldValue);
}

void DestroyInstance(RuntimeObject* object)
{
    // An object whose destruction calls no compiled code, released while no
    // other final phase runs, has its final phase at once.
    if (!HasDestructionCode(object->classPtr) && !sObjectDestructionMonitor && !sFinalPhaseBusy) {
        FireDestroyProbe(object);
        Dispose(object);
        return;
    }
    DestroyWithCompiledCode(object);
}

namespace {

void DestroyWithCompiledCode(RuntimeObject* object)
{
    DeferredRaise deferred;
    object->refCount = 1;
    for (RuntimeClass* c = object->classPtr; c; c = c->super) {
        if (!c->destructor) continue;
        CallCompiled(c->destructor, object, deferred);
        if (object->refCount > 1) {
            --object->refCount;
            deferred.Resume();
            return;
        }
    }
    object->refCount = 0;

    if (sFinalPhaseBusy) {
        CondemnedQueue().push_back(object);
        deferred.Resume();
        return;
    }
    sFinalPhaseBusy = true;
    FinalPhase(object, deferred);
    SimpleVector<RuntimeObject*>& queue = CondemnedQueue();
    while (queue.size() > 0) FinalPhase(queue.pop_back(), deferred);
    queue.deleteAll();
    sFinalPhaseBusy = false;
    deferred.Resume();
}

} // namespace

void RegisterNewArrayInstance(RuntimeObject* array)
{
    if (trace::ObjectCreateEnabled()) {
        RuntimeClass* cls = array->classPtr;
        trace::FireObjectCreate(array, ClassNameOf(cls), cls ? cls->instanceSize : 0, array->refCount);
    }
    LinkActiveObject(array);
}

extern "C" OMBRIX_API void SetObjectDestructionMonitor(RuntimeObjectFunction monitor)
{
    sObjectDestructionMonitor = monitor;
}
