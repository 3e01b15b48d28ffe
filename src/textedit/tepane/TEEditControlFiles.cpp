// The styled-text exchange and the files of the TextEdit pane: the style
// data are the 'styl' scrap of the record (a count, then 20-byte records);
// a file is its data fork and its 'styl' 128 resource (TEStyledFiles.h).
#include <memory>
#include <string>

#include "files/mac/FolderItemImpMac.h"
#include "textedit/tepane/TEEditControl.h"
#include "textedit/tepane/TEStyledFiles.h"

namespace carbon = platform::carbon;

string TEEditControl::GetTextStyle()
{
    SelectPane();
    const int32_t start = mText->selStart, end = mText->selEnd;
    mText->selStart = 0;
    mText->selEnd = int32_t(mText->text.size());
    const std::optional<std::string> scrap = carbon::TEGetStyleScrapHandle(mText);
    mText->selStart = start;
    mText->selEnd = end;
    if (!scrap) return string("");
    return string::FromBytes(scrap->data(), scrap->size(), kEncodingUnknown);
}

void TEEditControl::SetTextAndStyle(const string& text, const string& style)
{
    SelectPane();
    HandleTESetText(string());
    const bool hidden = !PaneVisible();
    if (hidden) carbon::HidePen();
    const int32_t length = int32_t(std::min<long>(text.Length(), carbon::kTEMaxLength));
    if (mPassword) {
        // The text stays hidden behind bullets; its styles are dropped.
        mHiddenText.Assign(std::string_view(text.CString(), size_t(length)));
        const std::string bullets(static_cast<size_t>(length), char(te_keys::kBullet));
        carbon::TEInsert(bullets.data(), length, mText);
    } else if (!style.Length()) {
        carbon::TEInsert(text.CString(), length, mText);
    } else {
        const std::string scrap(style.CString(), size_t(style.Length()));
        carbon::TEStyleInsert(text.CString(), length, &scrap, mText);
    }
    if (hidden)
        carbon::ShowPen();
    else
        InvalidateText();
    TextChange();
    SelChange();
}

bool TEEditControl::loadFromFile(FolderItemImp* item)
{
    auto* mac = dynamic_cast<FolderItemImpMac*>(item);
    if (!mac) return false;  // no file the File Manager names
    // The file is read before the text is cleared: a file that cannot be
    // read leaves the text as it was.
    const std::unique_ptr<StyledTextFile> file = StyledTextFile::Read(mac->Spec());
    if (!file) return false;
    HandleTESetText(string());
    SelectPane();
    bool inserted;
    if (mPassword) {
        // The text stays hidden behind bullets; its styles are dropped.
        mHiddenText.Assign(file->Text());
        const std::string bullets(mHiddenText.size(), char(te_keys::kBullet));
        inserted = carbon::TEInsert(bullets.data(), int32_t(bullets.size()), mText);
    } else {
        inserted = file->InsertInto(mText);
    }
    InvalidateText();
    TextChange();
    SelChange();
    return inserted && file->Whole();
}

bool TEEditControl::saveToFile(FolderItemImp* item, bool)
{
    auto* mac = dynamic_cast<FolderItemImpMac*>(item);
    if (!mac) return false;
    SelectPane();
    return SaveStyledTextFile(mac->Spec(), mText);
}
