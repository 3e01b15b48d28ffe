/*
 * Turns a type-encoding string into everything a call needs: canonical text, libffi types, frame
 * offsets and a register plan. FromTypes drives the parser slot by slot, the result first and then
 * the arguments, and lets libffi compute structure sizes before it derives offsets and value types
 * from them. Structure descriptions built while parsing are owned by the signature, because the
 * prepared call interface keeps pointers to them. The other two functions are thin uses of
 * FromTypes, so they accept and reject the same encodings.
 */
#include "platform/objc/MethodSignature.h"

#include <cctype>

namespace platform::objc {

// A recursive-descent reader of one type encoding after another. Depth and
// length are bounded so that no input can recurse without end.
class MethodSignature::Parser {
public:
    Parser(std::string_view text, MethodSignature& owner) : text_(text), owner_(owner) {}

    bool AtEnd() const { return pos_ >= text_.size(); }

    // Reads one complete type with its qualifiers and trailing offset.
    bool ReadSlot(Slot& slot)
    {
        SkipQualifiers();
        // Starting after the qualifiers and ending before the offset keeps both out of the stored
        // encoding: "r*16" is stored as "*".
        size_t start = pos_;
        if (!ReadType(slot.type, 0)) return false;
        slot.encoding.assign(text_.substr(start, pos_ - start));
        SkipOffset();
        return true;
    }

private:
    static constexpr int kMaxDepth = 16;

    void SkipQualifiers()
    {
        while (!AtEnd() && std::string_view("rnNoORVA").find(text_[pos_]) != std::string_view::npos) ++pos_;
    }

    void SkipOffset()
    {
        if (!AtEnd() && text_[pos_] == '-') ++pos_;
        while (!AtEnd() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }

    // A pointee may be an opaque structure ("^{Name}"), which has no layout.
    bool ReadType(ffi_type*& type, int depth, bool pointee = false)
    {
        // The slot's own type is depth 0, so up to 16 levels of nesting are read and the next one
        // fails.
        if (AtEnd() || depth > kMaxDepth) return false;
        char code = text_[pos_++];
        switch (code) {
        case 'c': type = &ffi_type_sint8; return true;
        case 'C': case 'B': type = &ffi_type_uint8; return true;
        case 's': type = &ffi_type_sint16; return true;
        case 'S': type = &ffi_type_uint16; return true;
        // Both long codes are 32 bits wide in this encoding; 64-bit integers come as q or Q.
        case 'i': case 'l': type = &ffi_type_sint32; return true;
        case 'I': case 'L': type = &ffi_type_uint32; return true;
        case 'q': type = &ffi_type_sint64; return true;
        case 'Q': type = &ffi_type_uint64; return true;
        case 'f': type = &ffi_type_float; return true;
        case 'd': type = &ffi_type_double; return true;
        case 'v': type = &ffi_type_void; return true;
        case '*': case '#': case ':': case '?': type = &ffi_type_pointer; return true;
        case '@':
            type = &ffi_type_pointer;
            // "@?" is a block, and a quoted class name may follow "@" as well. Both are still one
            // pointer, but they must be consumed here or the next slot would start in the middle
            // of them.
            if (!AtEnd() && text_[pos_] == '?') {
                ++pos_;
            } else if (!AtEnd() && text_[pos_] == '"') {
                size_t close = text_.find('"', pos_ + 1);
                if (close == std::string_view::npos) return false;
                pos_ = close + 1;
            }
            return true;
        case '^': {
            // The pointee's layout is not used; it is parsed to find where it ends and to reject
            // malformed text.
            ffi_type* pointee = nullptr;
            SkipQualifiers();
            if (!ReadType(pointee, depth + 1, true)) return false;
            type = &ffi_type_pointer;
            return true;
        }
        case '[': {
            // An array argument decays to a pointer; its element type must still parse.
            while (!AtEnd() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_;
            ffi_type* element = nullptr;
            if (!ReadType(element, depth + 1) || AtEnd() || text_[pos_] != ']') return false;
            ++pos_;
            type = &ffi_type_pointer;
            return true;
        }
        case '{': return ReadStruct(type, depth, pointee);
        default: return false;  // bit fields, unions and unknown codes cannot be passed
        }
    }

    bool ReadStruct(ffi_type*& type, int depth, bool pointee)
    {
        // The name is skipped up to whichever comes first: "{CGPoint=dd}" stops at "=" and has
        // members to read, while "{Name}" stops at "}" and has none.
        size_t equals = text_.find_first_of("=}", pos_);
        if (equals == std::string_view::npos) return false;
        pos_ = equals;
        auto elements = std::make_unique<std::vector<ffi_type*>>();
        if (text_[pos_] == '=') {
            ++pos_;
            while (!AtEnd() && text_[pos_] != '}') {
                ffi_type* member = nullptr;
                SkipQualifiers();
                if (!ReadType(member, depth + 1) || member == &ffi_type_void) return false;
                elements->push_back(member);
            }
        }
        if (AtEnd()) return false;
        ++pos_;  // '}'
        if (elements->empty()) {
            // An opaque structure cannot be passed by value, only pointed to.
            type = &ffi_type_pointer;
            return pointee;
        }
        // libffi finds the end of the element list by its null entry. The list must not grow after
        // this, since the record below keeps the address of its data.
        elements->push_back(nullptr);
        auto record = std::make_unique<ffi_type>();
        // Zero size and alignment ask ffi_prep_cif to work out the layout.
        record->size = 0;
        record->alignment = 0;
        record->type = FFI_TYPE_STRUCT;
        record->elements = elements->data();
        type = record.get();
        // The records and lists are held through unique_ptr, so their addresses stay fixed while
        // these vectors grow. An inner structure is stored before the outer one that points to it.
        owner_.structTypes_.push_back(std::move(record));
        owner_.structElements_.push_back(std::move(elements));
        return true;
    }

    std::string_view text_;
    size_t pos_ = 0;
    MethodSignature& owner_;
};

std::shared_ptr<const MethodSignature> MethodSignature::FromTypes(std::string_view types)
{
    if (types.size() > 4096) return nullptr;
    // A failed parse drops this object, and with it the structure types collected so far.
    auto signature = std::make_shared<MethodSignature>();
    Parser parser(types, *signature);
    if (!parser.ReadSlot(signature->result_)) return nullptr;
    signature->canonical_ = signature->result_.encoding;
    while (!parser.AtEnd()) {
        Slot slot;
        // Void is valid as a result but not as an argument; "^v" is a pointer and passes.
        if (!parser.ReadSlot(slot) || slot.type == &ffi_type_void) return nullptr;
        signature->canonical_ += slot.encoding;
        signature->arguments_.push_back(std::move(slot));
    }
    if (signature->arguments_.size() < 2) return nullptr;
    // The list is completed before ffi_prep_cif, which stores its address; adding to it later
    // could leave the call interface with a dangling pointer.
    for (auto& slot : signature->arguments_) signature->argumentTypes_.push_back(slot.type);
    if (ffi_prep_cif(&signature->cif_, FFI_DEFAULT_ABI, static_cast<unsigned>(signature->argumentTypes_.size()),
                     signature->result_.type, signature->argumentTypes_.data()) != FFI_OK)
        return nullptr;
    // ffi_prep_cif has laid out the structure types: their sizes are known now.
    size_t offset = 0;
    for (ffi_type* type : signature->argumentTypes_) {
        const size_t alignment = type->alignment ? type->alignment : 1;
        // Rounds up to the type's alignment. For "v@:cd" with 8-byte pointers the char lies at 16
        // and ends at 17, so the double goes to (17 + 7) / 8 * 8 = 24 and the frame is 32 bytes.
        offset = (offset + alignment - 1) / alignment * alignment;
        signature->offsets_.push_back(offset);
        offset += type->size;
    }
    signature->frameSize_ = offset;
    signature->result_.value = ClassifyEncoding(signature->result_.encoding, signature->result_.type->size);
    for (Slot& slot : signature->arguments_) slot.value = ClassifyEncoding(slot.encoding, slot.type->size);
    signature->registerPlan_ = RegisterCallPlan::For(signature->argumentTypes_, signature->result_.type);
    return signature;
}

std::string CanonicalTypes(std::string_view types)
{
    // For example "v24@0:8@16" becomes "v@:@".
    auto signature = MethodSignature::FromTypes(types);
    return signature ? signature->Types() : std::string();
}

std::optional<size_t> EncodedTypeSize(std::string_view type)
{
    // As the result of a method without arguments, the type is laid out
    // by the same parser and libffi as every signature.
    if (type.empty() || type.size() > 4096) return std::nullopt;
    // "i" becomes "i@:" and gives 4. Text holding more than one type, such as "ii", leaves three
    // arguments and is refused by the count.
    auto signature = MethodSignature::FromTypes(std::string(type) + "@:");
    if (!signature || signature->ArgumentCount() != 2 || signature->ArgumentType(0) != "@" ||
        signature->ArgumentType(1) != ":")
        return std::nullopt;
    return signature->ReturnSize();
}

} // namespace platform::objc
