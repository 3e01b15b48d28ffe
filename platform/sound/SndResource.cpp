/*
 * Finds the sound header in a 'snd ' resource and turns its samples into interleaved signed 16-bit
 * values, and writes such values back out as a resource. HeaderOffset walks the command list to
 * the header; ParseSndResource takes a Coding, the counts and the start of the samples from it,
 * and decodes them one by one through Sample. The getters of Bytes check nothing, so a Has call
 * must cover a range before it is read. A failed check gives nullopt, not a partial sound. In
 * writing, the order of the Put calls is the layout.
 */
#include "platform/sound/SndResource.h"

namespace platform::sound {

namespace {

constexpr uint16_t kSoundCmd = 80, kBufferCmd = 81, kDataOffsetFlag = 0x8000;
constexpr uint8_t kStandardHeader = 0x00, kExtendedHeader = 0xFF, kCompressedHeader = 0xFE;
constexpr size_t kStandardHeaderSize = 22, kLongHeaderSize = 64;
constexpr uint32_t kSampledSynth = 5;

constexpr uint32_t Code(const char (&c)[5])
{
    // The first character lands in the high byte, as U32 reads a tag: "twos" is 0x74776F73. The
    // array of five counts the closing null, so a literal of another length does not compile.
    return uint32_t(uint8_t(c[0])) << 24 | uint32_t(uint8_t(c[1])) << 16 | uint32_t(uint8_t(c[2])) << 8 |
           uint8_t(c[3]);
}

class Bytes {
public:
    Bytes(const uint8_t* bytes, size_t length) : bytes_(bytes), length_(length) {}
    // Subtracts instead of adding, so a huge offset or count cannot wrap around: with length 10,
    // offset 8 and count 4, the test 4 <= 2 fails. The offset must be tested first to keep the
    // subtraction from passing below zero.
    bool Has(size_t offset, size_t count) const { return offset <= length_ && count <= length_ - offset; }
    uint16_t U16(size_t at) const { return uint16_t(bytes_[at] << 8 | bytes_[at + 1]); }
    uint32_t U32(size_t at) const
    {
        // Widened before shifting, because a top byte of 0x80 or more does not fit an int once
        // shifted by 24.
        return uint32_t(bytes_[at]) << 24 | uint32_t(bytes_[at + 1]) << 16 | uint32_t(bytes_[at + 2]) << 8 |
               bytes_[at + 3];
    }
    const uint8_t* At(size_t at) const { return bytes_ + at; }
    size_t Length() const { return length_; }

private:
    const uint8_t* bytes_;
    size_t length_;
};

// The byte is stored inverted, and the magnitude carries a bias of 0x84 that comes off after the
// segment shift. 0xFF decodes to 0; 0x00 inverts to 0xFF, giving 0xFC << 7 = 32256 and so -32124.
int16_t FromULaw(uint8_t value)
{
    value = uint8_t(~value);
    int magnitude = ((value & 0x0F) << 3) + 0x84;
    magnitude <<= (value & 0x70) >> 4;
    return int16_t((value & 0x80) ? 0x84 - magnitude : magnitude - 0x84);
}

// Alternate bits are stored flipped, hence the 0x55, and a set sign bit then means positive. 0xD5
// becomes 0x80 and decodes to 8, since no code gives zero; 0xAA becomes 0xFF and decodes to (240 +
// 0x108) << 6 = 32256.
int16_t FromALaw(uint8_t value)
{
    value ^= 0x55;
    int magnitude = (value & 0x0F) << 4;
    const int segment = (value & 0x70) >> 4;
    if (segment == 0)
        magnitude += 8;
    else
        magnitude = (magnitude + 0x108) << (segment - 1);
    return int16_t((value & 0x80) ? magnitude : -magnitude);
}

enum class Coding { OffsetBinary8, Signed8, BigEndian16, LittleEndian16, ULaw, ALaw };

size_t BytesPerSample(Coding coding)
{
    return coding == Coding::BigEndian16 || coding == Coding::LittleEndian16 ? 2 : 1;
}

int16_t Sample(Coding coding, const uint8_t* p)
{
    switch (coding) {
    // 128 is silence: 0 becomes -32768 and 255 becomes 32512.
    case Coding::OffsetBinary8: return int16_t((int(p[0]) - 128) << 8);
    case Coding::Signed8: return int16_t(int8_t(p[0]) * 256);
    case Coding::BigEndian16: return int16_t(uint16_t(p[0] << 8 | p[1]));
    case Coding::LittleEndian16: return int16_t(uint16_t(p[1] << 8 | p[0]));
    case Coding::ULaw: return FromULaw(p[0]);
    case Coding::ALaw: return FromALaw(p[0]);
    }
    return 0;
}

// The offset of the sound header named by the first sound or buffer command.
std::optional<size_t> HeaderOffset(const Bytes& b)
{
    if (!b.Has(0, 2)) return std::nullopt;
    size_t at;
    const uint16_t format = b.U16(0);
    if (format == 1) {
        if (!b.Has(2, 2)) return std::nullopt;
        const size_t formats = b.U16(2);
        // Steps over six bytes for each data format; with one format the command count is at 10.
        at = 4 + formats * 6;
    } else if (format == 2) {
        at = 4;
    } else {
        return std::nullopt;
    }
    if (!b.Has(at, 2)) return std::nullopt;
    const size_t commands = b.U16(at);
    at += 2;
    for (size_t i = 0; i < commands; ++i, at += 8) {
        if (!b.Has(at, 8)) return std::nullopt;
        const uint16_t cmd = b.U16(at);
        const uint16_t kind = cmd & ~kDataOffsetFlag;
        // The offset is the command's last four bytes and counts from the start of the resource;
        // the caller checks it. 0x8051 is bufferCmd with the bit set. Without the bit the command
        // is passed over and the search goes on.
        if ((kind == kSoundCmd || kind == kBufferCmd) && (cmd & kDataOffsetFlag)) return size_t(b.U32(at + 4));
    }
    return std::nullopt;
}

} // namespace

std::optional<SampledSound> ParseSndResource(const uint8_t* bytes, size_t length)
{
    if (!bytes) return std::nullopt;
    const Bytes b(bytes, length);
    const std::optional<size_t> found = HeaderOffset(b);
    if (!found) return std::nullopt;
    const size_t h = *found;
    // The encode byte, at 20, tells the forms apart, so only the 22 bytes they share can be
    // checked yet. The long forms check their 64 bytes below.
    if (!b.Has(h, kStandardHeaderSize)) return std::nullopt;
    const uint32_t rate = b.U32(h + 8) >> 16;  // the fraction is dropped
    const uint8_t encode = b.At(h + 20)[0];
    if (rate < 1 || rate > 384000) return std::nullopt;

    size_t frames, channels, data;
    Coding coding;
    if (encode == kStandardHeader) {
        frames = b.U32(h + 4);
        channels = 1;
        data = h + kStandardHeaderSize;
        coding = Coding::OffsetBinary8;
    } else if (encode == kExtendedHeader || encode == kCompressedHeader) {
        if (!b.Has(h, kLongHeaderSize)) return std::nullopt;
        channels = b.U32(h + 4);
        frames = b.U32(h + 22);
        data = h + kLongHeaderSize;
        // At offset 62 in the compressed header, 48 in the extended one.
        const uint16_t sampleSize = b.U16(h + 62 - (encode == kExtendedHeader ? 14 : 0));
        if (encode == kExtendedHeader) {
            if (sampleSize == 8)
                coding = Coding::OffsetBinary8;
            else if (sampleSize == 16)
                coding = Coding::BigEndian16;
            else
                return std::nullopt;
        } else {
            const uint32_t format = b.U32(h + 40);
            if (format == Code("NONE") || format == Code("raw ")) {
                if (sampleSize != 8) return std::nullopt;
                coding = Coding::OffsetBinary8;
            } else if (format == Code("twos")) {
                if (sampleSize == 8)
                    coding = Coding::Signed8;
                else if (sampleSize == 16)
                    coding = Coding::BigEndian16;
                else
                    return std::nullopt;
            } else if (format == Code("sowt")) {
                if (sampleSize != 16) return std::nullopt;
                coding = Coding::LittleEndian16;
            } else if (format == Code("ulaw")) {
                // The sample size field is not consulted for this format or 'alaw': each sample is
                // one byte.
                coding = Coding::ULaw;
            } else if (format == Code("alaw")) {
                coding = Coding::ALaw;
            } else {
                return std::nullopt;
            }
        }
    } else {
        return std::nullopt;
    }
    // Must precede the products below: with at most 57,600,000 frames of 4 bytes they cannot
    // overflow, and the allocation stays bounded. Zero frames pass and give a sound without
    // samples.
    if (channels < 1 || channels > 2 || frames > kMaxSoundFrames) return std::nullopt;
    const size_t step = BytesPerSample(coding) * channels;
    if (!b.Has(data, frames * step)) return std::nullopt;

    SampledSound sound;
    sound.sampleRate = rate;
    sound.channels = uint16_t(channels);
    sound.samples.resize(frames * channels);
    const uint8_t* p = b.At(data);
    const size_t size = BytesPerSample(coding);
    for (size_t i = 0; i < sound.samples.size(); ++i, p += size) sound.samples[i] = Sample(coding, p);
    return sound;
}

namespace {
void Put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}
void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, uint16_t(v >> 16));
    Put16(out, uint16_t(v));
}
// The rate as an 80-bit IEEE extended number, as AIFF writes it.
void PutExtended(std::vector<uint8_t>& out, uint32_t rate)
{
    uint16_t exponent = 0;
    uint64_t mantissa = 0;
    if (rate) {
        // The format stores its leading one, so the top bit is moved up to bit 63. 44100 shifts by
        // 48, which gives the exponent 16383 + 15 = 16398. Zero has no such bit and is written as
        // all zeros.
        int shift = 0;
        while (!(uint64_t(rate) << shift & (uint64_t(1) << 63))) ++shift;
        mantissa = uint64_t(rate) << shift;
        exponent = uint16_t(16383 + 63 - shift);
    }
    Put16(out, exponent);
    Put32(out, uint32_t(mantissa >> 32));
    Put32(out, uint32_t(mantissa));
}
} // namespace

std::vector<uint8_t> BuildSndResource(const SampledSound& sound)
{
    std::vector<uint8_t> out;
    Put16(out, 1);  // format 1
    Put16(out, 1);  // one data format: the sampled synthesizer
    Put16(out, uint16_t(kSampledSynth));
    Put32(out, sound.channels == 2 ? 0x00C0 : 0x0080);  // initStereo : initMono
    Put16(out, 1);  // one command: bufferCmd with the header's offset
    Put16(out, uint16_t(kDataOffsetFlag | kBufferCmd));
    Put16(out, 0);
    // 16 bytes are out by now and the offset itself takes 4, so the header starts at 20.
    const uint32_t headerOffset = uint32_t(out.size() + 4);
    Put32(out, headerOffset);
    Put32(out, 0);  // sample pointer: the samples follow
    Put32(out, sound.channels);
    Put32(out, sound.sampleRate << 16);
    Put32(out, 0);  // loop start
    Put32(out, 0);  // loop end
    out.push_back(kExtendedHeader);
    out.push_back(60);  // base note: middle C
    Put32(out, uint32_t(sound.FrameCount()));
    PutExtended(out, sound.sampleRate);
    Put32(out, 0);  // marker chunk
    Put32(out, 0);  // instrument chunks
    Put32(out, 0);  // AES recording
    Put16(out, 16);  // sample size
    // Fills the header up to its 64 bytes, where the parser looks for the first sample.
    out.resize(out.size() + 14, 0);
    for (int16_t sample : sound.samples) Put16(out, uint16_t(sample));
    return out;
}

} // namespace platform::sound
