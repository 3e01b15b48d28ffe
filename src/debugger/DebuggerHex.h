// The transfer encodings of the debugger's line protocol. Bytes travel as
// two upper-case hexadecimal digits each; numbers as the digits of their
// bytes in network order (most significant first), so that a 4-byte 42 is
// 0000002A on every host; strings as eight digits of their text-encoding
// value, a colon and the digits of their bytes.
//
// The decoders take only 0-9 and A-F: any other character, lower-case
// letters included, rejects the field (false), and the caller drops the
// message. A field shorter than its width is read as if filled with zeros on
// the left; a longer one keeps its rightmost digits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/String.h"

// n bytes as 2n digits, in the order they are given.
std::string enhex(const void* bytes, size_t n);
// Appends the digits of n bytes to out.
void AppendHex(std::string& out, const void* bytes, size_t n);

// Decodes 2n digits into n bytes (see above); false for a non-digit.
bool dehex(std::string_view text, void* out, size_t n);

// The low `bytes` bytes of the value (1 to 8), most significant first.
std::string EnhexNumber(uint64_t value, size_t bytes);
void AppendHexNumber(std::string& out, uint64_t value, size_t bytes);
// The number a field of `bytes` bytes holds; false for a non-digit.
bool DehexNumber(std::string_view text, size_t bytes, uint64_t& value);

// Eight digits of the string's encoding (ASCII for the empty string), a
// colon, then two digits per byte of its text.
std::string TransferEncodeString(const string& text);
void AppendTransferString(std::string& out, const string& text);
// The same form for bytes with a label, without making a string first.
void AppendTransferBytes(std::string& out, const void* bytes, size_t n, uint32_t encoding);

// The string of the transfer form: the encoding before the first colon,
// the bytes after it (trailing blanks and tabs ignored; an odd last digit
// gives a byte whose low half is zero). False for a non-digit.
bool TransferDecodeString(std::string_view text, string& out);
