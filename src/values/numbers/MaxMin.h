// The folding rule of Max and Min over two values and any further ones.
#pragma once

#include <cstddef>

// m starts as the larger (smaller) of the first two; each further value
// replaces m unless m >= v (m <= v), so a NaN in value2 or later wins.
inline double MaxOf(double value1, double value2, const double* more, size_t count)
{
    double m = value1 > value2 ? value1 : value2;
    for (size_t i = 0; i < count; ++i)
        if (!(m >= more[i])) m = more[i];
    return m;
}

inline double MinOf(double value1, double value2, const double* more, size_t count)
{
    double m = value1 < value2 ? value1 : value2;
    for (size_t i = 0; i < count; ++i)
        if (!(m <= more[i])) m = more[i];
    return m;
}
