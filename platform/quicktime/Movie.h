// A movie of the movie stand-in ("QuickTime movie"), over a GStreamer
// playbin: its box (the natural size of its pictures), duration in a time
// scale of 600, rate, time and volume, and its frames, taken through an
// appsink as 32-bit images. Sound goes to ALSA when the sound stand-in
// plays there, else nowhere.
//
// A movie is made paused on its first frame; nothing here waits for a
// person. An empty movie has no pipeline: box 0 x 0, duration 0.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/quartz/Image.h"

typedef struct _GstElement GstElement;

namespace platform::quicktime {

// Whether movies can be made: GStreamer starts and has playbin, appsink,
// fakesink and videoconvert.
bool QuickTimePresent();

constexpr int32_t kMovieTimeScale = 600;
constexpr int32_t kFixedOne = 0x10000;

class Movie {
public:
    // The movie at the URI ("file:///...", "http://..."); nil when no
    // pipeline can preroll it.
    static std::unique_ptr<Movie> Open(const std::string& uri);
    // The movie of the file at the absolute path.
    static std::unique_ptr<Movie> OpenFile(const std::string& path);
    static std::unique_ptr<Movie> Empty();
    ~Movie();
    Movie(const Movie&) = delete;
    Movie& operator=(const Movie&) = delete;

    bool IsEmpty() const { return !pipeline_; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    int32_t TimeScale() const { return kMovieTimeScale; }
    // In the time scale.
    int64_t Duration() const { return duration_; }
    int64_t Time();
    // Moves to the time (in the time scale), held to the movie.
    void SetTime(int64_t time);
    int32_t PreferredRate() const { return kFixedOne; }
    // 16.16; 0 pauses, any other plays (forwards at that speed, or backwards).
    void SetRate(int32_t rate);
    int32_t Rate() const { return rate_; }
    // 8.8: 0x100 is full.
    int16_t Volume() const;
    void SetVolume(int16_t volume);

    // Looks at the pipeline's messages: true once the end has been reached
    // since the last call.
    bool TakeEnd();
    // The newest frame (the first until it plays); nil for an empty movie.
    platform::quartz::ImageRef CurrentFrame();
    // The frames taken from the pipeline so far.
    uint64_t FramesTaken() const { return framesTaken_; }

private:
    Movie() = default;
    bool Preroll();
    void TakeSamples(bool preroll);

    GstElement* pipeline_ = nullptr;
    GstElement* videoSink_ = nullptr;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int64_t duration_ = 0;
    int32_t rate_ = 0;
    bool ended_ = false;
    platform::quartz::ImageRef frame_;
    uint64_t framesTaken_ = 0;
};

} // namespace platform::quicktime
