// Styled-text files of the edit pane and its printing object. A styled
// file is its data fork (the text as 8-bit text in the font's encoding)
// plus resource 'styl' 128 in its resource fork (the style scrap, starts
// in bytes). Loading reads at most the read limit; saving goes through the
// folder item's safe save, so a save that fails keeps the old file whole.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/RandomAccessMechanism.h"
#include "files/folderitems/FileTypes.h"
#include "files/folderitems/FolderItemImp.h"
#include "files/mac/FolderItemImpMac.h"
#include "platform/carbon/Handles.h"
#include "platform/carbon/ResourceFile.h"
#include "platform/carbon/ResourceManager.h"
#include "textedit/StyleResource.h"
#include "textedit/atsuedit/AtsuEditControl.h"
#include "textedit/atsuedit/AtsuStyledFiles.h"
#include "textedit/atsuedit/AtsuStyledPrinter.h"

namespace carbon = platform::carbon;

namespace {

constexpr uint64_t kDefaultReadLimit = uint64_t(16) << 20;
std::atomic<uint64_t> gReadLimit{kDefaultReadLimit};

// The item's FSSpec (its resource fork is the sidecar the stand-in keeps),
// nil for an item that has none.
const carbon::FSSpec* SpecOf(FolderItemImp* item)
{
    auto* mac = dynamic_cast<FolderItemImpMac*>(item);
    return mac && !mac->IsVirtual() ? &mac->Spec() : nullptr;
}

// Opens a resource fork with the current resource file kept; -1 when none.
carbon::ResFileRefNum OpenFork(const carbon::FSSpec& spec, int8_t permission)
{
    const carbon::ResFileRefNum saved = carbon::CurResFile();
    const carbon::ResFileRefNum file = carbon::FSpOpenResFile(spec, permission);
    carbon::UseResFile(saved);
    return file;
}

} // namespace

uint64_t AtsuEditFileReadLimit() { return gReadLimit.load(); }

void SetAtsuEditFileReadLimit(uint64_t bytes) { gReadLimit.store(bytes ? bytes : kDefaultReadLimit); }

bool ReadStyledFile(FolderItemImp* item, std::vector<char>* text, std::string* style)
{
    if (!item || !text || !style) return false;
    std::unique_ptr<RandomAccessMechanism> store(item->OpenFile(true, false));
    if (!store) return false;
    const uint64_t length = store->GetLength();
    if (length > AtsuEditFileReadLimit() || length > uint64_t(INT32_MAX)) {
        store->Close();
        return false;
    }
    text->assign(static_cast<size_t>(length), '\0');
    uint32_t read = 0;
    const bool ok = length == 0 || (store->ReadData(text->data(), uint32_t(length), &read) && read == length);
    store->Close();
    if (!ok) return false;
    style->clear();
    if (const carbon::FSSpec* spec = SpecOf(item))
        if (std::optional<std::string> bytes = ReadStyleResource(*spec)) *style = std::move(*bytes);
    return true;
}

bool WriteStyledFile(FolderItemImp* item, const char* text, uint32_t length, const string& style)
{
    if (!item) return false;
    unsigned long creator = 0, type = 0;
    const char* typeName = getMacCreatorType(string("styledText"), creator, type) ? "styledText"
                           : getMacCreatorType(string("text"), creator, type)   ? "text"
                                                                                : "styledText";
    // The folder item replaces an existing file by a safe save: the old
    // content stays until the new one is complete. (Deleting the file
    // first, as the classic save did, lost it when the write then failed.)
    std::unique_ptr<RandomAccessMechanism> store(item->CreateFile(string(typeName)));
    if (!store) return false;
    bool written = length == 0 || store->WriteData(text, length);
    written = store->Close() && written;
    if (!written) return false;

    const carbon::FSSpec* spec = SpecOf(item);
    if (!spec) return false;
    // An old fork would keep the old file's styles: it is replaced too.
    const carbon::ResFileRefNum old = OpenFork(*spec, carbon::fsRdPerm);
    if (old > 0) carbon::CloseResFile(old);
    if (style.Length() == 0 && old <= 0) return false;
    carbon::FSpCreateResFile(*spec, carbon::OSType(item->GetFourCharCreator()), carbon::OSType(item->GetFourCharType()),
                             -1);
    if (carbon::ResError() != carbon::noErr) return false;
    if (style.Length() == 0) return false;
    carbon::Handle h = carbon::NewHandle(carbon::Size(style.Length()));
    if (!h) return false;
    const carbon::ResFileRefNum file = OpenFork(*spec, carbon::fsRdWrPerm);
    if (file <= 0) {
        carbon::DisposeHandle(h);
        return false;
    }
    std::memcpy(*h, style.CString(), style.Length());
    const carbon::ResFileRefNum saved = carbon::CurResFile();
    carbon::UseResFile(file);
    const uint8_t noName[1] = {0};
    carbon::AddResource(h, kStyleResourceType, kStyleResourceID, noName);
    const bool added = carbon::ResError() == carbon::noErr;
    if (added)
        carbon::ReleaseResource(h);
    else
        carbon::DisposeHandle(h);
    carbon::UseResFile(saved);
    carbon::CloseResFile(file);
    return added && carbon::ResError() == carbon::noErr;
}

bool AtsuEditControl::loadFromFile(FolderItemImp* item)
{
    std::vector<char> text;
    std::string style;
    if (!ReadStyledFile(item, &text, &style)) return false;
    if (!style.empty())
        SetTextAndStyleData(text.data(), long(text.size()), style.data(), long(style.size()), kEncodingUnknown);
    else
        SetTextData(text.data(), long(text.size()));
    return true;
}

bool AtsuEditControl::saveToFile(FolderItemImp* item, bool)
{
    char* bytes = nullptr;
    uint32_t count = 0;
    GetAsciiText(0, AtsuEdit::GetTextLength(), &bytes, &count);
    const std::unique_ptr<char[]> text(bytes);
    return WriteStyledFile(item, text.get(), count, GetTextStyle());
}

RuntimeObject* AtsuEditControl::getPrintingObject(RuntimeObject* graphics, long width)
{
    return NewAtsuPrintingObject(this, graphics, int32_t(std::clamp<long>(width, 0, INT32_MAX)));
}
