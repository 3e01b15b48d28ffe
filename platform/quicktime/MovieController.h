// A movie controller of the movie stand-in ("MovieController"): it owns no
// movie, carries out the actions the library sends it (each offered first
// to its action filter), and has bounds: the movie's rectangle, and with
// the standard controller a 16-pixel bar below it whose first 16 pixels are
// the play button (an empty movie's controller is the bar alone). Click,
// Idle and the frame to draw are the pane's.
#pragma once

#include <cstdint>

#include "platform/quicktime/Movie.h"

namespace platform::quicktime {

struct ControllerRect {
    int32_t top = 0, left = 0, bottom = 0, right = 0;
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool Contains(int32_t h, int32_t v) const { return h >= left && h < right && v >= top && v < bottom; }
};

// Actions ("mcAction...") the library sends and the controller sends its filter.
enum : int16_t {
    kActionPlay = 8,
    kActionGoToTime = 12,
    kActionSetVolume = 14,
    kActionGetVolume = 15,
    kActionSetLooping = 21,
    kActionSetLoopIsPalindrome = 23,
    kActionControllerSizeChanged = 26,
    kActionSetFlags = 38,
    kActionSetDragEnabled = 52,
    kActionPrerollAndPlay = 55,
    kActionAutoPlay = 83,
};

// Creation flags.
enum : int32_t { kTopLeftMovie = 1, kWithBadge = 4, kNotVisible = 8 };
// Flags of kActionSetFlags.
enum : int32_t { kSuppressMovieFrame = 1, kSuppressStepButtons = 2, kSuppressSpeakerButton = 4 };

constexpr int32_t kControllerBarHeight = 16;

// The time record of kActionGoToTime.
struct TimeRecord {
    int64_t value;
    int32_t scale;
    void* base;
};

class MovieController {
public:
    // Answers true to keep the controller from carrying out the action.
    using ActionFilter = bool (*)(MovieController* controller, int16_t action, void* params, intptr_t refcon);

    MovieController(Movie* movie, const ControllerRect& movieRect, int32_t creationFlags);

    // Offers the action to the filter, then carries it out; 0, or -50 for
    // an action it does not know.
    int32_t DoAction(int16_t action, void* params);
    void SetActionFilter(ActionFilter filter, intptr_t refcon);

    ControllerRect Bounds() const { return bounds_; }
    // Moves the controller; a change of size is told to the filter.
    void SetBounds(const ControllerRect& bounds);
    // The movie's part of the bounds.
    ControllerRect MovieRect() const;
    // The bar, empty without one.
    ControllerRect BarRect() const;
    bool HasBar() const { return !(creationFlags_ & (kNotVisible | kWithBadge)); }

    // A click at the point: the play button toggles playing. True when the
    // point is inside the bounds.
    bool Click(int32_t h, int32_t v, long when, int32_t modifiers);
    // Whether a classic event (kind, message) is the controller's to handle
    // ("MCIsPlayerEvent"): it draws itself when its pane redraws, so it keeps
    // none and only counts the update events (kind 6) it was offered.
    bool IsPlayerEvent(uint16_t what, uint32_t message);
    int32_t UpdateEventsOffered() const { return updatesOffered_; }
    // Idle time: the end of the movie stops it, or with looping starts it again.
    void Idle();
    // The movie's current time in its time scale.
    int64_t CurrentTime(int32_t* scale) const;
    // The movie changed under the controller.
    void MovieChanged();

    Movie* GetMovie() const { return movie_; }
    // Controls another movie from now on ("MCSetMovie").
    void SetMovie(Movie* movie) { movie_ = movie; }
    int32_t Flags() const { return flags_; }
    bool Looping() const { return looping_; }
    bool Palindrome() const { return palindrome_; }
    bool DragEnabled() const { return dragEnabled_; }
    bool AutoPlay() const { return autoPlayRate_ != 0; }

private:
    Movie* movie_;
    int32_t creationFlags_;
    ControllerRect bounds_;
    ActionFilter filter_ = nullptr;
    intptr_t refcon_ = 0;
    int32_t flags_ = 0;
    bool looping_ = false;
    bool palindrome_ = false;
    bool dragEnabled_ = true;
    int32_t autoPlayRate_ = 0;
    int32_t updatesOffered_ = 0;
};

} // namespace platform::quicktime
