// The test whether a byte run is plain 7-bit text, with a vector form where
// the processor has one.
#pragma once

class VectorStuffImp {
public:
    // True when no byte has its top bit set.
    virtual bool ContainsOnlyLowBytes(const unsigned char* bytes, long count) const = 0;

protected:
    ~VectorStuffImp() = default;
};

// Byte by byte.
class VectorStuffScalarImp final : public VectorStuffImp {
public:
    bool ContainsOnlyLowBytes(const unsigned char* bytes, long count) const override;
};

// Bytes up to a 16-byte boundary one by one, then 16 at a time with SSE2, then the tail.
class VectorStuffSSE2Imp final : public VectorStuffImp {
public:
    bool ContainsOnlyLowBytes(const unsigned char* bytes, long count) const override;
};

// The one instance, made on first use: the vector form when the processor has SSE2.
const VectorStuffImp* VectorStuff();
