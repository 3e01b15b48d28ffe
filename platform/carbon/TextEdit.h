// TextEdit: the legacy edit record. A record holds up to 32,767 bytes of
// 8-bit text (Mac Roman here), a selection, its view and destination
// rectangles, the active state and caret, and for a styled record
// (TEStyleNew) runs of font, face, size and colour. Lines break at Return
// and, unless crOnly is negative (the records the edit panes make), by
// word wrap at the destination's width; keys, clicks (double clicks by
// words), insert and delete edit the record;
// the private scrap travels to and from the scrap as 'TEXT' and 'styl';
// TEUpdate draws the lines with Pango into the current port, outline and
// shadow faces and the slant of an italic without its own face included.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/carbon/QuickDrawPort.h"

namespace platform::carbon {

constexpr int32_t kTEMaxLength = 32767;

// The style modes of TESetStyle, TEReplaceStyle and TEContinuousStyle.
constexpr int16_t doFont = 1;
constexpr int16_t doFace = 2;
constexpr int16_t doSize = 4;
constexpr int16_t doColor = 8;
constexpr int16_t doAll = 15;
constexpr int16_t addSize = 16;
constexpr int16_t doToggle = 32;

// TextEdit's TextStyle: font family number, face bits, size in points, colour.
struct TextStyle {
    int16_t tsFont = 0;
    uint8_t tsFace = 0;
    int16_t tsSize = 12;
    QDColor tsColor{0, 0, 0};
    bool operator==(const TextStyle&) const = default;
};

// A run of a styled record: its style from start to the next run's start.
struct TEStyleRun {
    int32_t start = 0;
    TextStyle style;
    bool operator==(const TEStyleRun&) const = default;
};

struct TERec {
    QDRect destRect{};
    QDRect viewRect{};
    std::string text;
    int32_t selStart = 0;
    int32_t selEnd = 0;
    // The plain record's font (a styled record's first run keeps them).
    int16_t txFont = 0;
    uint8_t txFace = 0;
    int16_t txSize = 12;
    int16_t lineHeight = 0;  // 0 until measured from the font
    int16_t fontAscent = 0;
    int16_t crOnly = 0;
    bool active = false;
    bool caretShown = false;
    bool autoView = false;
    GrafPort* inPort = nullptr;  // the port current at creation
    // Styled records.
    bool styled = false;
    std::vector<TEStyleRun> runs;           // sorted by start, the first at 0
    std::optional<TextStyle> nullStyle;     // set on an empty selection, used by the next insert
    // Where each line starts (byte offsets): recomputed by TECalText, and
    // on the next measure or draw after an edit (linesDirty).
    std::vector<int32_t> lineStarts{0};
    bool linesDirty = false;
    // An edit moved the selection: an autoView record scrolls it into view when next drawn.
    bool selViewPending = false;
    // The times the record drew itself (TEUpdate and redrawing edits).
    uint32_t drawCount = 0;
    // The last click: its time in ticks and its offset; a second click at
    // that offset within the double-click time selects by words.
    uint32_t clickTime = 0;
    int32_t clickLoc = -1;
};
using TEHandle = TERec*;

TEHandle TENew(const QDRect& dest, const QDRect& view);
TEHandle TEStyleNew(const QDRect& dest, const QDRect& view);
void TEDispose(TEHandle te);

// The record's text (valid until it changes).
std::string_view TEGetText(TEHandle te);
// Replaces the text (first kTEMaxLength bytes of it); the selection goes to its end. Does not draw.
void TESetText(const char* text, int32_t length, TEHandle te);
// Clamps both ends to the text and orders them.
void TESetSelect(int32_t start, int32_t end, TEHandle te);
void TEActivate(TEHandle te);
void TEDeactivate(TEHandle te);
// Blinks the caret of an active record with an empty selection.
void TEIdle(TEHandle te);
void TEAutoView(bool on, TEHandle te);
void TECalText(TEHandle te);

// A key: a byte typed over the selection, Backspace (8) deletes, the arrows
// (28 to 31) move the caret. False when the text is at its limit.
bool TEKey(uint8_t key, TEHandle te);
// Inserts before the selection (which is kept, moved past the text). False,
// and nothing inserted, when the text would pass kTEMaxLength.
bool TEInsert(const char* text, int32_t length, TEHandle te);
// Deletes the selection.
void TEDelete(TEHandle te);

// Tracks a press at pt (local coordinates) through the mouse stand-in
// until release; extend (shift) extends the selection from its anchor. A
// second click at the same offset within the double-click time selects the
// word under it (a run of letters and digits, a run of spaces, or one other
// byte) and the drag extends the selection by words.
void TEClick(QDPoint pt, bool extend, TEHandle te);
// The byte offset nearest to a point, and the point of an offset (its
// caret's top, at the left of the byte).
int32_t TEGetOffset(QDPoint pt, TEHandle te);
QDPoint TEGetPoint(int32_t offset, TEHandle te);
// Line height and ascent of a line (0-based).
int16_t TEGetHeight(int32_t endLine, int32_t startLine, TEHandle te);

// Draws the text, selection and caret inside rect (local coordinates) into the current port.
void TEUpdate(const QDRect& rect, TEHandle te);

// The private scrap. TECopy and TECut fill it from the selection (with
// styles for a styled record), TEPaste inserts it; TEToScrap and
// TEFromScrap carry it to and from the scrap's 'TEXT' and 'styl'.
void TECopy(TEHandle te);
void TECut(TEHandle te);
bool TEPaste(TEHandle te);
int16_t TEToScrap();
int16_t TEFromScrap();
std::string_view TEScrapText();

// Styled records. The style scrap is the 'styl' layout (StyleScrap.h).
// TEStyleInsert inserts the text styled by the scrap; a scrap that does not
// fit its data or whose offsets leave the text or go back is ignored (the
// text goes in plain, in the style at the insertion point).
bool TEStyleInsert(const char* text, int32_t length, const std::string* styleScrap, TEHandle te);
// The same with the scrap's bytes where they lie (a resource's handle); nil: none.
bool TEStyleInsert(const char* text, int32_t length, const char* scrap, size_t scrapSize, TEHandle te);
// The style scrap of the selection (the whole run at the caret when it is
// empty); nullopt for a plain record.
std::optional<std::string> TEGetStyleScrapHandle(TEHandle te);
void TESetStyle(int16_t mode, const TextStyle& style, bool redraw, TEHandle te);
void TEReplaceStyle(int16_t mode, const TextStyle& oldStyle, const TextStyle& newStyle, bool redraw, TEHandle te);
// Whether the modes' attributes are the same over the selection: clears
// the bits of *mode that are not, fills style with those that are. Faces
// go bit by bit: the face answered has the bits all of the selection has,
// and plain is continuous only where no byte has a face.
bool TEContinuousStyle(int16_t* mode, TextStyle* style, TEHandle te);
// The style of the byte at offset (the plain record's font for a plain record).
TextStyle TEStyleAt(int32_t offset, TEHandle te);

} // namespace platform::carbon
