/*
 * Turns numbered actions, clicks and idle time into calls on a Movie that it points to but does
 * not own. DoAction is the main path: it asks the filter first and acts only when the filter
 * answers false. Button clicks, changes of size and the stop at the end take that path too. Idle
 * must be called repeatedly, because the end of the movie is noticed nowhere else here.
 */
#include "platform/quicktime/MovieController.h"

#include <algorithm>

namespace platform::quicktime {

namespace {
constexpr int32_t kParamErr = -50;
intptr_t Word(void* params) { return reinterpret_cast<intptr_t>(params); }
} // namespace

MovieController::MovieController(Movie* movie, const ControllerRect& movieRect, int32_t creationFlags)
    : movie_(movie), creationFlags_(creationFlags)
{
    bounds_ = movieRect;
    // An empty movie's controller is its bar alone, within the rectangle.
    if (movie_ && !movie_->IsEmpty()) {
        // The movie's natural size replaces the rectangle's right and bottom. A 320 x 240 movie at
        // top 0, left 0 ends at right 320 and bottom 240, or at 256 with the bar.
        bounds_.right = bounds_.left + movie_->Width();
        bounds_.bottom = bounds_.top + movie_->Height();
        if (HasBar()) bounds_.bottom += kControllerBarHeight;
    }
}

void MovieController::SetActionFilter(ActionFilter filter, intptr_t refcon)
{
    filter_ = filter;
    refcon_ = refcon;
}

int32_t MovieController::DoAction(int16_t action, void* params)
{
    if (filter_ && filter_(this, action, params, refcon_)) return 0;
    Movie* movie = movie_;
    switch (action) {
    case kActionPlay:
    case kActionPrerollAndPlay:
        if (movie) movie->SetRate(int32_t(Word(params)));
        return 0;
    case kActionGoToTime:
        if (movie && params) {
            const auto* time = static_cast<const TimeRecord*>(params);
            // Converts to the movie's scale of 600: value 5 at scale 10 is half a second and
            // becomes 5 * 600 / 10 = 300. A scale of 0 or less is ignored, which also avoids
            // dividing by zero.
            if (time->scale > 0) movie->SetTime(time->value * movie->TimeScale() / time->scale);
        }
        return 0;
    case kActionSetVolume:
        if (movie) movie->SetVolume(int16_t(Word(params)));
        return 0;
    case kActionGetVolume:
        if (params) *static_cast<int16_t*>(params) = movie ? movie->Volume() : 0;
        return 0;
    case kActionSetLooping: looping_ = Word(params) != 0; return 0;
    case kActionSetLoopIsPalindrome: palindrome_ = Word(params) != 0; return 0;
    case kActionControllerSizeChanged: return 0;
    case kActionSetFlags: flags_ = int32_t(Word(params)); return 0;
    case kActionSetDragEnabled: dragEnabled_ = Word(params) != 0; return 0;
    case kActionAutoPlay:
        autoPlayRate_ = int32_t(Word(params));
        // Goes back through DoAction, so the filter gets a second say, this time on the play
        // itself. The rate stays recorded even if it refuses.
        if (autoPlayRate_ && movie && !movie->IsEmpty()) DoAction(kActionPrerollAndPlay, params);
        return 0;
    default: return kParamErr;
    }
}

void MovieController::SetBounds(const ControllerRect& bounds)
{
    const bool resized = bounds.Width() != bounds_.Width() || bounds.Height() != bounds_.Height();
    bounds_ = bounds;
    // Runs after bounds_ is stored, so a filter asking for the bounds sees the new ones. A plain
    // move sends nothing.
    if (resized) DoAction(kActionControllerSizeChanged, nullptr);
}

ControllerRect MovieController::MovieRect() const
{
    ControllerRect r = bounds_;
    if (HasBar()) r.bottom = std::max(r.top, r.bottom - kControllerBarHeight);
    return r;
}

ControllerRect MovieController::BarRect() const
{
    if (!HasBar()) return {};
    ControllerRect r = bounds_;
    r.top = r.bottom - kControllerBarHeight;
    return r;
}

bool MovieController::Click(int32_t h, int32_t v, long, int32_t)
{
    if (!bounds_.Contains(h, v)) return false;
    const ControllerRect bar = BarRect();
    if (bar.Contains(h, v) && h < bar.left + kControllerBarHeight) {
        const bool playing = movie_ && movie_->Rate() != 0;
        DoAction(kActionPlay, reinterpret_cast<void*>(intptr_t(playing ? 0 : movie_ ? movie_->PreferredRate() : 0)));
    }
    return true;
}

void MovieController::Idle()
{
    if (!movie_ || !movie_->TakeEnd()) return;
    if (looping_) {
        // The restart calls the movie directly, so the filter is not asked about it.
        movie_->SetTime(0);
        movie_->SetRate(movie_->PreferredRate());
    } else {
        // Null params read as the number 0, which is the paused rate.
        DoAction(kActionPlay, nullptr);  // stopped at the end
    }
}

int64_t MovieController::CurrentTime(int32_t* scale) const
{
    if (scale) *scale = kMovieTimeScale;
    return movie_ ? movie_->Time() : 0;
}

void MovieController::MovieChanged()
{
    if (movie_ && !movie_->IsEmpty() && MovieRect().Width() == 0) SetBounds(bounds_);
}

bool MovieController::IsPlayerEvent(uint16_t what, uint32_t)
{
    if (what == 6) ++updatesOffered_;
    return false;
}

} // namespace platform::quicktime
