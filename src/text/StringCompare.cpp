// Comparison of strings: the bytes of both sides, in one encoding when their
// labels differ; ignoring case, through the one fold of text/CaseFold.h.
#include <cstring>

#include "core/util/TextRoutines.h"
#include "text/CaseFold.h"
#include "text/String.h"
#include "text/TextEncoding.h"

int string::Compare(const string& other) const
{
    if (Storage() == other.Storage()) return 0;
    const uint32_t ea = Encoding();
    const uint32_t eb = other.Encoding();
    if (ea != eb && ea != kEncodingUnknown && eb != kEncodingUnknown) {
        string x = *this;
        string y = other;
        // The encoding found, or unknown (and the bytes as they are) when none.
        const uint32_t e = ConvertToSameEncoding(&x, &y);
        return CompareIgnoringCase(x.CString(), x.Length(), y.CString(), y.Length(), e);
    }
    return CompareIgnoringCase(CString(), Length(), other.CString(), other.Length(), FoldEncodingOf(ea, eb));
}

int string::CompareWithCase(const string& other) const
{
    if (Storage() == other.Storage()) return 0;
    const uint32_t ea = Encoding();
    const uint32_t eb = other.Encoding();
    if (ea != eb && ea != kEncodingUnknown && eb != kEncodingUnknown) {
        string x = *this;
        string y = other;
        ConvertToSameEncoding(&x, &y);
        return ustrcmp(x.CString(), x.Length(), y.CString(), y.Length());
    }
    return ustrcmp(CString(), Length(), other.CString(), other.Length());
}

int string::CompareWithCase(const char* text) const { return ustrcmp(CString(), text); }

bool operator==(const string& a, const string& b) { return a.Compare(b) == 0; }

// The zero-terminated view against the text, which reads as ASCII.
bool operator==(const string& a, const char* b)
{
    if (!b) return false;
    const char* text = a.CString();
    const uint32_t encoding = a.Length() ? FoldEncodingOf(a.Encoding(), kEncodingASCII) : kEncodingASCII;
    return CompareIgnoringCase(text, long(std::strlen(text)), b, long(std::strlen(b)), encoding) == 0;
}
