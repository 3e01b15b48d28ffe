// The style runs of a styled TextEdit record: a sorted list whose first
// run starts at 0, with no empty run and no two neighbours alike. The
// editing calls keep them in step with the text.
#pragma once

#include <functional>
#include <vector>

#include "platform/carbon/TextEdit.h"

namespace platform::carbon::te {

// The style of the byte at offset (of the last byte for an offset at the end).
TextStyle StyleAt(const std::vector<TEStyleRun>& runs, int32_t offset);
// Sorts, drops runs that start at or past length (keeping one), merges neighbours alike.
void Normalize(std::vector<TEStyleRun>& runs, int32_t length);
// length bytes of style inserted at at, in a text of oldLength bytes.
void InsertRun(std::vector<TEStyleRun>& runs, int32_t at, int32_t length, const TextStyle& style, int32_t oldLength);
// The bytes from..to removed from a text of oldLength bytes.
void DeleteRange(std::vector<TEStyleRun>& runs, int32_t from, int32_t to, int32_t oldLength);
// Changes the style of every run over from..to.
void ApplyToRange(std::vector<TEStyleRun>& runs, int32_t from, int32_t to, int32_t length,
                  const std::function<void(TextStyle&)>& change);

// Inserts length bytes at the record's selection start, styled by runs
// (starts relative to the text, sorted, the first at 0; none: the insert
// style). False, nothing inserted, past kTEMaxLength.
bool InsertStyled(const char* text, int32_t length, const std::vector<TEStyleRun>& runs, TEHandle record);

// A style's line metrics in whole pixels, from its font.
struct LineMetrics {
    int16_t ascent = 0;
    int16_t height = 0;
};
LineMetrics MetricsOf(const TextStyle& style);

} // namespace platform::carbon::te
