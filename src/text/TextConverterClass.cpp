// The TextConverter class: a conversion between two fixed encodings, with
// the system converter it keeps between texts.
#include <ombrix/textencodings.h>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "text/TextEncoding.h"
#include "text/TextEncodingObjects.h"

namespace enc = platform::encoding;

namespace {

TextConverterObject* AsConverter(RuntimeObject* o) { return reinterpret_cast<TextConverterObject*>(o); }

ParamRow sConvertParams[] = {{.name = "text", .parameterType = &stringType}};

MethodRow sTextConverterMethods[] = {
    {.name = "convert", .returnType = &stringType, OX_PARAMS(sConvertParams), .method = OX_IMPL(textConverterConvert),
     .flags = 0x4},
    {.name = "clear", .method = OX_IMPL(textConverterClear), .flags = 0x4},
};

} // namespace

ObjectDefinition* TextConverterClass()
{
    // One definition for the process, filled in on the first call; later calls return the same
    // pointer.
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "TextConverter",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(TextConverterObject),
                                     .finalizer = OX_IMPL(textConverterDestructor),
                                     .methods = sTextConverterMethods,
                                     .consoleSafe = true,
                                 });
    return &sDefinition;
}

extern "C" {

OMBRIX_API RuntimeObject* getTextConverter(RuntimeObject* input, RuntimeObject* output)
{
    if (!input || !output) return nullptr;
    const TextEncodingObject* from = AsEncoding(input);
    const TextEncodingObject* to = AsEncoding(output);
    enc::TECObjectRef converter = nullptr;
    // Two equal, valid codes need no system converter, so mConverter stays nil and
    // textConverterConvert handles the text itself. Every other pair must get a converter, or the
    // call answers nil.
    const bool same = from->mCodeValid && to->mCodeValid && from->mCode == to->mCode;
    if (!same && enc::TECCreateConverter(&converter, from->mCode, to->mCode) != enc::noErr) return nullptr;
    RuntimeObject* object = CreateInstance(TextConverterClass());
    if (!object) {
        // No object owns the converter yet, so it has to be disposed of here or it would leak.
        if (converter) enc::TECDisposeConverter(converter);
        return nullptr;
    }
    TextConverterObject* c = AsConverter(object);
    // The codes are copied, so the converter object does not depend on the two encoding objects
    // staying alive.
    c->mSourceCode = from->mCode;
    c->mDestCode = to->mCode;
    // From here the object owns the converter, and textConverterDestructor disposes of it.
    c->mConverter = converter;
    return object;
}

OMBRIX_API stringStorage* textConverterConvert(RuntimeObject* object, stringStorage* text)
{
    if (!object || !text) return nullptr;
    TextConverterObject* c = AsConverter(object);
    // With different codes the address of mConverter is passed, because ConvertTextMacOS may
    // replace a converter whose conversion broke off; the field must follow the replacement for
    // later calls and for the destructor.
    if (c->mSourceCode != c->mDestCode) {
        // The bytes are taken as the input encoding, whatever the text's label.
        return ConvertTextMacOS(&c->mConverter, text, c->mSourceCode, c->mDestCode);
    }
    // The text already has the right bytes and label, so the same storage is returned. The extra
    // reference is the caller's, matching the fresh storage returned on the other paths.
    if (text->encoding == c->mDestCode) {
        RuntimeLockString(text);
        return text;
    }
    // Only the label differs. The bytes go into a new storage because relabelling the given one
    // would change it for every other holder.
    return NewStringStorage(StorageBytes(text), text->length, c->mDestCode);
}

OMBRIX_API void textConverterClear(RuntimeObject* object)
{
    // Drops the state the system converter carries from one text to the next. With equal encodings
    // there is no converter and nothing to clear.
    if (object && AsConverter(object)->mConverter) enc::TECClearConverterContextInfo(AsConverter(object)->mConverter);
}

OMBRIX_API void textConverterDestructor(RuntimeObject* object)
{
    if (!object) return;
    TextConverterObject* c = AsConverter(object);
    if (c->mConverter) enc::TECDisposeConverter(c->mConverter);
    // Cleared so that a second run would not dispose of the converter twice.
    c->mConverter = nullptr;
}

} // extern "C"
