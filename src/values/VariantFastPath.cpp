#include "values/VariantFastPath.h"

#include "values/VariantConversions.h"

// Stale from the start: the generation of run-time classes starts at 1.
FastBoxClasses gFastBoxes{nullptr, nullptr, 0};

namespace {

// Never the class of an object: what a kind without a fast class compares with.
RuntimeClass* NoFastClass() { return reinterpret_cast<RuntimeClass*>(&gFastBoxes); }

template <typename F>
RuntimeCode Code(F* function)
{
    return reinterpret_cast<RuntimeCode>(function);
}

// The run-time class of the definition when the general path would treat its
// objects as the fast path does.
RuntimeClass* FastClass(ObjectDefinition* defn, int32_t varType, RuntimeCode toInt32, RuntimeCode toDouble,
                        VariantHashFunction hash)
{
    RuntimeClass* cls = LookupObjectDefinition(defn);
    if (!cls || VarTypeOfClass(cls) != varType) return NoFastClass();
    if (Int32ConversionOf(cls) != toInt32 || DoubleConversionOf(cls) != toDouble) return NoFastClass();
    if (LookupHashOfClass(cls) != hash) return NoFastClass();
    return cls;
}

template <typename Box, typename T>
VariantObject* NewBox(RuntimeClass* cls, ObjectDefinition* (*definition)(), T value)
{
    RuntimeObject* box = cls != NoFastClass() ? RuntimeNewObject(cls) : CreateInstance(definition());
    if (box) BoxOf<Box>(box)->value = value;
    return box;
}

} // namespace

void FillFastBoxClasses()
{
    const uint32_t generation = RuntimeClassGeneration();
    gFastBoxes.int32 = FastClass(Int32Class(), kVarTypeInteger, Code(Int32ObjectToInt32), Code(Int32ObjectToDouble),
                                 Int32ObjectHash);
    gFastBoxes.dbl = FastClass(DoubleClass(), kVarTypeDouble, Code(DoubleObjectToInt32), Code(DoubleObjectToDouble),
                               DoubleObjectHash);
    // A lookup that changed the classes again leaves the cache stale.
    gFastBoxes.generation = generation == RuntimeClassGeneration() ? generation : generation - 1;
}

VariantObject* NewInt32Box(int32_t value) { return NewBox<Int32Box>(FastBoxes().int32, Int32Class, value); }

VariantObject* NewDoubleBox(double value) { return NewBox<DoubleBox>(FastBoxes().dbl, DoubleClass, value); }
