/*
 * Writes a print info to a compact byte string and reads it back, accepting only bytes that pass
 * every check. ArchivePrintInfo and UnarchivePrintInfo must agree on the order of the fields,
 * since nothing in the bytes names them. Reading goes through Reader, whose offset moves only on
 * success, and a PrintInfo is filled only after the last check. Lengths are kept as whole
 * hundredths of a point, so a value may come back slightly rounded.
 */
#include "platform/printing/PrintInfoArchive.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace platform::printing {

namespace {

constexpr char kMagic[4] = {'O', 'X', 'P', 'S'};
constexpr uint8_t kVersion = 1;
constexpr size_t kMaxNameLength = 32;
constexpr size_t kFixedLength = 8 + 24 + 12;
constexpr int32_t kMaxPaper = 200 * 72 * 100;  // hundredths of a point

void PutInt(std::string& out, int32_t value)
{
    const uint32_t v = uint32_t(value);
    // Highest byte first: 59528 is written as 00 00 E8 88.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char((v >> shift) & 0xFF));
}

// Rounds to the nearest: an A4 width of about 595.2756 points becomes 59528, and a margin of 18
// becomes 1800.
int32_t Hundredths(double points) { return int32_t(std::lround(points * 100)); }

class Reader {
public:
    Reader(const uint8_t* bytes, size_t length) : bytes_(bytes), length_(length) {}
    bool Take(size_t count, const uint8_t** out)
    {
        // offset_ never exceeds length_, so the subtraction cannot wrap, whereas offset_ + count
        // could for a huge count.
        if (count > length_ - offset_) return false;
        *out = bytes_ + offset_;
        offset_ += count;
        return true;
    }
    bool Int(int32_t* value)
    {
        const uint8_t* p;
        if (!Take(4, &p)) return false;
        *value = int32_t(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]);
        return true;
    }
    bool AtEnd() const { return offset_ == length_; }

private:
    const uint8_t* bytes_;
    size_t length_;
    size_t offset_ = 0;
};

} // namespace

std::string ArchivePrintInfo(const PrintInfo& info)
{
    std::string out(kMagic, 4);
    out.push_back(char(kVersion));
    out.push_back(char(info.orientation == Orientation::Landscape ? 1 : 0));
    std::string name = info.paper.name.substr(0, kMaxNameLength);
    out.push_back(char(name.size() >> 8));
    out.push_back(char(name.size() & 0xFF));
    out += name;
    // This order fixes the indexes used on reading: geometry[0] and [1] are the paper, [2] to [5]
    // the left, top, right and bottom margins.
    for (double value : {info.paper.width, info.paper.height, info.marginLeft, info.marginTop, info.marginRight,
                         info.marginBottom})
        PutInt(out, Hundredths(value));
    for (int32_t value : {info.copies, info.firstPage, info.lastPage}) PutInt(out, value);
    return out;
}

std::optional<PrintInfo> UnarchivePrintInfo(const void* bytes, size_t length)
{
    if (!bytes || length < kFixedLength || length > kFixedLength + kMaxNameLength) return std::nullopt;
    Reader reader(static_cast<const uint8_t*>(bytes), length);
    const uint8_t* head;
    // Take runs first, so head is set before the other tests look at it.
    if (!reader.Take(8, &head) || std::memcmp(head, kMagic, 4) != 0 || head[4] != kVersion || head[5] > 1)
        return std::nullopt;
    const size_t nameLength = size_t(head[6]) << 8 | head[7];
    const uint8_t* name;
    if (nameLength > kMaxNameLength || !reader.Take(nameLength, &name)) return std::nullopt;
    for (size_t i = 0; i < nameLength; ++i)
        if (name[i] < 0x20 || name[i] > 0x7E) return std::nullopt;
    int32_t geometry[6], pages[3];
    for (int32_t& value : geometry)
        if (!reader.Int(&value)) return std::nullopt;
    for (int32_t& value : pages)
        if (!reader.Int(&value)) return std::nullopt;
    // A stated name length below the real one leaves bytes over and is refused here. With the name
    // "A4" the whole is exactly 46 bytes.
    if (!reader.AtEnd()) return std::nullopt;

    const int32_t width = geometry[0], height = geometry[1];
    if (width <= 0 || height <= 0 || width > kMaxPaper || height > kMaxPaper) return std::nullopt;
    for (int i = 2; i < 6; ++i)
        if (geometry[i] < 0 || geometry[i] > kMaxPaper) return std::nullopt;
    const bool landscape = head[5] == 1;
    // The paper is stored upright, but the margins belong to the paper as it lies. A4 in landscape
    // is 84189 across, so side margins of 1800 + 1800 pass. A sum equal to the side is refused, as
    // nothing would be left to print on.
    const int64_t across = landscape ? height : width, down = landscape ? width : height;
    if (int64_t(geometry[2]) + geometry[4] >= across || int64_t(geometry[3]) + geometry[5] >= down)
        return std::nullopt;
    const int32_t copies = pages[0], first = pages[1], last = pages[2];
    // first needs no upper limit of its own, since it may not exceed last.
    if (copies < 1 || copies > 9999 || first < 1 || first > last || last > PrintInfo::kAllPages) return std::nullopt;

    PrintInfo info;
    info.paper.name.assign(reinterpret_cast<const char*>(name), nameLength);
    info.paper.width = width / 100.0;
    info.paper.height = height / 100.0;
    info.marginLeft = geometry[2] / 100.0;
    info.marginTop = geometry[3] / 100.0;
    info.marginRight = geometry[4] / 100.0;
    info.marginBottom = geometry[5] / 100.0;
    info.orientation = landscape ? Orientation::Landscape : Orientation::Portrait;
    info.copies = copies;
    info.firstPage = first;
    info.lastPage = last;
    return info;
}

} // namespace platform::printing
