/*
 * Draws through Cairo onto bitmaps, PDF pages and borrowed surfaces, under a base matrix that
 * flips y so that user space grows upwards. Colours, alpha, line width and join wait in the
 * context's own state and reach Cairo when something is painted, while the transform, the clip and
 * the current path live in Cairo itself. Bitmaps whose layout Cairo cannot address are drawn in a
 * copy, loaded when the outermost drawing bracket opens and stored back when it closes. Direct
 * pixel access sits between a surface flush and a dirty mark, because Cairo may hold drawing or
 * cached content of its own.
 */
#include "platform/quartz/Context.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::quartz {

namespace {

constexpr int kMaxDimension = 32767;  // Cairo's largest image side

// Grey8 maps to a 32-bit format because grey is drawn in an RGB copy; LoadShadow and StoreShadow
// convert between the two.
cairo_format_t CairoFormat(PixelFormat format)
{
    switch (format) {
    case PixelFormat::XRGB32: return CAIRO_FORMAT_RGB24;
    case PixelFormat::ARGB32: return CAIRO_FORMAT_ARGB32;
    case PixelFormat::Grey8: return CAIRO_FORMAT_RGB24;
    case PixelFormat::Alpha8: return CAIRO_FORMAT_A8;
    }
    return CAIRO_FORMAT_RGB24;
}

double Clamp(double v)
{
    // NaN needs its own case, as clamp does not catch it; infinities end at the limit.
    if (std::isnan(v)) return 0;
    return std::clamp(v, -Context::kCoordinateLimit, Context::kCoordinateLimit);
}

// Keeps the current path across an operation that builds its own.
class PathKeeper {
public:
    // Cairo copies the path in user space and appends it under the transform then in force, so the
    // transform must be the same when the keeper is destroyed as when it was made.
    explicit PathKeeper(cairo_t* cr) : cr_(cr), path_(cairo_has_current_point(cr) ? cairo_copy_path(cr) : nullptr)
    {
        cairo_new_path(cr_);
    }
    ~PathKeeper()
    {
        cairo_new_path(cr_);
        if (path_) {
            cairo_append_path(cr_, path_);
            cairo_path_destroy(path_);
        }
    }

private:
    cairo_t* cr_;
    cairo_path_t* path_;
};

void AddRectPath(cairo_t* cr, Rect r)
{
    r = StandardizeRect(r);
    cairo_rectangle(cr, Clamp(r.origin.x), Clamp(r.origin.y), Clamp(r.size.width), Clamp(r.size.height));
}

} // namespace

// Takes over the caller's reference to the surface, which the destructor gives back. The base
// matrix sends user y to height - y: at height 100, y = 10 lands on device y 90.
Context::Context(cairo_surface_t* surface, int width, int height)
    : surface_(surface), cr_(cairo_create(surface)), width_(width), height_(height)
{
    cairo_matrix_init(&base_, 1, 0, 0, -1, 0, height);
    cairo_set_matrix(cr_, &base_);
    raster_ = cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE;
}

Context::~Context()
{
    // Stores drawing left in an open bracket while the surface still exists. Memory in owned_ is
    // freed only after this body, so it outlasts the context's use of the surface.
    if (bitmap_) Flush();
    cairo_destroy(cr_);
    // Finishing writes the end of the PDF even if something else still holds a reference to the
    // surface.
    if (pdf_) cairo_surface_finish(surface_);
    cairo_surface_destroy(surface_);
}

ContextRef Context::CreateBitmap(void* data, int width, int height, long bytesPerRow, PixelFormat format)
{
    int bytesPerPixel = quartz::BitsPerPixel(format) / 8;
    if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension) return nullptr;
    // A row must hold its pixels and may carry at most 4096 bytes of padding: at 4 bytes per
    // pixel, width 100 accepts 400 to 4496.
    if (bytesPerRow < long(width) * bytesPerPixel || bytesPerRow > long(width) * bytesPerPixel + 4096) return nullptr;

    std::unique_ptr<unsigned char[]> owned;
    if (!data) {
        owned.reset(new (std::nothrow) unsigned char[size_t(bytesPerRow) * height]());
        if (!owned) return nullptr;
        data = owned.get();
    }
    cairo_format_t cairoFormat = CairoFormat(format);
    // Cairo needs a stride that is a multiple of 4 and no shorter than its own minimum. An Alpha8
    // bitmap 10 wide with 10-byte rows is therefore drawn in a copy, while one with 12-byte rows
    // is drawn in place.
    bool direct = format != PixelFormat::Grey8 && bytesPerRow % 4 == 0 &&
                  bytesPerRow >= cairo_format_stride_for_width(cairoFormat, width);
    cairo_surface_t* surface =
        direct ? cairo_image_surface_create_for_data(static_cast<unsigned char*>(data), cairoFormat, width, height,
                                                     int(bytesPerRow))
               : cairo_image_surface_create(cairoFormat, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    ContextRef context(new Context(surface, width, height));
    context->bitmap_ = true;
    context->data_ = data;
    context->bytesPerRow_ = bytesPerRow;
    context->format_ = format;
    context->shadowed_ = !direct;
    context->owned_ = std::move(owned);
    // Must follow the assignments above, since LoadShadow reads the data pointer, row length and
    // format.
    if (context->shadowed_) context->LoadShadow();
    return context;
}

ContextRef Context::CreatePDF(const std::string& path, double width, double height)
{
    // Written as negations so that a NaN size is refused too.
    if (!(width > 0) || !(height > 0)) return nullptr;
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // The integer size is rounded up: a page 841.89 points high reports 842, and the constructor's
    // flip uses that value until it is replaced below.
    ContextRef context(new Context(surface, int(std::ceil(width)), int(std::ceil(height))));
    // The page height may be fractional: the base flip uses it exactly.
    cairo_matrix_init(&context->base_, 1, 0, 0, -1, 0, height);
    cairo_set_matrix(context->cr_, &context->base_);
    context->pdf_ = true;
    return context;
}

ContextRef Context::CreateForSurface(cairo_surface_t* surface, int width, int height)
{
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return nullptr;
    // The extra reference balances the destroy in the destructor, so the owner's surface survives
    // this context.
    return ContextRef(new Context(cairo_surface_reference(surface), width, height));
}

// ---- Pixels moved between the caller's bytes and the drawing copy

void Context::LoadShadow()
{
    cairo_surface_flush(surface_);
    unsigned char* out = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    const auto* in = static_cast<const unsigned char*>(data_);
    for (int y = 0; y < height_; ++y) {
        const unsigned char* row = in + y * bytesPerRow_;
        unsigned char* target = out + y * stride;
        if (format_ == PixelFormat::Grey8) {
            auto* words = reinterpret_cast<uint32_t*>(target);
            // Multiplying by 0x010101 copies the grey into all three channels: 0x80 becomes
            // 0xFF808080.
            for (int x = 0; x < width_; ++x) words[x] = 0xFF000000u | row[x] * 0x010101u;
        } else {
            std::memcpy(target, row, size_t(width_) * (quartz::BitsPerPixel(format_) / 8));
        }
    }
    cairo_surface_mark_dirty(surface_);
}

// Does not flush the surface itself, so Cairo's pending drawing must be completed before the call.
void Context::StoreShadow()
{
    const unsigned char* in = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    auto* out = static_cast<unsigned char*>(data_);
    for (int y = 0; y < height_; ++y) {
        const unsigned char* row = in + y * stride;
        unsigned char* target = out + y * bytesPerRow_;
        if (format_ == PixelFormat::Grey8) {
            const auto* words = reinterpret_cast<const uint32_t*>(row);
            for (int x = 0; x < width_; ++x) {
                uint32_t p = words[x];
                // The weights add up to 256 and 128 rounds, so a grey g gives (256g + 128) >> 8 =
                // g and survives a load and store unchanged. Pure red, 255, becomes 77.
                target[x] = uint8_t((77 * ((p >> 16) & 0xFF) + 150 * ((p >> 8) & 0xFF) + 29 * (p & 0xFF) + 128) >> 8);
            }
        } else {
            std::memcpy(target, row, size_t(width_) * (quartz::BitsPerPixel(format_) / 8));
        }
    }
}

void Context::BeginDrawing()
{
    // Only the outermost bracket loads: a reload in a nested one would overwrite drawing that has
    // not been stored yet.
    if (drawingDepth_++ > 0) return;
    if (shadowed_)
        LoadShadow();
    else if (raster_)
        cairo_surface_mark_dirty(surface_);
}

void Context::EndDrawing()
{
    // An end without a begin is ignored, which keeps the depth from going negative.
    if (drawingDepth_ == 0) return;
    if (--drawingDepth_ == 0) Flush();
}

void Context::Flush()
{
    cairo_surface_flush(surface_);
    if (shadowed_) StoreShadow();
}

// Reloading replaces the whole copy, so drawing in it that has not been stored is lost.
void Context::BytesChanged()
{
    if (!bitmap_) return;
    if (shadowed_)
        LoadShadow();
    else if (raster_)
        cairo_surface_mark_dirty(surface_);
}

ImageRef Context::CreateImage()
{
    if (!bitmap_) return nullptr;
    // The snapshot is taken from the user's bytes, not from the surface, so the drawing has to
    // reach them first.
    Flush();
    return Image::FromPixels(data_, width_, height_, bytesPerRow_, format_);
}

// ---- Graphics state

void Context::SaveGState() { saved_.push_back({state_, false}); }

void Context::RestoreGState()
{
    if (saved_.empty()) return;  // unbalanced: nothing to restore
    // Cairo's state is popped only if TouchCairoState pushed it for this entry; otherwise the two
    // stacks would drift apart.
    if (saved_.back().cairoSaved) cairo_restore(cr_);
    state_ = saved_.back().state;
    saved_.pop_back();
}

// Must run before each change to Cairo's transform or clip. Marking only the innermost entry is
// enough: after two saves and one translation there is a single cairo_save, the first restore
// undoes it, and the second finds Cairo already as it was. With an empty stack the change simply
// stays.
void Context::TouchCairoState()
{
    if (!saved_.empty() && !saved_.back().cairoSaved) {
        cairo_save(cr_);
        saved_.back().cairoSaved = true;
    }
}

void Context::ConcatCTM(const AffineTransform& t)
{
    // Cairo stops drawing for good after a transform it cannot invert, so
    // such a transform (a scale by 0, a NaN) is not applied.
    double det = t.a * t.d - t.b * t.c;
    if (!std::isfinite(det) || det == 0 || !std::isfinite(t.tx) || !std::isfinite(t.ty)) return;
    TouchCairoState();
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    // The new transform acts on points before the existing one, so later calls work in the
    // coordinates set up by earlier ones.
    cairo_transform(cr_, &m);
}

AffineTransform Context::GetCTM() const
{
    // Cairo's matrix is the user transform followed by the base flip, so multiplying by the
    // inverse flip leaves the user part. At height 100, after a translation by (10, 20), Cairo
    // holds a y offset of 80 and the result has ty = 20.
    cairo_matrix_t m, inverse = base_, result;
    cairo_get_matrix(cr_, &m);
    cairo_matrix_invert(&inverse);
    cairo_matrix_multiply(&result, &m, &inverse);
    return {result.xx, result.yx, result.xy, result.yy, result.x0, result.y0};
}

void Context::SetLineWidth(double width)
{
    // A negative, infinite or NaN width falls back to 1; zero is kept.
    state_.lineWidth = std::isfinite(width) && width >= 0 ? std::min(width, kCoordinateLimit) : 1.0;
}

void Context::SetAlpha(double alpha) { state_.alpha = std::isnan(alpha) ? 1.0 : std::clamp(alpha, 0.0, 1.0); }

void Context::SetCairoSource(const Color& color) const
{
    // The two alphas multiply: a colour at 0.5 under a global 0.5 paints at 0.25.
    cairo_set_source_rgba(cr_, color.red, color.green, color.blue, color.alpha * state_.alpha);
}

void Context::ClipToRect(const Rect& rect)
{
    TouchCairoState();
    // cairo_clip consumes the current path, so the caller's path is set aside and put back on
    // return.
    PathKeeper keep(cr_);
    AddRectPath(cr_, rect);
    cairo_clip(cr_);
}

// ---- Paths

void Context::BeginPath() { cairo_new_path(cr_); }

void Context::MoveToPoint(double x, double y) { cairo_move_to(cr_, Clamp(x), Clamp(y)); }

void Context::AddLineToPoint(double x, double y)
{
    if (!cairo_has_current_point(cr_))
        cairo_move_to(cr_, Clamp(x), Clamp(y));
    else
        cairo_line_to(cr_, Clamp(x), Clamp(y));
}

// Works from the corner (x1, y1): unit vectors along both legs give the tangent points, and their
// bisector gives the centre. From (0, 0) by corner (100, 0) to (100, 100) with radius 10, the line
// runs to (90, 0) and the arc turns about (90, 10) to (100, 10).
void Context::AddArcToPoint(double x1, double y1, double x2, double y2, double radius)
{
    x1 = Clamp(x1), y1 = Clamp(y1), x2 = Clamp(x2), y2 = Clamp(y2);
    // Without a current point the path starts at the corner, which makes the first leg zero long
    // and ends in the plain line below.
    if (!cairo_has_current_point(cr_)) cairo_move_to(cr_, x1, y1);
    double x0, y0;
    cairo_get_current_point(cr_, &x0, &y0);
    double ax = x0 - x1, ay = y0 - y1, bx = x2 - x1, by = y2 - y1;
    double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    double cross = ax * by - ay * bx;
    // Legs that are empty or lie on one line have no usable tangent circle. The cross product is
    // compared with the leg lengths, so the test depends on the angle and not on the scale.
    if (!(radius > 0) || la == 0 || lb == 0 || std::fabs(cross) < 1e-12 * la * lb) {
        cairo_line_to(cr_, x1, y1);
        return;
    }
    ax /= la, ay /= la, bx /= lb, by /= lb;
    // Rounding can push the dot product just past 1, where acos would return NaN.
    double angle = std::acos(std::clamp(ax * bx + ay * by, -1.0, 1.0));  // between the two legs
    double tangent = radius / std::tan(angle / 2);
    double t1x = x1 + ax * tangent, t1y = y1 + ay * tangent;
    double t2x = x1 + bx * tangent, t2y = y1 + by * tangent;
    double mx = ax + bx, my = ay + by, lm = std::hypot(mx, my);
    double centre = radius / std::sin(angle / 2);
    double cx = x1 + mx / lm * centre, cy = y1 + my / lm * centre;
    double a1 = std::atan2(t1y - cy, t1x - cx), a2 = std::atan2(t2y - cy, t2x - cx);
    // Brings the difference into -π to π so that the arc takes the short way: from 170° to -170°
    // is a sweep of 20°, not -340°.
    double sweep = std::remainder(a2 - a1, 2 * M_PI);
    if (!std::isfinite(t1x) || !std::isfinite(t1y) || !std::isfinite(cx) || !std::isfinite(cy) ||
        !std::isfinite(sweep) || !std::isfinite(a1)) {
        cairo_line_to(cr_, x1, y1);  // beyond what floating point holds: the corner itself
        return;
    }
    cairo_line_to(cr_, t1x, t1y);
    // cairo_arc only runs towards larger angles and would go the long way round for a negative
    // sweep.
    if (sweep > 0)
        cairo_arc(cr_, cx, cy, radius, a1, a1 + sweep);
    else
        cairo_arc_negative(cr_, cx, cy, radius, a1, a1 + sweep);
}

void Context::AddRect(const Rect& rect) { AddRectPath(cr_, rect); }

void Context::AddEllipseInRect(const Rect& rect)
{
    Rect r = StandardizeRect(rect);
    double x = Clamp(r.origin.x), y = Clamp(r.origin.y), w = Clamp(r.size.width), h = Clamp(r.size.height);
    // A zero side must not reach the scaling below, since a matrix that cannot be inverted puts
    // Cairo into a lasting error state.
    if (w == 0 || h == 0) {
        // A flat ellipse is its diameter.
        cairo_move_to(cr_, x, y);
        cairo_line_to(cr_, x + w, y + h);
        cairo_close_path(cr_);
        return;
    }
    // Points are transformed as they are added, so a unit circle built under this scale stays an
    // ellipse after the restore, and a later stroke keeps an even pen.
    cairo_save(cr_);
    cairo_translate(cr_, x + w / 2, y + h / 2);
    cairo_scale(cr_, w / 2, h / 2);
    // Keeps the arc from being joined by a line to an earlier point of the path.
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr_);
    cairo_restore(cr_);
}

void Context::ClosePath()
{
    if (cairo_has_current_point(cr_)) cairo_close_path(cr_);
}

// Painting consumes the current path, here and in StrokePath; the shape helpers below protect the
// caller's path with a PathKeeper.
void Context::FillPath()
{
    SetCairoSource(state_.fill);
    cairo_fill(cr_);
}

void Context::StrokePath()
{
    SetCairoSource(state_.stroke);
    // Cairo measures the width under the transform in force at the stroke, so a width of 1 under a
    // scale of 2 covers 2 device units.
    cairo_set_line_width(cr_, state_.lineWidth);
    cairo_set_line_join(cr_, state_.lineJoin == LineJoin::Round   ? CAIRO_LINE_JOIN_ROUND
                             : state_.lineJoin == LineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                                  : CAIRO_LINE_JOIN_MITER);
    cairo_stroke(cr_);
}

void Context::FillRect(const Rect& rect)
{
    PathKeeper keep(cr_);
    AddRectPath(cr_, rect);
    FillPath();
}

void Context::StrokeRect(const Rect& rect)
{
    PathKeeper keep(cr_);
    AddRectPath(cr_, rect);
    StrokePath();
}

void Context::StrokeLineSegment(Point from, Point to)
{
    PathKeeper keep(cr_);
    cairo_move_to(cr_, Clamp(from.x), Clamp(from.y));
    cairo_line_to(cr_, Clamp(to.x), Clamp(to.y));
    StrokePath();
}

void Context::FillEllipseInRect(const Rect& rect)
{
    PathKeeper keep(cr_);
    AddEllipseInRect(rect);
    FillPath();
}

void Context::StrokeEllipseInRect(const Rect& rect)
{
    PathKeeper keep(cr_);
    AddEllipseInRect(rect);
    StrokePath();
}

// ---- Images

void Context::DrawImage(const Rect& rect, const Image& image)
{
    DrawImage(rect, image, MakeRect(0, 0, image.Width(), image.Height()));
}

void Context::DrawImage(const Rect& rect, const Image& image, const Rect& source)
{
    Rect r = StandardizeRect(rect);
    Rect src = StandardizeRect(source);
    // Also keeps a zero source size out of the divisions below.
    if (r.IsEmpty() || src.IsEmpty()) return;
    // Declared before cairo_save so that it puts the path back after cairo_restore, under the
    // transform it was copied with.
    PathKeeper keep(cr_);
    cairo_save(cr_);
    AddRectPath(cr_, r);
    cairo_clip(cr_);
    // Image pixels (u, v) from the top-left of the source map to
    // x = left + u * sx and y = top - v * sy, so the image stands upright.
    // The source is cut out of the image first, so that smoothing a
    // stretched piece never takes in pixels from outside it.
    double sx = r.size.width / src.size.width, sy = r.size.height / src.size.height;
    // Converts the bottom-left origin to rows counted from the top: in an image 100 high, a source
    // at y = 10 with height 30 starts at row 60.
    double srcTop = image.Height() - (src.origin.y + src.size.height);
    bool whole = src.origin.x == 0 && srcTop == 0 && src.size.width == image.Width() &&
                 src.size.height == image.Height();
    auto piece = [&](cairo_surface_t* surface) {
        // Both branches return a reference of our own, so each piece is destroyed once whichever
        // was taken.
        return whole ? cairo_surface_reference(surface)
                     : cairo_surface_create_for_rectangle(surface, src.origin.x, srcTop, src.size.width,
                                                          src.size.height);
    };
    cairo_translate(cr_, Clamp(r.origin.x), Clamp(r.MaxY()));
    cairo_scale(cr_, sx, -sy);
    cairo_surface_t* pixels = piece(image.Surface());
    auto setSource = [&] {
        cairo_set_source_surface(cr_, pixels, 0, 0);
        // Repeats the edge pixels outwards, so smoothing at the border does not blend in
        // transparency.
        cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
    };
    setSource();
    if (image.Coverage()) {
        cairo_surface_t* coverage = piece(image.Coverage());
        // The image is masked in a group, which then becomes the source; the global alpha is thus
        // applied once, by the paint shared with images that have no coverage.
        cairo_push_group(cr_);
        setSource();
        cairo_pattern_t* mask = cairo_pattern_create_for_surface(coverage);
        cairo_pattern_set_extend(mask, CAIRO_EXTEND_PAD);
        cairo_mask(cr_, mask);
        cairo_pattern_destroy(mask);
        cairo_pop_group_to_source(cr_);
        cairo_surface_destroy(coverage);
    }
    cairo_paint_with_alpha(cr_, state_.alpha);
    cairo_restore(cr_);
    cairo_surface_destroy(pixels);
}

// ---- Pixels

bool Context::PixelAddress(Point point, int* x, int* y)
{
    if (!raster_) return false;
    double dx = point.x, dy = point.y;
    // A NaN would slip through the range comparisons below and has no defined conversion to int.
    if (!std::isfinite(dx) || !std::isfinite(dy)) return false;
    cairo_user_to_device(cr_, &dx, &dy);
    // Floor sends -0.5 to -1, which is refused, where a cast would give pixel 0. The range is
    // checked before the conversion so that large values cannot overflow an int.
    dx = std::floor(dx), dy = std::floor(dy);
    if (dx < 0 || dy < 0 || dx >= width_ || dy >= height_) return false;
    *x = int(dx), *y = int(dy);
    // An A8 surface has one byte per pixel, while the callers access 32-bit words.
    return cairo_image_surface_get_format(surface_) != CAIRO_FORMAT_A8;
}

bool Context::ReadPixel(Point point, uint32_t* rgb)
{
    int x, y;
    if (!PixelAddress(point, &x, &y)) return false;
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    uint32_t pixel = reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(surface_))[x];
    // Cairo stores ARGB32 colours multiplied by their alpha, so they are divided back: 64 at alpha
    // 128 gives (64 * 255 + 64) / 128 = 128. Alpha 0 has no colour to recover and reads as black.
    if (cairo_image_surface_get_format(surface_) == CAIRO_FORMAT_ARGB32) {
        uint32_t a = pixel >> 24;
        if (a == 0) {
            pixel = 0;
        } else if (a != 255) {
            auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
            pixel = un((pixel >> 16) & 0xFF) << 16 | un((pixel >> 8) & 0xFF) << 8 | un(pixel & 0xFF);
        }
    }
    *rgb = pixel & 0x00FFFFFFu;
    return true;
}

bool Context::WritePixel(Point point, uint32_t rgb)
{
    int x, y;
    if (!PixelAddress(point, &x, &y)) return false;
    // Writing to memory bypasses Cairo's clip, so it is tested here, with the point still in user
    // space.
    if (!cairo_in_clip(cr_, point.x, point.y)) return false;
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    reinterpret_cast<uint32_t*>(data + y * cairo_image_surface_get_stride(surface_))[x] = 0xFF000000u | (rgb & 0x00FFFFFFu);
    cairo_surface_mark_dirty_rectangle(surface_, x, y, 1, 1);
    // Outside a bracket the caller's bytes must be current at once; inside one, EndDrawing stores
    // them. The whole copy is stored for one pixel, so a bracket around many writes saves work.
    if (drawingDepth_ == 0 && shadowed_) StoreShadow();
    return true;
}

void Context::EndPage()
{
    // Emits the page and goes on to a blank one; contexts other than PDF ignore the call.
    if (pdf_) cairo_show_page(cr_);
}

bool Context::WritePNG(const std::string& path)
{
    if (!raster_) return false;
    cairo_surface_flush(surface_);
    // Saves the drawing surface, not the caller's bytes, so drawing in a bracket that is still
    // open is included.
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

} // namespace platform::quartz
