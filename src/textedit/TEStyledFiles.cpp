/*
 * Moves styled text between a file and a TextEdit record. Loading reads the data fork into memory,
 * closes it, then looks for a style resource and inserts text and styles in one call; when the
 * text was cut short, the styles are cut to match. Saving writes the data fork first, and only
 * that part decides success, since styles are added afterwards as an extra. Both directions open
 * the resource fork through a scope object that puts the current resource file back.
 */
#include "textedit/TEStyledFiles.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "files/folderitems/FileTypes.h"
#include "platform/carbon/Handles.h"
#include "platform/carbon/ResourceManager.h"
#include "platform/carbon/StyleScrap.h"

namespace carbon = platform::carbon;

namespace {

constexpr carbon::OSType kStyleType = carbon::FourCharCode("styl");
constexpr carbon::ResID kStyleID = 128;

// Lets a unique_ptr own a NewPtr block, which must go back through DisposePtr and not delete.
struct PtrDeleter {
    void operator()(char* p) const { carbon::DisposePtr(p); }
};

// A resource fork opened for the scope. The current resource file is put
// back afterwards, and a fork that was open already (the caller's) is left open.
class ResourceForkScope {
public:
    // Whether the fork is ours is judged by the number of open forks: going from 2 to 3 means this
    // call opened it, while staying at 2 means it was open already.
    ResourceForkScope(const carbon::FSSpec& spec, int8_t permission)
        : saved_(carbon::CurResFile()), before_(carbon::CountOpenForks()),
          ref_(carbon::FSpOpenResFile(spec, permission)), ours_(ref_ != -1 && carbon::CountOpenForks() > before_)
    {
    }
    ~ResourceForkScope()
    {
        // Closing comes first, because closing a resource file can change the current one. The
        // saved file is put back even when the open failed.
        if (ours_) carbon::CloseResFile(ref_);
        carbon::UseResFile(saved_);
    }
    ResourceForkScope(const ResourceForkScope&) = delete;
    ResourceForkScope& operator=(const ResourceForkScope&) = delete;
    bool IsOpen() const { return ref_ != -1; }

private:
    // Members are initialized in this order, whatever the constructor lists. before_ must stay
    // ahead of ref_, or the count would already include the new fork.
    carbon::ResFileRefNum saved_;
    int before_;
    carbon::ResFileRefNum ref_;
    bool ours_;
};

// The scrap's elements that start inside the first length bytes: the
// styles of the part of a file that was loaded. A scrap whose count its
// data cannot hold stays as it is (to be ignored).
std::string StylesWithin(std::string scrap, int32_t length)
{
    const auto* data = reinterpret_cast<const uint8_t*>(scrap.data());
    if (scrap.size() < 2) return scrap;
    // The count is a signed big-endian 16-bit number: bytes 00 03 give 3, while FF FF give -1 and
    // are refused below.
    const int count = int16_t(uint16_t(data[0] << 8 | data[1]));
    if (count < 1 || size_t(count) * kScrpSTElementSize + 2 > scrap.size()) return scrap;
    std::vector<ScrpSTElement> elements = DecodeStyleScrap(data, scrap.size());
    // Takes the elements to be in order of start. With length 32760 and starts 0, 500, 32760 and
    // 40000, the third is the first one past, so the first two stay.
    auto past = std::find_if(elements.begin(), elements.end(),
                             [&](const ScrpSTElement& e) { return e.scrpStartChar >= length; });
    if (past == elements.end()) return scrap;
    // If even the first element starts past the end it is kept, so the encoded scrap never has
    // zero elements.
    elements.erase(past == elements.begin() ? std::next(past) : past, elements.end());
    return EncodeStyleScrap(elements);
}

} // namespace

bool LoadStyledTextFile(const carbon::FSSpec& spec, carbon::TEHandle record)
{
    if (!record) return false;
    carbon::FSIORefNum fork = 0;
    if (carbon::FSOpenFork(spec, carbon::fsRdPerm, fork) != carbon::noErr) return false;
    uint64_t size = 0;
    if (carbon::FSGetForkSize(fork, size) != carbon::noErr) {
        carbon::FSCloseFork(fork);
        return false;
    }
    // Compared in 64 bits before the size is narrowed, so a huge fork cannot wrap round to a small
    // length.
    const bool whole = size <= uint64_t(kStyledFileMaxBytes);
    const int32_t length = int32_t(std::min<uint64_t>(size, uint64_t(kStyledFileMaxBytes)));
    // At least one byte is asked for, so an empty file still has a block to pass on.
    std::unique_ptr<char, PtrDeleter> block(carbon::NewPtr(std::max<int32_t>(length, 1)));
    if (!block) {
        carbon::FSCloseFork(fork);
        return false;
    }
    const carbon::OSErr read = length ? carbon::FSReadForkAt(fork, 0, block.get(), size_t(length)) : carbon::noErr;
    // Closed before the read result is looked at, so a failed read does not leave the fork open.
    carbon::FSCloseFork(fork);
    if (read != carbon::noErr) return false;

    ResourceForkScope resources(spec, carbon::fsRdPerm);
    carbon::Handle h = resources.IsOpen() ? carbon::Get1Resource(kStyleType, kStyleID) : nullptr;
    bool inserted;
    // A handle can exist while its data is not in memory, so the pointer inside it is tested too.
    if (!h || !*h) {
        inserted = carbon::TEStyleInsert(block.get(), length, nullptr, 0, record);
    } else if (whole) {
        inserted = carbon::TEStyleInsert(block.get(), length, *h, size_t(carbon::GetHandleSize(h)), record);
    } else {
        const std::string styles = StylesWithin(std::string(*h, size_t(carbon::GetHandleSize(h))), length);
        inserted = carbon::TEStyleInsert(block.get(), length, &styles, record);
    }
    return inserted && whole;
}

bool SaveStyledTextFile(const carbon::FSSpec& spec, carbon::TEHandle record)
{
    if (!record) return false;
    (void)carbon::FSpDelete(spec);
    unsigned long creator = 0, type = 0;
    if (!getMacCreatorType(string("styledText"), creator, type) && !getMacCreatorType(string("text"), creator, type)) {
        creator = carbon::FourCharCode("ttxt");
        type = carbon::FourCharCode("TEXT");
    }
    if (carbon::FSpCreate(spec, carbon::OSType(creator), carbon::OSType(type), -1) != carbon::noErr) return false;
    carbon::FSIORefNum fork = 0;
    if (carbon::FSOpenFork(spec, carbon::fsWrPerm, fork) != carbon::noErr) return false;
    const std::string_view text = carbon::TEGetText(record);
    uint64_t count = text.size();
    const carbon::OSErr written = count ? carbon::FSWriteFork(fork, count, text.data()) : carbon::noErr;
    const carbon::OSErr closed = carbon::FSCloseFork(fork);
    // A short write leaves count below the text's size and is a failure even without an error
    // code; an error on closing counts too.
    if (written != carbon::noErr || closed != carbon::noErr || count != text.size()) return false;

    // The styles of the whole text, the selection set directly and put back.
    const int32_t selStart = record->selStart, selEnd = record->selEnd;
    record->selStart = 0;
    // The scrap is made from the selection, so it is stretched from 0 to the end of the text.
    record->selEnd = int32_t(text.size());
    std::optional<std::string> scrap = carbon::TEGetStyleScrapHandle(record);
    record->selStart = selStart;
    record->selEnd = selEnd;
    if (!scrap) return true;

    carbon::FSpCreateResFile(spec, carbon::OSType(creator), carbon::OSType(type), -1);
    // From here on failures still answer true, because the text itself is already saved.
    if (carbon::ResError() != carbon::noErr) return true;
    ResourceForkScope resources(spec, carbon::fsRdWrPerm);
    if (!resources.IsOpen()) return true;
    carbon::Handle h = carbon::NewHandle(carbon::Size(scrap->size()));
    if (!h) return true;
    std::memcpy(*h, scrap->data(), scrap->size());
    static const uint8_t kNoName[1] = {0};
    carbon::AddResource(h, kStyleType, kStyleID, kNoName);
    // Once added, the handle belongs to the resource file and must not be disposed of here; only
    // after a failed add is it still ours.
    if (carbon::ResError() != carbon::noErr) carbon::DisposeHandle(h);
    return true;
}
