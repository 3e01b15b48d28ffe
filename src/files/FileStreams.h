// Small streams through which library code reads and writes any byte store
// without the language's stream classes: typed values, encoded integers and
// encoded strings in and out, and text line by line. None owns its store:
// whoever makes the stream sets the store and destroys it afterwards. A
// stream used without a store is an internal error.
#pragma once

#include <cstdint>

#include "files/RandomAccessMechanism.h"
#include "text/String.h"

class InputStream {
public:
    explicit InputStream(RandomAccessMechanism* store = nullptr) : mechanism(store) {}

    unsigned char SetEncryption(unsigned char on);
    // A short read counts as success.
    bool ReadData(void* buffer, int count);
    bool ReadByte(unsigned char& value);
    bool ReadShort(short& value);
    bool ReadLong(int& value);
    bool ReadEncodedInt(int& value);
    // An encoded integer cut to its low 16 bits.
    bool ReadEncodedShort(short& value);
    // An encoded byte length, then the bytes, labelled unknown. A length
    // below 1 gives the empty string. A store that ends early gives the
    // bytes there were; on failure the text is left as it was.
    bool ReadEncodedString(string& text);

    RandomAccessMechanism* mechanism;
};

class OutputStream {
public:
    explicit OutputStream(RandomAccessMechanism* store = nullptr, uint32_t textEncoding = kEncodingUTF8)
        : mechanism(store), encoding(textEncoding)
    {
    }

    unsigned char SetEncryption(unsigned char on);
    bool WriteData(const void* buffer, int count);
    bool WriteByte(int value);
    bool WriteShort(int value);
    bool WriteLong(int value);
    bool WriteEncodedInt(int value);
    // The byte length as an encoded integer, then the bytes.
    bool WriteEncodedString(const string& text);
    // The text converted to the stream's encoding, then a carriage return.
    bool WriteLine(const string& text);

    RandomAccessMechanism* mechanism;
    uint32_t encoding;  // what WriteLine converts text to
};

// Reads lines through a buffer of 128 bytes: a carriage return, a line feed,
// or the pair of them ends a line, also when the pair falls on two fills of
// the buffer; a last line without an end is returned at the end of the store.
// The buffer keeps unread bytes between calls, so the store must not be read
// around the stream.
class TextInputStream {
public:
    static constexpr int kBufferSize = 128;

    explicit TextInputStream(uint32_t textEncoding) : encoding(textEncoding) {}

    // False while unread bytes remain, and without a store.
    bool IsEOF();
    // The next line without its end, labelled with the stream's encoding;
    // empty without a store.
    string ReadLine();

    uint8_t buffer[kBufferSize] = {};
    int32_t bufferPos = 0;    // the next unread byte
    int32_t bufferCount = 0;  // valid bytes
    RandomAccessMechanism* mechanism = nullptr;
    uint32_t encoding;        // given to every line read

private:
    // Reads the next bytes of the store into the buffer; false when none came.
    bool Refill();
};
