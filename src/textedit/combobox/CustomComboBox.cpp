// The self-drawn combo box: construction, layout, rows and text, drawing
// and closing.
#include "textedit/combobox/CustomComboBox.h"

#include <ombrix/listbox.h>

#include <algorithm>
#include <cmath>

#include "controls/native/AppearanceSupport.h"
#include "core/WhileHolding.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "graphics/context/Graphics.h"
#include "graphics/context/GraphicsSavers.h"
#include "listbox/ListboxControl.h"
#include "listbox/RuntimeListbox.h"
#include "text/TextEncoding.h"
#include "textedit/combobox/CustomComboBoxServices.h"
#include "textedit/editfield/EditFieldClass.h"
#include "windows/controls/RectControl.h"
#include "windows/panes/CocoaPaneDelegate.h"
#include "windows/panes/WindowImp.h"
#include "windows/panes/WindowPane.h"

namespace {

int16_t Clamp16(long v) { return int16_t(std::clamp<long>(v, -32768, 32767)); }

// A new object of a built-in class, one reference; the run-time class is
// made from the definition when the application declared none (as for a
// plug-in), and nil only when that cannot be done.
RuntimeObject* NewBuiltin(ObjectDefinition* defn)
{
    RuntimeClass* cls = PluginLookupObjectDefinition(defn);
    return cls ? RuntimeNewObject(cls) : nullptr;
}

// The list pane of a new Listbox object in the window, built by the
// Listbox's own CreatePane: one column, a vertical scroll bar, no
// horizontal one.
RuntimeListbox* MakeList(RuntimeObject* object, Window* window, Rect bounds)
{
    auto* list = reinterpret_cast<ListboxControl*>(object);
    RuntimeControl& c = list->control;
    c.mWindowPane = window;
    c.mPanelIndex = 0;
    c.mBounds = bounds;
    c.mVisible = 1;
    c.mEnabled = 1;
    list->hScrollBar = 0;
    list->vScrollBar = 1;
    list->hasHeading = 0;
    list->columnCount = 1;
    list->defaultRowHeight = -1;
    list->autoHideScrollbars = 1;
    list->border = 1;
    ListboxCreatePane(object);
    return dynamic_cast<RuntimeListbox*>(c.mImp);
}

} // namespace

CustomComboBox* AsCustomComboBox(ComboBoxControl* control)
{
    return control ? dynamic_cast<CustomComboBox*>(control->mPane) : nullptr;
}

CustomComboBox::CustomComboBox(ComboBoxControl* control, const FontStructure& font, SubPane* parent, int panelIndex,
                               Rect bounds)
    : ComboBox(control, font), SubPane(parent, panelIndex, bounds)
{
    // The pane's own view first: the edit field's view goes inside it.
    if (auto attach = GetCustomComboBoxServices().attachDrawnView) attach(this, parent, bounds);

    mEdit = newEditControl(this, this, panelIndex, GetEditBounds(bounds), true, font);
    if (mEdit) {
        mEdit->ShowPane(true);
        mEditObject = NewBuiltin(EditFieldClass());
        mEdit->mOwner = mEditObject;
        mBounds.bottom = mEdit->mBounds.bottom;
        mHeight = mBounds.bottom - mBounds.top;
        mEdit->addDelegate(static_cast<PaneDelegate*>(this));
        // Tab moves past the combo box as one control: its parts are no stops.
        mEdit->SetTabStop(false);
    }

    mArrow = new BevelButton(this, font, this, panelIndex, GetDiscloseButtonBounds(bounds), string(""), 2);
    mArrow->SetTabStop(false);

    // The list window exists for the whole life of the pane, hidden until
    // the list opens.
    Rect place{0, 0, 100, Clamp16(std::max(1, bounds.right - bounds.left))};
    mListWindow = new Window(string(""), place, Window::floatingShadowBox, 0, 0, 0, 0);
    mListWindow->HideWindow();
    mListShown = 0;
    mListObject = NewBuiltin(ListboxClass());
    if (mListObject) {
        const Rect inside{0, 0, place.bottom, place.right};
        mList = MakeList(mListObject, mListWindow, inside);
        if (mList) mList->mDriver = this;
    }
    // The window and its list are open as a window of compiled code is
    // once its controls are made: the window then activates when selected.
    if (WindowImp* imp = mListWindow->GetWindowImp()) imp->hasFinishedOpen();
    if (mList && mList->GetCocoaDelegate()) mList->GetCocoaDelegate()->hasFinishedOpen();
    FontChanged();
}

CustomComboBox::~CustomComboBox()
{
    // Normally Close let go of these; a pane destroyed without it leaves no
    // list reporting to it.
    if (mList) mList->mDriver = nullptr;
    if (Window* window = std::exchange(mListWindow, nullptr)) window->Close();
    if (RuntimeObject* list = std::exchange(mListObject, nullptr)) RuntimeUnlockObject(list);
    if (RuntimeObject* field = std::exchange(mEditObject, nullptr)) RuntimeUnlockObject(field);
    RemoveBinding();
    if (mControl && mControl->mPane == this) mControl->mPane = nullptr;
}

// ---- Layout

Rect CustomComboBox::GetEditBounds(const Rect& r) const
{
    const int height = std::max(int(std::trunc(mFont.size + 9)), mArrowHeight);
    return Rect{r.top, r.left, Clamp16(r.top + height), Clamp16(r.right - mEditRightMargin)};
}

Rect CustomComboBox::GetDiscloseButtonBounds(const Rect& r) const
{
    return Rect{r.top, Clamp16(r.right - mArrowWidth), Clamp16(r.top + mArrowHeight), r.right};
}

void CustomComboBox::MovePane(const Rect& bounds, bool redraw)
{
    if (mList) CloseList();
    SubPane::MovePane(bounds, redraw);
    if (mEdit) mEdit->MovePane(GetEditBounds(bounds), redraw);
    if (mArrow) mArrow->MovePane(GetDiscloseButtonBounds(bounds), redraw);
}

bool CustomComboBox::UpdateBounds(Rect* bounds)
{
    if (!bounds) return true;
    *bounds = Rect{Clamp16(mBounds.top - 4), Clamp16(mBounds.left - 4), Clamp16(mBounds.bottom + 4),
                   Clamp16(mBounds.right + 4)};
    return true;
}

bool CustomComboBox::GetBaseline(int& baseline)
{
    Graphics* g = getGraphics();
    if (!g) return false;
    g->TextFont(&mFont);
    const int height = mBounds.bottom - mBounds.top;
    baseline = (height - (g->FontHeight() + g->FontLeading()) - 1) / 2 + g->FontAscent();
    g->Release();
    return true;
}

// ---- Rows

int CustomComboBox::GetCount() { return mList ? int(mList->GetCount()) : -1; }

int CustomComboBox::Selection() { return mList ? mList->Selection() : -1; }

void CustomComboBox::SetSelection(int row, bool notify)
{
    if (!mList) return;
    const int32_t saved = mTextUpdate;
    if (!notify) mTextUpdate = 1;
    mList->SetSelection(row, 1);
    mTextUpdate = saved;
}

namespace {

CellEntry* NewCell(const string& text, void* data)
{
    auto* cell = new CellEntry;
    cell->text = text;
    if (auto* tag = static_cast<RuntimeObject*>(data)) {
        RuntimeLockObject(tag);
        cell->tag = tag;
    }
    return cell;
}

} // namespace

void CustomComboBox::AddItem(const string& text, void* data)
{
    if (mList) mList->AddItem(NewCell(text, data), 0, -1);
}

void CustomComboBox::InsertItem(int row, const string& text, void* data)
{
    if (mList) mList->InsertItem(row, NewCell(text, data), 0, -1);
}

void CustomComboBox::AddItems(SimpleVector<string>* items)
{
    if (!items) return;
    for (const string& text : *items) AddItem(text, nullptr);
}

void CustomComboBox::RemoveItem(int row)
{
    if (mList && row >= 0 && row < mList->GetCount()) mList->RemoveItem(row);
}

void CustomComboBox::ChangeItem(int row, const string& text)
{
    if (!mList) return;
    if (CellEntry* cell = mList->GetItemData(row)) {
        cell->text = text;
        mList->InvalidateRow(row);
    }
}

void CustomComboBox::ResetContent()
{
    if (!mList) return;
    // Emptying the list and the text is the pane's own change: no Change,
    // no TextChanged, no completion.
    const int32_t saved = mTextUpdate;
    mTextUpdate = 1;
    mList->ResetContent();
    mTextUpdate = 1;
    if (mEdit) mEdit->SetText(string(""));
    mTextUpdate = saved;
    mLastSelection = -1;
}

void* CustomComboBox::GetItemData(int row)
{
    CellEntry* cell = mList ? mList->GetItemData(row) : nullptr;
    return cell ? cell->tag : nullptr;
}

void CustomComboBox::SetItemData(int row, void* data)
{
    CellEntry* cell = mList ? mList->GetItemData(row) : nullptr;
    if (!cell) return;
    auto* tag = static_cast<RuntimeObject*>(data);
    if (tag) RuntimeLockObject(tag);
    if (RuntimeObject* old = std::exchange(cell->tag, tag)) RuntimeUnlockObject(old);
}

int CustomComboBox::FindRowByData(void* data)
{
    const int count = GetCount();
    for (int r = 0; r < count; ++r)
        if (GetItemData(r) == data) return r;
    return -1;
}

string CustomComboBox::GetPopupItem(int row)
{
    CellEntry* cell = mList ? mList->GetItemData(row) : nullptr;
    return cell ? cell->text : string("");
}

// ---- Text

string CustomComboBox::GetText() { return mEdit ? mEdit->GetText(kEditEncodingUTF8) : string(""); }

void CustomComboBox::SetText(const string& text)
{
    if (mEdit) {
        const int32_t saved = mTextUpdate;
        mTextUpdate = 1;
        mEdit->SetText(text);
        mTextUpdate = saved;
    }
    ComboBox::TextChanged();
}

unsigned long CustomComboBox::GetSelStart()
{
    return mEdit ? static_cast<unsigned long>(std::max(0, mEdit->GetSelStart())) : 0;
}

unsigned long CustomComboBox::GetSelLength()
{
    return mEdit ? static_cast<unsigned long>(std::max(0, mEdit->GetSelLength())) : 0;
}

void CustomComboBox::SetSelStart(unsigned long start)
{
    if (mEdit) mEdit->SetSelStart(int(std::min<unsigned long>(start, 0x7FFFFFFF)));
}

void CustomComboBox::SetSelLength(unsigned long length)
{
    if (mEdit) mEdit->SetSelLength(int(std::min<unsigned long>(length, 0x7FFFFFFF)));
}

void CustomComboBox::SelectEditText(long start, long end)
{
    if (!mEdit) return;
    const int32_t saved = mTextUpdate;
    mTextUpdate = 1;
    mEdit->SetSelection(start, end);
    mTextUpdate = saved;
}

// The edit text becomes the row's text without a completion; TextChanged is
// raised when the text did change and the change is not the pane's own.
void CustomComboBox::ChangeSelectedText(const string& text)
{
    if (!mEdit) return;
    if (mEdit->GetText(kEditEncodingUTF8) == text) return;
    const int32_t saved = mTextUpdate;
    mTextUpdate = 1;
    mEdit->SetText(text);
    mTextUpdate = saved;
    if (!saved) ComboBox::TextChanged();
}

void CustomComboBox::Change()
{
    // The handlers of TextChanged and Change may close the window: the pane
    // stays whole until this returns.
    if (!Protect()) return;
    const bool paneChange = mTextUpdate != 0;
    if (mEdit) {
        const int row = Selection();
        ChangeSelectedText(row >= 0 && row < GetCount() ? GetPopupItem(row) : string(""));
        if (paneChange)
            InvalidatePane(true);
        else
            CloseList();
    }
    if (!paneChange && !mClosing) {
        ComboBox::Change();
        mLastSelection = Selection();
    }
    UnprotectCausesDeath();
}

int CustomComboBox::HandleAction(int action)
{
    if (action == 2000) {
        if (Selection() != mLastSelection) Change();
        return true;
    }
    return SubPane::HandleAction(action);
}

bool CustomComboBox::KeyUp(const string& key)
{
    ComboBoxControl* control = mControl;
    if (!control) return false;
    RuntimeCode code = RectControlEvent(&control->control, kRectKeyUp);
    if (!code) return false;
    bool handled = false;
    WhileHolding(&control->control.header, [&] {
        handled = reinterpret_cast<bool (*)(RuntimeObject*, stringStorage*)>(code)(&control->control.header,
                                                                                   key.Storage());
    });
    return handled;
}

// ---- Font

void CustomComboBox::FontChanged()
{
    if (mList) {
        mList->mFontName = mFont.name;
        mList->SetFontSize(mFont.size);
        mList->SetFontUnit(mFont.textUnit);
        mList->mTextStyle = (mFont.bold ? 1 : 0) | (mFont.italic ? 2 : 0) | (mFont.underline ? 4 : 0);
        mList->InvalidateRowHeight();
        mList->InvalidatePane(true);
    }
    if (mEdit) mEdit->setFont(mFont);
    if (mArrow) mArrow->setFont(mFont);
    InvalidatePane(true);
}

// ---- Drawing

namespace {

// The arrow's mark: a small triangle pointing down, centred in the button.
void DrawArrowMark(Graphics* g, const BevelButton& arrow)
{
    const Rect& b = arrow.mBounds;
    const int cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
    RGBColor mark{0x3333, 0x3333, 0x3333};
    if (!arrow.mEnabled || !arrow.mActive) mark = RGBColor{0x9999, 0x9999, 0x9999};
    const RGBColor saved = g->mForeColor;
    g->RGBForeColor(&mark);
    for (int i = 0; i < 4; ++i) {
        g->MoveTo(cx - 3 + i, cy - 1 + i);
        g->LineTo(cx + 3 - i, cy - 1 + i);
    }
    g->RGBForeColor(&saved);
}

} // namespace

void CustomComboBox::Redraw(Graphics* g)
{
    if (!g) return;
    if (mDrawingOffscreen) {
        if (mEdit) mEdit->DrawIntoOffscreen(g);
    }
    if (mArrow) {
        mArrow->DrawHeaders(g);
        DrawArrowMark(g, *mArrow);
    }
    if (HasFocus() && mControl && mControl->mUseFocusRing && AppearanceManagerInstalled()) {
        const Rect ring{Clamp16(mBounds.top + 1), Clamp16(mBounds.left + 1), Clamp16(mBounds.bottom - 1),
                        Clamp16(mBounds.right - 1)};
        g->DrawFocusRing(&ring);
    }
}

void CustomComboBox::DrawIntoOffscreen(Graphics* g) { DrawIntoOffscreen(g, mBounds.left, mBounds.top); }

void CustomComboBox::DrawIntoOffscreen(Graphics* g, long x, long y)
{
    if (!g) return;
    const long dh = x - mBounds.left, dv = y - mBounds.top;
    TempShiftPane(this, dh, dv);
    {
        GraphicsClipSaver clip(g);
        g->ClipRect(mBounds);
        mDrawingOffscreen = 1;
        Redraw(g);
        mDrawingOffscreen = 0;
    }
    TempShiftPane(this, -dh, -dv);
}

// ---- Close

void CustomComboBox::Close()
{
    // Nothing the parts report while they go raises an event.
    mBusy = 1;
    mTextUpdate = 1;
    if (mList) mList->mDriver = nullptr;
    mList = nullptr;
    if (Window* window = std::exchange(mListWindow, nullptr)) window->Close();
    if (RuntimeObject* list = std::exchange(mListObject, nullptr)) RuntimeUnlockObject(list);
    // The edit field and the arrow are children: SubPane::Close closes them.
    if (EditControl* edit = std::exchange(mEdit, nullptr)) {
        edit->setDelegate(nullptr);
        edit->mOwner = nullptr;
    }
    if (RuntimeObject* field = std::exchange(mEditObject, nullptr)) RuntimeUnlockObject(field);
    mArrow = nullptr;
    SubPane::Close();
}
