#include "textedit/tepane/TEStyledFiles.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "files/DataFile.h"
#include "files/folderitems/FileTypes.h"
#include "platform/appkit/SecretText.h"
#include "platform/carbon/ResourceManager.h"
#include "platform/carbon/StyleScrap.h"
#include "textedit/StyleResource.h"

namespace carbon = platform::carbon;

namespace {

// The scrap's elements that start inside the first length bytes: the
// styles of the part of a file that was loaded. A scrap whose count its
// data cannot hold stays as it is (to be ignored).
std::string StylesWithin(std::string scrap, int32_t length)
{
    const auto* data = reinterpret_cast<const uint8_t*>(scrap.data());
    if (!MeasureStyleScrap(data, scrap.size()).Whole()) return scrap;
    std::vector<ScrpSTElement> elements = DecodeStyleScrap(data, scrap.size());
    auto past = std::find_if(elements.begin(), elements.end(),
                             [&](const ScrpSTElement& e) { return e.scrpStartChar >= length; });
    if (past == elements.end()) return scrap;
    elements.erase(past == elements.begin() ? std::next(past) : past, elements.end());
    return EncodeStyleScrap(elements);
}

} // namespace

std::unique_ptr<StyledTextFile> StyledTextFile::Read(const carbon::FSSpec& spec)
{
    carbon::FSIORefNum fork = 0;
    if (carbon::FSOpenFork(spec, carbon::fsRdPerm, fork) != carbon::noErr) return nullptr;
    uint64_t size = 0;
    std::unique_ptr<StyledTextFile> file(new StyledTextFile);
    if (carbon::FSGetForkSize(fork, size) == carbon::noErr) {
        file->whole_ = size <= uint64_t(kStyledFileMaxBytes);
        file->length_ = int32_t(std::min<uint64_t>(size, uint64_t(kStyledFileMaxBytes)));
        file->block_ = carbon::NewPtr(std::max<int32_t>(file->length_, 1));
    }
    const bool read = file->block_ && (file->length_ == 0 ||
                                       carbon::FSReadForkAt(fork, 0, file->block_, size_t(file->length_)) == carbon::noErr);
    carbon::FSCloseFork(fork);
    if (!read) return nullptr;
    file->styles_ = ReadStyleResource(spec);
    return file;
}

StyledTextFile::~StyledTextFile()
{
    if (block_) {
        // A password pane's text passes through here: no copy of it outlives the load.
        platform::appkit::SecretText::Wipe(block_, size_t(length_));
        carbon::DisposePtr(block_);
    }
}

bool StyledTextFile::InsertInto(carbon::TEHandle record) const
{
    if (!record) return false;
    if (!styles_ || whole_) return carbon::TEStyleInsert(block_, length_, styles_ ? &*styles_ : nullptr, record);
    const std::string within = StylesWithin(*styles_, length_);
    return carbon::TEStyleInsert(block_, length_, &within, record);
}

bool LoadStyledTextFile(const carbon::FSSpec& spec, carbon::TEHandle record)
{
    if (!record) return false;
    std::unique_ptr<StyledTextFile> file = StyledTextFile::Read(spec);
    return file && file->InsertInto(record) && file->Whole();
}

bool SaveStyledTextFile(const carbon::FSSpec& spec, carbon::TEHandle record)
{
    if (!record) return false;
    unsigned long creator = 0, type = 0;
    if (!getMacCreatorType(string("styledText"), creator, type) && !getMacCreatorType(string("text"), creator, type)) {
        creator = carbon::FourCharCode("ttxt");
        type = carbon::FourCharCode("TEXT");
    }
    // A safe save: the old file stays whole until the new text is written
    // (deleting it first lost it when the write then failed).
    long error = 0;
    std::unique_ptr<DataFile> store(DataFile::CreateFromFSSpec(&spec, -1, creator, type, &error));
    if (!store) return false;
    const std::string_view text = carbon::TEGetText(record);
    bool written = text.empty() || store->WriteData(text.data(), uint32_t(text.size()));
    written = store->Close() && written;
    if (!written) return false;

    // The styles of the whole text, the selection set directly and put back.
    const int32_t selStart = record->selStart, selEnd = record->selEnd;
    record->selStart = 0;
    record->selEnd = int32_t(text.size());
    std::optional<std::string> scrap = carbon::TEGetStyleScrapHandle(record);
    record->selStart = selStart;
    record->selEnd = selEnd;

    // The resource fork outlives the data fork's replacement: its old
    // 'styl' 128 goes, so a plain text never keeps the old file's styles.
    const carbon::ResFileRefNum saved = carbon::CurResFile();
    const int before = carbon::CountOpenForks();
    carbon::ResFileRefNum ref = carbon::FSpOpenResFile(spec, carbon::fsRdWrPerm);
    if (ref == -1) {
        if (!scrap) return true;
        carbon::FSpCreateResFile(spec, carbon::OSType(creator), carbon::OSType(type), -1);
        if (carbon::ResError() != carbon::noErr) return true;
        ref = carbon::FSpOpenResFile(spec, carbon::fsRdWrPerm);
        if (ref == -1) return true;
    }
    if (carbon::Handle old = carbon::Get1Resource(kStyleResourceType, kStyleResourceID)) {
        carbon::RemoveResource(old);
        if (carbon::ResError() == carbon::noErr) carbon::DisposeHandle(old);  // now ours
    }
    if (scrap) {
        if (carbon::Handle h = carbon::NewHandle(carbon::Size(scrap->size()))) {
            std::memcpy(*h, scrap->data(), scrap->size());
            static const uint8_t kNoName[1] = {0};
            carbon::AddResource(h, kStyleResourceType, kStyleResourceID, kNoName);
            if (carbon::ResError() != carbon::noErr) carbon::DisposeHandle(h);
        }
    }
    if (carbon::CountOpenForks() > before)
        carbon::CloseResFile(ref);
    else
        carbon::UpdateResFile(ref);  // the caller's fork: written now, left open
    carbon::UseResFile(saved);
    return true;
}
