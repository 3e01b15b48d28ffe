// The MoviePlayer control, its pane and the list of loaded movies.
#include <algorithm>
#include <cmath>
#include <memory>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "app/EventPump.h"
#include "graphics/context/Graphics.h"
#include "graphics/movies/MovieObject.h"
#include "graphics/movies/Players.h"
#include "graphics/quartz/CocoaGraphics.h"
#include "platform/quicktime/Movie.h"
#include "platform/quicktime/MovieController.h"
#include "text/String.h"
#include "windows/panes/WindowPane.h"

namespace qt = platform::quicktime;

namespace {

// Head of the list of loaded movies, newest first. AddMovie puts a record in front and KillRecords
// takes records out and frees them.
tagLoadedMovie* gLoadedMovies = nullptr;

constexpr RGBColor kEmptyFill{0x2323, 0x2323, 0xFFFF};
constexpr RGBColor kBlack{0, 0, 0};
constexpr RGBColor kBarFill{0xDDDD, 0xDDDD, 0xDDDD};
// Where the controller of a hidden player is parked. The 100 by 100 box there ends at 32100, still
// within a 16-bit coordinate.
constexpr int32_t kOffscreen = 32000;
// The values are indexes into sMoviePlayerEvents, so the two have to keep the same order:
// kEventStop is 1 and picks the "Stop" row.
enum { kEventPlay = 0, kEventStop = 1, kEventSizeChanged = 2 };

EventRow sMoviePlayerEvents[] = {{.name = "Play"}, {.name = "Stop"}, {.name = "ControllerSizeChanged"}};
EventInstanceRow sMoviePlayerHandlers[] = {{.name = "CreatePane", .handler = OX_IMPL(MediaCreatePane)}};

MoviePlayerObject* Player(RuntimeObject* object) { return reinterpret_cast<MoviePlayerObject*>(object); }

#define OX_BOOL_FIELD(text, member) \
    {.name = text, .type = &booleanType, OX_FIELD(boolGetter, boolSetter, MoviePlayerObject, member)}
// The Movie row must stay at index 9, because MoviePlayerClass fills in its type there by number
// when it prepares the class. A row added above it would shift it.
PropertyRow sMoviePlayerProperties[] = {
    OX_BOOL_FIELD("AutoPlay", autoPlay),
    {.name = "PlayerType", .type = &integerType, OX_FIELD(intGetter, intSetter, MoviePlayerObject, playerType)},
    {.name = "Controller", .type = &integerType,
     OX_FIELD(intGetter, MediaControllerSetter, MoviePlayerObject, controller)},
    {.name = "Looping", .type = &booleanType,
     OX_FIELD(boolGetter, mediaControllerLoopingSetter, MoviePlayerObject, looping)},
    {.name = "Palindrome", .type = &booleanType,
     OX_FIELD(boolGetter, mediaControllerPalindromeSetter, MoviePlayerObject, palindrome)},
    OX_BOOL_FIELD("AutoResize", autoResize),
    OX_BOOL_FIELD("Border", border),
    OX_BOOL_FIELD("Speaker", speaker),
    OX_BOOL_FIELD("HasStep", hasStep),
    {.name = "Movie", .type = nullptr, OX_FIELD(objGetter, mediaMovieSetter, MoviePlayerObject, movie)},
    {.name = "ControllerWidth", .type = &integerType, OX_GETTER(mediaControllerWidthGetter)},
    {.name = "ControllerHeight", .type = &integerType, OX_GETTER(mediaControllerHeightGetter)},
    {.name = "QTMovieController", .type = &integerType, OX_GETTER(mediaMovieControllerGetter)},
    {.name = "MovieController", .type = nullptr, OX_GETTER(WMPMovieControllerGetter)},
    {.name = "Position", .type = &doubleType, OX_GETTER(MediaPositionGetter), OX_SETTER(MediaPositionSetter)},
    {.name = "Volume", .type = &integerType, OX_GETTER(MediaVolumeGetter), OX_SETTER(MediaVolumeSetter)},
    {.name = "Duration", .type = &doubleType, OX_GETTER(MediaDurationGetter)},
};
#undef OX_BOOL_FIELD

ParamRow sBoundPartParams[] = {{.name = "v", .parameterType = &stringType}};
MethodRow sMoviePlayerMethods[] = {
    {.name = "Play", .method = OX_IMPL(RuntimeMediaPlay)},
    {.name = "Stop", .method = OX_IMPL(RuntimeMediaStop)},
    {.name = "getBoundPart", OX_PARAMS(sBoundPartParams), .method = OX_IMPL(mediaGetBoundPart)},
};

MethodRow sActionMethods[] = {{.name = "PerformAction", .method = OX_IMPL(mediaActionPerformAction)}};

// The record is found through the control's pane, so the result is nil before the pane is made,
// after KillMovie, and when AddMovie had nothing to load.
tagLoadedMovie* RecordOf(MoviePlayerObject* player)
{
    return player && player->control.mImp ? FindPaneMovie(player->control.mImp) : nullptr;
}

qt::ControllerRect ToControllerRect(const Rect& r) { return {r.top, r.left, r.bottom, r.right}; }
Rect ToRect(const qt::ControllerRect& r)
{
    return Rect{int16_t(r.top), int16_t(r.left), int16_t(r.bottom), int16_t(r.right)};
}

// Drops an event equal to the last one queued: Play, Play, Stop leaves Play, Stop. lastQueued is
// not reset when events are fired, so a second Play is dropped even long after the first was
// delivered, unless another kind came in between.
void Queue(tagLoadedMovie* record, int32_t kind)
{
    if (record->lastQueued == kind) return;
    record->lastQueued = kind;
    record->pending.push_back(kind);
}

// Sees every action of the controllers; never keeps one from being carried out.
bool PlayerFilter(qt::MovieController* controller, int16_t action, void* params, intptr_t refcon)
{
    // The refcon is the record that AddMovie gave to SetActionFilter.
    auto* record = reinterpret_cast<tagLoadedMovie*>(refcon);
    if (!record || record->controller != controller) return false;
    // The parameter of a play action is the rate itself, and a rate of 0 means stop. The filter
    // only queues the event; the user's handler runs later from FireMovieEvents, outside the
    // controller's action.
    if (action == qt::kActionPlay || action == qt::kActionPrerollAndPlay)
        Queue(record, reinterpret_cast<intptr_t>(params) != 0 ? kEventPlay : kEventStop);
    else if (action == qt::kActionControllerSizeChanged)
        Queue(record, kEventSizeChanged);
    return false;
}

// Actions take a plain value in the bits of the pointer, as with the rate or a flag. Others, such
// as kActionGetVolume, get a real address instead.
void* Param(intptr_t value) { return reinterpret_cast<void*>(value); }

} // namespace

tagLoadedMovie* LoadedMovies() { return gLoadedMovies; }

// ---- Classes

ObjectDefinition* MoviePlayerClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "MoviePlayer",
                                     .super = ControlClass(),
                                     .objectSize = sizeof(MoviePlayerObject),
                                     .finalizer = OX_IMPL(RuntimeMediaDestructor),
                                     .methods = sMoviePlayerMethods,
                                     .properties = sMoviePlayerProperties,
                                     .events = sMoviePlayerEvents,
                                     .eventInstances = sMoviePlayerHandlers,
                                     .prepare = [] { sMoviePlayerProperties[9].type = MovieClass(); },
                                 });
    return &sDefinition;
}

ObjectDefinition* MoviePlayerActionClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "MoviePlayerAction",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(MoviePlayerActionObject),
                                     .finalizer = OX_IMPL(mediaActionDestructor),
                                     .methods = sActionMethods,
                                 });
    return &sDefinition;
}

// ---- The list of loaded movies

tagLoadedMovie* FindPaneMovie(SubPane* pane)
{
    for (tagLoadedMovie* record = gLoadedMovies; record; record = record->next)
        if (record->pane == pane) return record;
    return nullptr;
}

// The controller stays owned by the record; a caller must not delete it or keep it past KillMovie.
qt::MovieController* FindPaneMovieController(SubPane* pane)
{
    tagLoadedMovie* record = FindPaneMovie(pane);
    return record ? record->controller : nullptr;
}

// Calls the player's handlers for the queued events in the order they came.
void FireMovieEvents(tagLoadedMovie* record)
{
    if (!record) return;
    while (!record->pending.empty()) {
        const int32_t kind = record->pending.front();
        // Taken off before the handler runs, so a nested call does not deliver it twice. Events
        // the handler causes join the end of the queue and are delivered by this same loop.
        record->pending.pop_front();
        RuntimeObject* control = &record->control->control.header;
        // An event the player has no code for is dropped silently.
        if (RuntimeCode code = FindObjectCode(control, sMoviePlayerEvents[kind].hook))
            reinterpret_cast<void (*)(RuntimeObject*)>(code)(control);
    }
}

// Ties a player's movie to its pane through a new record and controller. An earlier record of the
// pane has to be killed first, as mediaMovieSetter does, because FindPaneMovie returns only one
// record for a pane.
void AddMovie(MoviePlayerObject* control, RuntimeMedia* pane)
{
    if (!qt::QuickTimePresent() || !control || !pane) return;
    qt::Movie* movie = nullptr;
    MovieObject* object = control->movie ? AsMovie(control->movie) : nullptr;
    if (object) {
        pane->SelectPane();
        if (!object->movie) {
            // An object with no movie, no resource ID and no file has nothing to load, and the
            // pane gets no record.
            if (!(object->resourceID & 0xFFFF) && !object->file) return;
            // The result is not needed: a failed load leaves the movie nil, and the empty movie
            // below takes its place.
            LoadMovieObject(object);
        }
        movie = object->movie;
    }
    auto* record = new tagLoadedMovie;
    record->control = control;
    record->pane = pane;
    if (!movie) {
        // The empty movie needs one owner. A Movie object keeps it and deletes it in its
        // destructor; without an object the record owns it, and KillRecords deletes it.
        record->empty = true;
        movie = qt::Movie::Empty().release();
        if (object)
            object->movie = movie;
        else
            record->ownsMovie = true;
    } else {
        record->empty = movie->IsEmpty();
    }
    record->movie = movie;
    record->next = gLoadedMovies;
    gLoadedMovies = record;
    pane->SelectPane();

    const Rect& b = pane->mBounds;
    qt::ControllerRect rect;
    // An empty movie shows only the bar along the pane's bottom edge. Any other starts at the
    // pane's top-left in its own size: left 10 and a width of 320 give right 330, whatever the
    // pane's width.
    if (record->empty)
        rect = {b.bottom - qt::kControllerBarHeight, b.left, b.bottom, b.right};
    else
        rect = {b.top, b.left, b.top + movie->Height(), b.left + movie->Width()};
    // Controller 0 makes a hidden controller, 1 a hidden one with a badge, and any other value a
    // visible one.
    const int32_t creation = control->controller == 0   ? qt::kTopLeftMovie | qt::kNotVisible
                             : control->controller == 1 ? qt::kTopLeftMovie | qt::kWithBadge | qt::kNotVisible
                                                        : qt::kTopLeftMovie;
    record->controller = new qt::MovieController(movie, rect, creation);
    qt::MovieController* controller = record->controller;
    // The flags switch parts off, so each property that is false adds one.
    int32_t flags = 0;
    if (!control->border) flags |= qt::kSuppressMovieFrame;
    if (!control->hasStep) flags |= qt::kSuppressStepButtons;
    if (!control->speaker) flags |= qt::kSuppressSpeakerButton;
    controller->DoAction(qt::kActionSetFlags, Param(flags));
    controller->DoAction(qt::kActionSetDragEnabled, nullptr);
    // Set before autoplay, looping and palindrome, so that actions these set off reach the filter
    // and are queued.
    controller->SetActionFilter(&PlayerFilter, reinterpret_cast<intptr_t>(record));
    if (control->autoPlay) controller->DoAction(qt::kActionAutoPlay, Param(qt::kFixedOne));
    if (control->looping) controller->DoAction(qt::kActionSetLooping, Param(1));
    if (control->palindrome) controller->DoAction(qt::kActionSetLoopIsPalindrome, Param(1));

    if (!record->empty) {
        // Either the controller is fitted to the pane or, with autoResize, the pane takes the
        // controller's size and keeps its top-left. An empty movie changes neither.
        if (!control->autoResize) {
            controller->SetBounds(ToControllerRect(pane->mBounds));
        } else {
            const qt::ControllerRect c = controller->Bounds();
            pane->MovePane(Rect{b.top, b.left, int16_t(c.bottom), int16_t(c.right)}, true);
        }
    }
    // Comes after the sizing above, which would otherwise bring a hidden player's controller back
    // into view.
    if (!control->control.mVisible)
        controller->SetBounds({kOffscreen, kOffscreen, kOffscreen + 100, kOffscreen + 100});
    // Handlers run only now, when the record and its controller are complete.
    FireMovieEvents(record);
}

namespace {

// Unloads every record the test picks: its controller disposed, an owned movie too.
template <typename Pick>
void KillRecords(Pick pick)
{
    // link points at the pointer that leads to the current record, so the head needs no special
    // case. With A, B, C in the list, removing B writes C into A's next, and link stays where it
    // is to test C.
    for (tagLoadedMovie** link = &gLoadedMovies; *link;) {
        tagLoadedMovie* record = *link;
        if (!pick(record)) {
            link = &record->next;
            continue;
        }
        *link = record->next;
        // The controller goes first, because it still refers to the movie.
        delete record->controller;
        if (record->ownsMovie) delete record->movie;
        delete record;
    }
}

} // namespace

// Does nothing when the pane has no record, so the player's destructor and the pane's may both
// call it.
void KillMovie(SubPane* pane)
{
    KillRecords([pane](tagLoadedMovie* record) { return record->pane == pane; });
}

void KillWindowMovies(Window* window)
{
    // A nil window would otherwise match panes that belong to no window.
    if (!window) return;
    KillRecords([window](tagLoadedMovie* record) { return GetSubPaneWindow(record->pane) == window; });
}

// Offers an update event to the loaded players and tells whether one of them took it. Other
// events, and players whose controller property is 0, are passed over.
bool MovieEvent(const ClassicEvent* event)
{
    constexpr uint16_t kUpdateEvent = 6;
    if (!event || event->what != kUpdateEvent) return false;
    bool taken = false;
    for (tagLoadedMovie* record = gLoadedMovies; record; record = record->next) {
        if (!record->control || record->control->controller == 0 || !record->controller) continue;
        record->pane->SelectPane();
        // The call stands left of the || so that it is made even when an earlier controller has
        // already taken the event.
        taken = record->controller->IsPlayerEvent(event->what, event->message) || taken;
    }
    return taken;
}

// Brings the controller in line with the pane after a move or a change of visibility.
void UpdateMoviePosition(SubPane* pane)
{
    for (tagLoadedMovie* record = gLoadedMovies; record; record = record->next) {
        if (record->pane != pane || !record->controller) continue;
        if (pane->IsTrulyVisible()) {
            qt::ControllerRect r = ToControllerRect(pane->mBounds);
            // Only the bar is shown for an empty movie, so the rectangle shrinks to the bar's
            // height at the pane's bottom.
            if (record->empty) r.top = r.bottom - qt::kControllerBarHeight;
            record->controller->SetBounds(r);
        } else {
            // A hidden player keeps its controller, which is only moved out of sight.
            record->controller->SetBounds({kOffscreen, kOffscreen, kOffscreen + 100, kOffscreen + 100});
        }
    }
}

// Gives each loaded movie its share of time and then delivers what that set off. A changed movie
// is reported before Idle, so the controller does not go on with old data.
void MovieIdle()
{
    for (tagLoadedMovie* record = gLoadedMovies; record; record = record->next) {
        if (MovieObject* object = record->control->movie ? AsMovie(record->control->movie) : nullptr;
            object && object->changedSinceShown) {
            record->controller->MovieChanged();
            object->changedSinceShown = 0;
        }
        record->controller->Idle();
        FireMovieEvents(record);
    }
}

// ---- The pane

RuntimeMedia::RuntimeMedia(SubPane* parent, int tabPanelIndex, Rect bounds, MoviePlayerObject* control)
    : SubPane(parent, tabPanelIndex, bounds), mControl(control)
{
}

// The record holds a bare pointer to this pane, so it has to go before the pane does.
RuntimeMedia::~RuntimeMedia() { KillMovie(this); }

void RuntimeMedia::Redraw(Graphics* graphics)
{
    tagLoadedMovie* record = FindPaneMovie(this);
    if (!record || !graphics) return;
    // Handled before the visibility test, so a hidden player learns of the change too.
    if (MovieObject* object = mControl && mControl->movie ? AsMovie(mControl->movie) : nullptr;
        object && object->changedSinceShown) {
        record->controller->MovieChanged();
        object->changedSinceShown = 0;
    }
    if (!IsTrulyVisible()) return;
    if (record->empty) {
        // One pixel in on each side leaves room for the frame: a pane from 10 to 50 is filled from
        // 11 to 49.
        Rect inner{int16_t(mBounds.top + 1), int16_t(mBounds.left + 1), int16_t(mBounds.bottom - 1),
                   int16_t(mBounds.right - 1)};
        graphics->RGBForeColor(&kEmptyFill);
        graphics->FillRect(&inner);
        graphics->RGBForeColor(&kBlack);
        graphics->FrameRect(&mBounds);
        return;
    }
    // The controller draws itself: the movie's frame, then its bar.
    const Rect movieRect = ToRect(record->controller->MovieRect());
    // Only a CocoaGraphics can draw the image. Another kind of context, or a movie without a
    // current frame, still gets the bar.
    if (platform::quartz::ImageRef frame = record->movie->CurrentFrame())
        if (auto* cocoa = dynamic_cast<CocoaGraphics*>(graphics)) cocoa->DrawCGImage(*frame, movieRect);
    if (record->controller->HasBar()) {
        const Rect bar = ToRect(record->controller->BarRect());
        graphics->RGBForeColor(&kBarFill);
        graphics->FillRect(&bar);
        graphics->RGBForeColor(&kBlack);
        graphics->FrameRect(&bar);
    }
}

bool RuntimeMedia::HandleClick(int x, int y, int modifiers)
{
    SelectPane();
    // The click goes to the controller of each loaded movie, not just this pane's, and the events
    // it causes are delivered at once.
    for (tagLoadedMovie* record = gLoadedMovies; record; record = record->next) {
        record->controller->Click(x, y, 0, modifiers);
        FireMovieEvents(record);
    }
    return true;
}

bool RuntimeMedia::HandleKeyPress(unsigned char ch, unsigned char keyCode, short modifiers)
{
    if (SubPane::HandleKeyPress(ch, keyCode, modifiers)) return true;
    return MovieEvent(&CurrentPumpedEvent());
}

void RuntimeMedia::MovePane(const Rect& bounds, bool redraw)
{
    // The base class moves the pane first, since UpdateMoviePosition reads the new mBounds.
    SubPane::MovePane(bounds, redraw);
    UpdateMoviePosition(this);
}

// Action 7 shows the player and 8 hides it, by placing or parking the controller. The base class
// gets the action in either case.
int RuntimeMedia::HandleAction(int action)
{
    if (tagLoadedMovie* record = FindPaneMovie(this)) {
        if (action == 7) {
            mShown = 1;
            record->controller->SetBounds(ToControllerRect(mBounds));
            InvalidatePane(true);
        } else if (action == 8) {
            mShown = 0;
            record->controller->SetBounds({kOffscreen, kOffscreen, kOffscreen + 100, kOffscreen + 100});
            InvalidatePane(true);
        }
    }
    return SubPane::HandleAction(action);
}

void RuntimeMedia::InvalidatePane(bool erase)
{
    // The border is drawn one pixel outside the bounds.
    if (mControl && mControl->border) {
        // Grown by one on each side, from 10 to 50 into 9 to 51, so that the border is redrawn
        // along with the pane.
        Rect grown{int16_t(mBounds.top - 1), int16_t(mBounds.left - 1), int16_t(mBounds.bottom + 1),
                   int16_t(mBounds.right + 1)};
        InvalidatePaneRect(&grown, erase);
        return;
    }
    SubPane::InvalidatePane(erase);
}

// Draws a plain filled and framed box without the movie's picture, and puts the foreground colour
// back for the caller's further drawing.
void RuntimeMedia::DrawIntoOffscreen(Graphics* graphics)
{
    if (!graphics) return;
    const RGBColor saved = graphics->mForeColor;
    graphics->RGBForeColor(&kEmptyFill);
    graphics->FillRect(&mBounds);
    graphics->RGBForeColor(&kBlack);
    graphics->FrameRect(&mBounds);
    graphics->RGBForeColor(&saved);
}

// ---- Members

extern "C" OMBRIX_API void MediaCreatePane(RuntimeObject* object)
{
    if (!object) return;
    MoviePlayerObject* player = Player(object);
    auto* pane = new RuntimeMedia(player->control.mWindowPane, player->control.mPanelIndex,
                                  player->control.mBounds, player);
    pane->mShown = player->control.mVisible;
    // Copied back so that the control and the pane agree on the bounds.
    player->control.mBounds = pane->mBounds;
    // Has to be set before AddMovie, which may run event handlers: their calls on the player find
    // the record through mImp.
    player->control.mImp = pane;
    AddMovie(player, pane);
}

extern "C" OMBRIX_API void RuntimeMediaDestructor(RuntimeObject* object)
{
    if (!object) return;
    MoviePlayerObject* player = Player(object);
    // The record points at this player and its controller at the movie, so it goes before the
    // movie is unlocked below.
    if (player->control.mImp) KillMovie(player->control.mImp);
    // The pane may outlive the player; with mControl nil, its Redraw and InvalidatePane no longer
    // reach for it.
    if (auto* pane = dynamic_cast<RuntimeMedia*>(player->control.mImp)) pane->mControl = nullptr;
    if (RuntimeObject* movie = player->movie) {
        player->movie = nullptr;
        RuntimeUnlockObject(movie);
    }
}

extern "C" OMBRIX_API void RuntimeMediaPlay(RuntimeObject* object)
{
    tagLoadedMovie* record = object ? RecordOf(Player(object)) : nullptr;
    if (!record) return;
    record->pane->SelectPane();
    // Starts at the rate the movie prefers. A rate other than 0 makes the filter queue Play, which
    // is delivered before this call returns.
    record->controller->DoAction(qt::kActionPlay, Param(record->movie->PreferredRate()));
    FireMovieEvents(record);
}

extern "C" OMBRIX_API void RuntimeMediaStop(RuntimeObject* object)
{
    tagLoadedMovie* record = object ? RecordOf(Player(object)) : nullptr;
    if (!record) return;
    record->pane->SelectPane();
    // A play action with a nil parameter is a rate of 0, which stops the movie and queues Stop.
    record->controller->DoAction(qt::kActionPlay, nullptr);
    FireMovieEvents(record);
}

// Only stores the value. A controller already made keeps its kind until AddMovie makes the next
// one.
extern "C" OMBRIX_API void MediaControllerSetter(RuntimeObject* object, intptr_t, int32_t value)
{
    if (object) Player(object)->controller = value;
}

extern "C" OMBRIX_API void mediaControllerLoopingSetter(RuntimeObject* object, intptr_t, int32_t value)
{
    if (!object) return;
    MoviePlayerObject* player = Player(object);
    const uint8_t flag = value != 0;
    // Compared as 0 or 1, so setting 5 over a stored 1 sends no action. Without a record the flag
    // is just kept, and AddMovie applies it.
    if (player->looping == flag) return;
    player->looping = flag;
    if (tagLoadedMovie* record = RecordOf(player)) record->controller->DoAction(qt::kActionSetLooping, Param(flag));
}

extern "C" OMBRIX_API void mediaControllerPalindromeSetter(RuntimeObject* object, intptr_t, int32_t value)
{
    if (!object) return;
    MoviePlayerObject* player = Player(object);
    const uint8_t flag = value != 0;
    if (player->palindrome == flag) return;
    player->palindrome = flag;
    if (tagLoadedMovie* record = RecordOf(player))
        record->controller->DoAction(qt::kActionSetLoopIsPalindrome, Param(flag));
}

extern "C" OMBRIX_API void mediaMovieSetter(RuntimeObject* object, intptr_t, RuntimeObject* movie)
{
    if (!object) return;
    MoviePlayerObject* player = Player(object);
    // The old controller is disposed of while its movie still exists; the unlock below may destroy
    // the Movie object.
    if (player->control.mImp) KillMovie(player->control.mImp);
    // Locked before the old one is unlocked, so that assigning the same movie again cannot free it
    // in between.
    if (movie) RuntimeLockObject(movie);
    if (RuntimeObject* old = player->movie) RuntimeUnlockObject(old);
    player->movie = movie;
    // Before the pane exists the movie is only stored, and MediaCreatePane loads it later.
    if (auto* pane = dynamic_cast<RuntimeMedia*>(player->control.mImp)) AddMovie(player, pane);
}

extern "C" OMBRIX_API int32_t mediaControllerWidthGetter(RuntimeObject* object, intptr_t)
{
    tagLoadedMovie* record = object ? RecordOf(Player(object)) : nullptr;
    return record ? record->controller->Bounds().Width() : 0;
}

extern "C" OMBRIX_API int32_t mediaControllerHeightGetter(RuntimeObject* object, intptr_t)
{
    tagLoadedMovie* record = object ? RecordOf(Player(object)) : nullptr;
    return record ? record->controller->Bounds().Height() : 0;
}

// The controller's address as an integer, 0 when nothing is loaded. The record still owns the
// controller.
extern "C" OMBRIX_API intptr_t getMoviePlayerController(RuntimeObject* object)
{
    tagLoadedMovie* record = object ? RecordOf(Player(object)) : nullptr;
    return record ? reinterpret_cast<intptr_t>(record->controller) : 0;
}

extern "C" OMBRIX_API intptr_t mediaMovieControllerGetter(RuntimeObject* object, intptr_t)
{
    return getMoviePlayerController(object);
}

extern "C" OMBRIX_API RuntimeObject* WMPMovieControllerGetter(RuntimeObject*, intptr_t) { return nullptr; }

extern "C" OMBRIX_API double MediaPositionGetter(RuntimeObject* object, intptr_t)
{
    tagLoadedMovie* record = object ? RecordOf(Player(object)) : nullptr;
    if (!record) return 0;
    int32_t scale = 0;
    const int64_t time = record->controller->CurrentTime(&scale);
    // Time units divided by units per second: 1500 at a scale of 600 is 2.5 seconds. A scale of 0
    // gives 0 instead of a division by zero.
    return scale > 0 ? double(time) / scale : 0;
}

extern "C" OMBRIX_API void MediaPositionSetter(RuntimeObject* object, intptr_t, double seconds)
{
    tagLoadedMovie* record = object ? RecordOf(Player(object)) : nullptr;
    if (!record || !record->movie) return;
    if (!(seconds > 0)) seconds = 0;  // negative (and NaN) count as 0
    // Held to the largest 32-bit unsigned value, because converting a larger double to uint32_t is
    // undefined. 2.5 seconds at a scale of 600 become 1500.
    const double scaled = std::min(seconds * record->movie->TimeScale(), 4294967295.0);
    qt::TimeRecord time{int64_t(uint32_t(scaled)), record->movie->TimeScale(), nullptr};
    record->controller->DoAction(qt::kActionGoToTime, &time);
}

extern "C" OMBRIX_API int32_t MediaVolumeGetter(RuntimeObject* object, intptr_t)
{
    tagLoadedMovie* record = object ? RecordOf(Player(object)) : nullptr;
    if (!record || !record->movie) return 0;
    int16_t volume = 0;
    // The action writes its answer through the pointer; the 0 set before stands if it writes
    // nothing.
    record->controller->DoAction(qt::kActionGetVolume, &volume);
    return volume;
}

extern "C" OMBRIX_API void MediaVolumeSetter(RuntimeObject* object, intptr_t, int32_t value)
{
    tagLoadedMovie* record = object ? RecordOf(Player(object)) : nullptr;
    if (!record) return;
    // The volume runs from 0 to 256: 300 becomes 256 and -5 becomes 0.
    record->controller->DoAction(qt::kActionSetVolume, Param(std::clamp(value, 0, 256)));
}

extern "C" OMBRIX_API double MediaDurationGetter(RuntimeObject* object, intptr_t)
{
    tagLoadedMovie* record = object ? RecordOf(Player(object)) : nullptr;
    if (!record || !record->movie || record->movie->TimeScale() <= 0) return 0;
    // A duration of 18000 at a scale of 600 is 30 seconds.
    return double(record->movie->Duration()) / record->movie->TimeScale();
}

// Returns a new action object bound to this player for one of two names, or nil for any other
// name.
extern "C" OMBRIX_API RuntimeObject* mediaGetBoundPart(RuntimeObject* object, stringStorage* name)
{
    if (!object) return nullptr;
    const string text(name);
    int32_t kind = 0;
    if (text.Compare(string("getPlayAction")) == 0) kind = 1;  // letter case ignored
    if (text.Compare(string("getStopAction")) == 0) kind = 2;
    if (!kind) return nullptr;
    RuntimeObject* action = CreateInstance(MoviePlayerActionClass());
    if (!action) return nullptr;
    auto* a = reinterpret_cast<MoviePlayerActionObject*>(action);
    // The action keeps the player alive for as long as it exists; mediaActionDestructor gives this
    // lock back.
    RuntimeLockObject(object);
    a->player = Player(object);
    a->kind = kind;
    return action;
}

extern "C" OMBRIX_API void mediaActionDestructor(RuntimeObject* object)
{
    if (!object) return;
    auto* a = reinterpret_cast<MoviePlayerActionObject*>(object);
    if (MoviePlayerObject* player = a->player) {
        a->player = nullptr;
        RuntimeUnlockObject(&player->control.header);
    }
}

// Goes through the ordinary Play and Stop calls, which look up the record at that moment, so an
// action performed after the movie was unloaded does nothing.
extern "C" OMBRIX_API void mediaActionPerformAction(RuntimeObject* object)
{
    auto* a = reinterpret_cast<MoviePlayerActionObject*>(object);
    if (!a || !a->player) return;
    if (a->kind == 1) RuntimeMediaPlay(&a->player->control.header);
    if (a->kind == 2) RuntimeMediaStop(&a->player->control.header);
}
