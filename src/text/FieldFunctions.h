// The engines behind Replace, ReplaceAll, NthField, CountFields and Split,
// each with a B form on exact bytes. The forms without B find the pattern
// ignoring case, as InStr does, after converting pattern and replacement to
// the source's encoding; the B forms never convert. Results keep the
// source's encoding and share its storage when they are the whole source.
#pragma once

#include <ombrix/strings.h>

#include "core/util/SimpleVector.h"
#include "text/String.h"

string replace(const string& source, const string& find, const string& replacement);
string replaceAll(const string& source, const string& find, const string& replacement);
string replaceB(const string& source, const string& find, const string& replacement);
string replaceAllB(const string& source, const string& find, const string& replacement);

// Field index (from 1) between separators; empty for an empty source or
// separator or an index out of range.
string nthField(const string& source, const string& separator, int index);
string nthFieldB(const string& source, const string& separator, int index);

// Separators found + 1; 0 for an empty source, 1 for an empty separator.
int countFields(const string& source, const string& separator);
int countFieldsB(const string& source, const string& separator);

// Empties out (releasing what it held) and fills it with the pieces of the
// source between delimiters, or its characters for an empty delimiter; each
// piece carries one reference.
void splitHelper(const string& source, const string& delimiter, SimpleVector<stringStorage*>& out, bool byteWise);
// The pieces of a character-wise split appended to out.
void split(const string& source, const string& delimiter, SimpleVector<string>& out);

// The pairs "key<keyValueSeparator>value" between pair separators: the
// number found, with keys and values in two new arrays of one slot per
// field (the caller frees both with delete[]). Fields without a key-value
// separator are skipped; fewer than two fields give 0 and no arrays.
int ExtractKeyValuePairs(const string& text, const string& keyValueSeparator, const string& pairSeparator,
                         string** keys, string** values);
