// What the Apple-event classes share: four-character codes from and to
// Strings, and plain values read from and written into descriptors with the
// text rules ('utxt' read as UTF-16, 'TEXT' in the system encoding, text
// written as 'TEXT' in the system encoding). Descriptor data is big-endian
// (see platform/appleevents/AEDataModel.h).
#pragma once

#include <cstdint>
#include <optional>

#include "platform/appleevents/AEDescriptors.h"
#include "text/String.h"

namespace ae = platform::appleevents;

// A String as a code: its Mac Roman form's first four bytes, a shorter text
// padded with zero bytes; the empty string gives '????'.
uint32_t AECodeFromString(const string& text);
// The same for bytes taken as they are.
uint32_t AECodeFromBytes(const char* bytes, long length);
// The four bytes of a code, most significant first, labelled Mac Roman.
string AEStringFromCode(uint32_t code);

// Big-endian data of the plain types.
void AEStore16(uint8_t* p, uint16_t value);
void AEStore32(uint8_t* p, uint32_t value);
void AEStore64(uint8_t* p, uint64_t value);
uint16_t AELoad16(const uint8_t* p);
uint32_t AELoad32(const uint8_t* p);
uint64_t AELoad64(const uint8_t* p);

// A parameter of an event or record read as a plain value of the type
// ('long', 'sing', 'doub', 'bool', 'type', 'enum'); nothing when it is
// missing or cannot be coerced.
std::optional<int32_t> AEGetLongParam(const ae::AEDesc& record, ae::AEKeyword keyword);
std::optional<double> AEGetSingleParam(const ae::AEDesc& record, ae::AEKeyword keyword);
std::optional<double> AEGetDoubleParam(const ae::AEDesc& record, ae::AEKeyword keyword);
std::optional<bool> AEGetBooleanParam(const ae::AEDesc& record, ae::AEKeyword keyword);
std::optional<uint32_t> AEGetCodeParam(const ae::AEDesc& record, ae::AEKeyword keyword, ae::DescType type);
// A parameter as text by the text rules; "" when it is missing or no text.
string AEGetTextParam(const ae::AEDesc& record, ae::AEKeyword keyword);

// Stores a plain value under the keyword; errors are ignored.
void AEPutLongParam(ae::AEDesc& record, ae::AEKeyword keyword, int32_t value);
void AEPutSingleParam(ae::AEDesc& record, ae::AEKeyword keyword, double value);
void AEPutDoubleParam(ae::AEDesc& record, ae::AEKeyword keyword, double value);
void AEPutBooleanParam(ae::AEDesc& record, ae::AEKeyword keyword, bool value);
void AEPutCodeParam(ae::AEDesc& record, ae::AEKeyword keyword, ae::DescType type, uint32_t code);
// The text converted to the system encoding, stored as 'TEXT'.
void AEPutTextParam(ae::AEDesc& record, ae::AEKeyword keyword, const string& text);

// The text as a new plain descriptor by the writing rule ('TEXT' in the system encoding).
ae::OSErr AECreateTextDesc(const string& text, ae::AEDesc* result);
// A String as 'utxt' (its UTF-16 form) when its encoding (ASCII for the
// empty string) is not the system encoding, else its bytes as 'TEXT'.
ae::OSErr AECreateStringDesc(const string& text, ae::AEDesc* result);
// The string made of text data: UTF-16 for 'utxt', the system encoding otherwise.
string AEStringFromTextData(ae::DescType type, const void* bytes, long length);
