/*
 * Edits and reads a text held as paragraphs, mapping whole-text offsets to a paragraph and an
 * offset inside it with ParaIterator. Raw bytes become a string, then UTF-16 units, and reach the
 * paragraphs through InsertUnicodeText, which cuts them at line ends. Reading goes the other way:
 * units are gathered across paragraphs, then converted to the encoding asked for. DeleteText
 * rejoins paragraphs whose terminator goes and moves the selection along with the text. Selection,
 * typing style and the two change counters are shared by these steps, so the order in which an
 * edit touches them matters.
 */
#include "textedit/atsuedit/AtsuEdit.h"

#include <ombrix/stringfunctions.h>
#include <ombrix/strings.h>

#include <algorithm>
#include <cstring>

#include "core/util/Assert.h"
#include "platform/atsui/Styles.h"
#include "platform/encoding/ScriptInfo.h"
#include "platform/encoding/TextEncodingConverter.h"
#include "textedit/atsuedit/AtsuStyleSetters.h"

using namespace platform::atsui;
namespace enc = platform::encoding;

namespace {

constexpr uint32_t kUnicode = 0x100;
constexpr int kMaxConversionRetries = 10;

// Converts with a doubling output buffer: at most ten retries whatever the
// converter says, so a converter that keeps asking cannot loop for ever.
bool Convert(uint32_t from, uint32_t to, const uint8_t* bytes, size_t length, std::vector<uint8_t>& out)
{
    enc::TECObjectRef converter = nullptr;
    if (enc::TECCreateConverter(&converter, from, to) != enc::noErr || !converter) return false;
    // Five input bytes start with a buffer of 16 (the floor), and three retries bring it to 128.
    size_t capacity = std::max<size_t>(2 * length, 16);
    for (int attempt = 0; attempt <= kMaxConversionRetries; ++attempt) {
        out.assign(capacity, 0);
        size_t used = 0, made = 0, flushed = 0;
        // Each pass converts the whole input again from its first byte, so state left by the pass
        // before must be cleared.
        enc::TECClearConverterContextInfo(converter);
        enc::OSStatus status = enc::TECConvertText(converter, bytes, length, &used, out.data(), out.size(), &made);
        if (status == enc::noErr)
            status = enc::TECFlushText(converter, out.data() + made, out.size() - made, &flushed);
        if (status == enc::kTECOutputBufferFullStatus || status == -8750) {
            capacity *= 2;
            continue;
        }
        out.resize(made + flushed);
        break;
    }
    enc::OSStatus status = enc::TECDisposeConverter(converter);
    OX_CHECK_TEXT(enc::noErr == status, "noErr == status");
    return true;
}

uint32_t SystemEncodingFor(uint32_t encoding)
{
    // The system encoding here is Mac Roman, whose low byte is 0: the
    // replacement of Mac Roman never happens.
    (void)encoding;
    return encoding;
}

} // namespace

ParaIterator::ParaIterator(std::vector<AtsuPara*>& paragraphs) : mParagraphs(&paragraphs)
{
    mEnd = paragraphs.empty() ? 0 : paragraphs[0]->Length();
}

void ParaIterator::TrackPixels(int top)
{
    // The given top is that of paragraph 0; later tops are reached by adding heights in Advance,
    // so tracking has to start before the cursor moves.
    OX_CHECK_TEXT(0 == mIndex, "0==mIndex");
    mTrackingPixels = true;
    mTop = top;
    mBottom = top + Para()->GetHeight();
}

void ParaIterator::TrackLines()
{
    mTrackingLines = true;
    mFirstLine = 0;
    mEndLine = Para()->GetLineCount();
}

bool ParaIterator::Advance()
{
    // On the last paragraph nothing changes, so after a false answer the cursor still stands on a
    // valid paragraph.
    if (mIndex + 1 >= mParagraphs->size()) return false;
    ++mIndex;
    mStart = mEnd;
    mEnd += Para()->Length();
    if (mTrackingPixels) {
        mTop = mBottom;
        mBottom += Para()->GetHeight();
    }
    if (mTrackingLines) {
        mFirstLine = mEndLine;
        mEndLine += Para()->GetLineCount();
    }
    return true;
}

void ParaIterator::Reload()
{
    // Recomputes the end values after the current paragraph's text was edited. The start values
    // stand, since they depend on the paragraphs before it.
    mEnd = mStart + Para()->Length();
    if (mTrackingPixels) mBottom = mTop + Para()->GetHeight();
    if (mTrackingLines) mEndLine = mFirstLine + Para()->GetLineCount();
}

bool ParaIterator::FindCharPos(uint32_t offset)
{
    // With paragraphs of 4 and 3 units, offset 4 moves on to the second, [4, 7). Offset 7 finds no
    // further paragraph and still answers true, because the text end is a valid caret place;
    // offset 8 answers false.
    while (mEnd <= offset) {
        if (!Advance()) return mEnd >= offset;
    }
    return true;
}

bool ParaIterator::FindLine(int32_t line)
{
    if (!OX_CHECK_TEXT(mTrackingLines, "mTrackingLines")) return false;
    // Unlike an offset, a line number equal to the total has no line to stand on, so it answers
    // false.
    while (mEndLine <= line)
        if (!Advance()) return false;
    return true;
}

bool ParaIterator::FindPixel(int y)
{
    if (!OX_CHECK_TEXT(mTrackingPixels, "mTrackingPixels")) return false;
    while (mBottom <= y)
        if (!Advance()) return false;
    return true;
}

AtsuEdit::AtsuEdit() : mToken(RegisterToken(this))
{
    // An empty text still has one paragraph, because ParaIterator and the edits read paragraph 0
    // without asking whether it exists.
    mParagraphs.push_back(new AtsuPara);
    AdjustMargins();
    CreateTSMDocument();
}

AtsuEdit::~AtsuEdit()
{
    DisposeTSMDocument();
    // The token is withdrawn before the paragraphs are deleted, so it no longer names this engine
    // while its text is being torn down.
    UnregisterToken(mToken);
    for (AtsuPara* p : mParagraphs) delete p;
    DisposeTypingStyle();
}

void AtsuEdit::DisposeTypingStyle()
{
    if (mTypingStyle) ATSUDisposeStyle(mTypingStyle);
    mTypingStyle = nullptr;
}

bool AtsuEdit::IsChangeAllowed(uint32_t, uint32_t length, uint32_t, const string& text, bool)
{
    if (mReadOnly) return false;
    if (mTextLimit == 0) return true;
    // A limit of 0 means no limit. With a limit of 10 and 8 units of text, replacing 3 by 5 gives
    // 8 - 3 + 5 = 10 and is allowed; replacing 3 by 6 gives 11 and is refused.
    uint32_t added = text.Length() ? static_cast<uint32_t>(StringDBCSLen(text.Storage())) : 0;
    return GetTextLength() - length + added <= mTextLimit;
}

void AtsuEdit::CopyParagraphs(const std::vector<AtsuPara*>& paragraphs)
{
    // The old paragraphs are freed before the new ones are cloned, so the argument must not be
    // this engine's own mParagraphs. Selection and change counters are left alone.
    for (AtsuPara* p : mParagraphs) delete p;
    mParagraphs.clear();
    for (AtsuPara* p : paragraphs) mParagraphs.push_back(p->Clone());
    if (mParagraphs.empty()) mParagraphs.push_back(new AtsuPara);
}

uint32_t AtsuEdit::GetTextLength() const
{
    uint32_t n = 0;
    for (AtsuPara* p : mParagraphs) n += p->Length();
    return n;
}

void AtsuEdit::GetUnicodeText(uint32_t start, uint32_t length, UniChar** text, uint32_t* outLength) const
{
    if (!OX_CHECK_TEXT(text && outLength, "outText and outLength")) return;
    *text = nullptr;
    *outLength = 0;
    uint32_t total = GetTextLength();
    length = std::min(length, total);
    if (length < 1 || start >= total) return;
    // The start is known to lie before the end here, so the subtraction cannot wrap below zero.
    length = std::min(length, total - start);
    auto* buffer = new UniChar[length];
    uint32_t at = 0, copied = 0;
    for (AtsuPara* p : mParagraphs) {
        uint32_t end = at + p->Length();
        if (end > start && copied < length) {
            // For start 2 and length 5 over paragraphs of 4 and 6 units, the first pass copies 2
            // units from offset 2, the second 3 units from offset 0.
            uint32_t from = std::max(start, at) - at;
            uint32_t n = std::min(p->Length() - from, length - copied);
            std::copy(p->Text() + from, p->Text() + from + n, buffer + copied);
            copied += n;
        }
        at = end;
    }
    *text = buffer;
    *outLength = copied;
}

void AtsuEdit::ConvertUnicodeToEncoding(const UniChar* units, uint32_t count, char** text, uint32_t* outLength,
                                        uint32_t encoding)
{
    if (!OX_CHECK_TEXT(text && outLength, "outText and outLength")) return;
    std::vector<uint8_t> out;
    const auto* bytes = reinterpret_cast<const uint8_t*>(units);
    // When no converter can be made for the pair, the caller receives the UTF-16 bytes unchanged.
    // The result carries no terminating zero; its length is in outLength.
    if (!Convert(kUnicode, encoding, bytes, 2 * size_t(count), out)) out.assign(bytes, bytes + 2 * size_t(count));
    *text = new char[std::max<size_t>(out.size(), 1)];
    std::memcpy(*text, out.data(), out.size());
    *outLength = static_cast<uint32_t>(out.size());
}

void AtsuEdit::GetAsciiText(uint32_t start, uint32_t length, char** text, uint32_t* outLength) const
{
    if (!OX_CHECK_TEXT(text && outLength, "outText and outLength")) return;
    UniChar* units = nullptr;
    uint32_t count = 0;
    GetUnicodeText(start, length, &units, &count);
    *text = nullptr;
    *outLength = 0;
    if (!units) return;
    ConvertUnicodeToEncoding(units, count, text, outLength, mTextEncoding);
    delete[] units;
}

string AtsuEdit::GetTextString(uint32_t start, int32_t end, uint32_t encoding) const
{
    uint32_t total = GetTextLength();
    // The end is exclusive, and a negative or too large one means the end of the text.
    uint32_t e = end < 0 || static_cast<uint32_t>(end) > total ? total : static_cast<uint32_t>(end);
    if (encoding == kEncodingUnknown) encoding = mTextEncoding;
    if (e <= start) return string();
    UniChar* units = nullptr;
    uint32_t count = 0;
    GetUnicodeText(start, e - start, &units, &count);
    if (!units) return string();
    string result;
    if (encoding == kEncodingUTF16) {
        result = string::FromBytes(units, 2 * size_t(count), kEncodingUTF16);
    } else {
        char* bytes = nullptr;
        uint32_t n = 0;
        ConvertUnicodeToEncoding(units, count, &bytes, &n, encoding);
        result = string::FromBytes(bytes, n, encoding);
        delete[] bytes;
    }
    delete[] units;
    return result;
}

string AtsuEdit::RawInputDataToString(const char* bytes, long length) const
{
    if (length < 1 || !bytes) return string();
    return string::FromBytes(bytes, size_t(length), mSelTextEncoding);
}

void AtsuEdit::SetMaxLength(int32_t limit)
{
    if (limit < 0) limit = 0;
    mTextLimit = static_cast<uint32_t>(limit);
    uint32_t length = GetTextLength();
    // Shortening the limit cuts the tail at once: limit 10 on 14 units deletes 4 from offset 10.
    if (mTextLimit && length > mTextLimit) DeleteText(mTextLimit, length - mTextLimit);
}

void AtsuEdit::SetSelection(uint32_t start, uint32_t end)
{
    uint32_t length = GetTextLength();
    start = std::min(start, length);
    end = std::min(end, length);
    if (start > end) std::swap(start, end);
    // Setting the same range again counts as no change, so a chosen typing style survives it.
    bool changed = start != mSelStart || end != mSelEnd;
    mSelStart = start;
    mSelEnd = end;
    if (changed) NoteSelectionChanged();
}

void AtsuEdit::NoteSelectionChanged()
{
    ++mSelChangeCount;
    // A typing style belongs to the caret place where it was chosen, so it goes as soon as the
    // selection moves.
    DisposeTypingStyle();
}

void AtsuEdit::InsertUnicodeText(const UniChar* units, uint32_t count)
{
    if (count == 0 || !units) return;
    if (mSelStart != mSelEnd) {
        ATSUStyle runStyle = nullptr;
        uint32_t runStart = 0, runLength = 0;
        // When the selection is exactly one style run, its style is copied before the deletion can
        // drop the run, and the replacement text then takes it on.
        bool wholeRun = GetRunStyle(mSelStart, &runStyle, &runStart, &runLength, false) == noErr &&
                        runStart == mSelStart && runLength == mSelEnd - mSelStart && runStyle;
        ATSUStyle saved = nullptr;
        if (wholeRun) ATSUCreateAndCopyStyle(runStyle, &saved);
        DeleteText(mSelStart, mSelEnd - mSelStart);
        if (saved) {
            // DeleteText has moved the selection and thereby dropped the typing style, so the
            // saved copy can only be installed afterwards.
            DisposeTypingStyle();
            mTypingStyle = saved;
        }
    }
    // A leading byte order mark is not text. The selection is already gone at this point, so a
    // mark on its own still deletes it.
    if (units[0] == 0xFEFF) {
        ++units;
        --count;
        if (count == 0) return;
    }
    uint32_t insertAt = mSelStart;
    ParaIterator iter(mParagraphs);
    iter.FindCharPos(insertAt);
    uint32_t offset = insertAt - iter.mStart;
    uint32_t kept = 0;
    uint32_t segment = 0;
    // Each CR or LF closes a segment that is inserted with its terminator. "ab", CR, LF, "cd"
    // arrives as 6 units and stores 5: the paragraph "ab" with its CR, then "cd".
    for (uint32_t i = 0; i < count; ++i) {
        UniChar c = units[i];
        if (c != AtsuPara::kCR && c != AtsuPara::kLF) continue;
        uint32_t n = i - segment + 1;
        iter.Para()->InsertUnicodeText(units + segment, n, offset);
        kept += n;
        offset += n;
        if (c == AtsuPara::kCR && i + 1 < count && units[i + 1] == AtsuPara::kLF) ++i;  // CRLF keeps the CR
        segment = i + 1;
        iter.Reload();
        // What stood after the insertion point moves to a new paragraph, and the next segment goes
        // in at its offset 0, ahead of that old text.
        AtsuPara* tail = iter.Para()->Split(offset);
        if (!OX_CHECK_TEXT(tail, "newPara")) return;
        mParagraphs.insert(mParagraphs.begin() + static_cast<long>(iter.mIndex) + 1, tail);
        bool advanced = iter.Advance();
        OX_CHECK_TEXT(advanced, "iter.Advance()");
        offset = 0;
    }
    if (segment < count) {
        iter.Para()->InsertUnicodeText(units + segment, count - segment, offset);
        kept += count - segment;
    }
    // The caret advances by the units stored, not by count, since the LF of a CRLF pair was
    // skipped.
    mSelStart = mSelEnd = insertAt + kept;
    // Counted by hand: NoteSelectionChanged would dispose of the typing style that the next step
    // applies to the new text.
    ++mSelChangeCount;
    if (mTypingStyle) {
        StyleCopier copier(mTypingStyle);
        ATSUStyle typing = mTypingStyle;
        mTypingStyle = nullptr;  // the change applies to the text, not to the typing style
        ApplyStyleChange(&copier, static_cast<int32_t>(insertAt), static_cast<int32_t>(insertAt + kept));
        ATSUDisposeStyle(typing);
    }
    ++mTextChangeCount;
}

void AtsuEdit::InsertString(const string& text)
{
    if (text.Length() == 0) return;
    // UTF-16 goes straight in. Text of unknown encoding is read in the encoding of the selection's
    // font, and everything else is taken through UTF-8 before conversion.
    if (text.Encoding() == kEncodingUTF16) {
        InsertUnicodeText(reinterpret_cast<const UniChar*>(text.CString()), static_cast<uint32_t>(text.Length() / 2));
        return;
    }
    string source = text;
    uint32_t encoding = text.Encoding();
    if (encoding == kEncodingUnknown) {
        UpdateSelTextEncoding();
        encoding = mSelTextEncoding;
    } else {
        source = text.GetUTF8String();
        encoding = kEncodingUTF8;
    }
    std::vector<uint8_t> out;
    const auto* bytes = reinterpret_cast<const uint8_t*>(source.CString());
    if (!Convert(encoding, kUnicode, bytes, size_t(source.Length()), out))
        out.assign(bytes, bytes + source.Length());
    // Only whole units can be inserted: 5 bytes are cut to 4 and give 2 units.
    out.resize(out.size() & ~size_t(1));
    std::vector<UniChar> units(out.size() / 2);
    if (!units.empty()) std::memcpy(units.data(), out.data(), out.size());
    InsertUnicodeText(units.data(), static_cast<uint32_t>(units.size()));
}

void AtsuEdit::InsertText(const char* bytes, long length)
{
    if (length <= 0) return;
    InsertString(RawInputDataToString(bytes, length));
}

void AtsuEdit::DeleteText(uint32_t start, uint32_t count)
{
    uint32_t total = GetTextLength();
    if (start >= total) return;
    count = std::min(count, total - start);
    if (count == 0) return;
    uint32_t end = start + count;
    ParaIterator iter(mParagraphs);
    iter.FindCharPos(start);
    size_t p = iter.mIndex;
    uint32_t pStart = iter.mStart, pEnd = iter.mEnd;
    // If the range stops short of the terminator, or there is no following paragraph, the edit
    // stays inside one paragraph. A range ending exactly at pEnd takes the terminator with it, so
    // the next paragraph has to be joined on.
    if (end < pEnd || p + 1 == mParagraphs.size()) {
        mParagraphs[p]->DeleteText(start - pStart, count);
    } else {
        // Paragraphs wholly inside the range go first.
        uint32_t left = count;
        uint32_t qStart = pEnd;
        size_t q = p + 1;
        // The last paragraph is never removed here, so there is always a Q to join. Afterwards
        // left counts only the units still to be deleted from P and Q.
        while (q + 1 < mParagraphs.size() && qStart + mParagraphs[q]->Length() <= end) {
            left -= mParagraphs[q]->Length();
            qStart += mParagraphs[q]->Length();
            delete mParagraphs[q];
            mParagraphs.erase(mParagraphs.begin() + static_cast<long>(q));
        }
        AtsuPara* P = mParagraphs[p];
        AtsuPara* Q = mParagraphs[q];
        uint32_t qEnd = qStart + Q->Length();
        bool fromStart = start == pStart;
        bool throughQ = end >= qEnd;
        if (fromStart && throughQ) {
            delete Q;
            mParagraphs.erase(mParagraphs.begin() + static_cast<long>(q));
            // The range covers everything from P to the text end. P is emptied rather than
            // deleted, which keeps the vector from becoming empty.
            P->DeleteText(0, P->Length());
        } else if (fromStart) {
            // With "ab" plus CR followed by "cd", deleting 4 from offset 0 removes the first
            // paragraph's 3 units and leaves 1 to take from Q.
            uint32_t inQ = left - P->Length();
            delete P;
            mParagraphs.erase(mParagraphs.begin() + static_cast<long>(p));
            Q->DeleteText(0, inQ);
        } else if (!throughQ) {
            // Both paragraphs keep a part, so they are joined first and the range is cut across
            // the seam. Deleting 6 from offset 1 in "ab" CR, "cd" CR, "ef" drops the middle one,
            // merges the outer two and leaves "af".
            P->Merge(*Q);
            delete Q;
            mParagraphs.erase(mParagraphs.begin() + static_cast<long>(q));
            P->DeleteText(start - pStart, left);
        } else {
            // Q can only be covered whole here when it is the last paragraph, so P loses its tail
            // with the terminator and becomes the last one.
            delete Q;
            mParagraphs.erase(mParagraphs.begin() + static_cast<long>(q));
            P->DeleteText(start - pStart, P->Length() - (start - pStart));
        }
    }
    ++mTextChangeCount;
    uint32_t s = mSelStart, e = mSelEnd;
    // Selection ends after the range shift back by count; ends inside it fall to start. Deleting
    // [4, 7) turns [2, 10) into [2, 7), [5, 10) into [4, 7) and [5, 6) into a caret at 4.
    if (s < start) {
        if (e > start) e = e > end ? e - count : start;
    } else if (s < end) {
        s = start;
        e = e >= end ? e - count : start;
    } else {
        s -= count;
        e -= count;
    }
    if (s != mSelStart || e != mSelEnd) {
        mSelStart = s;
        mSelEnd = e;
        NoteSelectionChanged();
    }
}

void AtsuEdit::ReplaceText(uint32_t start, uint32_t length, const string& text)
{
    DeleteText(start, length);
    // The selection is read after DeleteText has adjusted it, then collapsed at start so that
    // InsertString deletes nothing more. It is put back afterwards as plain offsets, cut to the
    // new length.
    uint32_t s = mSelStart, e = mSelEnd;
    mSelStart = mSelEnd = std::min(start, GetTextLength());
    InsertString(text);
    uint32_t total = GetTextLength();
    mSelStart = std::min(s, total);
    mSelEnd = std::min(e, total);
}

void AtsuEdit::UpdateSelTextEncoding()
{
    if (GetTextLength() == 0) {
        mSelTextEncoding = mTextEncoding;
        return;
    }
    string font = GetFont(static_cast<int32_t>(mSelStart), static_cast<int32_t>(mSelEnd));
    if (font.Length() == 0) {
        mSelTextEncoding = mTextEncoding;
        return;
    }
    // The encoding follows the font in use at the selection. An empty text, no single font name or
    // an unrecognised font falls back to the text's own encoding.
    uint32_t e = enc::UpgradeScriptInfoToTextEncoding(font.CString(), size_t(font.Length()));
    if (e == enc::kTextEncodingUnknown) e = mTextEncoding;
    mSelTextEncoding = e == 0 ? SystemEncodingFor(e) : e;
}

uint32_t AtsuEdit::FindWordStart(uint32_t offset)
{
    // This value is what 0 - 1 gives in unsigned arithmetic, so a step before the text start lands
    // on 0.
    if (offset == 0xFFFFFFFF) return 0;
    offset = std::min(offset, GetTextLength());
    ParaIterator iter(mParagraphs);
    iter.FindCharPos(offset);
    return iter.mStart + iter.Para()->FindWordStart(offset - iter.mStart);
}

uint32_t AtsuEdit::FindWordEnd(uint32_t offset)
{
    if (offset == 0xFFFFFFFF) return 0;
    // Past the last character there is no word to search, so the answer is the text length.
    // Otherwise the search stays within one paragraph.
    if (offset >= GetTextLength()) return GetTextLength();
    ParaIterator iter(mParagraphs);
    iter.FindCharPos(offset);
    return iter.mStart + iter.Para()->FindWordEnd(offset - iter.mStart);
}

