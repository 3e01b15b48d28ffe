// The registry of file types the application declares: a name, Mac creator
// and type codes as text, and ";"-separated extensions. Entries are kept in
// registration order; every lookup takes the first match, so the earliest
// registration of a name wins. Filters are ";"-separated lists of type
// names or four-character codes; "????" passes every file.
#pragma once

#include <cstdint>

#include "core/util/SimpleVector.h"
#include "text/String.h"

class InputStream;

struct FileTypeEntry {
    FileTypeEntry(const string& name, const string& creator, const string& type, const string& extensions);
    // An entry whose codes are given as numbers.
    FileTypeEntry(const string& name, const string& extensions, unsigned long type, unsigned long creator,
                  FileTypeEntry* next);

    // The codes: four spaces at first, "????" for an empty text, a shorter
    // text over the start of the spaces, a longer one cut to four bytes.
    void getCreatorType(unsigned long& creator, unsigned long& type) const;
    // 3 when the file name ends with one of the extensions (case ignored).
    int testMatch(const string& fileName) const;

    FileTypeEntry* next = nullptr;
    string name, creator, type, extensions;
};

// The head of the registry (nil when empty).
FileTypeEntry*& FileTypeListHead();

// The code of a text in Mac Roman: "????" when empty, a shorter text padded
// with zero bytes, a longer one cut.
uint32_t StringToMacType(const string& text);
bool getMacCreatorType(const string& name, unsigned long& creator, unsigned long& type);
string getFileType(const string& fileName, unsigned long creator, unsigned long type);
bool fileMatchesFilter(const string& filter, const string& fileName, unsigned long creator, unsigned long type);
void GetFileTypesFromFilterString(const string& filter, SimpleVector<FileTypeEntry*>* out);
void getFileTypeList(const string& filter, string& codes, unsigned char& anyType);
// The next item of a filter from the position; false at the end.
bool iterateFilterList(const string& filter, int& position, string& item);
void addFileType(string& codes, unsigned long code);
void GetAllFileTypes(string& list, long& count);
bool AppendFileExtension(string& name, const string& allowed, const string& extension, long maxLength);
// Replaces the registry with the list the stream holds (an encoded count,
// then name, creator, type and extensions as encoded strings per entry);
// a count of 0 or less changes nothing. Counts and lengths are bounded by
// what the stream holds.
void LoadRuntimeFileTypes(InputStream* stream);
// Empties the registry.
void ClearRuntimeFileTypes();
