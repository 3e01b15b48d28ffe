// Where a text of an encoding may be cut without splitting a character:
// UTF-8 sequences, UTF-16 units and surrogate pairs, UTF-32 units, and the
// two-byte characters of double-byte encodings. Every answer lies within
// the text.
#pragma once

#include <cstdint>

#include "text/String.h"

class CharacterBoundaries {
public:
    explicit CharacterBoundaries(const string& text);

    // The greatest boundary at or before index (0 at the least).
    int32_t AtOrBefore(int32_t index) const;
    // The least boundary after index (the length at the most).
    int32_t After(int32_t index) const;

private:
    enum class Kind { Bytes, UTF8, UTF16LE, UTF16BE, UTF32, DoubleByte };
    bool IsBoundary(int32_t index) const;
    uint16_t UnitAt(int32_t index) const;

    const unsigned char* bytes_;
    int32_t length_;
    Kind kind_ = Kind::Bytes;
    unsigned char lead_[256] = {};  // double-byte lead bytes
};
