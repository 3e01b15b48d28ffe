// Construction, reference counting, views and copy on write of string.
#include "text/String.h"

#include <cstring>
#include <utility>

#include "core/util/Assert.h"
#include "text/VectorStuff.h"

namespace {

// The scratch bytes handed out for the empty string.
const char kBlankByte = 0;
char sMutableBlank = 0;

} // namespace

const char string::kEmptyCString[4] = {0, 0, 0, 0};

string::string(const char* text)
{
    if (text) mStorage = NewStringStorage(text, std::strlen(text), kEncodingASCII);
}

string::string(const unsigned char* pstring)
{
    if (pstring) mStorage = NewStringStorage(pstring + 1, pstring[0], kEncodingASCII);
}

string::string(char c) : mStorage(NewStringStorage(&c, 1, kEncodingASCII)) {}

bool string::AllocateBuffer(size_t n)
{
    Release();
    mStorage = AllocateStringStorage(n);
    return mStorage || n == 0;
}

void string::ConstructFromBuffer(const char* bytes, size_t n)
{
    if (AllocateBuffer(n) && mStorage) {
        if (bytes)
            std::memcpy(StorageBytes(mStorage), bytes, n);
        else
            std::memset(StorageBytes(mStorage), 0, n);
    }
}

void string::ConstructFromBuffer(const stringStorage* storage)
{
    // The source may be this string's own storage: copy before releasing.
    string copy = storage ? FromBytes(StorageBytes(storage), storage->length, kEncodingUnknown) : string();
    *this = std::move(copy);
}

const char16_t* string::WString() const
{
    static const char16_t kNullUnits[2] = {0, 0};
    if (!mStorage) return kNullUnits;
    if (!OX_CHECK_TEXT(mStorage->encoding == kEncodingUTF16, "0")) return kNullUnits;
    return reinterpret_cast<const char16_t*>(StorageBytes(mStorage));
}

void string::SetEncoding(uint32_t encoding) noexcept
{
    if (mStorage) mStorage->encoding = encoding;
}

char* string::MutableChar(long pos)
{
    if (!mStorage) {
        OX_CHECK_TEXT(pos == 0, "not pos");
        sMutableBlank = 0;
        return &sMutableBlank;
    }
    if (!OX_CHECK_TEXT(pos >= 0 && pos < Length(), "not (pos < 0 || pos >= Length())")) {
        // After a "Continue" the caller still gets a byte it may write: a scratch one.
        sMutableBlank = 0;
        return &sMutableBlank;
    }
    if (mStorage->refCount != 1) {
        string copy = FromBytes(StorageBytes(mStorage), mStorage->length, mStorage->encoding);
        *this = std::move(copy);
        if (!mStorage) {
            // No memory for the copy (OutOfMemoryException was raised): a scratch byte.
            sMutableBlank = 0;
            return &sMutableBlank;
        }
    }
    return reinterpret_cast<char*>(StorageBytes(mStorage)) + pos;
}

const char& string::operator[](long index) const noexcept
{
    if (!mStorage) return kBlankByte;
    return reinterpret_cast<const char*>(StorageBytes(mStorage))[index];
}

bool string::ContainsOnlyASCII() const
{
    if (!mStorage) return true;
    if (mStorage->encoding >= 0x100 && mStorage->encoding <= 0x1FF) return false;
    return VectorStuff()->ContainsOnlyLowBytes(StorageBytes(mStorage), mStorage->length);
}
