// The portable canvas pane: drawing (Backdrop, double buffer, Paint),
// focus, mouse and keys, activation and geometry, and for an
// EmbeddedWindowControl the container's part in each.
#include <algorithm>

#include "app/EventFocus.h"
#include "controls/canvas/Canvas.h"
#include "controls/native/AppearanceSupport.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "graphics/context/Graphics.h"
#include "graphics/context/GraphicsSavers.h"
#include "graphics/drawable/Drawable.h"
#include "graphics/drawable/DrawablePane.h"
#include "graphics/language/RuntimeGraphics.h"
#include "graphics/pictures/PictureObject.h"
#include "windows/panes/CocoaPaneDelegate.h"
#include "windows/panes/WindowPane.h"
#include "windows/views/EmbeddedWindowControl.h"
#include "windows/views/RuntimeView.h"

namespace {

// True only while HandleCMMClick runs HandleClick; CanvasContextualClick lets code reached from a
// MouseDown event tell a contextual click from a plain one.
bool gCMMClick = false;

using PaintCode = void (*)(RuntimeObject*, RuntimeObject*);
using PlainCode = void (*)(RuntimeObject*);
using MouseDownCode = bool (*)(RuntimeObject*, int32_t, int32_t);
using MouseCode = void (*)(RuntimeObject*, int32_t, int32_t);

int Width(const Rect& r) { return r.right - r.left; }
int Height(const Rect& r) { return r.bottom - r.top; }

// Rect holds top, left, bottom, right in that order. The result is never inverted: for spans 0 to
// 10 and 20 to 30 the raw answer is left 20, right 10, and right is then raised to 20, giving an
// empty rectangle that clips everything away.
Rect Intersect(const Rect& a, const Rect& b)
{
    Rect r{std::max(a.top, b.top), std::max(a.left, b.left), std::min(a.bottom, b.bottom), std::min(a.right, b.right)};
    if (r.bottom < r.top) r.bottom = r.top;
    if (r.right < r.left) r.right = r.left;
    return r;
}

// A positive amount moves each edge outwards, a negative one inwards: 0 to 100 grown by 3 is -3 to
// 103, grown by -1 it is 1 to 99.
Rect Grown(const Rect& r, int by)
{
    return Rect{int16_t(r.top - by), int16_t(r.left - by), int16_t(r.bottom + by), int16_t(r.right + by)};
}

// The Backdrop's image, nil when the control has none.
Drawable* BackdropImage(CanvasControl* control, PictureObject** picture = nullptr)
{
    // On this early return the caller's picture pointer is not written, so callers set it to null
    // beforehand. A picture without a drawable also gives null, but then the pointer has been
    // filled in.
    if (!control || !control->mBackdrop || !IsPicture(control->mBackdrop)) return nullptr;
    PictureObject* p = AsPicture(control->mBackdrop);
    if (picture) *picture = p;
    return p ? p->drawable : nullptr;
}

// Unpacks 0xRRGGBB into 16-bit channels. Multiplying by 257 repeats the byte, so 0x80 becomes
// 0x8080 and 0xFF reaches the full 0xFFFF; a shift by 8 would stop at 0xFF00. Bits above the low
// 24 are ignored.
RGBColor ColourOf(uint32_t packed)
{
    return RGBColor{uint16_t(((packed >> 16) & 0xFF) * 257), uint16_t(((packed >> 8) & 0xFF) * 257),
                    uint16_t((packed & 0xFF) * 257)};
}

// A Graphics object over the context for Paint; the context is cleared
// from it afterwards, so a kept object draws nothing later.
struct PaintObject {
    explicit PaintObject(Graphics* context) : object(NewGraphicsObject(context)) {}
    ~PaintObject()
    {
        if (!object) return;
        // The pointer is cleared before the context is released, so the object never refers to a
        // context it no longer holds. The unlock below gives up only this struct's own reference;
        // an object the Paint code has stored lives on without a context.
        if (Graphics* kept = object->mImp) {
            object->mImp = nullptr;
            kept->Release();
        }
        RuntimeUnlockObject(&object->header);
    }
    RuntimeGraphics* object;
};

} // namespace

bool CanvasContextualClick() { return gCMMClick; }

RuntimeCanvas::RuntimeCanvas(CanvasControl* control, Rect bounds, unsigned char)
    : SubPane(control->control.mWindowPane, control->control.mPanelIndex, bounds), mControl(control),
      mCanvasVisible(control->control.mVisible)
{
    if (Drawable* image = BackdropImage(control)) image->Preload();
}

RuntimeCanvas::~RuntimeCanvas() = default;

// Gives the embedded view when the control is an EmbeddedWindowControl, and null for a plain
// canvas; callers use the null as their test for which kind they have. The class check must come
// first, since the cast reads a field that only the embedded kind has.
RuntimeView* RuntimeCanvas::TemplateWindow() const
{
    if (!mControl || !ObjectIsa(&mControl->control.header, EmbeddedWindowControlClass(), false)) return nullptr;
    return reinterpret_cast<EmbeddedWindowControlObject*>(mControl)->mView;
}

// Gets the buffer ready for one Redraw. False means there is no usable buffer, and Redraw then
// draws straight into its own context.
bool RuntimeCanvas::PrepareOffscreen()
{
    const int w = Width(mBounds), h = Height(mBounds);
    // Empty bounds cannot size a buffer, so one that already exists is reported as usable and left
    // as it is.
    if (w <= 0 || h <= 0) return mOffscreen != nullptr;
    int32_t ow = 0, oh = 0;
    if (mOffscreen) mOffscreen->getSize(ow, oh);
    // A buffer of the wrong size is replaced, but not while a buffered Paint is running: the outer
    // Redraw holds a plain pointer to it and copies from it afterwards. A redraw nested in Paint
    // therefore reuses the buffer at its old size.
    if ((!mOffscreen || ow != w || oh != h) && mPaintDepth == 0) {
        mOffscreen.reset();
        auto made = std::make_unique<DrawablePane>(Rect{0, 0, int16_t(h), int16_t(w)}, 32, true, nullptr);
        // The previous buffer is already gone here, so a failure leaves mOffscreen null.
        if (!made->IsValid()) return false;
        mOffscreen = std::move(made);
    }
    if (!mOffscreen) return false;
    Graphics* og = mOffscreen->getGraphics();
    if (!og) return false;
    // The drawing colour is put back after the fill, so that Paint does not start with the
    // background colour as its pen.
    const RGBColor saved = og->mForeColor;
    RGBColor fill{};
    Window* window = GetSubPaneWindow(this);
    if (window && window->mHasBackColor) fill = ColourOf(window->mBackColor);
    else KaleidoscopeColor(1, &fill, nullptr);
    og->RGBForeColor(&fill);
    const Rect all{0, 0, int16_t(oh ? oh : h), int16_t(ow ? ow : w)};
    og->FillRect(&all);
    og->RGBForeColor(&saved);
    og->Release();
    return true;
}

// The wrapper lives just for the event call and has let go of the context by the time this
// returns, so the caller can go on using it. Without a Paint event no wrapper is built.
void RuntimeCanvas::FirePaint(Graphics* context)
{
    RuntimeCode paint = CanvasEventCode(mControl, kCanvasPaint);
    if (!paint) return;
    PaintObject object(context);
    if (object.object) reinterpret_cast<PaintCode>(paint)(&mControl->control.header, &object.object->header);
}

// Paints from back to front: container colour, Backdrop, Paint event, focus ring. With a buffer,
// the Backdrop and Paint go into it and a single copy brings them to the screen; without one they
// go directly into g. The clip is the part needing an update, cut to the pane's bounds.
void RuntimeCanvas::Redraw(Graphics* g)
{
    if (!g || !IsTrulyVisible()) return;
    g->SelectGraphics();
    Rect r;
    if (!GetVisibleUpdateBounds(&r)) return;
    r = Intersect(r, mBounds);
    g->ClipRect(r);
    const bool buffered = mControl && mControl->mDoubleBuffer;
    // Frees the buffer once double buffering has been switched off, unless a Paint further up the
    // stack is still drawing into it.
    if (!buffered && mOffscreen && mPaintDepth == 0) mOffscreen.reset();
    Graphics* og = nullptr;
    // og stays null when buffering is off or the buffer could not be made; from here on it alone
    // decides which route is taken.
    if (buffered && PrepareOffscreen()) og = mOffscreen->getGraphics();
    // A container's background colour under everything.
    if (RuntimeView* tw = TemplateWindow(); tw && tw->mHasBackColor) {
        GraphicsStateSaver saver(g);
        const RGBColor colour = ColourOf(uint32_t(tw->mBackColor));
        g->RGBForeColor(&colour);
        g->FillRect(&r);
    }
    PictureObject* picture = nullptr;
    if (Drawable* image = BackdropImage(mControl, &picture)) {
        mControl->mBackdropGeneration = image->getGeneration();
        int32_t w = 0, h = 0;
        image->getSize(w, h);
        // The buffer's origin is the pane's own corner, while g uses the surrounding coordinates:
        // for a pane at left 20, top 30 the image goes to 0, 0 in the buffer but to 20, 30 in g.
        if (og) og->CopyFromOffscreen(0, 0, image, 0, 0, w, h, false);
        else g->CopyFromOffscreen(mBounds.left, mBounds.top, image, 0, 0, w, h, false);
    }
    RuntimeCode paint = CanvasEventCode(mControl, kCanvasPaint);
    if (!paint) {
        // With no Paint event the buffer holds something worth showing only if a Backdrop was
        // drawn. Copying it otherwise would cover the container's colour with the plain fill.
        if (og && BackdropImage(mControl))
            g->CopyFromOffscreen(mBounds.left, mBounds.top, mOffscreen.get(), 0, 0, Width(mBounds), Height(mBounds), false);
    } else if (!og) {
        FirePaint(g);
        // Paint may have selected another context or changed the clip, so both are set again for
        // what follows.
        g->SelectGraphics();
        g->ClipRect(r);
    } else {
        ++mPaintDepth;
        // The offscreen lives on until the outermost Paint ends, whatever a
        // redraw inside Paint asks for.
        DrawablePane* offscreen = mOffscreen.get();
        FirePaint(og);
        g->CopyFromOffscreen(mBounds.left, mBounds.top, offscreen, 0, 0, Width(mBounds), Height(mBounds), false);
        --mPaintDepth;
    }
    if (og) og->Release();
    // The ring around a focused canvas, in the room UpdateBounds keeps.
    if (mControl && mControl->mUseFocusRing && GetFocusPane() == this) {
        g->SelectGraphics();
        // The clip so far ends at mBounds and would cut off whatever part of the ring lies outside
        // it.
        g->ClipRect(Grown(mBounds, 3));
        const Rect ring = Grown(mBounds, -1);
        g->DrawFocusRing(&ring);
    }
}

// Draws the pane into a context supplied by the caller, without using mOffscreen even when double
// buffering is on. The base class draws last, over the Backdrop and Paint.
void RuntimeCanvas::DrawIntoOffscreen(Graphics* g)
{
    if (!g || !IsTrulyVisible()) return;
    PictureObject* picture = nullptr;
    if (Drawable* image = BackdropImage(mControl, &picture)) {
        mControl->mBackdropGeneration = image->getGeneration();
        int32_t w = 0, h = 0;
        image->getSize(w, h);
        // No clip has been set yet, so the copied size is limited instead: a 300 by 50 image in a
        // 200 by 100 pane copies 200 by 50.
        g->CopyFromOffscreen(mBounds.left, mBounds.top, image, 0, 0, std::min(w, Width(mBounds)),
                             std::min(h, Height(mBounds)), picture->transparent != 0);
    }
    if (CanvasEventCode(mControl, kCanvasPaint)) {
        // The clip is set before the origin moves, while mBounds still matches g's coordinates.
        // The shifted origin then makes the pane's corner 0, 0 for Paint, and the old origin must
        // be back before the base class draws.
        g->ClipRect(mBounds);
        const int32_t ox = g->mOriginX, oy = g->mOriginY;
        g->SetOrigin(-mBounds.left, -mBounds.top);
        FirePaint(g);
        g->SetOrigin(ox, oy);
    }
    SubPane::DrawIntoOffscreen(g);
}

// Drawing through the control's Graphics property can happen outside Redraw, so its context gets
// its clip here: the visible part of the pane, or an empty rectangle when nothing shows.
void RuntimeCanvas::EstablishDrawingSurface()
{
    if (mClosing) return;
    SubPane::EstablishDrawingSurface();
    Graphics* context = mControl ? ContextOf(mControl->mGraphics) : nullptr;
    if (!context) return;
    Rect r;
    // A hidden canvas draws nothing through its Graphics property.
    if (IsTrulyVisible() && GetVisibleUpdateBounds(&r)) context->ClipRect(Intersect(r, mBounds));
    else context->ClipRect(Rect{0, 0, 0, 0});
}

void RuntimeCanvas::ResetDrawingSurface()
{
    // Lets go of the Graphics property's object once a native view exists. Clearing the field
    // keeps EstablishDrawingSurface from reaching an object the control has given up.
    if (!mClosing && mControl && mControl->mGraphics && mCocoaDelegate && mCocoaDelegate->GetView()) {
        RuntimeUnlockObject(mControl->mGraphics);
        mControl->mGraphics = nullptr;
    }
    SubPane::ResetDrawingSurface();
}

bool RuntimeCanvas::AcceptFocus() { return mControl && mControl->mAcceptFocus && mEnabled && IsTrulyVisible(); }

void RuntimeCanvas::GainedFocus()
{
    if (!mControl) return;
    if (mControl->mUseFocusRing) InvalidatePaneRect(&mBounds, 0);
    RuntimeCode code = CanvasEventCode(mControl, kCanvasGotFocus);
    // Event code may destroy this pane, so the call runs between Protect and UnprotectCausesDeath.
    // Once the latter returns true no member may be touched; here it is the last step, so its
    // result is not needed.
    if (code && Protect()) {
        reinterpret_cast<PlainCode>(code)(&mControl->control.header);
        UnprotectCausesDeath();
    }
}

void RuntimeCanvas::LostFocus()
{
    if (!mControl) return;
    if (mControl->mUseFocusRing) {
        // Redraw lets the ring reach 3 beyond the bounds, so the same area is invalidated; mBounds
        // alone could leave traces of the ring behind.
        const Rect ring = Grown(mBounds, 3);
        InvalidatePaneRect(&ring, 0);
    }
    RuntimeCode code = CanvasEventCode(mControl, kCanvasLostFocus);
    if (code && Protect()) {
        reinterpret_cast<PlainCode>(code)(&mControl->control.header);
        UnprotectCausesDeath();
    }
}

bool RuntimeCanvas::UpdateBounds(Rect* r)
{
    *r = Grown(mBounds, 3);
    return true;
}

bool RuntimeCanvas::HandleKeyPress(unsigned char ch, unsigned char keyCode, short modifiers)
{
    // Without AcceptTabs a Tab is the window's, to move the focus.
    if (ch == 9 && !(mControl && mControl->mAcceptTabs)) return false;
    return SubPane::HandleKeyPress(ch, keyCode, modifiers);
}

// Runs MouseDown and then, on a second click, DoubleClick, whatever MouseDown answered. The return
// value is MouseDown's answer, but it is also true when Protect refuses or an event destroys the
// pane.
bool RuntimeCanvas::HandleClick(int x, int y, int modifiers)
{
    if (!mEnabled || !mControl) return false;
    mDoubleClick.Clicked(x, y, modifiers);
    // Taken before any event runs, so nothing MouseDown does can change whether this was a double
    // click.
    const bool twice = mDoubleClick.doubleClick;
    CanvasControl* control = mControl;
    bool result = false;
    if (RuntimeCode down = CanvasEventCode(control, kCanvasMouseDown)) {
        if (!Protect()) return true;
        // Events get positions relative to the pane: a click at x 130 on a pane whose left is 100
        // arrives as 30.
        result = reinterpret_cast<MouseDownCode>(down)(&control->control.header, x - mBounds.left, y - mBounds.top);
        if (UnprotectCausesDeath()) return true;
        // Capture comes after the death check because it hands over this pane, and only a
        // MouseDown that answered true asks for it.
        if (result) CaptureMouse(this);
    }
    if (twice && mControl)
        if (RuntimeCode dbl = CanvasEventCode(mControl, kCanvasDoubleClick)) {
            if (!Protect()) return true;
            reinterpret_cast<MouseCode>(dbl)(&mControl->control.header, x - mBounds.left, y - mBounds.top);
            if (UnprotectCausesDeath()) return true;
        }
    return result;
}

// The base class has first refusal; the canvas events run only when it did not handle the click.
bool RuntimeCanvas::HandleCMMClick(int x, int y, int modifiers)
{
    if (SubPane::HandleCMMClick(x, y, modifiers)) return true;
    // The earlier value is restored rather than false, so a contextual click nested in another
    // leaves the outer one's flag set.
    const bool saved = gCMMClick;
    gCMMClick = true;
    const bool handled = HandleClick(x, y, modifiers);
    gCMMClick = saved;
    return handled;
}

void RuntimeCanvas::HandleMouseDrag(int x, int y)
{
    RuntimeCode drag = CanvasEventCode(mControl, kCanvasMouseDrag);
    if (!drag) return;
    if (!Protect()) return;
    reinterpret_cast<MouseCode>(drag)(&mControl->control.header, x - mBounds.left, y - mBounds.top);
    // The flush uses the pane, so it is skipped when the event has destroyed it.
    if (UnprotectCausesDeath()) return;
    FlushPort();
}

void RuntimeCanvas::HandleMouseUp(int x, int y)
{
    RuntimeCode up = CanvasEventCode(mControl, kCanvasMouseUp);
    if (!up || !Protect()) return;
    reinterpret_cast<MouseCode>(up)(&mControl->control.header, x - mBounds.left, y - mBounds.top);
    UnprotectCausesDeath();
}

void RuntimeCanvas::EnableMenuOptions()
{
    if (RuntimeCode code = CanvasEventCode(mControl, kCanvasEnableMenuItems); code && Protect()) {
        reinterpret_cast<PlainCode>(code)(&mControl->control.header);
        if (UnprotectCausesDeath()) return;
    }
    SubPane::EnableMenuOptions();
}

// Action 7 turns mCanvasVisible on and 8 turns it off. Repeating one changes nothing here, so the
// pane is invalidated only on a real change; either way the action goes on to the base class.
int RuntimeCanvas::HandleAction(int action)
{
    if (action == 7 && !mCanvasVisible) {
        mCanvasVisible = 1;
        InvalidatePane(true);
    } else if (action == 8 && mCanvasVisible) {
        mCanvasVisible = 0;
        InvalidatePane(true);
    }
    return SubPane::HandleAction(action);
}

// The base class is called first here and last in Deactivate, so both events run between the two
// base calls. An embedded window's view gets the event in place of the canvas event, never both.
void RuntimeCanvas::Activate()
{
    SubPane::Activate();
    if (!IsTrulyVisible()) return;
    if (RuntimeView* tw = TemplateWindow()) FireViewEvent(tw, kWindowActivate);
    else if (RuntimeCode code = CanvasEventCode(mControl, kCanvasActivate))
        reinterpret_cast<PlainCode>(code)(&mControl->control.header);
}

void RuntimeCanvas::Deactivate()
{
    if (IsTrulyVisible()) {
        if (RuntimeView* tw = TemplateWindow()) FireViewEvent(tw, kWindowDeactivate);
        else if (RuntimeCode code = CanvasEventCode(mControl, kCanvasDeactivate))
            reinterpret_cast<PlainCode>(code)(&mControl->control.header);
    }
    SubPane::Deactivate();
}

// Keeps an embedded view's size in step with the pane. The view's own left and top stay put: with
// the view at left 0 and the pane from 50 to 250, its right becomes 200. The moved event fires
// only when the pane's corner really changed, hence the copy taken before the base call.
void RuntimeCanvas::MovePane(const Rect& bounds, bool redraw)
{
    const Rect before = mBounds;
    SubPane::MovePane(bounds, redraw);
    RuntimeView* tw = TemplateWindow();
    if (!tw) return;
    tw->mBounds.right = int16_t(tw->mBounds.left + Width(mBounds));
    tw->mBounds.bottom = int16_t(tw->mBounds.top + Height(mBounds));
    if (before.left != mBounds.left || before.top != mBounds.top) FireViewEvent(tw, kWindowMoved);
}

void RuntimeCanvas::ResizePane(const Rect* bounds, bool live)
{
    RuntimeView* tw = TemplateWindow();
    if (!tw || !bounds) {
        SubPane::ResizePane(bounds, false);
        return;
    }
    // A live call with an unchanged size is a plain move, so it reports moved, not resizing.
    // Without live the full path runs even for an equal size, so the final resized event still
    // goes out.
    if (Width(*bounds) == Width(mBounds) && Height(*bounds) == Height(mBounds) && live) {
        MovePane(*bounds, true);
        return;
    }
    SubPane::ResizePane(bounds, live);
    // The view's bounds are updated before the event, so its handler already sees the new size.
    tw->mBounds.right = int16_t(tw->mBounds.left + Width(mBounds));
    tw->mBounds.bottom = int16_t(tw->mBounds.top + Height(mBounds));
    FireViewEvent(tw, live ? kWindowResizing : kWindowResized);
}
