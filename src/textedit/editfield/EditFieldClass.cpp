// The class table of EditField.
#include "textedit/editfield/EditFieldClass.h"

#include <ombrix/classes.h>

#include "controls/DataBindClasses.h"
#include "core/classes/ClassDefinition.h"
#include "graphics/language/RuntimeGraphics.h"
#include "textedit/StyledTextClasses.h"
#include "textedit/editfield/EditControl.h"
#include "windows/controls/RectControl.h"

namespace {

// A row for a boolean member reached by its offset. The offset in param is the second argument of
// the accessors, so the general boolGetter and boolSetter can serve many members. Setting such a
// property changes the object alone; Styled, AcceptTabs, ScrollBarHorizontal and UseFocusRing
// reach the pane when EditCreatePane reads them.
#define OX_EDIT_FLAG(label, getter, setter, member)                                                   \
    {.flags = 0x80, .name = label, .type = &booleanType, OX_GETTER(getter), OX_SETTER(setter),       \
     .param = static_cast<intptr_t>(offsetof(EditControlObject, member))}
// The same by-offset row without the flags value, and with the accessor pair fixed.
#define OX_EDIT_PLAIN_FLAG(label, member)                                                             \
    {.name = label, .type = &booleanType, OX_GETTER(boolGetter), OX_SETTER(boolSetter),              \
     .param = static_cast<intptr_t>(offsetof(EditControlObject, member))}
// For accessors that find their state themselves, so no offset is given. It serves the whole-field
// styles such as Bold as well as those of the selection such as SelBold.
#define OX_EDIT_SEL(label, getter, setter) \
    {.name = label, .type = &booleanType, OX_GETTER(getter), OX_SETTER(setter)}

// Not const, because PrepareEditRows fills in the type of StyledText. Rows with a general getter
// and a setter of their own, such as TextColor, read the stored member by offset but also pass a
// new value to the pane. Rows without a setter, TextStyleData and FormattedText, can be read but
// not assigned.
PropertyRow sEditProperties[] = {
    {.name = "Text", .type = &stringType, OX_GETTER(editTextGetter), OX_SETTER(editTextSetter)},
    {.name = "TextStyleData", .type = &stringType, OX_GETTER(editTextStyleDataGetter)},
    {.flags = 0x80, .name = "Border", .type = &booleanType, OX_GETTER(editBorderGetter), OX_SETTER(editBorderSetter)},
    {.name = "MultiLine", .type = &booleanType, OX_GETTER(editMultiLineGetter), OX_SETTER(editMultiLineSetter)},
    {.name = "ReadOnly", .type = &booleanType, OX_GETTER(editReadOnlyGetter), OX_SETTER(editReadOnlySetter)},
    {.name = "Password", .type = &booleanType, OX_GETTER(editPasswordGetter), OX_SETTER(editPasswordSetter)},
    OX_EDIT_FLAG("Styled", boolGetter, boolSetter, styled),
    OX_EDIT_FLAG("AcceptTabs", boolGetter, boolSetter, acceptTabs),
    {.name = "TextColor", .type = &colourType, OX_GETTER(intGetter), OX_SETTER(editTextColorSetter),
     .param = static_cast<intptr_t>(offsetof(EditControlObject, textColor))},
    {.name = "BackColor", .type = &colourType, OX_GETTER(intGetter), OX_SETTER(editBackColorSetter),
     .param = static_cast<intptr_t>(offsetof(EditControlObject, backColor))},
    OX_EDIT_FLAG("ScrollBarHorizontal", boolGetter, boolSetter, horizontalScrollBar),
    {.flags = 0x80, .name = "ScrollBarVertical", .type = &booleanType, OX_GETTER(editScrollBarGetter),
     OX_SETTER(editScrollBarSetter)},
    {.flags = 0x80, .name = "ScrollBar", .type = &booleanType, OX_GETTER(editScrollBarGetter),
     OX_SETTER(editScrollBarSetter)},
    {.name = "TextFont", .type = &stringType, OX_GETTER(editTextFontGetter), OX_SETTER(editTextFontSetter)},
    {.name = "TextSize", .type = &integerType, OX_GETTER(editTextSizeGetter), OX_SETTER(editTextSizeSetter)},
    OX_EDIT_SEL("Bold", editBoldGetter, editBoldSetter),
    OX_EDIT_SEL("Italic", editItalicGetter, editItalicSetter),
    OX_EDIT_SEL("Underline", editUnderlineGetter, editUnderlineSetter),
    {.name = "SelStart", .type = &integerType, OX_GETTER(editSelStartGetter), OX_SETTER(editSelStartSetter)},
    {.name = "SelLength", .type = &integerType, OX_GETTER(editSelLengthGetter), OX_SETTER(editSelLengthSetter)},
    {.name = "SelText", .type = &stringType, OX_GETTER(editSelTextGetter), OX_SETTER(editSelTextSetter)},
    {.name = "LimitText", .type = &integerType, OX_GETTER(editLimitTextGetter), OX_SETTER(editLimitTextSetter)},
    OX_EDIT_SEL("SelBold", editSelBoldGetter, editSelBoldSetter),
    OX_EDIT_SEL("SelUnderline", editSelUnderlineGetter, editSelUnderlineSetter),
    OX_EDIT_SEL("SelItalic", editSelItalicGetter, editSelItalicSetter),
    OX_EDIT_SEL("SelOutline", editSelOutlineGetter, editSelOutlineSetter),
    OX_EDIT_SEL("SelShadow", editSelShadowGetter, editSelShadowSetter),
    OX_EDIT_SEL("SelCondense", editSelCondenseGetter, editSelCondenseSetter),
    OX_EDIT_SEL("SelExtend", editSelExtendGetter, editSelExtendSetter),
    OX_EDIT_SEL("SelPlain", editSelPlainGetter, editSelPlainSetter),
    {.name = "SelTextFont", .type = &stringType, OX_GETTER(editSelTextFontGetter), OX_SETTER(editSelTextFontSetter)},
    {.name = "SelTextSize", .type = &integerType, OX_GETTER(editSelTextSizeGetter), OX_SETTER(editSelTextSizeSetter)},
    {.name = "SelTextColor", .type = &colourType, OX_GETTER(editSelTextColorGetter),
     OX_SETTER(editSelTextColorSetter)},
    OX_EDIT_PLAIN_FLAG("LiveUpdate", liveUpdate),
    OX_EDIT_FLAG("UseFocusRing", boolGetter, boolSetter, useFocusRing),
    {.name = "DataSource", .type = &stringType, OX_GETTER(EditDataSourceGetter), OX_SETTER(EditDataSourceSetter)},
    {.name = "DataField", .type = &stringType, OX_GETTER(stringGetter), OX_SETTER(EditDataFieldSetter),
     .param = static_cast<intptr_t>(offsetof(EditControlObject, dataField))},
    {.name = "Alignment", .type = &integerType, OX_GETTER(intGetter), OX_SETTER(EditAlignmentSetter),
     .param = static_cast<intptr_t>(offsetof(EditControlObject, alignment))},
    {.name = "SelAlignment", .type = &integerType, OX_GETTER(EditSelAlignmentGetter),
     OX_SETTER(EditSelAlignmentSetter)},
    {.name = "Format", .type = &stringType, OX_GETTER(stringGetter), OX_SETTER(stringSetter),
     .param = static_cast<intptr_t>(offsetof(EditControlObject, format))},
    {.name = "FormattedText", .type = &stringType, OX_GETTER(stringGetter),
     .param = static_cast<intptr_t>(offsetof(EditControlObject, formattedText))},
    {.name = "Mask", .type = &stringType, OX_GETTER(stringGetter), OX_SETTER(EditMaskSetter),
     .param = static_cast<intptr_t>(offsetof(EditControlObject, mask))},
    {.name = "StyledText", .type = nullptr, OX_GETTER(StyledTextObjectGetter), OX_SETTER(StyledTextObjectSetter)},
};

#undef OX_EDIT_FLAG
#undef OX_EDIT_PLAIN_FLAG
#undef OX_EDIT_SEL

// The parameter lists stand as named arrays for the method rows to refer to. Each must follow the
// arguments of its C function after the object, in number, order and type: text and style here
// match editSetTextAndStyle.
ParamRow sSetTextAndStyleParams[] = {{.name = "text", .parameterType = &stringType},
                                     {.name = "style", .parameterType = &stringType}};
ParamRow sStringParams[] = {{.name = "Str", .parameterType = &stringType}};
// The type of g is filled in by PrepareEditRows, which addresses it as element 0, so it has to
// stay first.
ParamRow sPrinterParams[] = {{.name = "g"}, {.name = "width", .parameterType = &integerType}};
// Shared by LineNumAtCharPos and CharPosAtLineNum, which both take a single integer.
ParamRow sValueParams[] = {{.name = "v", .parameterType = &integerType}};
ParamRow sPointParams[] = {{.name = "x", .parameterType = &integerType}, {.name = "y", .parameterType = &integerType}};
ParamRow sTextParams[] = {{.name = "text", .parameterType = &stringType}};

// Two rows, ScrollPosition and ScrollPositionX, have a setter beside the method, so the same name
// can be read and assigned. The null return type of styledTextPrinter is a gap that
// PrepareEditRows closes.
MethodRow sEditMethods[] = {
    {.name = "ToggleSelectionBold", .method = OX_IMPL(editToggleSelectionBold)},
    {.name = "ToggleSelectionUnderline", .method = OX_IMPL(editToggleSelectionUnderline)},
    {.name = "ToggleSelectionItalic", .method = OX_IMPL(editToggleSelectionItalic)},
    {.name = "ToggleSelectionShadow", .method = OX_IMPL(editToggleSelectionShadow)},
    {.name = "ToggleSelectionOutline", .method = OX_IMPL(editToggleSelectionOutline)},
    {.name = "ToggleSelectionCondense", .method = OX_IMPL(editToggleSelectionCondense)},
    {.name = "ToggleSelectionExtend", .method = OX_IMPL(editToggleSelectionExtend)},
    {.name = "SetTextAndStyle", OX_PARAMS(sSetTextAndStyleParams), .method = OX_IMPL(editSetTextAndStyle)},
    {.name = "setString", OX_PARAMS(sStringParams), .method = OX_IMPL(editSetString)},
    {.name = "styledTextPrinter", .returnType = nullptr, OX_PARAMS(sPrinterParams),
     .method = OX_IMPL(editStyleTextPrinter)},
    {.name = "ScrollPosition", .returnType = &integerType, .method = OX_IMPL(editScrollPositionGetter),
     .setter = OX_IMPL(editScrollPositionSetter)},
    {.name = "ScrollPositionX", .returnType = &integerType, .method = OX_IMPL(EditScrollPositionXGetter),
     .setter = OX_IMPL(EditScrollPositionXSetter)},
    {.name = "LineNumAtCharPos", .returnType = &integerType, OX_PARAMS(sValueParams),
     .method = OX_IMPL(editLineNumAtCharPos)},
    {.name = "CharPosAtLineNum", .returnType = &integerType, OX_PARAMS(sValueParams),
     .method = OX_IMPL(editCharPosAtLineNum)},
    {.name = "CharPosAtXY", .returnType = &integerType, OX_PARAMS(sPointParams), .method = OX_IMPL(editCharPosAtXY)},
    {.name = "InsertionPosAtXY", .returnType = &integerType, OX_PARAMS(sPointParams),
     .method = OX_IMPL(editInsertionPosAtXY)},
    {.name = "Copy", .method = OX_IMPL(editCopyToClipboard)},
    {.name = "Paste", .method = OX_IMPL(editPasteFromClipboard)},
    {.name = "SelectAll", .method = OX_IMPL(editSelectAll)},
    {.name = "AppendText", OX_PARAMS(sTextParams), .method = OX_IMPL(editAppendText)},
};

// EditFieldHook uses an EditHookRow as an index into this table, so the order of the rows must
// match that enumeration. A row put in the middle without the same change there would make the
// later events answer with the wrong hook.
EventRow sEditEvents[] = {
    {.name = "GotFocus"},
    {.name = "LostFocus"},
    {.name = "MouseDown", .params = "X As Integer, Y As Integer", .returnType = "Boolean"},
    {.name = "MouseUp", .params = "X As Integer, Y As Integer"},
    {.name = "SelChange"},
    {.name = "TextChange"},
    {.flags = 0x20, .name = "EnableMenuItems"},
    {.name = "ValidationError", .params = "InvalidText As String, StartPosition As Integer"},
};

// This row is how EditCreatePane gets called: the class handles its own CreatePane event.
EventInstanceRow sEditHandlers[] = {{.name = "CreatePane", .handler = OX_IMPL(EditCreatePane)}};

// The values are written as text. They are the numbers that Alignment and SelAlignment take, so
// AlignCenter reaches the pane as 2.
ConstantRow sEditConstants[] = {
    {0, "AlignDefault", 1, "0"},
    {0, "AlignLeft", 1, "1"},
    {0, "AlignCenter", 1, "2"},
    {0, "AlignRight", 1, "3"},
};

// Fills in the types that come from other classes. Those are obtained by function calls, so they
// are left out of the static tables and set when the class is defined, through the prepare entry
// in EditFieldClass.
void PrepareEditRows()
{
    // The row is found by its name, so the table can be reordered freely, but renaming the
    // property here or there alone would leave its type null. The string_view makes this a
    // comparison of characters, not of pointers.
    for (PropertyRow& row : sEditProperties)
        if (std::string_view(row.name) == "StyledText") row.type = StyledTextClass();
    // Found by position, unlike the other two.
    sPrinterParams[0].parameterType = GraphicsClass();
    for (MethodRow& row : sEditMethods)
        if (std::string_view(row.name) == "styledTextPrinter") row.returnType = StyledTextPrinterClass();
}

} // namespace

// The size and offsets are exported for code that knows the object by symbol alone. A const at
// namespace scope is normally local to its file; extern "C" written directly on the declaration
// gives it external linkage, which putting it inside a braced extern "C" block would not do.
extern "C" OMBRIX_API const int32_t kEditFieldInstanceSize = int32_t(sizeof(EditControlObject));
// This offset and the three below equal the param values in the property rows of the same names,
// as both come from offsetof on the same members.
extern "C" OMBRIX_API const intptr_t kEditFieldStyledParam = offsetof(EditControlObject, styled);
extern "C" OMBRIX_API const intptr_t kEditFieldAcceptTabsParam = offsetof(EditControlObject, acceptTabs);
extern "C" OMBRIX_API const intptr_t kEditFieldLiveUpdateParam = offsetof(EditControlObject, liveUpdate);
extern "C" OMBRIX_API const intptr_t kEditFieldUseFocusRingParam = offsetof(EditControlObject, useFocusRing);

// Defines the class on the first call and returns the same object on each later one. The
// definition is a function static, so its address stays valid for the life of the program.
ObjectDefinition* EditFieldClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined()) {
        // The object size covers the whole EditControlObject, which the casts in the accessors
        // depend on. StringInterfaceClass is listed as an interface, and the setString row
        // supplies the method of that name that editCommit looks for on a bound source.
        DefineClass(sDefinition, {
                                     .name = "EditField",
                                     .super = RectControlClass(),
                                     .objectSize = sizeof(EditControlObject),
                                     .finalizer = OX_IMPL(RuntimeEditDestructor),
                                     .methods = sEditMethods,
                                     .properties = sEditProperties,
                                     .events = sEditEvents,
                                     .eventInstances = sEditHandlers,
                                     .interfaces = {StringInterfaceClass()},
                                     .prepare = PrepareEditRows,
                                 });
        // Inside the test, so that the constants are added once, and after DefineClass, which sets
        // up the definition they go into.
        FillConstants(&sDefinition, sEditConstants, int32_t(std::size(sEditConstants)));
    }
    return &sDefinition;
}

const ObjectHook* EditFieldHook(EditHookRow row)
{
    // Called for its effect: the hooks belong to rows that are set up with the class, so it has to
    // be defined before one is read.
    EditFieldClass();
    // The index is not checked. It must be one of the eight event rows; 5, for example, is
    // TextChange.
    return sEditEvents[row].hook;
}

// The test for "has a pane" that the accessors rest on: null for a null field and also while mImp
// is unset. The static_cast checks nothing at run time and holds because EditCreatePane puts an
// EditControl into mImp.
EditControl* EditPaneOf(EditControlObject* field)
{
    return field ? static_cast<EditControl*>(field->control.mImp) : nullptr;
}
