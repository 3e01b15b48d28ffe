/*
 * Plays a movie through a GStreamer playbin and keeps its newest picture as an Image. Open builds
 * the pipeline and prerolls it, so size, duration and first frame are known before playback.
 * Nothing is delivered by callback: TakeEnd and CurrentFrame pull waiting frames when called, and
 * only TakeEnd notices that the stream has ended. rate_ and ended_ carry the playing state between
 * calls. A Movie from Empty has no pipeline, and its methods then do nothing or give neutral
 * answers.
 */
#include "platform/quicktime/Movie.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include <algorithm>

#include "platform/sound/AudioOutput.h"

namespace platform::quicktime {

namespace {

// Also the longest that SetTime and a pause in SetRate can block their caller.
constexpr GstClockTime kPrerollTimeout = 10 * GST_SECOND;

// Negative input becomes 0, which covers GStreamer's -1 for an unknown time.
int64_t ToTimeScale(gint64 nanoseconds) { return nanoseconds <= 0 ? 0 : nanoseconds * kMovieTimeScale / GST_SECOND; }
gint64 ToNanoseconds(int64_t time) { return time <= 0 ? 0 : gint64(time) * GST_SECOND / kMovieTimeScale; }

bool HasElement(const char* name)
{
    GstElementFactory* factory = gst_element_factory_find(name);
    if (!factory) return false;
    gst_object_unref(factory);
    return true;
}

} // namespace

bool QuickTimePresent()
{
    // Worked out once, on the first call, and kept for the life of the process.
    static const bool present = [] {
        if (!gst_init_check(nullptr, nullptr, nullptr)) return false;
        for (const char* name : {"playbin", "appsink", "fakesink", "videoconvert"})
            if (!HasElement(name)) return false;
        return true;
    }();
    return present;
}

std::unique_ptr<Movie> Movie::Open(const std::string& uri)
{
    if (!QuickTimePresent()) return nullptr;
    std::unique_ptr<Movie> movie(new Movie);
    movie->pipeline_ = gst_element_factory_make("playbin", nullptr);
    if (!movie->pipeline_) return nullptr;
    // A new element has a floating reference; sinking it makes it ours, for the destructor to
    // drop.
    gst_object_ref_sink(movie->pipeline_);
    GstElement* video = gst_element_factory_make("appsink", nullptr);
    GstCaps* caps = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "BGRx", nullptr);
    // With two buffers and drop on, a caller that pulls seldom loses old frames but doesn't stall
    // the pipeline. sync releases frames at their clock time and not as fast as they decode.
    g_object_set(video, "caps", caps, "max-buffers", 2, "drop", TRUE, "sync", TRUE, nullptr);
    gst_caps_unref(caps);
    // playbin takes over the sink's first reference, so this second one keeps videoSink_ valid for
    // the Movie.
    movie->videoSink_ = GST_ELEMENT(gst_object_ref(video));
    const bool alsa = platform::sound::CurrentOutput() == platform::sound::OutputKind::Alsa && HasElement("alsasink");
    GstElement* audio = gst_element_factory_make(alsa ? "alsasink" : "fakesink", nullptr);
    // Without sync the unheard audio would be swallowed at once instead of at playing speed.
    if (audio && !alsa) g_object_set(audio, "sync", TRUE, nullptr);
    g_object_set(movie->pipeline_, "uri", uri.c_str(), "video-sink", video, nullptr);
    if (audio) g_object_set(movie->pipeline_, "audio-sink", audio, nullptr);
    // On failure the destructor shuts down the half-built pipeline.
    if (!movie->Preroll()) return nullptr;
    return movie;
}

std::unique_ptr<Movie> Movie::OpenFile(const std::string& path)
{
    if (!QuickTimePresent()) return nullptr;
    // The URI string is allocated by GLib and has to be given back with g_free.
    gchar* uri = gst_filename_to_uri(path.c_str(), nullptr);
    if (!uri) return nullptr;
    std::unique_ptr<Movie> movie = Open(uri);
    g_free(uri);
    return movie;
}

std::unique_ptr<Movie> Movie::Empty() { return std::unique_ptr<Movie>(new Movie); }

Movie::~Movie()
{
    if (pipeline_) {
        // GStreamer requires an element to be in the NULL state before its last reference goes.
        gst_element_set_state(pipeline_, GST_STATE_NULL);
        gst_object_unref(pipeline_);
    }
    if (videoSink_) gst_object_unref(videoSink_);
}

bool Movie::Preroll()
{
    if (gst_element_set_state(pipeline_, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE) return false;
    GstState state;
    // Pausing finishes in the background, so this waits for it. A timeout isn't reported as a
    // failure; it shows in a state that is still not PAUSED.
    if (gst_element_get_state(pipeline_, &state, nullptr, kPrerollTimeout) == GST_STATE_CHANGE_FAILURE ||
        state != GST_STATE_PAUSED)
        return false;
    gint64 duration = 0;
    if (gst_element_query_duration(pipeline_, GST_FORMAT_TIME, &duration)) duration_ = ToTimeScale(duration);
    TakeSamples(true);
    return true;
}

void Movie::TakeSamples(bool preroll)
{
    if (!videoSink_) return;
    GstAppSink* sink = GST_APP_SINK(videoSink_);
    // Empties the queue so that frame_ ends up with the newest picture. The zero timeout means it
    // never waits, and a preroll has a single sample, so it stops after one.
    for (;;) {
        GstSample* sample = preroll ? gst_app_sink_try_pull_preroll(sink, 0) : gst_app_sink_try_pull_sample(sink, 0);
        if (!sample) return;
        GstVideoInfo info;
        GstBuffer* buffer = gst_sample_get_buffer(sample);
        GstMapInfo map;
        if (gst_video_info_from_caps(&info, gst_sample_get_caps(sample)) && buffer &&
            gst_buffer_map(buffer, &map, GST_MAP_READ)) {
            width_ = GST_VIDEO_INFO_WIDTH(&info);
            height_ = GST_VIDEO_INFO_HEIGHT(&info);
            const long stride = GST_VIDEO_INFO_PLANE_STRIDE(&info, 0);
            // Skips a buffer too short for its stated layout, and the previous frame stays.
            if (map.size >= size_t(stride) * height_)
                frame_ = platform::quartz::Image::FromPixels(map.data, width_, height_, stride,
                                                             platform::quartz::PixelFormat::XRGB32);
            gst_buffer_unmap(buffer, &map);
            ++framesTaken_;
        }
        gst_sample_unref(sample);
        if (preroll) return;
    }
}

int64_t Movie::Time()
{
    gint64 position = 0;
    if (!pipeline_ || !gst_element_query_position(pipeline_, GST_FORMAT_TIME, &position)) return 0;
    return ToTimeScale(position);
}

void Movie::SetTime(int64_t time)
{
    if (!pipeline_) return;
    time = std::clamp<int64_t>(time, 0, duration_);
    // The flush discards frames queued from the old position, and accurate goes to the exact time
    // and not to a nearby key frame.
    gst_element_seek_simple(pipeline_, GST_FORMAT_TIME, GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                            ToNanoseconds(time));
    // The seek prerolls again in the background; without the wait the pull below could find no
    // sample.
    gst_element_get_state(pipeline_, nullptr, nullptr, kPrerollTimeout);
    ended_ = false;
    // While paused nothing else would fetch the new picture. While playing, the next
    // TakeSamples(false) gets it.
    if (rate_ == 0) TakeSamples(true);
}

void Movie::SetRate(int32_t rate)
{
    if (!pipeline_) return;
    const int32_t previous = rate_;
    rate_ = rate;
    if (rate == 0) {
        gst_element_set_state(pipeline_, GST_STATE_PAUSED);
        gst_element_get_state(pipeline_, nullptr, nullptr, kPrerollTimeout);
        return;
    }
    if (rate != kFixedOne || (previous != 0 && previous != kFixedOne)) {
        const double speed = double(rate) / kFixedOne;
        const gint64 now = ToNanoseconds(Time());
        // A segment played backwards starts at its stop position, so now is the stop and 0 the
        // start. Forwards, now is the start and the end is left alone.
        if (speed > 0)
            gst_element_seek(pipeline_, speed, GST_FORMAT_TIME, GST_SEEK_FLAG_FLUSH, GST_SEEK_TYPE_SET, now,
                             GST_SEEK_TYPE_NONE, 0);
        else
            gst_element_seek(pipeline_, speed, GST_FORMAT_TIME, GST_SEEK_FLAG_FLUSH, GST_SEEK_TYPE_SET, 0,
                             GST_SEEK_TYPE_SET, now);
    }
    if (ended_) {
        // Playing from the end starts again at the beginning.
        SetTime(0);
        rate_ = rate;
    }
    gst_element_set_state(pipeline_, GST_STATE_PLAYING);
}

int16_t Movie::Volume() const
{
    if (!pipeline_) return 0x100;
    gdouble volume = 1.0;
    g_object_get(pipeline_, "volume", &volume, nullptr);
    // Fixed point with 8 fraction bits, so 1.0 is 0x100 and 0.5 is 128. The clamp to 127 gives at
    // most 32512, which fits int16_t.
    return int16_t(std::clamp(volume, 0.0, 127.0) * 256 + 0.5);
}

void Movie::SetVolume(int16_t volume)
{
    // Negative volumes count as silence; 0x80 becomes 0.5.
    if (pipeline_) g_object_set(pipeline_, "volume", std::max<int>(volume, 0) / 256.0, nullptr);
}

bool Movie::TakeEnd()
{
    if (!pipeline_) return false;
    // Frames are taken before the bus is read, so the last picture is in frame_ when the end is
    // reported.
    TakeSamples(false);
    GstBus* bus = gst_element_get_bus(pipeline_);
    // Pops each waiting message. An error counts as the end too, so a broken stream doesn't leave
    // the caller waiting.
    while (GstMessage* message = gst_bus_pop_filtered(bus, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR))) {
        ended_ = true;
        gst_message_unref(message);
    }
    gst_object_unref(bus);
    // True once per ending, since rate_ becomes 0 below. ended_ stays set, which is how SetRate
    // knows to start from the beginning.
    const bool ended = ended_ && rate_ != 0;
    if (ended) {
        rate_ = 0;
        gst_element_set_state(pipeline_, GST_STATE_PAUSED);
    }
    return ended;
}

platform::quartz::ImageRef Movie::CurrentFrame()
{
    // When paused, frame_ already holds what the preroll or the last seek or pull left.
    if (pipeline_ && rate_ != 0) TakeSamples(false);
    return frame_;
}

} // namespace platform::quicktime
