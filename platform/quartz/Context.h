// Drawing contexts ("CGContext") over Cairo: bitmaps over the caller's
// memory or their own, PDF documents, and surfaces borrowed from the window
// stand-in. User space starts as Quartz's: the origin at the bottom left,
// y growing upwards, one unit per pixel (per point on a page).
//
// Every context keeps a graphics-state stack: the transform, the clip, the
// fill and stroke colours, the line width and join and the global alpha.
// Saving is cheap: Cairo's own state is saved only when the transform or
// the clip changes under the saved state.
// Paths are kept in device space, as Quartz keeps them, so restoring a
// state does not move a path built under it.
//
// A bitmap over caller memory is drawn into directly when Cairo can use its
// layout; otherwise (device grey, rows Cairo cannot address) the context
// draws into a copy and moves the pixels in and out at the drawing bracket:
// BeginDrawing reads the caller's bytes, EndDrawing and Flush write them.
// Outside a bracket the caller's bytes are exact.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/quartz/AffineTransform.h"
#include "platform/quartz/Color.h"
#include "platform/quartz/Geometry.h"
#include "platform/quartz/Image.h"
#include "platform/quartz/PixelFormat.h"

namespace platform::quartz {

class Context;
class Path;
class Shading;
using ContextRef = std::shared_ptr<Context>;

enum class LineJoin { Miter = 0, Round = 1, Bevel = 2 };

class Context {
public:
    // A bitmap context. With data, the pixels are the caller's (they must
    // outlive the context); without, the context owns zeroed pixels. Nil for
    // a bad size or row length.
    static ContextRef CreateBitmap(void* data, int width, int height, long bytesPerRow, PixelFormat format);
    // A PDF document of pages of the given size in points, written to path.
    static ContextRef CreatePDF(const std::string& path, double width, double height);
    // A context on a surface someone else keeps (a window's backing store);
    // it takes its own reference.
    static ContextRef CreateForSurface(cairo_surface_t* surface, int width, int height);

    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // ---- Bitmaps ("CGBitmapContextGet...")
    bool IsBitmap() const { return bitmap_; }
    void* Data() const { return data_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    long BytesPerRow() const { return bytesPerRow_; }
    int BitsPerPixel() const { return quartz::BitsPerPixel(format_); }
    PixelFormat Format() const { return format_; }
    // A snapshot of the pixels ("CGBitmapContextCreateImage"); nil for a
    // context that is not a bitmap.
    ImageRef CreateImage();

    // ---- The drawing bracket (nestable)
    void BeginDrawing();
    void EndDrawing();
    // Completes pending drawing and brings the pixels up to date.
    void Flush();
    // The caller changed the bitmap's bytes outside a drawing bracket: the
    // drawing takes them (a copy is reloaded from them).
    void BytesChanged();

    // ---- Graphics state
    void SaveGState();
    void RestoreGState();
    void ConcatCTM(const AffineTransform& transform);
    void TranslateCTM(double x, double y) { ConcatCTM(AffineTransform::MakeTranslation(x, y)); }
    void ScaleCTM(double sx, double sy) { ConcatCTM(AffineTransform::MakeScale(sx, sy)); }
    // User space to the context's base space (bottom-left origin).
    AffineTransform GetCTM() const;
    void SetFillColor(const Color& color) { state_.fill = color; }
    void SetStrokeColor(const Color& color) { state_.stroke = color; }
    Color FillColor() const { return state_.fill; }
    Color StrokeColor() const { return state_.stroke; }
    void SetLineWidth(double width);
    double LineWidth() const { return state_.lineWidth; }
    void SetLineJoin(LineJoin join) { state_.lineJoin = join; }
    void SetAlpha(double alpha);
    double Alpha() const { return state_.alpha; }
    // Intersects the clip with a rectangle of user space.
    void ClipToRect(const Rect& rect);

    // ---- Paths (coordinates beyond ±kCoordinateLimit are held at the limit,
    // which keeps them inside Cairo's fixed-point range)
    static constexpr double kCoordinateLimit = 4194304.0;
    void BeginPath();
    void MoveToPoint(double x, double y);
    void AddLineToPoint(double x, double y);
    // The arc of the radius tangent to the lines from the current point to
    // (x1, y1) and from there to (x2, y2), joined to the current point by a line.
    void AddArcToPoint(double x1, double y1, double x2, double y2, double radius);
    void AddRect(const Rect& rect);
    void AddEllipseInRect(const Rect& rect);
    void ClosePath();
    // Adds a path's elements under the current transform (Path.cpp).
    void AddPath(const Path& path);
    void FillPath();
    void StrokePath();

    void FillRect(const Rect& rect);
    // Paints the clip with an axial shading (Shading.cpp); the current path stays.
    void DrawShading(const Shading& shading);
    void StrokeRect(const Rect& rect);
    void StrokeLineSegment(Point from, Point to);
    void FillEllipseInRect(const Rect& rect);
    void StrokeEllipseInRect(const Rect& rect);

    // ---- Images, drawn upright into a rectangle of user space. The second
    // form takes the part src of the image, in the image's own space with
    // the origin at its bottom left.
    void DrawImage(const Rect& rect, const Image& image);
    void DrawImage(const Rect& rect, const Image& image, const Rect& src);

    // ---- Pixels of raster contexts, at a point of user space; false on a
    // context without pixels or outside it. Colours are 0x00RRGGBB; a
    // written pixel is opaque.
    bool ReadPixel(Point point, uint32_t* rgb);
    bool WritePixel(Point point, uint32_t rgb);

    // ---- Pages of a PDF context
    void EndPage();

    // The pixels as a PNG file; false for a context without pixels.
    bool WritePNG(const std::string& path);

    // For the other stand-ins that draw with Cairo (text).
    cairo_t* Cairo() const { return cr_; }
    // Sets Cairo's source to a colour with the global alpha applied.
    void SetCairoSource(const Color& color) const;

private:
    struct State {
        Color fill = Color::Black();
        Color stroke = Color::Black();
        double alpha = 1;
        double lineWidth = 1;
        LineJoin lineJoin = LineJoin::Miter;
    };
    // A saved state; Cairo's own state (transform and clip) is saved only
    // once something changes it, since most operations change neither.
    struct Saved {
        State state;
        bool cairoSaved;
    };

    Context(cairo_surface_t* surface, int width, int height);
    // Saves Cairo's state for the innermost saved state before it changes.
    void TouchCairoState();
    bool PixelAddress(Point point, int* x, int* y);
    void LoadShadow();
    void StoreShadow();

    cairo_surface_t* surface_;
    cairo_t* cr_;
    cairo_matrix_t base_;  // base space to device space
    State state_;
    std::vector<Saved> saved_;
    int width_;
    int height_;
    bool bitmap_ = false;
    bool pdf_ = false;
    bool raster_ = false;        // the surface holds pixels
    void* data_ = nullptr;       // the bitmap's bytes as its user sees them
    long bytesPerRow_ = 0;
    PixelFormat format_ = PixelFormat::XRGB32;
    bool shadowed_ = false;      // drawing goes to a copy of the caller's bytes
    std::unique_ptr<unsigned char[]> owned_;
    int drawingDepth_ = 0;
};

} // namespace platform::quartz
