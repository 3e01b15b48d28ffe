// The library's one string type: a single pointer to a reference-counted
// stringStorage, or nil for the empty string. Copies share the storage;
// writing through MutableChar copies a shared storage first. Every storage is
// labelled with the text encoding of its bytes, and joining or comparing two
// strings of different labels converts them to a common encoding first.
//
// Nothing here locks: the library runs one thread at a time under the
// scheduler lock.
#pragma once

#include <ombrix/strings.h>

#include <cstddef>
#include <cstdint>

#include "text/StringStorage.h"

class string {
public:
    string() noexcept = default;
    string(const string& other) noexcept : mStorage(other.mStorage) { HoldStorage(mStorage); }
    string(string&& other) noexcept : mStorage(other.mStorage) { other.mStorage = nullptr; }
    // Shares the storage (one more reference); nil gives the empty string.
    string(stringStorage* storage) noexcept : mStorage(storage) { HoldStorage(mStorage); }
    // Copy of a zero-terminated text, labelled ASCII; nil or "" gives empty.
    string(const char* text);
    // Copy of a length-prefixed text (length byte, then bytes), labelled ASCII.
    string(const unsigned char* pstring);
    // One byte, labelled ASCII whatever its value.
    explicit string(char c);
    ~string() { LetGoStorage(mStorage); }

    string& operator=(const string& other) noexcept
    {
        if (mStorage != other.mStorage) {
            HoldStorage(other.mStorage);
            LetGoStorage(mStorage);
            mStorage = other.mStorage;
        }
        return *this;
    }
    string& operator=(string&& other) noexcept
    {
        if (this != &other) {
            LetGoStorage(mStorage);
            mStorage = other.mStorage;
            other.mStorage = nullptr;
        }
        return *this;
    }

    // Takes over one reference the caller owns (a storage returned by an entry point).
    static string Adopt(stringStorage* storage) noexcept
    {
        string result;
        result.mStorage = storage;
        return result;
    }
    // A copy of n bytes with the given label; n == 0 gives empty.
    static string FromBytes(const void* bytes, size_t n, uint32_t encoding)
    {
        return Adopt(NewStringStorage(bytes, n, encoding));
    }

    // Construction in place. Each releases the old storage first.
    // Text uninitialised, encoding unknown. False when a raised
    // OutOfMemoryException returned: the string is then empty.
    [[nodiscard]] bool AllocateBuffer(size_t n);
    void ConstructFromBuffer(const char* bytes, size_t n);     // encoding unknown
    void ConstructFromBuffer(const stringStorage* storage);    // copy of the bytes, encoding unknown
    void ConstructFromCFString(CFStringRef cf, uint32_t encoding);  // -1: UTF-8; loss byte 0xA5
    void ConstructFromUTF16String(const uint16_t* units, long count);  // nil units: zero-filled
    void ConstructFromWString(const wchar_t* chars, long count);  // above U+FFFF as surrogate pairs
    void ConstructFromHFSUniStr255(const uint16_t* name, uint32_t encoding);  // name[0] = unit count

    // The storage with one extra reference the caller now owns; nil when empty.
    stringStorage* ExtractStringStorage() const noexcept
    {
        HoldStorage(mStorage);
        return mStorage;
    }
    // The storage without a reference; nil when empty.
    stringStorage* Storage() const noexcept { return mStorage; }

    // Views. They point into the storage and stay valid while it lives.
    const char* CString() const noexcept  // zero-terminated
    {
        return mStorage ? reinterpret_cast<const char*>(StorageBytes(mStorage)) : kEmptyCString;
    }
    const unsigned char* PString() const noexcept { return mStorage ? mStorage->buffer : kNullPString; }  // length byte first
    const char16_t* WString() const;                 // UTF-16 units; only for a string labelled UTF-16
    explicit operator const char*() const noexcept { return CString(); }
    explicit operator const unsigned char*() const noexcept { return PString(); }

    // The text in UTF-8 / UTF-16 (host order); shared when already so labelled.
    string GetUTF8String() const;
    string GetUTF16String() const;
    // A new CFString of the bytes; -1 means the string's own encoding.
    CFStringRef CFString(uint32_t encoding = uint32_t(-1)) const;

    long Length() const noexcept { return mStorage ? long(mStorage->length) : 0; }
    // The label; ASCII for the empty string.
    uint32_t Encoding() const noexcept { return mStorage ? mStorage->encoding : kEncodingASCII; }
    // Relabels the storage in place, without copying: every holder sees it.
    void SetEncoding(uint32_t encoding) noexcept;

    // A writable pointer to byte pos, copying a shared storage first.
    char* MutableChar(long pos);
    // The byte at an index, without bounds check and without copying; a blank for the empty string.
    const char& operator[](long index) const noexcept;
    const char& operator[](int index) const noexcept { return (*this)[long(index)]; }

    // True when no byte has its top bit set; false for any UTF-16 (0x100-0x1FF) label.
    bool ContainsOnlyASCII() const;

    string& operator+=(const string& other);
    string& operator+=(const char* text);

    // Three-way comparisons (negative, 0, positive); Compare ignores letter case.
    int Compare(const string& other) const;
    int CompareWithCase(const string& other) const;
    int CompareWithCase(const char* text) const;

private:
    void Release() noexcept
    {
        LetGoStorage(mStorage);
        mStorage = nullptr;
    }

    // The view of the empty string: four zero bytes.
    static const char kEmptyCString[4];

    stringStorage* mStorage = nullptr;
};

string operator+(const string& a, const string& b);
string operator+(const string& a, char c);

// Equality ignores letter case.
bool operator==(const string& a, const string& b);
inline bool operator!=(const string& a, const string& b) { return !(a == b); }
bool operator==(const string& a, const char* b);
inline bool operator!=(const string& a, const char* b) { return !(a == b); }

// Substrings on byte positions (0-based). Whole-string results share the storage.
string left(const string& s, long n);
string right(const string& s, long n);
string mid(const string& s, long start);
string mid(const string& s, long start, long count);

// Remove spaces and tabs at the start, the end, or both.
string ltrim(const string& s);
string rtrim(const string& s);
string trim(const string& s);

// One character in the encoding: UTF-8 bytes, UTF-16 units (a surrogate pair
// above U+FFFF), or the UTF-8 form converted to any other encoding.
string UnicodeChar(uint32_t codePoint, uint32_t encoding);
