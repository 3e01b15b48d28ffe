/*
 * Collects one selection transfer as a small state machine fed with properties. First must come
 * once and either finishes the transfer or opens an incremental one, which Chunk continues until
 * an empty property. A call in the wrong state fails the reader.
 */
#include "platform/appkit/x11/SelectionTransfer.h"

#include <algorithm>
#include <cstring>

namespace platform::appkit::x11 {
namespace {

bool WholeItems(const PropertyData& p)
{
    if (p.format != 8 && p.format != 16 && p.format != 32) return false;
    if (p.bytes % size_t(p.format / 8) != 0) return false;
    return p.bytes == 0 || p.data;
}

// The most an announced INCR size reserves ahead, whatever it says.
constexpr size_t kMaxReserve = size_t(1) << 20;

} // namespace

bool SelectionReader::Append(const PropertyData& p)
{
    // data_ never grows past limit_, so the subtraction cannot wrap.
    if (!WholeItems(p) || p.bytes > limit_ - data_.size()) return false;
    if (typed_ && (p.type != type_ || p.format != format_)) return false;
    // The first chunk with bytes fixes the type and format that later ones must match.
    if (!typed_ && p.bytes) {
        type_ = p.type;
        format_ = p.format;
        typed_ = true;
    }
    data_.append(static_cast<const char*>(p.data), p.bytes);
    return true;
}

SelectionReader::State SelectionReader::First(const PropertyData& p)
{
    if (state_ != State::Waiting) return state_ = State::Failed;
    data_.clear();
    if (p.type == 0) return state_ = State::Failed;
    if (p.type == incr_) {
        // INCR: one CARD32, a lower bound of the size.
        if (p.format != 32 || p.bytes < 4 || !p.data) return state_ = State::Failed;
        uint32_t size = 0;
        std::memcpy(&size, p.data, 4);
        if (size > limit_) return state_ = State::Failed;
        // The size is the sender's claim, so only a capped part is reserved; data_ still grows as
        // chunks arrive.
        data_.reserve(std::min<size_t>(size, kMaxReserve));
        return state_ = State::Incremental;
    }
    if (!Append(p)) return state_ = State::Failed;
    type_ = p.type;
    format_ = p.format;
    return state_ = State::Done;
}

SelectionReader::State SelectionReader::Chunk(const PropertyData& p)
{
    if (state_ != State::Incremental) return state_ = State::Failed;
    if (p.type == 0) return state_ = State::Failed;
    if (p.bytes == 0) {
        // Without any data before it, the closing chunk is the one source of a type.
        if (!typed_) type_ = p.type;
        return state_ = State::Done;
    }
    if (!Append(p)) return state_ = State::Failed;
    return state_;
}

} // namespace platform::appkit::x11
