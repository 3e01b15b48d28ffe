/*
 * Wraps pixman regions in heap records passed around as handles, and builds the port clip and the
 * window update regions on them. NewRgn and DisposeRgn keep a live count in step, so a handle has
 * to be released through DisposeRgn. Update regions sit in a map by window: invalidation creates
 * and grows an entry, validation subtracts from it, and only ClearWindowUpdateRegion removes it.
 * Nil handles are tolerated, mostly by doing nothing.
 */
#include "platform/carbon/Regions.h"

#include <cairo.h>
#include <pixman.h>

#include <unordered_map>

namespace platform::carbon {

// Ties pixman's init and fini to the object's lifetime. Copying is barred because two records
// sharing one pixman allocation would free it twice.
struct RegionRecord {
    RegionRecord() { pixman_region32_init(&pixels); }
    ~RegionRecord() { pixman_region32_fini(&pixels); }
    RegionRecord(const RegionRecord&) = delete;
    RegionRecord& operator=(const RegionRecord&) = delete;
    pixman_region32_t pixels;
};

// Lets a port's clip pointer release its region through DisposeRgn, so the live count drops with
// it.
void RegionDeleter::operator()(RegionRecord* region) const { DisposeRgn(region); }

namespace {

size_t sLiveRegions = 0;

constexpr OSStatus kParamErr = -50;

// The 16-bit plane: what a port without a clip lets through.
constexpr QDRect kWidePlane{-32768, -32768, 32767, 32767};

void Assign(pixman_region32_t* to, const QDRect& r)
{
    if (EmptyQDRect(r)) {
        pixman_region32_clear(to);
        return;
    }
    // init_rect overwrites the structure without releasing what it held, so the old contents are
    // freed first.
    pixman_region32_fini(to);
    // pixman takes a position and a size, not edges: left -5 and right 10 give x -5 and width 15.
    pixman_region32_init_rect(to, r.left, r.top, unsigned(r.right - r.left), unsigned(r.bottom - r.top));
}

QDRect FromBox(const pixman_box32_t& b)
{
    // QDRect lists top, left, bottom, right, so y comes before x here.
    return {int16_t(b.y1), int16_t(b.x1), int16_t(b.y2), int16_t(b.x2)};
}

std::unordered_map<WindowRef, RegionRecord*>& UpdateRegions()
{
    static std::unordered_map<WindowRef, RegionRecord*> regions;
    return regions;
}

RegionRecord* UpdateRegionOf(WindowRef window)
{
    // The reference is to the map's own slot: a window seen for the first time gets a nil entry,
    // which the next line fills in place.
    RegionRecord*& region = UpdateRegions()[window];
    if (!region) region = NewRgn();
    return region;
}

} // namespace

RgnHandle NewRgn()
{
    ++sLiveRegions;
    return new RegionRecord;
}

void DisposeRgn(RgnHandle region)
{
    // Returning early on nil also keeps the count from dropping for a region that never existed.
    if (!region) return;
    delete region;
    --sLiveRegions;
}

size_t CountLiveRegions() { return sLiveRegions; }

void RectRgn(RgnHandle region, const QDRect& rect)
{
    if (region) Assign(&region->pixels, rect);
}

void SetRectRgn(RgnHandle region, int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    RectRgn(region, {top, left, bottom, right});
}

void SetEmptyRgn(RgnHandle region)
{
    if (region) pixman_region32_clear(&region->pixels);
}

void CopyRgn(RgnHandle source, RgnHandle destination)
{
    if (source && destination && source != destination) pixman_region32_copy(&destination->pixels, &source->pixels);
}

void UnionRgn(RgnHandle a, RgnHandle b, RgnHandle destination)
{
    // The destination may be one of the sources, as pixman permits; InvalWindowRgn and
    // ValidWindowRgn rely on this to update in place.
    if (a && b && destination) pixman_region32_union(&destination->pixels, &a->pixels, &b->pixels);
}

void SectRgn(RgnHandle a, RgnHandle b, RgnHandle destination)
{
    if (a && b && destination) pixman_region32_intersect(&destination->pixels, &a->pixels, &b->pixels);
}

void DiffRgn(RgnHandle a, RgnHandle b, RgnHandle destination)
{
    if (a && b && destination) pixman_region32_subtract(&destination->pixels, &a->pixels, &b->pixels);
}

void OffsetRgn(RgnHandle region, int16_t dh, int16_t dv)
{
    if (region) pixman_region32_translate(&region->pixels, dh, dv);
}

bool EmptyRgn(RgnHandle region) { return !region || !pixman_region32_not_empty(&region->pixels); }

bool EqualRgn(RgnHandle a, RgnHandle b)
{
    // Two nil handles are equal, but nil and an empty region are not.
    if (!a || !b) return a == b;
    return pixman_region32_equal(&a->pixels, &b->pixels);
}

bool PtInRgn(QDPoint point, RgnHandle region)
{
    // Right and bottom edges are outside: a region from 0 to 10 holds 9 but not 10.
    return region && pixman_region32_contains_point(&region->pixels, point.h, point.v, nullptr);
}

bool RectInRgn(const QDRect& rect, RgnHandle region)
{
    if (!region || EmptyQDRect(rect)) return false;
    pixman_box32_t box{rect.left, rect.top, rect.right, rect.bottom};
    // Partial overlap counts too; only a rectangle wholly outside gives false.
    return pixman_region32_contains_rectangle(&region->pixels, &box) != PIXMAN_REGION_OUT;
}

void GetRegionBounds(RgnHandle region, QDRect* bounds)
{
    if (!bounds) return;
    if (EmptyRgn(region)) {
        *bounds = {0, 0, 0, 0};
        return;
    }
    *bounds = FromBox(*pixman_region32_extents(&region->pixels));
}

std::vector<QDRect> GetRegionRects(RgnHandle region)
{
    std::vector<QDRect> rects;
    if (!region) return rects;
    int n = 0;
    // The boxes belong to the region, so they are copied out and stay valid for the caller after
    // the region changes.
    const pixman_box32_t* boxes = pixman_region32_rectangles(&region->pixels, &n);
    rects.reserve(size_t(n));
    for (int i = 0; i < n; ++i) rects.push_back(FromBox(boxes[i]));
    return rects;
}

void GetClip(RgnHandle region)
{
    if (!region) return;
    GrafPort* port = GetPort();
    if (port && port->clip)
        CopyRgn(port->clip.get(), region);
    else
        RectRgn(region, kWidePlane);
}

void SetClip(RgnHandle region)
{
    GrafPort* port = GetPort();
    if (!port || !region) return;
    // The port keeps its own copy, so later changes to the caller's region do not move the clip.
    if (!port->clip) port->clip.reset(NewRgn());
    CopyRgn(region, port->clip.get());
}

void ClipCairoToPort(cairo_t* cr, const GrafPort* port)
{
    // No clip and an empty clip differ: the first returns here and cuts nothing, while the second
    // adds no rectangles and clips to an empty path, which lets nothing through.
    if (!cr || !port || !port->clip) return;
    // The rectangles join the context's current path, so the caller should come with that path
    // empty; cairo_clip consumes it.
    for (const QDRect& r : GetRegionRects(port->clip.get())) cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_clip(cr);
}

OSStatus InvalWindowRgn(WindowRef window, RgnHandle region)
{
    if (!window || !region) return kParamErr;
    RegionRecord* update = UpdateRegionOf(window);
    UnionRgn(update, region, update);
    return noErr;
}

OSStatus InvalWindowRect(WindowRef window, const QDRect& rect)
{
    if (!window) return kParamErr;
    // A scratch record on the stack bypasses NewRgn, so it is not counted as live and frees itself
    // on return.
    RegionRecord scratch;
    Assign(&scratch.pixels, rect);
    RegionRecord* update = UpdateRegionOf(window);
    pixman_region32_union(&update->pixels, &update->pixels, &scratch.pixels);
    return noErr;
}

OSStatus ValidWindowRgn(WindowRef window, RgnHandle region)
{
    if (!window || !region) return kParamErr;
    auto found = UpdateRegions().find(window);
    // Invalidating 0 to 10 and validating 0 to 4 leaves 4 to 10. Validating everything leaves an
    // empty entry in the map.
    if (found != UpdateRegions().end()) DiffRgn(found->second, region, found->second);
    return noErr;
}

OSStatus GetWindowUpdateRegion(WindowRef window, RgnHandle region)
{
    if (!window || !region) return kParamErr;
    // A lookup instead of UpdateRegionOf, so that asking does not create an entry.
    auto found = UpdateRegions().find(window);
    if (found == UpdateRegions().end())
        SetEmptyRgn(region);
    else
        CopyRgn(found->second, region);
    return noErr;
}

void ClearWindowUpdateRegion(WindowRef window)
{
    auto found = UpdateRegions().find(window);
    if (found == UpdateRegions().end()) return;
    // The map holds plain pointers, so erasing the entry alone would leak the region.
    DisposeRgn(found->second);
    UpdateRegions().erase(found);
}

} // namespace platform::carbon
