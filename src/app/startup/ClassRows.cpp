/*
 * Sifts class rows by comparing their type pointers with the address of one placeholder object, so
 * a row counts as unresolved by identity and not by type name.
 */
#include "app/startup/ClassRows.h"

#include <algorithm>

const PropertyType kUnresolvedClassType{kPropertyTypeNamed, {.name = "<unresolved class>"}, 0};

namespace {

bool Resolved(const MethodRow& row)
{
    if (row.returnType == &kUnresolvedClassType) return false;
    for (int32_t i = 0; i < row.paramCount; ++i)
        if (row.params[i].parameterType == &kUnresolvedClassType) return false;
    return true;
}

bool Resolved(const PropertyRow& row) { return row.type != &kUnresolvedClassType; }

template <typename Row>
std::span<Row> Keep(std::span<Row> rows)
{
    // Stable, so kept rows hold their order: A, unresolved, B yields the span A, B, with the
    // unresolved row moved behind it.
    auto end = std::stable_partition(rows.begin(), rows.end(), [](const Row& row) { return Resolved(row); });
    return rows.first(size_t(end - rows.begin()));
}

} // namespace

std::span<MethodRow> KeepResolvedRows(std::span<MethodRow> rows) { return Keep(rows); }

std::span<PropertyRow> KeepResolvedRows(std::span<PropertyRow> rows) { return Keep(rows); }
