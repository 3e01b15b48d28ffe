// The receiving half of an X selection transfer, apart from the wire: the
// property the owner sets in answer to ConvertSelection, either the data
// itself or INCR with a size, then the chunks of an incremental transfer
// up to the empty one that ends it. Every property comes from another
// client: formats other than 8, 16 and 32, lengths that are no whole items,
// chunks of another type and totals past the limit end the transfer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::appkit::x11 {

struct PropertyData {
    uint32_t type = 0;  // the type atom; 0 (None) when the property was absent
    int format = 8;
    const void* data = nullptr;
    size_t bytes = 0;
};

class SelectionReader {
public:
    enum class State { Waiting, Incremental, Done, Failed };

    // incrAtom: the atom of INCR; limit: the largest total taken.
    SelectionReader(uint32_t incrAtom, size_t limit) : incr_(incrAtom), limit_(limit) {}

    // The answer to ConvertSelection: Done with the data, Incremental when
    // chunks follow, Failed.
    State First(const PropertyData& property);
    // A chunk of an incremental transfer: Incremental until the empty chunk
    // (Done).
    State Chunk(const PropertyData& property);

    State state() const { return state_; }
    uint32_t type() const { return type_; }
    int format() const { return format_; }
    const std::string& data() const { return data_; }
    std::string Take() { return std::move(data_); }

private:
    bool Append(const PropertyData& property);
    uint32_t incr_;
    size_t limit_;
    State state_ = State::Waiting;
    uint32_t type_ = 0;
    int format_ = 8;
    bool typed_ = false;  // the chunks' type is known
    std::string data_;
};

} // namespace platform::appkit::x11
