// The StyledText class: every member forwards to the object's run store.
// Without a store, getters answer 0, False, the empty text or nil and
// setters do nothing.
#include <ombrix/exceptions.h>

#include <iterator>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "core/classes/IntrinsicClasses.h"
#include "textedit/CocoaStyledText.h"
#include "textedit/Paragraphs.h"
#include "textedit/StyleRuns.h"
#include "textedit/StyledTextClasses.h"
#include "textedit/StyledTextDelegate.h"
#include "values/numbers/FloatToInteger.h"

namespace {

// The getters and setters below reach the store through here. A null result has two causes: a nil
// object, which raises NilObjectException, and an object without a store, which raises nothing.
// Callers test only the pointer and give their default answer in both cases.
StyledTextDelegate* StoreOf(RuntimeObject* self)
{
    if (!self) {
        RaiseNilObjectException();
        return nullptr;
    }
    return reinterpret_cast<StyledTextObject*>(self)->store;
}

// A language object as a StyleRun, or nil after NilObjectException.
StyleRunData* RunArgument(RuntimeObject* run)
{
    // A nil run still passes through the cast and comes back null, so callers must test the result
    // before handing it to the store.
    if (!run) RaiseNilObjectException();
    return reinterpret_cast<StyleRunData*>(run);
}

// Shared by the six range members. Length defaults to 1, so a call that gives only Start addresses
// a single character.
ParamRow sRangeParams[] = {
    {.name = "Start", .parameterType = &integerType},
    {.name = "Length", .parameterType = &integerType, .hasDefault = 1, .defaultValue = 1},
};
ParamRow sIndexParams[] = {{.name = "Index", .parameterType = &integerType}};
// The run's type is left null because StyleRunClass() has to be called to get it;
// PrepareStyledTextRows fills it in, here and in sAppendParams.
ParamRow sInsertParams[] = {
    {.name = "Run", .parameterType = nullptr},
    {.name = "Index", .parameterType = &integerType},
};
ParamRow sAppendParams[] = {{.name = "Run", .parameterType = nullptr}};

// One row carries both directions. The getter takes start and length, and the setter takes the
// same two followed by the new value, which is the shape OX_STYLE_ACCESSORS gives the functions
// named here.
#define OX_RANGE_MEMBER(member, type, get, set) \
    {.name = member, .returnType = type, OX_PARAMS(sRangeParams), .method = OX_IMPL(get), .setter = OX_IMPL(set)}

MethodRow sStyledTextMethods[] = {
    OX_RANGE_MEMBER("Bold", &booleanType, StyledTextGetBold, StyledTextSetBold),
    OX_RANGE_MEMBER("Italic", &booleanType, StyledTextGetItalic, StyledTextSetItalic),
    OX_RANGE_MEMBER("Underline", &booleanType, StyledTextGetUnderline, StyledTextSetUnderline),
    OX_RANGE_MEMBER("Font", &stringType, StyledTextGetFont, StyledTextSetFont),
    OX_RANGE_MEMBER("Size", &integerType, StyledTextGetSize, StyledTextSetSize),
    OX_RANGE_MEMBER("TextColor", &colourType, StyledTextGetColor, StyledTextSetColor),
    {.name = "StyleRun", OX_PARAMS(sIndexParams), .method = OX_IMPL(StyledTextRunGetter)},
    {.name = "StyleRunRange", OX_PARAMS(sIndexParams), .method = OX_IMPL(TextRangeGetter)},
    {.name = "InsertStyleRun", OX_PARAMS(sInsertParams), .method = OX_IMPL(InsertStyledTextRun)},
    {.name = "AppendStyleRun", OX_PARAMS(sAppendParams), .method = OX_IMPL(AppendStyledTextRun)},
    {.name = "RemoveStyleRun", OX_PARAMS(sIndexParams), .method = OX_IMPL(RemoveStyledTextRun)},
    {.name = "Paragraph", OX_PARAMS(sIndexParams), .method = OX_IMPL(StyledTextParagraphGetter)},
    {.name = "ParagraphAlignment", OX_PARAMS(sIndexParams), .setter = OX_IMPL(StyledTextSetAlignment)},
};
// Positions in sStyledTextMethods, counted from 0: the six range members take 0 to 5, StyleRun is
// 6, StyleRunRange 7, and after the insert, append and remove rows Paragraph is 11. A row added or
// moved above one of them must be matched here, or PrepareStyledTextRows writes a return type into
// the wrong row.
constexpr int kStyleRunRow = 6, kStyleRunRangeRow = 7, kParagraphRow = 11;

// Rows without a setter are read-only. Both counts are worked out from the store on each read; the
// object keeps no count of its own.
PropertyRow sStyledTextProperties[] = {
    {.name = "Text", .type = &stringType, OX_GETTER(StyledTextGetter), OX_SETTER(StyledTextSetter)},
    {.name = "StyleRunCount", .type = &integerType, OX_GETTER(StyledTextRunCountGetter)},
    {.name = "ParagraphCount", .type = &integerType, OX_GETTER(StyledTextParagraphCountGetter)},
};

// Completes the static tables with the class pointers their initializers leave null. It has to run
// before DefineClass is given the tables.
void PrepareStyledTextRows()
{
    sStyledTextMethods[kStyleRunRow].returnType = StyleRunClass();
    sStyledTextMethods[kStyleRunRangeRow].returnType = RangeClass();
    sStyledTextMethods[kParagraphRow].returnType = ParagraphClass();
    sInsertParams[0].parameterType = StyleRunClass();
    sAppendParams[0].parameterType = StyleRunClass();
}

} // namespace

ObjectDefinition* StyledTextClass()
{
    // The definition is built on the first call and the same address is returned from then on. The
    // guard also keeps the rows from being prepared and the class from being defined twice.
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined()) {
        PrepareStyledTextRows();
        // The object size must cover the whole StyledTextObject, since the initializer and
        // finalizer write its store and ownsStore fields.
        DefineClass(sDefinition, {
                                     .name = "StyledText",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(StyledTextObject),
                                     .initializer = OX_IMPL(StyledTextClassInitializer),
                                     .finalizer = OX_IMPL(StyledTextClassFinalizer),
                                     .methods = sStyledTextMethods,
                                     .properties = sStyledTextProperties,
                                     .consoleSafe = true,
                                 });
    }
    return &sDefinition;
}

void InitStyledTextClass()
{
    // Calling each function defines its class if that has not happened yet, so registration gets
    // finished definitions. StyledTextClass asks for the other three itself while preparing its
    // rows, so the order of this list does not decide when they are defined.
    for (ObjectDefinition* (*definition)() : {StyledTextClass, StyleRunClass, ParagraphClass, RangeClass})
        addIntrinsicClass(definition());
}

extern "C" {

// Gives each new object a store of its own. The ownsStore mark is what tells the finalizer to
// delete it; a store that belongs to something else must be attached with the mark at 0.
OMBRIX_API void StyledTextClassInitializer(RuntimeObject* self)
{
    auto* object = reinterpret_cast<StyledTextObject*>(self);
    object->store = new CocoaStyledText();
    object->ownsStore = 1;
}

OMBRIX_API void StyledTextClassFinalizer(RuntimeObject* self)
{
    auto* object = reinterpret_cast<StyledTextObject*>(self);
    // Deleting through the interface pointer works because StyledTextDelegate has a virtual
    // destructor. Both fields are cleared afterwards, so the object no longer points at a store
    // that is gone.
    if (object->ownsStore) delete object->store;
    object->store = nullptr;
    object->ownsStore = 0;
}

OMBRIX_API stringStorage* StyledTextGetter(RuntimeObject* self, intptr_t)
{
    StyledTextDelegate* store = StoreOf(self);
    // The text arrives in a temporary string that ends with this statement, so its storage is
    // extracted for the caller first.
    return store ? store->GetText().ExtractStringStorage() : nullptr;
}

OMBRIX_API void StyledTextSetter(RuntimeObject* self, intptr_t, stringStorage* value)
{
    StyledTextDelegate* store = StoreOf(self);
    if (!store) return;
    // The count is read once and the front run is removed that many times. With three runs, index
    // 0 is removed three times; counting upwards instead would skip runs, as those behind a
    // removed one move down.
    for (long n = store->StyleRunCount(); n > 0; --n) store->RemoveStyleRun(0);
    StyleRunData* run = NewStyleRun(string(value));
    if (!run) return;
    store->AppendStyleRun(run);
    // Gives up this function's own reference to the new run. It has to follow the append, which
    // still needs the run alive.
    RuntimeUnlockObject(&run->header);
}

using StoragePtr = stringStorage*;

// Makes one getter and setter pair. The Get and Set arguments are expressions pasted into the
// bodies, so they can use the local names store, start, length and value. Without a store the
// getter answers Type(0), which is false, 0 or a null pointer; that cast form needs a single-word
// type name, hence the StoragePtr alias.
#define OX_STYLE_ACCESSORS(Name, Type, Value, Get, Set)                                                     \
    OMBRIX_API Type StyledTextGet##Name(RuntimeObject* self, int32_t start, int32_t length)                  \
    {                                                                                                         \
        StyledTextDelegate* store = StoreOf(self);                                                            \
        return store ? Get : Type(0);                                                                          \
    }                                                                                                         \
    OMBRIX_API void StyledTextSet##Name(RuntimeObject* self, int32_t start, int32_t length, Value value)     \
    {                                                                                                         \
        if (StyledTextDelegate* store = StoreOf(self)) Set;                                                   \
    }

// The null argument means that a range of mixed values is not reported to the language. Sizes are
// floats in the store but integers in the language, so a fraction is lost when one is read.
// Colours are narrowed to 32 bits on the way out.
OX_STYLE_ACCESSORS(Bold, bool, bool, store->GetBoldRange(start, length, nullptr),
                   store->SetBoldRange(start, length, value))
OX_STYLE_ACCESSORS(Italic, bool, bool, store->GetItalicRange(start, length, nullptr),
                   store->SetItalicRange(start, length, value))
OX_STYLE_ACCESSORS(Underline, bool, bool, store->GetUnderlineRange(start, length, nullptr),
                   store->SetUnderlineRange(start, length, value))
OX_STYLE_ACCESSORS(Font, StoragePtr, StoragePtr,
                   store->GetFontRange(start, length, nullptr).ExtractStringStorage(),
                   store->SetFontRange(start, length, string(value)))
OX_STYLE_ACCESSORS(Size, int32_t, int32_t, TruncateToInt32(store->GetSizeRange(start, length, nullptr)),
                   store->SetSizeRange(start, length, float(value)))
OX_STYLE_ACCESSORS(Color, uint32_t, uint32_t, uint32_t(store->GetColorRange(start, length, nullptr)),
                   store->SetColorRange(start, length, value))

#undef OX_STYLE_ACCESSORS

OMBRIX_API int32_t StyledTextRunCountGetter(RuntimeObject* self, intptr_t)
{
    StyledTextDelegate* store = StoreOf(self);
    return store ? int32_t(store->StyleRunCount()) : 0;
}

// The run is a fresh copy whose one reference passes to the caller, so changing it does not change
// the styled text. The index is not checked here: the store raises OutOfBoundsException and
// answers nil, which is passed on.
OMBRIX_API RuntimeObject* StyledTextRunGetter(RuntimeObject* self, int32_t index)
{
    StyledTextDelegate* store = StoreOf(self);
    StyleRunData* run = store ? store->GetStyleRun(index) : nullptr;
    return run ? &run->header : nullptr;
}

// Works as StyledTextRunGetter does: the store checks the index, and the new Range's one reference
// goes to the caller.
OMBRIX_API RuntimeObject* TextRangeGetter(RuntimeObject* self, int32_t index)
{
    StyledTextDelegate* store = StoreOf(self);
    RangeObject* range = store ? store->MakeTextRangeForStyle(index) : nullptr;
    return range ? &range->header : nullptr;
}

// The object is checked before the run, so with both nil the exception comes from StoreOf.
// FireTextChanged follows the insertion so that an editor told of the change finds the new run in
// place.
OMBRIX_API void InsertStyledTextRun(RuntimeObject* self, RuntimeObject* run, int32_t index)
{
    StyledTextDelegate* store = StoreOf(self);
    if (!store) return;
    StyleRunData* data = RunArgument(run);
    if (!data) return;
    store->InsertStyleRun(data, index);
    store->FireTextChanged();
}

OMBRIX_API void AppendStyledTextRun(RuntimeObject* self, RuntimeObject* run)
{
    StyledTextDelegate* store = StoreOf(self);
    if (!store) return;
    StyleRunData* data = RunArgument(run);
    if (!data) return;
    store->AppendStyleRun(data);
    store->FireTextChanged();
}

OMBRIX_API void RemoveStyledTextRun(RuntimeObject* self, int32_t index)
{
    StyledTextDelegate* store = StoreOf(self);
    if (!store) return;
    store->RemoveStyleRun(index);
    store->FireTextChanged();
}

OMBRIX_API int32_t StyledTextParagraphCountGetter(RuntimeObject* self, intptr_t)
{
    StyledTextDelegate* store = StoreOf(self);
    // Paragraphs are not kept anywhere; they are counted in the full text on each call, so a loop
    // that reads this property each time round repeats that work.
    return store ? int32_t(CountParagraphs(store->GetText())) : 0;
}

OMBRIX_API RuntimeObject* StyledTextParagraphGetter(RuntimeObject* self, int32_t index)
{
    StyledTextDelegate* store = StoreOf(self);
    if (!store) return nullptr;
    // Paragraph indexes start at 0, and a negative one is turned away before the text is fetched.
    // An index for which FindParagraph finds no span gives nil.
    if (index < 0) {
        RaiseOutOfBoundsException();
        return nullptr;
    }
    ParagraphSpan span;
    if (!FindParagraph(store->GetText(), index, &span)) return nullptr;
    const long alignment = store->GetAlignmentRange(span.start, span.length);
    RangeObject* range = NewRange(span.start, span.length, true);
    if (!range) return nullptr;
    // The cast relies on the true argument making NewRange allocate a ParagraphObject that begins
    // with the range's fields. The alignment is a copy taken now, so a later change to the styled
    // text does not reach this object.
    reinterpret_cast<ParagraphObject*>(range)->alignment = int32_t(alignment);
    return &range->header;
}

OMBRIX_API void StyledTextSetAlignment(RuntimeObject* self, int32_t index, int32_t alignment)
{
    StyledTextDelegate* store = StoreOf(self);
    if (!store) return;
    if (index < 0) {
        RaiseOutOfBoundsException();
        return;
    }
    ParagraphSpan span;
    // The index is turned into the paragraph's character span, and the alignment is applied to all
    // of it. When no paragraph is found nothing is set.
    if (FindParagraph(store->GetText(), index, &span)) store->SetAlignmentRange(span.start, span.length, alignment);
}

} // extern "C"
