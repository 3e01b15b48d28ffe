// Plain functions over a StringMap of unsigned 32-bit values, for callers
// that hold the map and its iterators as opaque pointers.
#pragma once

#include "core/util/StringMap.h"

using KeywordMap = StringMap<unsigned long>;
using KeywordMapIterator = StringMapIterator<unsigned long>;

KeywordMap* newStringMap();                       // 256 bins
void disposeStringMap(KeywordMap* map);           // nil is ignored
void addStringMapEntry(KeywordMap* map, const string& key, unsigned long value);
unsigned long getStringMapEntry(KeywordMap* map, const string& key);  // 0 when absent
void deleteStringMapEntry(KeywordMap* map, const string& key);
bool iterateStringMap(KeywordMap* map, KeywordMap::Callback callback, void* userData);
KeywordMapIterator* getStringMapIterator(KeywordMap* map);
bool smIteratorNext(KeywordMapIterator* it);
unsigned long smIteratorValue(KeywordMapIterator* it);  // 0 when not on an entry
string smIteratorKey(KeywordMapIterator* it);
void smIteratorDelete(KeywordMapIterator* it);
void smDisposeIterator(KeywordMapIterator* it);   // nil is ignored
