#include "core/util/StringMapFunctions.h"

KeywordMap* newStringMap() { return new KeywordMap(KeywordMap::kDefaultBinCount); }

void disposeStringMap(KeywordMap* map) { delete map; }

void addStringMapEntry(KeywordMap* map, const string& key, unsigned long value)
{
    if (map) map->AddEntry(key, value);
}

unsigned long getStringMapEntry(KeywordMap* map, const string& key)
{
    unsigned long value = 0;
    if (map) map->GetEntry(key, value);
    return value;
}

void deleteStringMapEntry(KeywordMap* map, const string& key)
{
    if (map) map->DeleteEntry(key);
}

bool iterateStringMap(KeywordMap* map, KeywordMap::Callback callback, void* userData)
{
    return map ? map->Iterate(callback, userData) : true;
}

KeywordMapIterator* getStringMapIterator(KeywordMap* map) { return map ? map->NewIterator() : nullptr; }

bool smIteratorNext(KeywordMapIterator* it) { return it && it->Next(); }

unsigned long smIteratorValue(KeywordMapIterator* it)
{
    unsigned long value = 0;
    if (it) it->Value(value);
    return value;
}

string smIteratorKey(KeywordMapIterator* it) { return it ? it->Key() : string(); }

void smIteratorDelete(KeywordMapIterator* it)
{
    if (it) it->Delete();
}

void smDisposeIterator(KeywordMapIterator* it) { delete it; }
