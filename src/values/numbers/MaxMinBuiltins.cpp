// Max and Min over two values and the ParamArray of further ones.
#include <ombrix/numbers.h>

#include <cstddef>

#include "core/exceptions/ExceptionClasses.h"
#include "values/arrays/ArrayModel.h"
#include "values/numbers/MaxMin.h"

namespace {

// The elements of the further values: none for nil. Compiled code passes a
// one-dimensional Double array, whose elements lie side by side in its data;
// any other array is a type mismatch, and only the first two count.
struct FurtherValues {
    const double* values = nullptr;
    size_t count = 0;
};

FurtherValues FurtherValuesOf(RuntimeArray* array)
{
    if (!array) return {};
    if (!IsLinearArrayOf(array, {kArrayDouble})) {
        RaiseExceptionClass(TypeMismatchExceptionClass());
        return {};
    }
    const int32_t ubound = RuntimeUBound(array);
    return {static_cast<const double*>(array->data), ubound < 0 ? 0 : size_t(ubound) + 1};
}

} // namespace

double RuntimeMax(double value1, double value2, RuntimeArray* moreValues)
{
    const FurtherValues more = FurtherValuesOf(moreValues);
    return MaxOf(value1, value2, more.values, more.count);
}

double RuntimeMin(double value1, double value2, RuntimeArray* moreValues)
{
    const FurtherValues more = FurtherValuesOf(moreValues);
    return MinOf(value1, value2, more.values, more.count);
}
