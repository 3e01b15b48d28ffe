// Numbers as text and back, four-character codes, and small byte-string
// codecs for integers. Text results are labelled ASCII unless stated.
#pragma once

#include <cstdint>

#include "text/String.h"

// Decimal text of a signed 32-bit value.
string ultoa(long value);
// Exactly eight upper-case hexadecimal digits of the low 32 bits.
string ultohexa(unsigned long value);
string ulltoa(long long value);
string uulltoa(unsigned long long value);
// "%e" when exponent is non-zero, else "%g".
string udtoa(double value, unsigned char exponent);

// Leading spaces, an optional sign, then decimal digits (64-bit, wrapping);
// what cannot be read gives 0.
long long uatoll(const char* s);
// The low 32 bits of uatoll.
long uatol(const char* s);
// The same in 32 bits, looking at no more than n bytes.
long uatol(const char* s, long n);
// A double from decimal text (the platform's decimal scan: no hex floats,
// independent of the locale); 0 when nothing could be read.
double uatod(const char* s);

// The four bytes of a code, most significant first, labelled Mac Roman.
string FourCharCodeToString(uint32_t code);
// The Mac Roman form of exactly four bytes as a code; '????' otherwise.
uint32_t StringToFourCharCode(const string& s);

string WriteShortAsBits(unsigned short value);  // least significant byte first
unsigned short ReadShortAsBits(const unsigned char* bytes);
string WriteLongAsBits(unsigned long value);    // four bytes, most significant first
unsigned long ReadLongAsBits(const unsigned char* bytes);
