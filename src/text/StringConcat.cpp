// Joining strings. Two labels that differ are first brought to one encoding.
#include <cstring>

#include "text/String.h"
#include "text/TextEncoding.h"

namespace {

// Gives the empty string when both sides are empty or memory runs out. AllocateBuffer also returns
// true for zero bytes with nil storage, hence the second test before writing. The inputs must
// already be in the given encoding, since the bytes are copied unconverted.
string Join(const string& a, const string& b, uint32_t encoding)
{
    const size_t n = size_t(a.Length());
    const size_t m = size_t(b.Length());
    string result;
    if (result.AllocateBuffer(n + m) && result.Storage()) {
        unsigned char* bytes = StorageBytes(result.Storage());
        if (n) std::memcpy(bytes, a.CString(), n);
        if (m) std::memcpy(bytes + n, b.CString(), m);
        result.SetEncoding(encoding);
    }
    return result;
}

} // namespace

string operator+(const string& a, const string& b)
{
    // An empty side returns the other with its storage shared and its label kept, so nothing is
    // allocated.
    if (b.Length() == 0) return a;
    if (a.Length() == 0) return b;
    if (a.Encoding() == b.Encoding()) return Join(a, b, CommonEncoding(a.Encoding(), b.Encoding(), false));
    string x = a;
    string y = b;
    const uint32_t encoding = ConvertToSameEncoding(&x, &y);
    return Join(x, y, encoding);
}

string operator+(const string& a, char c)
{
    const size_t n = size_t(a.Length());
    string result;
    if (!result.AllocateBuffer(n + 1)) return a;
    unsigned char* bytes = StorageBytes(result.Storage());
    if (n) std::memcpy(bytes, a.CString(), n);
    bytes[n] = static_cast<unsigned char>(c);
    // A byte of 0x80 or more has no known meaning without an encoding, so the result then keeps
    // the unknown label that AllocateBuffer set, whatever the label of a.
    if (static_cast<unsigned char>(c) < 0x80)
        result.SetEncoding(n ? CommonEncoding(a.Encoding(), kEncodingASCII, false) : kEncodingASCII);
    return result;
}

string& string::operator+=(const string& other)
{
    if (!other.mStorage) return *this;
    if (mStorage && mStorage->encoding != other.mStorage->encoding) return *this = *this + other;
    if (!mStorage) return *this = other;
    // Appending in place needs a sole holder, or other strings would see the change. For s += s
    // the growing block could move while its bytes are still being read, so that case is joined
    // into new storage.
    if (mStorage->refCount == 1 && mStorage != other.mStorage) {
        mStorage = AppendToUniqueStorage(mStorage, StorageBytes(other.mStorage), other.mStorage->length);
        return *this;
    }
    return *this = Join(*this, other, mStorage->encoding);
}

string& string::operator+=(const char* text)
{
    if (!text || !*text) return *this;
    const size_t n = std::strlen(text);
    if (!mStorage) return *this = FromBytes(text, n, kEncodingUnknown);
    // Text that points into this string's own buffer would dangle if the append moved the block,
    // so it is copied first. Either way the new bytes take the string's label without conversion.
    if (mStorage->refCount == 1 && (text < CString() || text > CString() + Length())) {
        mStorage = AppendToUniqueStorage(mStorage, text, n);
        return *this;
    }
    return *this = Join(*this, FromBytes(text, n, kEncodingUnknown), mStorage->encoding);
}
