/*
 * Keeps the application's file types in one linked list and answers questions about file names and
 * filters from it. Entries join at the tail through RuntimeRegisterFileType, or
 * LoadRuntimeFileTypes replaces the whole list; the list owns them, so a pointer handed out is
 * good only until its entry is removed. The filter functions step through their text with
 * iterateFilterList and look each item up as a registered name, some of them also as a bare
 * four-character code. Codes pass between text and 32-bit numbers with the first character in the
 * highest byte.
 */
#include "files/folderitems/FileTypes.h"

#include <ombrix/export.h>

#include <cctype>
#include <cstring>
#include <string>

#include "core/util/Assert.h"
#include "files/FileStreams.h"
#include "text/TextEncoding.h"

namespace {

std::string Bytes(const string& s) { return std::string(s.CString(), size_t(s.Length())); }

bool SameName(const string& a, const string& b) { return a.Compare(b) == 0; }

// The first byte becomes the highest whatever the machine's byte order, so the bytes of "TEXT"
// give 0x54455854.
uint32_t CodeOfBytes(const uint8_t bytes[4])
{
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
}

// Works on the bytes as they stand, with no conversion to Mac Roman, and pads with spaces: "ab"
// gives 0x61622020, where StringToMacType gives 0x61620000.
unsigned long PaddedCode(const string& text)
{
    if (text.Length() == 0) return 0x3F3F3F3F;
    uint8_t bytes[4] = {' ', ' ', ' ', ' '};
    std::memcpy(bytes, text.CString(), size_t(text.Length() < 4 ? text.Length() : 4));
    return CodeOfBytes(bytes);
}

string CodeText(unsigned long code)
{
    const char bytes[4] = {char(code >> 24), char(code >> 16), char(code >> 8), char(code)};
    return string::FromBytes(bytes, 4, kEncodingMacRoman);
}

bool EndsWithIgnoringCase(const std::string& text, const std::string& tail)
{
    if (tail.size() > text.size()) return false;
    for (size_t i = 0; i < tail.size(); ++i) {
        const char a = text[text.size() - tail.size() + i], b = tail[i];
        // tolower is defined only for unsigned char values and EOF, so a char that may be negative
        // is cast first.
        if (std::tolower(uint8_t(a)) != std::tolower(uint8_t(b))) return false;
    }
    return true;
}

} // namespace

// The head lives inside the function, so it is ready even for a caller that runs during static
// initialisation. It is returned by reference because callers relink the head itself.
FileTypeEntry*& FileTypeListHead()
{
    static FileTypeEntry* head = nullptr;
    return head;
}

FileTypeEntry::FileTypeEntry(const string& n, const string& c, const string& t, const string& e)
    : name(n), creator(c), type(t), extensions(e)
{
}

// Takes type before creator, the reverse of the constructor above. The entry points at after, but
// nothing points at the entry yet: the caller has to link it in.
FileTypeEntry::FileTypeEntry(const string& n, const string& e, unsigned long t, unsigned long c, FileTypeEntry* after)
    : next(after), name(n), creator(CodeText(c)), type(CodeText(t)), extensions(e)
{
}

void FileTypeEntry::getCreatorType(unsigned long& c, unsigned long& t) const
{
    c = PaddedCode(creator);
    t = PaddedCode(type);
}

// Each extension is compared as a bare tail, with no dot added: "txt" matches both "a.txt" and
// "atxt", ".txt" only the first. Empty pieces, as in "txt;;doc", are skipped, since an empty tail
// would match every name.
int FileTypeEntry::testMatch(const string& fileName) const
{
    if (extensions.Length() == 0) return 0;
    const std::string name = Bytes(fileName);
    const std::string list = Bytes(extensions);
    size_t start = 0;
    while (start <= list.size()) {
        size_t semicolon = list.find(';', start);
        if (semicolon == std::string::npos) semicolon = list.size();
        const std::string extension = list.substr(start, semicolon - start);
        if (!extension.empty() && EndsWithIgnoringCase(name, extension)) return 3;
        start = semicolon + 1;
    }
    return 0;
}

uint32_t StringToMacType(const string& text)
{
    const string roman = ConvertEncoding(text, kEncodingMacRoman);
    if (roman.Length() == 0) return 0x3F3F3F3F;
    uint8_t bytes[4] = {0, 0, 0, 0};
    std::memcpy(bytes, roman.CString(), size_t(roman.Length() < 4 ? roman.Length() : 4));
    return CodeOfBytes(bytes);
}

bool getMacCreatorType(const string& name, unsigned long& creator, unsigned long& type)
{
    for (FileTypeEntry* entry = FileTypeListHead(); entry; entry = entry->next) {
        if (SameName(entry->name, name)) {
            entry->getCreatorType(creator, type);
            return true;
        }
    }
    return false;
}

string getFileType(const string& fileName, unsigned long, unsigned long)
{
    FileTypeEntry* best = nullptr;
    int bestScore = 0;
    for (FileTypeEntry* entry = FileTypeListHead(); entry; entry = entry->next) {
        const int score = entry->testMatch(fileName);
        // Strictly greater, so the earliest of several matching entries stays the best.
        if (score > bestScore) {
            best = entry;
            bestScore = score;
        }
    }
    return best ? best->name : string("");
}

// position is the caller's cursor and starts at 0: over "Text;JPEG" it goes 0, 5, 9, and at 9 the
// next call answers false. "a;;b" yields an empty middle item, while a semicolon at the very end
// yields no further item.
bool iterateFilterList(const string& filter, int& position, string& item)
{
    const std::string text = Bytes(filter);
    if (position < 0 || size_t(position) >= text.size()) return false;
    const size_t semicolon = text.find(';', size_t(position));
    const size_t end = semicolon == std::string::npos ? text.size() : semicolon;
    item = string::FromBytes(text.data() + position, end - size_t(position), filter.Encoding());
    position = int(semicolon == std::string::npos ? text.size() : semicolon + 1);
    return true;
}

// An item is tried as a type name against the extensions, then, if it is four bytes long, as a
// code against type. Entries that share a name are all tried, not just the first. The creator
// plays no part, and an empty filter matches nothing.
bool fileMatchesFilter(const string& filter, const string& fileName, unsigned long, unsigned long type)
{
    int position = 0;
    string item;
    while (iterateFilterList(filter, position, item)) {
        for (FileTypeEntry* entry = FileTypeListHead(); entry; entry = entry->next)
            if (SameName(entry->name, item) && entry->testMatch(fileName) != 0) return true;
        if (item.Length() == 4) {
            if (item == "????") return true;
            if (StringToMacType(item) == type) return true;
        }
    }
    return false;
}

// The pointers put in out still belong to the registry. Names with no entry are passed over, and a
// name listed twice is put in twice.
void GetFileTypesFromFilterString(const string& filter, SimpleVector<FileTypeEntry*>* out)
{
    if (!out) {
        DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, "Common/fileTypes", __LINE__, "outTypeList", nullptr);
        return;
    }
    out->deleteAll();
    int position = 0;
    string item;
    while (iterateFilterList(filter, position, item)) {
        for (FileTypeEntry* entry = FileTypeListHead(); entry; entry = entry->next) {
            if (SameName(entry->name, item)) {
                out->push_back(entry);
                break;
            }
        }
    }
}

void addFileType(string& codes, unsigned long code)
{
    const char bytes[4] = {char(code >> 24), char(code >> 16), char(code >> 8), char(code)};
    const std::string list = Bytes(codes);
    // Steps by whole codes, so "CDEF" is not taken as present in "ABCDEFGH".
    for (size_t at = 0; at + 4 <= list.size(); at += 4)
        if (std::memcmp(list.data() + at, bytes, 4) == 0) return;
    codes += string::FromBytes(bytes, 4, kEncodingMacRoman);
}

// When anyType comes back as 1 the walk stopped at that item and codes holds only the types before
// it, so read anyType first. An item that is neither registered nor four bytes long adds nothing.
void getFileTypeList(const string& filter, string& codes, unsigned char& anyType)
{
    codes = string();
    anyType = 0;
    int position = 0;
    string item;
    while (iterateFilterList(filter, position, item)) {
        FileTypeEntry* found = nullptr;
        for (FileTypeEntry* entry = FileTypeListHead(); entry && !found; entry = entry->next)
            if (SameName(entry->name, item)) found = entry;
        if (found) {
            unsigned long creator = 0, type = 0;
            found->getCreatorType(creator, type);
            if (type == 0x3F3F3F3F) {
                anyType = 1;
                return;
            }
            addFileType(codes, type);
        } else if (item.Length() == 4) {
            if (item == "????") {
                anyType = 1;
                return;
            }
            addFileType(codes, StringToMacType(item));
        }
    }
}

// count starts again from 0, but list is added to, so the caller decides what it begins with.
// count is of entries, not extensions; an entry without extensions still adds its ";".
void GetAllFileTypes(string& list, long& count)
{
    count = 0;
    for (FileTypeEntry* entry = FileTypeListHead(); entry; entry = entry->next) {
        list += entry->extensions;
        list += ";";
        ++count;
    }
}

// Answers whether name was changed. With allowed "jpg;jpeg" and extension "jpg", "photo.jpeg" is
// left alone and "photo.tiff" becomes "photo.jpg". Both arguments are given without the dot.
bool AppendFileExtension(string& name, const string& allowed, const string& extension, long maxLength)
{
    if (extension.Length() == 0) return false;
    const std::string dotted = "." + Bytes(extension);
    std::string text = Bytes(name);
    const std::string list = Bytes(allowed);
    size_t start = 0;
    while (start <= list.size()) {
        size_t semicolon = list.find(';', start);
        if (semicolon == std::string::npos) semicolon = list.size();
        const std::string item = list.substr(start, semicolon - start);
        if (!item.empty() && EndsWithIgnoringCase(text, "." + item)) return false;
        start = semicolon + 1;
    }
    const size_t dot = text.rfind('.');
    // A dot in first place counts as part of the name, so ".profile" becomes ".profile.jpg".
    if (dot != std::string::npos && dot >= 1) text.resize(dot);
    // Lengths are in bytes: with maxLength 10 and ".jpg" the limit is 6, and "landscape" becomes
    // "landsc.jpg".
    const long limit = maxLength - long(dotted.size());
    if (limit >= 0 && long(text.size()) >= limit) text.resize(size_t(limit));
    text += dotted;
    name = string::FromBytes(text.data(), text.size(), name.Encoding());
    return true;
}

void ClearRuntimeFileTypes()
{
    FileTypeEntry*& head = FileTypeListHead();
    while (head) {
        FileTypeEntry* next = head->next;
        delete head;
        head = next;
    }
}

void LoadRuntimeFileTypes(InputStream* stream)
{
    if (!stream || !stream->mechanism) return;
    int count = 0;
    // Tested before the old list is cleared, so a count that cannot be read leaves the registry as
    // it was.
    if (!stream->ReadEncodedInt(count) || count <= 0) return;
    // The previous list goes; nothing refers to its entries afterwards.
    ClearRuntimeFileTypes();
    FileTypeEntry** tail = &FileTypeListHead();
    for (int i = 0; i < count; ++i) {
        string fields[4];
        bool any = false;
        // The read stands before the ||; the other way round, the first success would skip the
        // remaining reads and the next entry would start in the middle of this one.
        for (string& field : fields) any = stream->ReadEncodedString(field) || any;
        // A stream that ran out gives no more entries (a huge count never
        // makes entries out of nothing).
        if (!any && stream->mechanism->IsEOF()) break;
        *tail = new FileTypeEntry(fields[0], fields[1], fields[2], fields[3]);
        tail = &(*tail)->next;
    }
}

// Appends without looking for the name, so a second registration is kept behind the first and
// stays hidden from lookups that stop at the first match.
extern "C" OMBRIX_API void RuntimeRegisterFileType(stringStorage* name, stringStorage* creator, stringStorage* type,
                                                   stringStorage* extensions)
{
    FileTypeEntry** tail = &FileTypeListHead();
    while (*tail) tail = &(*tail)->next;
    *tail = new FileTypeEntry(string(name), string(creator), string(type), string(extensions));
}

// Removes just the first entry of that name; a later one with the same name then takes its place
// in lookups. Walking the links instead of the entries lets the head be unlinked like any other.
extern "C" OMBRIX_API void RuntimeDeregisterFileType(stringStorage* name)
{
    const string wanted(name);
    for (FileTypeEntry** link = &FileTypeListHead(); *link; link = &(*link)->next) {
        if (SameName((*link)->name, wanted)) {
            FileTypeEntry* gone = *link;
            *link = gone->next;
            delete gone;
            return;
        }
    }
}
