// The Clipboard class: text, pictures and raw flavours on the scrap. The
// first write through an object clears the clipboard; later writes through
// the same object add flavours.
#include <ombrix/clipboard.h>
#include <ombrix/exceptions.h>

#include <string>
#include <vector>

#include "core/classes/ClassDefinition.h"
#include "core/classes/IntrinsicClasses.h"
#include "files/folderitems/FileTypes.h"
#include "graphics/pictures/PictureFiles.h"
#include "graphics/pictures/PictureObject.h"
#include "platform/appkit/Scrap.h"
#include "text/TextEncoding.h"
#include "windows/clipboard/ClipboardObject.h"

namespace scrap = platform::appkit;

namespace {

// The gate that the exported functions below pass through, the initializer apart. A nil object
// raises the exception and gives null; an object that is not open gives null quietly. Callers must
// therefore return at once on null, because an exception may be pending.
ClipboardObject* Open(RuntimeObject* object)
{
    if (!object) {
        RaiseNilObjectException();
        return nullptr;
    }
    auto* clipboard = reinterpret_cast<ClipboardObject*>(object);
    return clipboard->open ? clipboard : nullptr;
}

void MarkClipboardWriting(ClipboardObject* clipboard)
{
    // The mark belongs to the object, not to the clipboard. SetText followed by AddRawData on one
    // object clears once and keeps both flavours; the same two calls on two objects clear twice,
    // and only the raw data is left.
    if (clipboard->writing) return;
    scrap::ClearCurrentScrap();
    clipboard->writing = 1;
}

bool HasFlavor(uint32_t flavor)
{
    const std::string* bytes = scrap::ScrapFlavorBytes(flavor);
    // A flavour that is present but holds no bytes counts as absent.
    return bytes && !bytes->empty();
}

// The length is passed along explicitly, so zero bytes inside raw data survive instead of ending
// the copy early.
std::string Bytes(const string& s) { return s.Length() ? std::string(s.CString(), size_t(s.Length())) : std::string(); }

string FlavorString(uint32_t flavor, uint32_t encoding)
{
    const std::string* bytes = scrap::ScrapFlavorBytes(flavor);
    if (!bytes || bytes->empty()) return string();
    // UTF-16 is whole units: an odd last byte from another client is dropped.
    const size_t n = encoding == kEncodingUTF16BE ? bytes->size() & ~size_t(1) : bytes->size();
    // For UTF-16, five bytes give n = 4, which is two units, and a single byte gives 0. In the
    // other encodings the byte count stays as it is.
    return string::FromBytes(bytes->data(), n, encoding);
}

uint32_t FlavorOf(stringStorage* macType) { return StringToMacType(string(macType)); }

} // namespace

extern "C" {

// A const at namespace scope is private to its source file by default; extern is what makes the
// symbol visible to code that links against it.
OMBRIX_API extern const int32_t kClipboardInstanceSize = sizeof(ClipboardObject);

OMBRIX_API void ClipboardInitializer(RuntimeObject* object)
{
    // Until this mark is set, Open answers null and the other clipboard functions do nothing with
    // the object.
    if (object) reinterpret_cast<ClipboardObject*>(object)->open = 1;
}

OMBRIX_API stringStorage* clipboardTextGetter(RuntimeObject* object)
{
    if (!Open(object)) return nullptr;
    // Unicode is asked for first because it can carry characters that the system encoding lacks.
    // If it is missing or empty, the plain text flavour is read in the system encoding.
    string text = FlavorString(scrap::kScrapFlavorUnicode, kEncodingUTF16BE);
    if (!text.Length()) text = FlavorString(scrap::kScrapFlavorText, GetSystemEncoding());
    return text.ExtractStringStorage();
}

OMBRIX_API void clipboardSetText(RuntimeObject* object, stringStorage* text)
{
    ClipboardObject* clipboard = Open(object);
    if (!clipboard) return;
    MarkClipboardWriting(clipboard);
    const string s(text);
    // Text of unknown encoding has no defined conversion to UTF-16, so it is stored as plain text
    // only, and the getter then finds it through its fallback. Setting an empty text still clears
    // the clipboard on the object's first write.
    if (s.Encoding() != kEncodingUnknown) scrap::PutScrapFlavor(scrap::kScrapFlavorUnicode, Bytes(ConvertEncoding(s, kEncodingUTF16BE)));
    scrap::PutScrapFlavor(scrap::kScrapFlavorText, Bytes(ConvertToSystemEncoding(s)));
}

OMBRIX_API void clipboardTextSetter(RuntimeObject* object, stringStorage* text) { clipboardSetText(object, text); }

OMBRIX_API RuntimeObject* clipboardPictureGetter(RuntimeObject* object)
{
    if (!Open(object)) return nullptr;
    std::optional<std::string> bytes = scrap::GetScrapFlavor(scrap::kScrapFlavorPicture);
    // PNG is tried only when the picture flavour is missing or empty. Bytes that can't be decoded
    // into a drawable give null.
    if (!bytes || bytes->empty()) bytes = scrap::GetScrapType(scrap::kPNGPboardType);
    if (!bytes || bytes->empty()) return nullptr;
    Drawable* drawable = DrawableFromData(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
    if (!drawable) return nullptr;
    PictureObject* picture = NewPictureFromDrawable(drawable);
    return picture ? &picture->header : nullptr;
}

OMBRIX_API void clipboardPictureSetter(RuntimeObject* object, RuntimeObject* picture)
{
    ClipboardObject* clipboard = Open(object);
    if (!clipboard || !picture || !IsPicture(picture)) return;
    std::vector<uint8_t> pict;
    // Encoding comes before MarkClipboardWriting, so a picture that can't be encoded leaves the
    // present clipboard contents in place.
    if (!EncodePictureAs(AsPicture(picture), "com.apple.pict", &pict) || pict.empty()) return;
    MarkClipboardWriting(clipboard);
    scrap::PutScrapFlavor(scrap::kScrapFlavorPicture, std::string(pict.begin(), pict.end()));
    // Other X clients read pictures as PNG.
    std::vector<uint8_t> png;
    // The PNG is an extra: if it can't be made, the picture flavour written above still stands.
    if (EncodePictureAs(AsPicture(picture), "public.png", &png))
        scrap::PutScrapType(scrap::kPNGPboardType, std::string(png.begin(), png.end()));
}

OMBRIX_API void clipboardClose(RuntimeObject* object) { Open(object); }

OMBRIX_API bool clipboardTextAvailable(RuntimeObject* object)
{
    return Open(object) && (HasFlavor(scrap::kScrapFlavorText) || HasFlavor(scrap::kScrapFlavorUnicode));
}

OMBRIX_API bool clipboardPictureAvailable(RuntimeObject* object)
{
    if (!Open(object)) return false;
    // Looks only for bytes and decodes nothing, so true does not promise that the Picture getter
    // will return a picture.
    if (HasFlavor(scrap::kScrapFlavorPicture)) return true;
    const std::optional<std::string> png = scrap::GetScrapType(scrap::kPNGPboardType);
    return png && !png->empty();
}

OMBRIX_API bool clipboardMacDataAvailable(RuntimeObject* object, stringStorage* macType)
{
    return Open(object) && HasFlavor(FlavorOf(macType));
}

OMBRIX_API stringStorage* clipboardMacData(RuntimeObject* object, stringStorage* macType)
{
    if (!Open(object)) return nullptr;
    // The bytes are marked as of unknown encoding, so they come back at their full length, an odd
    // last byte included, and the caller decides what they mean.
    return FlavorString(FlavorOf(macType), kEncodingUnknown).ExtractStringStorage();
}

OMBRIX_API void clipboardAddMacData(RuntimeObject* object, stringStorage* data, stringStorage* macType)
{
    ClipboardObject* clipboard = Open(object);
    if (!clipboard) return;
    MarkClipboardWriting(clipboard);
    // The bytes go out unconverted, whatever encoding the string carries.
    scrap::PutScrapFlavor(FlavorOf(macType), Bytes(string(data)));
}

} // extern "C"

namespace {

constexpr uint32_t kMacMember = 32768;

ParamRow sSetTextParams[] = {{.name = "text", .parameterType = &stringType}};
ParamRow sTypeParams[] = {{.name = "macType", .parameterType = &stringType}};
// The order must follow the arguments of clipboardAddMacData after the object: the data first,
// then the type.
ParamRow sAddParams[] = {{.name = "data", .parameterType = &stringType}, {.name = "macType", .parameterType = &stringType}};

// The Mac and Raw names share their implementations and differ only in the flag, so a change to
// one of those functions shows under both names.
MethodRow sClipboardMethods[] = {
    {.name = "SetText", OX_PARAMS(sSetTextParams), .method = OX_IMPL(clipboardSetText)},
    {.name = "Close", .method = OX_IMPL(clipboardClose)},
    {.name = "TextAvailable", .returnType = &booleanType, .method = OX_IMPL(clipboardTextAvailable)},
    {.name = "PictureAvailable", .returnType = &booleanType, .method = OX_IMPL(clipboardPictureAvailable)},
    {.name = "MacDataAvailable", .returnType = &booleanType, OX_PARAMS(sTypeParams),
     .method = OX_IMPL(clipboardMacDataAvailable), .flags = kMacMember},
    {.name = "RawDataAvailable", .returnType = &booleanType, OX_PARAMS(sTypeParams),
     .method = OX_IMPL(clipboardMacDataAvailable)},
    {.name = "MacData", .returnType = &stringType, OX_PARAMS(sTypeParams), .method = OX_IMPL(clipboardMacData),
     .flags = kMacMember},
    {.name = "RawData", .returnType = &stringType, OX_PARAMS(sTypeParams), .method = OX_IMPL(clipboardMacData)},
    {.name = "AddMacData", OX_PARAMS(sAddParams), .method = OX_IMPL(clipboardAddMacData), .flags = kMacMember},
    {.name = "AddRawData", OX_PARAMS(sAddParams), .method = OX_IMPL(clipboardAddMacData)},
};

// The type of Picture stays null here because its class comes from a function call; the prepare
// step in ClipboardClass fills it in by index. Picture must remain the second row, or that step
// would overwrite the type of another property.
PropertyRow sClipboardProperties[] = {
    {.name = "Text", .type = &stringType, OX_GETTER(clipboardTextGetter), OX_SETTER(clipboardTextSetter)},
    {.name = "Picture", .type = nullptr, OX_GETTER(clipboardPictureGetter), OX_SETTER(clipboardPictureSetter)},
};

} // namespace

ObjectDefinition* ClipboardClass()
{
    static ObjectDefinition sDefinition;
    // The definition is filled on the first call only; later calls return the same static object,
    // so its address can stand for the class.
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "Clipboard",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(ClipboardObject),
                                     .initializer = OX_IMPL(ClipboardInitializer),
                                     .methods = sClipboardMethods,
                                     .properties = sClipboardProperties,
                                     .prepare = [] { sClipboardProperties[1].type = PictureClass(); },
                                 });
    return &sDefinition;
}

void CreateClipboardClass() { addIntrinsicClass(ClipboardClass()); }
