// The pane bases ComboBox and PopupMenu: the events they raise on the
// control, binding to a data control, and PopupMenu's defaults.
#include <ombrix/strings.h>

#include "controls/popups/PopupControls.h"
#include "core/WhileHolding.h"
#include "core/util/Assert.h"
#include "graphics/context/Graphics.h"
#include "text/TextEncoding.h"
#include "windows/controls/RectControl.h"

namespace {

// What the defaults of PopupMenu report: every pane class overrides them.
void NotSupported(long line)
{
    // The line argument is only a label for the alert, by which a report can be matched to the
    // default that raised it. The call returns, so each default still has to give its own neutral
    // result.
    DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, "Common/runpopup", line, "false",
                             "Not supported in cocoa at this time");
}

RuntimeObject* HeaderOf(ComboBoxControl* control) { return &control->control.header; }

} // namespace

// ---- ComboBox

ComboBox::ComboBox(ComboBoxControl* control, const FontStructure& font) : mControl(control), mFont(font) {}

// The comparison matters when the control already has another pane: that newer pointer must
// survive the end of this one.
ComboBox::~ComboBox()
{
    // The deriving pane ran RemoveBinding while it was whole; the control
    // lets go of this pane.
    if (mControl && mControl->mPane == this) mControl->mPane = nullptr;
}

void ComboBox::InitializeBinding()
{
    if (!mControl) return;
    BindByName(&mControl->control, DataAwareKind::kPopupMenu);
}

void ComboBox::RemoveBinding()
{
    if (mControl) Unbind(&mControl->control, DataAwareKind::kPopupMenu);
}

// Runs the Change handler, then tells the data receivers. The guard stops recursion: a handler
// that selects another row comes back here and returns at once, without a second event.
void ComboBox::Change()
{
    ComboBoxControl* control = mControl;
    if (!control || control->mChangeGuard) return;
    // The control is held while its handlers run: one that closes the window
    // leaves the object whole until the guard is cleared.
    WhileHolding(HeaderOf(control), [&] {
        control->mChangeGuard = 1;
        if (RuntimeCode code = PopupEvent(control, kPopupChange))
            reinterpret_cast<void (*)(RuntimeObject*)>(code)(HeaderOf(control));
        // The handler may have closed or replaced this pane, and then the receivers are not told.
        // From here on only the local control is used, because members of this pane may no longer
        // exist.
        if (control->mPane == this) control->mDataReceivers.DataChanged();
        control->mChangeGuard = 0;
    });
}

void ComboBox::TextChanged()
{
    ComboBoxControl* control = mControl;
    if (!control) return;
    if (RuntimeCode code = ComboEvent(control, kComboTextChanged))
        WhileHolding(HeaderOf(control), [&] { reinterpret_cast<void (*)(RuntimeObject*)>(code)(HeaderOf(control)); });
}

// Offers the key to the control's handler; true means the handler consumed it. Popup menus always
// answer false here, as the event belongs to combo boxes.
bool ComboBox::KeyDown(unsigned char key)
{
    ComboBoxControl* control = mControl;
    if (!control || IsPopupMenu()) return false;
    RuntimeCode code = RectControlEvent(&control->control, kRectKeyDown);
    if (!code) return false;
    char byte = char(key);
    // The byte is read in the keyboard's encoding. The local string owns the storage handed to the
    // handler, so it has to outlive the call.
    string text = string::FromBytes(&byte, 1, GetKeyboardEncoding());
    bool handled = false;
    WhileHolding(HeaderOf(control), [&] {
        handled = reinterpret_cast<bool (*)(RuntimeObject*, stringStorage*)>(code)(HeaderOf(control), text.Storage());
    });
    return handled;
}

// Here the pane is locked, not the control as in Change, so the pane outlasts a handler that
// closes it. The lost-focus counterpart holds neither and touches nothing after its call.
void ComboBox::PopupMenuGotFocus()
{
    ComboBoxControl* control = mControl;
    if (!control) return;
    RuntimeCode code = PopupEvent(control, kPopupGotFocus);
    if (!code) return;
    SubPane* pane = PanePart();
    pane->Lock();
    reinterpret_cast<void (*)(RuntimeObject*)>(code)(HeaderOf(control));
    pane->Unlock();
}

void ComboBox::PopupMenuLostFocus()
{
    ComboBoxControl* control = mControl;
    if (!control) return;
    if (RuntimeCode code = PopupEvent(control, kPopupLostFocus))
        reinterpret_cast<void (*)(RuntimeObject*)>(code)(HeaderOf(control));
}

bool ComboBox::CBMouseDown(int x, int y)
{
    ComboBoxControl* control = mControl;
    if (!control) return false;
    RuntimeCode code = PopupEvent(control, kPopupMouseDown);
    if (!code) return false;
    // The bounds are read only while the call's arguments are built, before the handler's body
    // runs, so a handler that moves or closes the pane cannot disturb them.
    const Rect& b = PanePart()->mBounds;
    bool handled = false;
    WhileHolding(HeaderOf(control), [&] {
        handled = reinterpret_cast<bool (*)(RuntimeObject*, int32_t, int32_t)>(code)(HeaderOf(control), x - b.left,
                                                                                     y - b.top);
    });
    return handled;
}

bool ComboBox::CBMouseUp(int x, int y)
{
    ComboBoxControl* control = mControl;
    if (!control) return false;
    RuntimeCode code = PopupEvent(control, kPopupMouseUp);
    if (!code) return false;
    const Rect& b = PanePart()->mBounds;
    bool handled = false;
    WhileHolding(HeaderOf(control), [&] {
        handled = reinterpret_cast<bool (*)(RuntimeObject*, int32_t, int32_t)>(code)(HeaderOf(control), x - b.left,
                                                                                     y - b.top);
    });
    return handled;
}

// ---- PopupMenu

PopupMenu::PopupMenu(ComboBoxControl* control, PopupMenuDelegate* delegate, const FontStructure& font,
                     SubPane* parent, int panelIndex, Rect bounds, bool editable, bool)
    : ComboBox(control, font),
      SubPane(parent, panelIndex, bounds),
      mPopupDelegate(delegate),
      mHasControl(control != nullptr),
      mEditable(editable)
{
    FinishConstruction();
    // Without an initial value there is no row to choose, so the index starts at -1, the value for
    // no selection.
    if (control && !control->mInitialValue) control->mListIndex = -1;
}

// Both steps happen here, ahead of the base destructors, because unbinding and the control's way
// to this pane need the whole object.
PopupMenu::~PopupMenu()
{
    RemoveBinding();
    if (mControl && mControl->mPane == this) mControl->mPane = nullptr;
}

// Protect and UnprotectCausesDeath bracket the work, so the pane can still store its selection
// after a handler has closed it. A refused Protect means no event at all.
void PopupMenu::Change()
{
    if (!Protect()) return;
    ComboBox::Change();
    // Read after the handlers, so a row they chose counts as reported. If the user picks row 4 and
    // the handler sets row 1, 1 is stored and HandleAction raises no further Change for it.
    if (mControl) mLastSelection = Selection();
    UnprotectCausesDeath();
}

int PopupMenu::GetCount() { return NotSupported(738), 0; }

string PopupMenu::GetPopupItem(int row)
{
    // GetText passes -1 when nothing is selected; that is an ordinary state and gives empty text
    // without the alert.
    if (row == -1) return string("");
    NotSupported(750);
    return string();
}

void* PopupMenu::GetItemData(int) { return NotSupported(796), nullptr; }
void PopupMenu::SetItemData(int, void*) { NotSupported(811); }
void PopupMenu::AddItem(const string&, void*) { NotSupported(824); }
void PopupMenu::AddItems(SimpleVector<string>*) { NotSupported(857); }
void PopupMenu::AddSeparator() { NotSupported(885); }
void PopupMenu::InsertItem(int, const string&, void*) { NotSupported(908); }
void PopupMenu::RemoveItem(int) { NotSupported(925); }

void PopupMenu::ResetContent()
{
    NotSupported(952);
    // With -1 stored, a later choice of any row, row 0 included, differs from the last selection
    // and raises Change.
    mLastSelection = -1;
}

void PopupMenu::ChangeItem(int, const string&) { NotSupported(980); }
int PopupMenu::Selection() { return NotSupported(999), 0; }
void PopupMenu::SetSelection(int, bool) { NotSupported(1010); }

bool PopupMenu::UpdateBounds(Rect*)
{
    NotSupported(1065);
    return true;
}

// Compares pointers, not contents, and returns the first match, so of two rows with the same data
// the lower one is found; -1 when none matches.
int PopupMenu::FindRowByData(void* data)
{
    const int count = GetCount();
    for (int r = 0; r < count; ++r)
        if (GetItemData(r) == data) return r;
    return -1;
}

void PopupMenu::FontChanged() { InvalidatePane(true); }

string PopupMenu::GetText()
{
    if (mEditable == 0) return GetPopupItem(Selection());
    return GetEditText();
}

void PopupMenu::SetText(const string& text)
{
    // On a pane that is not editable the text is that of the selected row, so setting it is
    // ignored.
    if (mEditable != 0) SetEditText(text);
}

bool PopupMenu::GetBaseline(int& baseline)
{
    Graphics* g = getGraphics();
    if (!g) return false;
    g->TextFont(&mFont);
    const int height = mBounds.bottom - mBounds.top;
    // Centres the line in the pane, then goes down by the ascent. With height 20, font height 12,
    // leading 2 and ascent 10 this is (20 - 14 - 1) / 2 + 10 = 12. In a pane shorter than the line
    // the first part turns negative and the baseline moves up.
    baseline = (height - (g->FontHeight() + g->FontLeading()) - 1) / 2 + g->FontAscent();
    g->Release();
    return true;
}

void PopupMenu::Close()
{
    // The rows (and their tags) go first; SubPane::Close tells the pane
    // delegate that the pane is closing.
    ResetContent();
    SubPane::Close();
}

void PopupMenu::HandleMouseUp(int x, int y) { MouseUp(x, y); }

void PopupMenu::GainedFocus()
{
    // No focus events are raised while the pane closes.
    if (!mClosing) PopupMenuGotFocus();
}

void PopupMenu::LostFocus()
{
    if (!mClosing) PopupMenuLostFocus();
}

int PopupMenu::HandleAction(int action)
{
    if (action == 2000) {
        // Choosing the row that is already selected raises no Change, yet the action still counts
        // as handled.
        if (Selection() != mLastSelection) Change();
        return true;
    }
    return SubPane::HandleAction(action);
}

// Releases the row's tag but leaves the pointer in the row, so the caller must remove or overwrite
// it before the data is read again. Only panes built with a control keep runtime objects there;
// for others the data is left alone.
void PopupMenu::DisposeItemData(int row)
{
    if (!mHasControl) return;
    if (auto* tag = static_cast<RuntimeObject*>(GetItemData(row))) RuntimeUnlockObject(tag);
}
