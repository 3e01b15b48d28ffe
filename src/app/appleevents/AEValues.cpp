#include "app/appleevents/AEValues.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "core/util/ByteOrder.h"
#include "core/entrypoints/CommonEntryPoints.h"
#include "text/TextEncoding.h"

uint32_t AECodeFromBytes(const char* bytes, long length)
{
    if (length <= 0) return ae::FourCharCode("????");
    uint32_t code = 0;
    for (long i = 0; i < 4; ++i) code = (code << 8) | (i < length ? static_cast<unsigned char>(bytes[i]) : 0u);
    return code;
}

uint32_t AECodeFromString(const string& text) { return FourCharCodeOf(text); }

string AEStringFromCode(uint32_t code)
{
    unsigned char bytes[4];
    nstorelong(bytes, code);
    return string::FromBytes(bytes, 4, kEncodingMacRoman);
}

void AEStore16(uint8_t* p, uint16_t value) { nstoreshort(p, value); }
void AEStore32(uint8_t* p, uint32_t value) { nstorelong(p, value); }
void AEStore64(uint8_t* p, uint64_t value)
{
    nstorelong(p, uint32_t(value >> 32));
    nstorelong(p + 4, uint32_t(value));
}
uint16_t AELoad16(const uint8_t* p) { return nloadshort(p); }
uint32_t AELoad32(const uint8_t* p) { return nloadlong(p); }
uint64_t AELoad64(const uint8_t* p) { return uint64_t(nloadlong(p)) << 32 | nloadlong(p + 4); }

namespace {

// The parameter's data coerced to the type, exactly n bytes of it.
bool GetExactly(const ae::AEDesc& record, ae::AEKeyword keyword, ae::DescType type, uint8_t* out, ae::Size n)
{
    ae::Size actual = 0;
    if (ae::AEGetParamPtr(&record, keyword, type, nullptr, out, n, &actual) != ae::noErr) return false;
    return actual == n;
}

void PutBytes(ae::AEDesc& record, ae::AEKeyword keyword, ae::DescType type, const void* bytes, ae::Size n)
{
    (void)ae::AEPutParamPtr(&record, keyword, type, bytes, n);
}

} // namespace

std::optional<int32_t> AEGetLongParam(const ae::AEDesc& record, ae::AEKeyword keyword)
{
    uint8_t b[4];
    if (!GetExactly(record, keyword, ae::typeSInt32, b, 4)) return std::nullopt;
    return int32_t(AELoad32(b));
}

std::optional<double> AEGetSingleParam(const ae::AEDesc& record, ae::AEKeyword keyword)
{
    uint8_t b[4];
    if (!GetExactly(record, keyword, ae::typeIEEE32BitFloatingPoint, b, 4)) return std::nullopt;
    return double(std::bit_cast<float>(AELoad32(b)));
}

std::optional<double> AEGetDoubleParam(const ae::AEDesc& record, ae::AEKeyword keyword)
{
    uint8_t b[8];
    if (!GetExactly(record, keyword, ae::typeIEEE64BitFloatingPoint, b, 8)) return std::nullopt;
    return std::bit_cast<double>(AELoad64(b));
}

std::optional<bool> AEGetBooleanParam(const ae::AEDesc& record, ae::AEKeyword keyword)
{
    uint8_t b[1];
    if (!GetExactly(record, keyword, ae::typeBoolean, b, 1)) return std::nullopt;
    return b[0] != 0;
}

std::optional<uint32_t> AEGetCodeParam(const ae::AEDesc& record, ae::AEKeyword keyword, ae::DescType type)
{
    uint8_t b[4];
    if (!GetExactly(record, keyword, type, b, 4)) return std::nullopt;
    return AELoad32(b);
}

string AEStringFromTextData(ae::DescType type, const void* bytes, long length)
{
    const uint32_t encoding = type == ae::typeUnicodeText ? kEncodingUTF16BE : GetSystemEncoding();
    return string::FromBytes(bytes, size_t(length), encoding);
}

string AEGetTextParam(const ae::AEDesc& record, ae::AEKeyword keyword)
{
    ae::DescType type = 0;
    ae::Size size = 0;
    if (ae::AESizeOfParam(&record, keyword, &type, &size) != ae::noErr) return string();
    if (type != ae::typeUnicodeText && type != ae::typeChar) {
        // The size of the text the parameter coerces to.
        type = ae::typeChar;
        if (ae::AEGetParamPtr(&record, keyword, type, nullptr, nullptr, 0, &size) != ae::noErr) return string();
    }
    if (size <= 0) return string();
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    ae::Size actual = 0;
    if (ae::AEGetParamPtr(&record, keyword, type, nullptr, bytes.data(), size, &actual) != ae::noErr)
        return string();
    return AEStringFromTextData(type, bytes.data(), std::min(actual, size));
}

void AEPutLongParam(ae::AEDesc& record, ae::AEKeyword keyword, int32_t value)
{
    uint8_t b[4];
    AEStore32(b, uint32_t(value));
    PutBytes(record, keyword, ae::typeSInt32, b, 4);
}

void AEPutSingleParam(ae::AEDesc& record, ae::AEKeyword keyword, double value)
{
    uint8_t b[4];
    AEStore32(b, std::bit_cast<uint32_t>(float(value)));
    PutBytes(record, keyword, ae::typeIEEE32BitFloatingPoint, b, 4);
}

void AEPutDoubleParam(ae::AEDesc& record, ae::AEKeyword keyword, double value)
{
    uint8_t b[8];
    AEStore64(b, std::bit_cast<uint64_t>(value));
    PutBytes(record, keyword, ae::typeIEEE64BitFloatingPoint, b, 8);
}

void AEPutBooleanParam(ae::AEDesc& record, ae::AEKeyword keyword, bool value)
{
    const uint8_t b = value ? 1 : 0;
    PutBytes(record, keyword, ae::typeBoolean, &b, 1);
}

void AEPutCodeParam(ae::AEDesc& record, ae::AEKeyword keyword, ae::DescType type, uint32_t code)
{
    uint8_t b[4];
    AEStore32(b, code);
    PutBytes(record, keyword, type, b, 4);
}

void AEPutTextParam(ae::AEDesc& record, ae::AEKeyword keyword, const string& text)
{
    const string system = ConvertToSystemEncoding(text);
    PutBytes(record, keyword, ae::typeChar, system.CString(), system.Length());
}

ae::OSErr AECreateTextDesc(const string& text, ae::AEDesc* result)
{
    const string system = ConvertToSystemEncoding(text);
    return ae::AECreateDesc(ae::typeChar, system.CString(), system.Length(), result);
}

ae::OSErr AECreateStringDesc(const string& text, ae::AEDesc* result)
{
    if (text.Encoding() != GetSystemEncoding()) {
        string utf16 = ConvertEncoding(text, kEncodingUTF16BE);
        return ae::AECreateDesc(ae::typeUnicodeText, utf16.CString(), utf16.Length(), result);
    }
    return ae::AECreateDesc(ae::typeChar, text.CString(), text.Length(), result);
}
