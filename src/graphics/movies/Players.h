// The two media controls: NotePlayer (notes through the note allocator,
// no pane) and MoviePlayer (a movie and its controller in a pane), with
// the list of loaded movies that ties a player's control, pane and
// controller together, and MoviePlayerAction, the bound part that plays
// or stops a player.
#pragma once

#include <ombrix/movies.h>

#include <cstdint>
#include <deque>

#include "windows/controls/RuntimeControl.h"
#include "windows/panes/SubPane.h"

struct ClassicEvent;

namespace platform::quicktime {
class Movie;
class MovieController;
class NoteChannel;
} // namespace platform::quicktime

struct NotePlayerObject {
    RuntimeControl control;
    platform::quicktime::NoteChannel* channel;  // owned while valid
    int32_t instrument;
    uint8_t valid;
};

struct MoviePlayerObject {
    RuntimeControl control;
    int32_t controller;  // 0 none, 1 badge, other: the standard controller
    int32_t playerType;
    uint8_t border;
    uint8_t hasStep;
    uint8_t speaker;
    uint8_t autoResize;
    uint8_t looping;
    uint8_t palindrome;
    uint8_t autoPlay;
    RuntimeObject* movie;  // one reference, nil when none
};

struct MoviePlayerActionObject {
    RuntimeObject header;
    MoviePlayerObject* player;  // one reference
    int32_t kind;               // 1 play, 2 stop
};

ObjectDefinition* NotePlayerClass();
ObjectDefinition* MoviePlayerClass();
ObjectDefinition* MoviePlayerActionClass();

// The note channel of a note player, nil when it has none.
platform::quicktime::NoteChannel* NotePlayerChannel(RuntimeObject* notePlayer);

class RuntimeMedia;

// A record of the loaded-movie list.
struct tagLoadedMovie {
    tagLoadedMovie* next = nullptr;
    bool ownsMovie = false;
    platform::quicktime::Movie* movie = nullptr;
    platform::quicktime::MovieController* controller = nullptr;
    RuntimeMedia* pane = nullptr;
    MoviePlayerObject* control = nullptr;
    std::deque<int32_t> pending;  // 0 Play, 1 Stop, 2 ControllerSizeChanged
    int32_t lastQueued = -1;
    bool empty = false;
};

// The pane of a MoviePlayer.
class RuntimeMedia final : public SubPane {
public:
    RuntimeMedia(SubPane* parent, int tabPanelIndex, Rect bounds, MoviePlayerObject* control);
    ~RuntimeMedia() override;

    void Redraw(Graphics* graphics) override;
    bool HandleClick(int x, int y, int modifiers) override;
    bool AcceptFocus() override { return IsTrulyVisible(); }
    void MovePane(const Rect& bounds, bool redraw) override;
    int HandleAction(int action) override;
    bool ChangeCursor(int, int) override { return true; }
    bool HandleKeyPress(unsigned char ch, unsigned char keyCode, short modifiers) override;
    void InvalidatePane(bool erase) override;
    void DrawIntoOffscreen(Graphics* graphics) override;
    using SubPane::DrawIntoOffscreen;

    uint8_t mShown = 0;
    MoviePlayerObject* mControl;
    void* mPlayerDelegate = nullptr;
    void* mPlayer = nullptr;
};

void AddMovie(MoviePlayerObject* control, RuntimeMedia* pane);
void KillMovie(SubPane* pane);
// Unloads the movies of every player whose pane lies in the window (it is closing).
void KillWindowMovies(Window* window);
// Offers a classic event to the controllers: only update events (kind 6), to
// each player whose Controller is not 0, its pane selected; true when a
// controller took the event.
bool MovieEvent(const ClassicEvent* event);
tagLoadedMovie* FindPaneMovie(SubPane* pane);
platform::quicktime::MovieController* FindPaneMovieController(SubPane* pane);
void FireMovieEvents(tagLoadedMovie* record);
void UpdateMoviePosition(SubPane* pane);
void MovieIdle();
// The head of the loaded-movie list (newest first).
tagLoadedMovie* LoadedMovies();
