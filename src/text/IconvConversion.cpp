// Conversion through iconv, by encoding name: the fallback for pairs the
// system converter does not know.
#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "text/TextEncoding.h"

namespace {

struct CodeName {
    uint32_t encoding;
    const char* name;
};

// Unicode in host order gets an explicit little-endian name: the plain
// "UTF-16" and "UTF-32" of glibc write a byte-order mark.
constexpr CodeName kCodeNames[] = {
    {0x0000, "MAC"},
    {0x0007, "MACCYRILLIC"},
    {0x001D, "MAC-CENTRALEUROPE"},
    {0x0100, "UTF-16LE"},
    {0x0201, "ISO_8859-1"},
    {0x0202, "ISO_8859-2"},
    {0x0203, "ISO_8859-3"},
    {0x0204, "ISO_8859-4"},
    {0x0205, "ISO_8859-5"},
    {0x0206, "ISO_8859-6"},
    {0x0207, "ISO_8859-7"},
    {0x0208, "ISO_8859-8"},
    {0x0209, "ISO_8859-9"},
    {0x020F, "ISO_8859-15:1998"},
    {0x0400, "CP437"},
    {0x0405, "CP737"},
    {0x0406, "CP775"},
    {0x0410, "CP850"},
    {0x0411, "CP851"},
    {0x0412, "CP852"},
    {0x0413, "CP855"},
    {0x0414, "CP857"},
    {0x0415, "CP860"},
    {0x0416, "CP861"},
    {0x0417, "CP862"},
    {0x0418, "CP863"},
    {0x0419, "CP864"},
    {0x041A, "CP865"},
    {0x041B, "CP866"},
    {0x041C, "CP869"},
    {0x041D, "CP874"},
    {0x0420, "CP932"},
    {0x0421, "CP936"},
    {0x0422, "CP949"},
    {0x0423, "CP950"},
    {0x0500, "CP1252"},
    {0x0501, "CP1250"},
    {0x0502, "CP1251"},
    {0x0503, "CP1253"},
    {0x0504, "CP1254"},
    {0x0505, "CP1255"},
    {0x0506, "CP1256"},
    {0x0507, "CP1257"},
    {0x0508, "CP1258"},
    {0x0510, "CP1361"},
    {0x0600, "US-ASCII"},
    {0x0631, "CP936"},
    {0x0820, "ISO-2022-JP"},
    {0x0920, "EUCJP"},
    {0x0A01, "CP932"},
    {0x0A02, "KOI8-R"},
    {0x0C01, "CP037"},
    {0x0C02, "CP037"},
    {0x08000100, "UTF-8"},
    {0x0C000100, "UTF-32LE"},
    {0x10000100, "UTF-16BE"},
    {0x14000100, "UTF-16LE"},
    {0x18000100, "UTF-32BE"},
    {0x1C000100, "UTF-32LE"},
};

// The bytes of one input unit, which an invalid sequence is skipped by.
size_t UnitSize(uint32_t encoding)
{
    if (encoding == 0x0100 || encoding == 0x10000100 || encoding == 0x14000100) return 2;
    if (encoding == 0x0C000100 || encoding == 0x18000100 || encoding == 0x1C000100) return 4;
    return 1;
}

class Iconv {
public:
    Iconv(const char* to, const char* from) : mHandle(iconv_open(to, from)) {}
    ~Iconv()
    {
        if (ok()) iconv_close(mHandle);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool ok() const { return mHandle != reinterpret_cast<iconv_t>(-1); }
    iconv_t handle() const { return mHandle; }

private:
    iconv_t mHandle;
};

// Output that grows when iconv runs out of room.
struct Output {
    std::vector<char> bytes;
    size_t used = 0;

    char* position() { return bytes.data() + used; }
    size_t room() const { return bytes.size() - used; }
    void grow() { bytes.resize(bytes.size() * 2 + 16); }
};

// Runs iconv on the input (or flushes when input is nil) until it needs no
// more room; returns false with errno set on any other failure.
bool Convert(iconv_t cd, char** input, size_t* inputLeft, Output& out)
{
    for (;;) {
        char* position = out.position();
        size_t room = out.room();
        const size_t result = iconv(cd, input, inputLeft, &position, &room);
        out.used = size_t(position - out.bytes.data());
        if (result != size_t(-1)) return true;
        if (errno != E2BIG) return false;
        out.grow();
    }
}

} // namespace

const char* GetCodeNameFromEncoding(uint32_t encoding)
{
    if (encoding == kEncodingUnknown) {
        const uint32_t system = GetSystemEncoding();
        return system == kEncodingUnknown ? nullptr : GetCodeNameFromEncoding(system);
    }
    for (const CodeName& entry : kCodeNames)
        if (entry.encoding == encoding) return entry.name;
    return nullptr;
}

stringStorage* ConvertTextUnix(stringStorage* src, uint32_t from, uint32_t to)
{
    const char* fromName = GetCodeNameFromEncoding(from);
    const char* toName = GetCodeNameFromEncoding(to);
    if (!fromName || !toName) return nullptr;
    Iconv cd(toName, fromName);
    if (!cd.ok() || !src || src->length == 0) return nullptr;

    // The replacement for a skipped unit is "?" written in the source encoding
    // and sent through the same conversion, so it comes out in the target's
    // form and in step with a stateful target.
    std::vector<char> question;
    {
        Iconv toSource(fromName, "US-ASCII");
        if (toSource.ok()) {
            char mark[] = "?";
            char* in = mark;
            size_t inLeft = 1;
            Output encoded;
            encoded.bytes.resize(8);
            if (Convert(toSource.handle(), &in, &inLeft, encoded) && inLeft == 0)
                question.assign(encoded.bytes.begin(), encoded.bytes.begin() + long(encoded.used));
        }
    }

    const string keep(src);
    Output out;
    out.bytes.resize(size_t(src->length) * 4);
    char* input = reinterpret_cast<char*>(StorageBytes(src));
    size_t inputLeft = src->length;
    const size_t unit = UnitSize(from);
    while (inputLeft > 0) {
        if (Convert(cd.handle(), &input, &inputLeft, out)) break;
        if (errno != EINVAL && errno != EILSEQ) return nullptr;
        const size_t skip = inputLeft < unit ? inputLeft : unit;
        input += skip;
        inputLeft -= skip;
        char* mark = question.data();
        size_t markLeft = question.size();
        if (!question.empty() && !Convert(cd.handle(), &mark, &markLeft, out)) return nullptr;
    }
    if (!Convert(cd.handle(), nullptr, nullptr, out)) return nullptr;
    if (out.used == 0) return nullptr;
    return NewStringStorage(out.bytes.data(), out.used, to);
}
