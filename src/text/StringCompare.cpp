// Comparison of strings: the bytes of both sides, in one encoding when their
// labels differ, as one total order (see core/util/TextRoutines.h).
#include "core/util/TextRoutines.h"
#include "text/String.h"
#include "text/TextEncoding.h"

namespace {

template <int (*Compare)(const char*, long, const char*, long)>
int CompareStrings(const string& a, const string& b)
{
    if (a.Storage() == b.Storage()) return 0;
    const uint32_t ea = a.Encoding();
    const uint32_t eb = b.Encoding();
    if (ea != eb && ea != kEncodingUnknown && eb != kEncodingUnknown) {
        string x = a;
        string y = b;
        ConvertToSameEncoding(&x, &y);
        return Compare(x.CString(), x.Length(), y.CString(), y.Length());
    }
    return Compare(a.CString(), a.Length(), b.CString(), b.Length());
}

} // namespace

int string::Compare(const string& other) const { return CompareStrings<ustrcmpi>(*this, other); }

int string::CompareWithCase(const string& other) const { return CompareStrings<ustrcmp>(*this, other); }

int string::CompareWithCase(const char* text) const { return ustrcmp(CString(), text); }

bool operator==(const string& a, const string& b) { return a.Compare(b) == 0; }

bool operator==(const string& a, const char* b) { return ustrcmpi(a.CString(), b) == 0; }
