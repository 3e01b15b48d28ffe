// The styled-text exchange and the files of the TextEdit pane: the style
// data are the 'styl' scrap of the record (a count, then 20-byte records).
#include "textedit/tepane/TEEditControl.h"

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
    if (!style.Length()) {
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

bool TEEditControl::loadFromFile(FolderItemImp*) { return false; }

bool TEEditControl::saveToFile(FolderItemImp*, bool) { return false; }
