// The Range class (a start and a length in characters) and its subclass
// Paragraph (with an alignment).
#include <ombrix/exceptions.h>

#include <iterator>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "textedit/StyleRuns.h"
#include "textedit/StyledTextClasses.h"

namespace {

// EndPos has a getter and no setter, because it is worked out from the other two properties.
PropertyRow sRangeProperties[] = {
    {.name = "StartPos", .type = &integerType, OX_FIELD(intGetter, intSetter, RangeObject, startPos)},
    {.name = "Length", .type = &integerType, OX_FIELD(intGetter, intSetter, RangeObject, length)},
    {.name = "EndPos", .type = &integerType, OX_GETTER(RangeEndPosGetter)},
};

PropertyRow sParagraphProperties[] = {
    {.name = "Alignment", .type = &integerType, OX_FIELD(intGetter, intSetter, ParagraphObject, alignment)},
};

ConstantRow sParagraphConstants[] = {
    {0, "AlignDefault", 1, "0"},
    {0, "AlignLeft", 1, "1"},
    {0, "AlignCenter", 1, "2"},
    {0, "AlignRight", 1, "3"},
};

// Limits instead of wrapping: 3000000000 becomes 2147483647.
int32_t Clamp32(long value)
{
    return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : int32_t(value);
}

} // namespace

ObjectDefinition* RangeClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "Range",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(RangeObject),
                                     .properties = sRangeProperties,
                                     .consoleSafe = true,
                                 });
    return &sDefinition;
}

// RangeClass() is called while the definition is filled in, so the superclass is defined before
// this one. Paragraph inherits StartPos, Length and EndPos, whose accessors read the object as a
// RangeObject; ParagraphObject must therefore keep those fields at the same offsets.
ObjectDefinition* ParagraphClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined()) {
        DefineClass(sDefinition, {
                                     .name = "Paragraph",
                                     .super = RangeClass(),
                                     .objectSize = sizeof(ParagraphObject),
                                     .properties = sParagraphProperties,
                                     .consoleSafe = true,
                                 });
        // Stays inside the IsDefined test so that the constants are added along with the
        // definition and not on later calls.
        FillConstants(&sDefinition, sParagraphConstants, int32_t(std::size(sParagraphConstants)));
    }
    return &sDefinition;
}

// Returns null when no instance could be made. The alignment of a Paragraph is not set here, so a
// caller that wants one sets it afterwards.
RangeObject* NewRange(long start, long length, bool paragraph)
{
    RuntimeObject* object = CreateInstance(paragraph ? ParagraphClass() : RangeClass());
    if (!object) return nullptr;
    auto* range = reinterpret_cast<RangeObject*>(object);
    range->startPos = Clamp32(start);
    range->length = Clamp32(length);
    // The sum is taken in long before it is limited, not from the two limited fields.
    range->endPos = Clamp32(start + length);
    return range;
}

extern "C" OMBRIX_API int32_t RangeEndPosGetter(RuntimeObject* self, intptr_t)
{
    if (!self) {
        RaiseNilObjectException();
        return 0;
    }
    const auto* range = reinterpret_cast<const RangeObject*>(self);
    // Adds the current fields and does not read the stored endPos, so the result follows later
    // changes to StartPos or Length. The unsigned sum avoids signed overflow and wraps: 2147483647
    // + 1 gives -2147483648.
    return int32_t(uint32_t(range->startPos) + uint32_t(range->length));
}
