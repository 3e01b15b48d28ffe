// The start of a drag the program makes with a DragItem: the drag
// pasteboard gets the item's data (list-reorder mark, picture as TIFF,
// text, folder item URL, raw data by type, the drag size), a drag image is
// chosen or drawn, and the window starts the drag.
#include <ombrix/files.h>
#include <ombrix/panes.h>

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <map>
#include <variant>

#include "cocoa/panes/CocoaConversions.h"
#include "cocoa/windows/OXWindowController.h"
#include "core/util/Assert.h"
#include "graphics/pictures/PictureObject.h"
#include "platform/appkit/Pasteboard.h"
#include "platform/appkit/Window.h"
#include "platform/quartz/codecs/Codecs.h"
#include "text/String.h"
#include "windows/drags/DragItem.h"

namespace appkit = platform::appkit;
namespace objc = platform::objc;
namespace quartz = platform::quartz;

namespace {

constexpr const char* kListReorderType = "com.ombrixsoft.ombrix.draganddrop.listreorder";
constexpr const char* kSizeHackType = "com.ombrixsoft.dragndrop.sizehack";
constexpr const char* kFileURLType = "public.file-url";

// Marks a value that goes to the pasteboard through setData, while a plain string goes through
// setString. The bytes may contain zeros.
struct Data {
    std::string bytes;
};
using Value = std::variant<Data, std::string>;

// A new w-by-h image drawn by the function (y down, from the top left).
template <class Draw>
quartz::ImageRef DrawImage(int w, int h, Draw draw)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    draw(cr);
    // Only the drawing context is destroyed, as the image takes over the surface. The flush
    // completes pending drawing before the surface's pixels are used.
    cairo_destroy(cr);
    cairo_surface_flush(s);
    return quartz::Image::Adopt(s, quartz::PixelFormat::ARGB32);
}

} // namespace

void OXWindowController::startDragOperation(void* object)
{
    auto* item = static_cast<DragItemObject*>(object);
    appkit::Window* w = window();
    if (!item || !w) return;
    objc::Ref<OXWindowController> keep = objc::Ref<OXWindowController>::Retain(this);
    RuntimeObject* itemObject = &item->header;
    appkit::Pasteboard* pasteboard = appkit::Pasteboard::pasteboardWithName(appkit::kDragPboard);
    std::map<std::string, Value> values;
    item->received = 1;

    // A rectangle with its edges reversed counts as empty: left 100 and right 40 give 0, not -60.
    // The images drawn below use at least 1 instead, so that they have a pixel.
    const int w0 = std::max(0, int(item->dragRect.right) - item->dragRect.left);
    const int h0 = std::max(0, int(item->dragRect.bottom) - item->dragRect.top);
    appkit::Point location = w->mouseLocationOutsideOfEventStream();
    quartz::ImageRef image;

    if (item->listReorder) values[kListReorderType] = std::string();
    if (DragItemPictureAvailable(itemObject))
        if (RuntimeObject* picture = dragItemPictureGetter(itemObject)) {
            if (quartz::ImageRef pixels = PictureImage(AsPicture(picture), false)) {
                std::vector<uint8_t> tiff;
                if (quartz::codecs::EncodeTIFF(*pixels, &tiff))
                    values[appkit::kTIFFPboardType] = Data{std::string(tiff.begin(), tiff.end())};
                // Larger than the drag rectangle: scaled down to it.
                if (pixels->Width() > w0 || pixels->Height() > h0)
                    image = DrawImage(std::max(w0, 1), std::max(h0, 1), [&](cairo_t* cr) {
                        // Each axis has its own factor, so the picture fills the rectangle: one of
                        // 200 by 100 in a rectangle of 50 by 50 is scaled by 0.25 and 0.5.
                        cairo_scale(cr, double(std::max(w0, 1)) / pixels->Width(), double(std::max(h0, 1)) / pixels->Height());
                        cairo_set_source_surface(cr, pixels->Surface(), 0, 0);
                        cairo_paint(cr);
                    });
                else
                    image = pixels;
            }
            RuntimeUnlockObject(picture);
        }
    if (DragItemTextAvailable(itemObject)) {
        const string text = string::Adopt(dragItemTextGetter(itemObject));
        const std::string utf8 = text.GetUTF8String().CString();
        values[appkit::kStringPboardType] = utf8;
        // Text takes the place of a drag image chosen from the picture, but the picture's TIFF
        // data stays among the values.
        image = DrawImage(std::max(w0, 1), std::max(h0, 1), [&](cairo_t* cr) {
            cairo_set_source_rgb(cr, 0, 0, 0);
            PangoLayout* layout = pango_cairo_create_layout(cr);
            pango_layout_set_text(layout, utf8.c_str(), int(utf8.size()));
            pango_cairo_show_layout(cr, layout);
            g_object_unref(layout);
        });
        location.y -= 10.0;
    }
    if (DragItemFolderItemAvailable(itemObject))
        if (RuntimeObject* folderItem = dragItemFolderItemGetter(itemObject)) {
            const string url = string::Adopt(fileURLPathGetter(folderItem, 0));
            values[kFileURLType] = std::string(url.GetUTF8String().CString());
            RuntimeUnlockObject(folderItem);
        }
    if (item->lists)
        for (const DragItemEntry& e : item->lists->entries) {
            // Only raw data of the item now current, with a type name, goes out. An entry whose
            // type is already in the map replaces the earlier value.
            if (e.type != kDragRawData || e.item != item->currentItem || e.macType.Length() == 0) continue;
            const std::string type(e.macType.CString(), size_t(e.macType.Length()));
            // A name of four bytes is taken for a Carbon flavor and translated: "TEXT" is looked
            // up, "public.html" is used as it is.
            const std::string pbType = type.size() == 4 ? CocoaPasteboardTypeForCarbonFlavor(type) : type;
            values[pbType] = Data{std::string(e.text.CString(), size_t(e.text.Length()))};
        }
    values[kSizeHackType] = "{" + std::to_string(w0) + ", " + std::to_string(h0) + "}";

    std::vector<std::string> types;
    for (const auto& [type, value] : values) types.push_back(type);
    // A pasteboard takes data only for types declared beforehand, and declaring clears what it
    // held. That is why everything is collected in the map first and written in a second pass.
    pasteboard->declareTypes(types);
    for (const auto& [type, value] : values) {
        if (const Data* d = std::get_if<Data>(&value))
            pasteboard->setData(d->bytes, type);
        else
            pasteboard->setString(std::get<std::string>(value), type);
    }

    // Without an image yet: a frame of a 2-wide line, black at half alpha.
    if (!image)
        image = DrawImage(std::max(w0, 1), std::max(h0, 1), [&](cairo_t* cr) {
            cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
            cairo_set_line_width(cr, 2.0);
            // Set in by 1, half the line's width, so that the stroke is not cut off: in an image
            // of 100 by 50 the frame measures 98 by 48, and its line reaches the outer edges
            // exactly.
            cairo_rectangle(cr, 1.0, 1.0, std::max(w0, 1) - 2.0, std::max(h0, 1) - 2.0);
            cairo_stroke(cr);
        });
    // The image is placed by its bottom left corner, so its height is taken off to put its top
    // left at the mouse: a mouse at 200, 300 and an image 40 high give 200, 260. For text the
    // earlier shift makes that 200, 250.
    const appkit::Point at{location.x, location.y - image->Height()};
    w->dragImage(image, at, {0, 0}, nullptr, pasteboard, this, true);
}
