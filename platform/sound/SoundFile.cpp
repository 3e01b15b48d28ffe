/*
 * Decodes a sound file held in memory by handing libsndfile a set of callbacks over the bytes, so
 * nothing is written to disk. DecodeSoundFileAt only loads a file and passes it on to
 * DecodeSoundFile. There the callbacks share one Memory cursor, and blocks of frames are read,
 * mixed down if needed and appended until the library has no more.
 */
#include "platform/sound/SoundFile.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

namespace platform::sound {

namespace {

constexpr size_t kMaxFileBytes = size_t(256) << 20;

// Borrows the caller's bytes. The position stays between 0 and length, which Read relies on.
struct Memory {
    const uint8_t* bytes;
    sf_count_t length;
    sf_count_t position;
};

sf_count_t Length(void* user) { return static_cast<Memory*>(user)->length; }

sf_count_t Seek(sf_count_t offset, int whence, void* user)
{
    auto* m = static_cast<Memory*>(user);
    sf_count_t base = whence == SEEK_CUR ? m->position : whence == SEEK_END ? m->length : 0;
    sf_count_t target = base + offset;
    // Refuses a target outside the bytes and leaves the position as it was; the end itself is
    // allowed.
    if (target < 0 || target > m->length) return -1;
    m->position = target;
    return target;
}

sf_count_t Read(void* buffer, sf_count_t count, void* user)
{
    auto* m = static_cast<Memory*>(user);
    // Cuts the request to what is left, so a read at the end returns 0, which the library takes as
    // end of data.
    const sf_count_t n = std::clamp<sf_count_t>(count, 0, m->length - m->position);
    std::memcpy(buffer, m->bytes + m->position, size_t(n));
    m->position += n;
    return n;
}

sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
sf_count_t Tell(void* user) { return static_cast<Memory*>(user)->position; }

} // namespace

std::optional<SampledSound> DecodeSoundFile(const void* bytes, size_t length)
{
    if (!bytes || length == 0) return std::nullopt;
    // This and the callback table must outlive the handle, which uses them until sf_close.
    Memory memory{static_cast<const uint8_t*>(bytes), sf_count_t(length), 0};
    SF_VIRTUAL_IO io{&Length, &Seek, &Read, &Write, &Tell};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &memory);
    if (!file) return std::nullopt;
    std::optional<SampledSound> result;
    if (info.channels >= 1 && info.channels <= 64 && info.samplerate >= 1 && info.samplerate <= 384000 &&
        info.frames >= 0) {
        const int inChannels = info.channels;
        const uint16_t outChannels = uint16_t(std::min(inChannels, 2));
        SampledSound sound;
        sound.sampleRate = uint32_t(info.samplerate);
        sound.channels = outChannels;
        // The frame count in the header is only a hint: read in blocks up to the limit.
        std::vector<int16_t> block(size_t(4096) * inChannels);
        bool tooLong = false;
        for (;;) {
            const sf_count_t got = sf_readf_short(file, block.data(), 4096);
            if (got <= 0) break;
            // Tested before the block is appended, so the limit is not passed even for a moment. A
            // sound that is too long is dropped whole, not cut short.
            if (sound.FrameCount() + size_t(got) > kMaxSoundFrames) {
                tooLong = true;
                break;
            }
            for (sf_count_t f = 0; f < got; ++f) {
                const int16_t* frame = block.data() + size_t(f) * inChannels;
                if (inChannels <= 2) {
                    sound.samples.insert(sound.samples.end(), frame, frame + inChannels);
                } else {
                    // Even channels to the left, odd ones to the right.
                    long left = 0, right = 0;
                    for (int c = 0; c < inChannels; ++c) (c % 2 ? right : left) += frame[c];
                    // Each side is averaged over its own channels, so the sum fits 16 bits again.
                    // An odd count gives the left one more: 5 channels are divided by 3 on the
                    // left and 2 on the right.
                    const int perSide = (inChannels + 1) / 2;
                    sound.samples.push_back(int16_t(left / perSide));
                    sound.samples.push_back(int16_t(right / (inChannels / 2)));
                }
            }
        }
        if (!tooLong) result = std::move(sound);
    }
    sf_close(file);
    return result;
}

std::optional<SampledSound> DecodeSoundFileAt(const std::string& path)
{
    // Opened at the end, so that tellg gives the size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    // Also catches the -1 of a failed tellg, before the cast to an unsigned size.
    if (size <= 0 || size_t(size) > kMaxFileBytes) return std::nullopt;
    std::vector<char> bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(bytes.data(), size)) return std::nullopt;
    return DecodeSoundFile(bytes.data(), bytes.size());
}

} // namespace platform::sound
