// How the field and split engines find their separators: the search each
// separator needs, and the walk over the fields between its occurrences.
#pragma once

#include "text/String.h"
#include "text/TextSearch.h"

// Exact bytes when the separator has no letter case (which lets the byte
// search use Boyer-Moore), else the case-insensitive search; both find the
// same separators. Double-byte and UTF-16 text always ignore case.
PatternSearch::Kind FieldSearchKind(const string& source, const string& separator);

// The fields of a source between non-overlapping separators (converted to
// the source's encoding), as byte ranges in order; the last field runs to
// the end, so a source ending in a separator ends in an empty field.
class FieldWalk {
public:
    FieldWalk(const string& source, const string& separator, PatternSearch::Kind kind);
    // The next field's [start, end), false after the last one.
    bool Next(long* start, long* end);

private:
    string mSource;
    bool mEmptySeparator;
    int mByte;  // the separator's one byte when it is found as exact bytes, else -1
    PatternSearch mSearch;
    long mFrom = 0;
    bool mDone = false;
};
