// Text views ("NSTextView"): a view that shows and edits a text storage.
// The text is UTF-16 with attribute runs; the view lays it out a paragraph
// at a time (ParagraphLayouts), keeps a selection whose ends never split a
// grapheme cluster, draws it with a caret while it is first responder, and
// edits it the way AppKit's text view does:
//
// - Keys become commands through the standard key bindings (arrows by
//   character, option-arrows by word, command-arrows by line and document,
//   Home and End by line, page keys; shift extends; Backspace and Delete by
//   grapheme cluster, with option by word). The delegate's
//   textView:doCommandBySelector: sees each command first and may take it.
// - Typed text, pastes and deletions ask the delegate's
//   textView:shouldChangeTextInRange:replacementString: first; an applied
//   change ends with didChangeText (textDidChange: and the notification).
//   Selection changes report textViewDidChangeSelection:.
// - Cut, copy and paste go through the clipboard (the scrap, so other
//   programs see the text).
//
// Undo: the view keeps its own undo stack (undo: and redo:, the Edit
// menu's). Typing and deleting in a row coalesce into one step; a move of
// the selection, a paste or a cut starts a new one. A view showing bullets
// (SetShowsBullets, password entry) keeps no undo and refuses cut and copy.
//
// Inside a scroll view the view grows to its text's height (and, without
// wrapping, its width) and scrolls the caret into sight after each change;
// a drag past the visible part scrolls with it.
//
// As the window's field editor (isFieldEditor) Return, Tab, back-tab and
// Escape end editing instead of typing: the delegate hears
// textShouldEndEditing: and textDidEndEditing:, and TextMovement() says why.
// A field editor without a scroll view scrolls its one line sideways so
// the caret stays in sight.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/appkit/ParagraphLayouts.h"
#include "platform/appkit/TextStorage.h"
#include "platform/appkit/View.h"
#include "platform/objc/Selector.h"
#include "platform/objc/String.h"

namespace platform::appkit {

// Why a field editor ended editing ("NSTextMovement").
enum TextMovement : int {
    kTextMovementOther = 0,
    kTextMovementReturn = 0x10,
    kTextMovementTab = 0x11,
    kTextMovementBacktab = 0x12,
    kTextMovementCancel = 0x17,
};

inline constexpr const char* kTextDidChangeNotification = "NSTextDidChangeNotification";
inline constexpr const char* kTextDidBeginEditingNotification = "NSTextDidBeginEditingNotification";
inline constexpr const char* kTextDidEndEditingNotification = "NSTextDidEndEditingNotification";
inline constexpr const char* kTextViewDidChangeSelectionNotification = "NSTextViewDidChangeSelectionNotification";

class TextView : public View {
    OX_OBJC_CLASS(TextView, View)
public:
    // An editable, selectable view drawing a white background, in the
    // control font, black; one reference for the caller.
    static objc::Ref<TextView> Make(Rect frame);

    // ---- Text
    TextStorage* textStorage() const { return storage_.get(); }
    std::u16string_view Text() const { return storage_->string(); }
    std::string TextUTF8() const;
    // The text as a string ("string"), autoreleased.
    objc::String* string() const;
    // Replaces all the text (no delegate is asked); the selection goes to the end.
    void setString(objc::String* text);
    void SetText(std::u16string_view text);
    // Replaces characters without asking the delegate; the selection follows the edit.
    void replaceCharactersInRange_withString(TextRange range, objc::String* text);
    void ReplaceCharacters(TextRange range, std::u16string_view text);

    // ---- Appearance
    const text::Font* font() const { return font_; }
    // The font of all the text, and the font typing uses.
    void setFont(const text::Font* font);
    void setFont_range(const text::Font* font, TextRange range);
    quartz::Color textColor() const { return textColor_; }
    void setTextColor(quartz::Color color);
    void setTextColor_range(quartz::Color color, TextRange range);
    quartz::Color backgroundColor() const { return background_; }
    void setBackgroundColor(quartz::Color color);
    bool drawsBackground() const { return drawsBackground_; }
    void setDrawsBackground(bool flag);
    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment alignment);
    void setAlignment_range(TextAlignment alignment, TextRange range);
    // Space left and right of each line inside the container.
    double lineFragmentPadding() const { return padding_; }
    void setLineFragmentPadding(double padding);
    // The attributes typed text takes: those before the caret, or the view's.
    const AttributesRef& typingAttributes() const { return typing_; }
    void setTypingAttributes(AttributesRef attributes) { typing_ = std::move(attributes); }

    // ---- Behaviour
    bool isEditable() const { return editable_; }
    void setEditable(bool flag);
    bool isSelectable() const { return selectable_; }
    void setSelectable(bool flag);
    bool isFieldEditor() const { return fieldEditor_; }
    void setFieldEditor(bool flag);
    bool isRichText() const { return richText_; }
    void setRichText(bool flag) { richText_ = flag; }
    bool importsGraphics() const { return importsGraphics_; }
    void setImportsGraphics(bool flag) { importsGraphics_ = flag; }
    // Kept and answered; no spelling is checked.
    bool isContinuousSpellCheckingEnabled() const { return spellChecking_; }
    void setContinuousSpellCheckingEnabled(bool flag) { spellChecking_ = flag; }
    // Whether lines wrap at the view's width (the container tracks the width).
    bool WrapsLines() const { return layouts_.Wraps(); }
    void SetWrapsLines(bool flag);
    // The delegate is not retained.
    objc::Object* delegate() const { return delegate_; }
    void setDelegate(objc::Object* delegate) { delegate_ = delegate; }
    TextMovement LastTextMovement() const { return movement_; }
    // Whether the view follows its text's size in a scroll view.
    bool isHorizontallyResizable() const { return horizontallyResizable_; }
    void setHorizontallyResizable(bool flag) { horizontallyResizable_ = flag; }
    bool isVerticallyResizable() const { return verticallyResizable_; }
    void setVerticallyResizable(bool flag) { verticallyResizable_ = flag; }
    // Inside a scroll view: the frame grows to the text (never below the visible size).
    void sizeToFit();
    // One bullet per character in place of the text; no undo, cut or copy.
    void SetShowsBullets(bool flag);
    bool ShowsBullets() const { return bullets_; }

    // ---- Undo
    void undo(objc::Object* sender);
    void redo(objc::Object* sender);
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // Forgets every step (a program's setString: does too).
    void ClearUndo();

    // ---- Selection, in UTF-16 units; ends are moved to cluster boundaries.
    TextRange selectedRange() const;
    void setSelectedRange(TextRange range);
    // The moving end of the selection (where the caret is when it is empty).
    long InsertionPoint() const { return caret_; }
    void selectAll(objc::Object* sender);

    // ---- Editing as the user does it: the delegate is asked
    bool shouldChangeTextInRange_replacementString(TextRange range, objc::String* text);
    bool ShouldChangeText(TextRange range, std::u16string_view text);
    void didChangeText();
    // Types the text over the selection (asking first).
    void insertText(objc::String* text);
    void InsertText(std::u16string_view text);

    // ---- Commands (AppKit's action names)
    void moveLeft(objc::Object* sender);
    void moveRight(objc::Object* sender);
    void moveUp(objc::Object* sender);
    void moveDown(objc::Object* sender);
    void moveWordLeft(objc::Object* sender);
    void moveWordRight(objc::Object* sender);
    void moveToBeginningOfLine(objc::Object* sender);
    void moveToEndOfLine(objc::Object* sender);
    void moveToBeginningOfParagraph(objc::Object* sender);
    void moveToEndOfParagraph(objc::Object* sender);
    void moveToBeginningOfDocument(objc::Object* sender);
    void moveToEndOfDocument(objc::Object* sender);
    void moveLeftAndModifySelection(objc::Object* sender);
    void moveRightAndModifySelection(objc::Object* sender);
    void moveUpAndModifySelection(objc::Object* sender);
    void moveDownAndModifySelection(objc::Object* sender);
    void moveWordLeftAndModifySelection(objc::Object* sender);
    void moveWordRightAndModifySelection(objc::Object* sender);
    void moveToBeginningOfLineAndModifySelection(objc::Object* sender);
    void moveToEndOfLineAndModifySelection(objc::Object* sender);
    void moveToBeginningOfParagraphAndModifySelection(objc::Object* sender);
    void moveToEndOfParagraphAndModifySelection(objc::Object* sender);
    void moveToBeginningOfDocumentAndModifySelection(objc::Object* sender);
    void moveToEndOfDocumentAndModifySelection(objc::Object* sender);
    void pageUp(objc::Object* sender);
    void pageDown(objc::Object* sender);
    void pageUpAndModifySelection(objc::Object* sender);
    void pageDownAndModifySelection(objc::Object* sender);
    void deleteBackward(objc::Object* sender);
    void deleteForward(objc::Object* sender);
    void deleteWordBackward(objc::Object* sender);
    void deleteWordForward(objc::Object* sender);
    void deleteToBeginningOfLine(objc::Object* sender);
    void deleteToEndOfLine(objc::Object* sender);
    void insertNewline(objc::Object* sender);
    void insertTab(objc::Object* sender);
    void insertBacktab(objc::Object* sender);
    void cancelOperation(objc::Object* sender);
    void cut(objc::Object* sender);
    void copy(objc::Object* sender);
    void paste(objc::Object* sender);
    // Deletes the selection ("delete:", the Edit menu's Clear).
    void delete_(objc::Object* sender);
    // Performs a command by its selector: the delegate first, then the view.
    void doCommandBySelector(objc::SEL selector);

    // ---- Geometry
    // The index nearest to a point of the view's coordinates.
    long CharacterIndexAtPoint(Point local);
    // The caret's rectangle in the view's coordinates.
    Rect CaretRect();
    // The height the text needs, with the container's insets.
    double TextHeight();
    ParagraphLayouts& Layouts() { return layouts_; }

    // ---- Responder and drawing
    bool isFlipped() const override { return true; }
    bool acceptsFirstResponder() override { return selectable_; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void keyDown(Event* event) override;
    void mouseDown(Event* event) override;
    void mouseDragged(Event* event) override;
    void mouseUp(Event* event) override;
    void drawRect(Rect dirty) override;
    // Whether the caret shows now (it blinks while the view is first responder).
    bool CaretShown() const { return caretOn_; }
    // The blink timer's action: the caret shows or hides.
    void blinkCaret(objc::Object* timer);
    // The caret's blink period in seconds (0: it does not blink).
    static void SetCaretBlinkInterval(double seconds);
    // The blink timer's target.
    class BlinkTarget;

protected:
    explicit TextView(Rect frame);
    ~TextView() override;

private:
    enum class Granularity { Character, Word, Paragraph };
    enum class EditKind { Typing, Deleting, Other };
    struct UndoStep {
        TextRange range;  // what the change put in, in the text after it
        objc::Ref<MutableAttributedString> replaced;  // what it took out
        TextRange selection;  // the selection before it
        EditKind kind;
    };

    void StorageEdited(TextRange edited, long delta);
    // Moves the caret (and the anchor unless extending), reporting the change.
    void MoveTo(long index, bool extend);
    void Select(long anchor, long caret);
    void SelectionChanged();
    // Replaces the range as the user does: asks, edits with the typing
    // attributes, places the caret after the new text, reports.
    bool UserReplace(TextRange range, std::u16string_view text, EditKind kind = EditKind::Other);
    void RecordUndo(TextRange range, long insertedLength, EditKind kind, TextRange selectionBefore);
    bool ApplyUndoStep(std::vector<UndoStep>& from, std::vector<UndoStep>& to);
    objc::Ref<MutableAttributedString> Substring(TextRange range) const;
    void StartBlinking();
    void StopBlinking();
    // Deletes the selection, or the range from the caret to the index when it is empty.
    void DeleteTowards(long index);
    bool EndEditing(TextMovement movement);
    void UpdateTypingAttributes();
    AttributesRef ViewAttributes() const;
    void KeepCaretVisible();
    double ContainerWidth() const;
    Point TextOrigin() const;
    std::u16string SelectedText() const;
    void Notify(const char* name, const char* delegateSelector);
    void Redisplay();

    objc::Ref<TextStorage> storage_;
    ParagraphLayouts layouts_;
    AttributesRef typing_;
    const text::Font* font_;
    quartz::Color textColor_ = quartz::Color::Black();
    quartz::Color background_ = quartz::Color::White();
    TextAlignment alignment_ = TextAlignment::Natural;
    objc::Object* delegate_ = nullptr;
    long anchor_ = 0;  // the fixed end of the selection
    long caret_ = 0;   // the moving end
    double goalX_ = -1;  // where up and down moves aim, kept while they repeat
    double scrollX_ = 0;  // the sideways scroll of a field editor's line
    double padding_ = 5;
    Granularity granularity_ = Granularity::Character;
    TextRange dragOrigin_;  // the word or paragraph a multiple click chose
    TextMovement movement_ = kTextMovementOther;
    bool editable_ = true;
    bool selectable_ = true;
    bool fieldEditor_ = false;
    bool richText_ = true;
    bool importsGraphics_ = false;
    bool spellChecking_ = false;
    bool drawsBackground_ = true;
    bool firstResponder_ = false;
    bool editing_ = false;  // textDidBeginEditing: was sent since the view became first responder
    bool tracking_ = false;
    bool caretOn_ = true;
    bool horizontallyResizable_ = false;
    bool verticallyResizable_ = true;
    bool bullets_ = false;
    bool undoing_ = false;
    bool coalesce_ = false;  // the next typed change may join the last undo step
    std::vector<UndoStep> undo_;
    std::vector<UndoStep> redo_;
    objc::Ref<objc::Object> blinkTarget_;
    objc::Ref<objc::Object> blinkTimer_;
};

} // namespace platform::appkit
