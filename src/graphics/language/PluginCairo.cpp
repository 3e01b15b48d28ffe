/*
 * Gives a caller its own cairo_t on the surface a Graphics object draws on, and keeps it findable
 * by that object. The constructor takes over the base context's matrix and clip, adds the caller's
 * transform and enters the result in one shared list; the destructor takes it out and destroys it.
 * The list has no lock, so scopes have to be made, looked up and ended on one thread.
 */
#include "graphics/language/PluginCairo.h"

#include <cairo.h>

#include <utility>
#include <vector>

#include "graphics/context/Graphics.h"
#include "graphics/language/RuntimeGraphics.h"
#include "platform/quartz/Context.h"

namespace {

// The live scopes, innermost last; a drawing callback nests few of them.
std::vector<std::pair<RuntimeObject*, cairo_t*>>& Scopes()
{
    static std::vector<std::pair<RuntimeObject*, cairo_t*>> scopes;
    return scopes;
}

} // namespace

PluginCairoScope::PluginCairoScope(RuntimeObject* graphics, const platform::quartz::AffineTransform& userSpace)
    : mGraphics(graphics)
{
    Graphics* g = ContextOf(graphics);
    auto* port = g ? static_cast<platform::quartz::Context*>(g->GetHandle(0)) : nullptr;
    cairo_t* base = port ? port->Cairo() : nullptr;
    // mCairo stays nil and nothing is listed, which the destructor recognises.
    if (!base) return;
    mCairo = cairo_create(cairo_get_target(base));
    cairo_matrix_t matrix;
    cairo_get_matrix(base, &matrix);
    // The matrix has to be in place before the clip, because the clip rectangles are given in the
    // base context's user space. The caller's transform comes only after both.
    cairo_set_matrix(mCairo, &matrix);
    // The clip is taken as rectangles in the shared user space; a clip that
    // rectangles cannot describe is left off.
    if (cairo_rectangle_list_t* clips = cairo_copy_clip_rectangle_list(base)) {
        if (clips->status == CAIRO_STATUS_SUCCESS) {
            for (int i = 0; i < clips->num_rectangles; ++i) {
                const cairo_rectangle_t& r = clips->rectangles[i];
                cairo_rectangle(mCairo, r.x, r.y, r.width, r.height);
            }
            // A list of no rectangles leaves the path empty, and clipping to an empty path lets
            // nothing through, as in a fully clipped base.
            cairo_clip(mCairo);
        }
        cairo_rectangle_list_destroy(clips);
    }
    cairo_matrix_t user;
    cairo_matrix_init(&user, userSpace.a, userSpace.b, userSpace.c, userSpace.d, userSpace.tx, userSpace.ty);
    cairo_transform(mCairo, &user);
    Scopes().emplace_back(graphics, mCairo);
}

PluginCairoScope::~PluginCairoScope()
{
    if (!mCairo) return;
    auto& scopes = Scopes();
    // The entry is looked for by its context, not popped, so scopes may end in any order.
    for (size_t i = scopes.size(); i-- > 0;)
        if (scopes[i].second == mCairo) {
            scopes.erase(scopes.begin() + long(i));
            break;
        }
    cairo_destroy(mCairo);
}

cairo_t* PluginCairoOf(RuntimeObject* graphics)
{
    const auto& scopes = Scopes();
    // Searching from the end lets the innermost of several scopes on one object answer.
    for (size_t i = scopes.size(); i-- > 0;)
        if (scopes[i].first == graphics) return scopes[i].second;
    return nullptr;
}
