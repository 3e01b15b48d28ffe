// The class "Listbox": its rows, constants, events and interfaces, the
// initializer and finalizer, and CreatePane, which builds the pane from
// what was stored while the window was being built.
#include <ombrix/classes.h>
#include <ombrix/exceptions.h>

#include <new>
#include <string_view>

#include "controls/DataBindClasses.h"
#include "core/classes/ClassDefinition.h"
#include "core/classes/ClassServices.h"
#include "graphics/pictures/PictureObject.h"
#include "listbox/ListboxPaneServices.h"
#include "listbox/RuntimeListbox.h"
#include "windows/controls/RectControl.h"
#include "values/VariantClass.h"
#include "windows/panes/WindowPane.h"

// The pane is null until ListboxCreatePane has stored it in mImp, so callers must expect null for
// a list whose window is still being built. The cast is unchecked and relies on a list's mImp
// holding nothing but a RuntimeListbox.
RuntimeListbox* ListboxPaneOf(ListboxControl* list)
{
    return list ? static_cast<RuntimeListbox*>(list->control.mImp) : nullptr;
}

extern "C" {

OMBRIX_API extern const int32_t kListboxInstanceSize = int32_t(sizeof(ListboxControl));

// The object arrives as raw storage from the runtime, so the two notifier members, which have
// constructors, are built in place here. listboxDestructor has to destroy them by hand in return.
// The values set below are the ones whose starting state is not zero: one column, no last index
// (-1) and a border.
OMBRIX_API void listboxConstructor(RuntimeObject* o)
{
    if (!o) return;
    ListboxControl* list = AsListboxObject(o);
    new (&list->gotFocusActions) ActionNotifierHandler;
    new (&list->lostFocusActions) ActionNotifierHandler;
    list->columnCount = 1;
    list->lastIndex = -1;
    list->border = 1;
}

OMBRIX_API void listboxDestructor(RuntimeObject* o)
{
    if (!o) return;
    ListboxControl* list = AsListboxObject(o);
    // Both handlers are emptied while they are still whole objects, and then destroyed explicitly,
    // because placement new leaves no one else to do it. A new member with a constructor needs the
    // same pair of steps in these two functions.
    list->gotFocusActions.Clear();
    list->lostFocusActions.Clear();
    list->gotFocusActions.~ActionNotifierHandler();
    list->lostFocusActions.~ActionNotifierHandler();
    list->style.Release();
    // These fields own a reference to their string. A string field added to ListboxControl that
    // holds a reference belongs in this list too, or its text is leaked with each list.
    for (stringStorage** s : {&list->initialValue, &list->columnWidths, &list->dataSource, &list->dataField}) {
        RuntimeUnlockString(*s);
        *s = nullptr;
    }
    // The field is cleared before the reference is dropped, so anything that runs during the
    // release finds no provider here.
    RuntimeUnlockObject(std::exchange(list->boundProvider, nullptr));
}

// Order matters throughout. The pane is made and attached first, then takes its metrics, font and
// column count, then its content, and after that the settings that refer to columns, rows and
// scroll bars. Moving a step up may apply it to a pane that does not yet have what it refers to.
OMBRIX_API void ListboxCreatePane(RuntimeObject* o)
{
    if (!o) return;
    ListboxControl* list = AsListboxObject(o);
    RuntimeControl& c = list->control;
    list->paneMade = 1;
    RuntimeListbox* pane = nullptr;
    // The platform service may supply its own kind of pane. If there is no service, or it returns
    // null, the plain RuntimeListbox is used, so pane is not null from here on.
    if (auto make = GetListboxPaneServices().newCocoaListbox) pane = make(list, c.mWindowPane, c.mPanelIndex, c.mBounds);
    if (!pane) pane = new RuntimeListbox(list, c.mWindowPane, c.mPanelIndex, c.mBounds);
    // The setters called further down get the object and not the pane. ListboxPaneOf finds the
    // pane through this field, so it must be set before them.
    c.mImp = pane;
    // A parent whose own pane has not been made yet is skipped, and the list then stays directly
    // in the window pane it was created with.
    if (c.mInitialParent && c.mInitialParent->mImp) pane->ReassignParent(c.mInitialParent->mImp);
    // A stored width of 0 or less keeps the width the pane started with. The columns are laid out
    // again when the width changes, since the assignment alone moves nothing.
    if (list->scrollWidth > 0) {
        pane->mScrollerWidth = list->scrollWidth;
        pane->UpdateColumnPositions();
    }
    pane->mScrollerOffset = list->scrollOffset;
    // Stored directly because there is no horizontal bar yet. A list without that bar keeps this
    // value; with one, the position is applied again below, once the bar exists.
    pane->mScrollPositionX = list->scrollPositionX;
    const FontStructure font = list->style.getFont();
    pane->mFontName = font.name;
    pane->SetFontSize(font.size);
    pane->mTextStyle = font.getMacStyle();
    pane->SetFontUnit(font.textUnit);
    pane->mHierarchical = list->hierarchical == 1;
    // The row height has to be worked out again after the font name, size, style and unit have all
    // been set.
    pane->InvalidateRowHeight();
    pane->mHasHeading = list->hasHeading;
    pane->mUseFocusRing = list->useFocusRing;
    pane->mWantHScroller = list->hScrollBar;
    pane->mWantVScroller = list->vScrollBar;
    // Brings the stored count into range: 0 or a negative number becomes 1, and anything above the
    // limit becomes kListboxMaxColumns. This has to come before the content and the sorted column,
    // and the test of the sorted column below uses the clamped number and not the stored one.
    pane->mColumnCount = std::clamp<int32_t>(list->columnCount, 1, kListboxMaxColumns);
    if (list->vScrollBar) pane->AddVScroller();
    pane->SetUserResizable(list->columnsResizable);
    // Just the exceptions are passed on: an enabled, visible control sends no action here.
    if (!c.mEnabled) pane->HandleAction(6);
    if (!c.mVisible) pane->HandleAction(8);
    pane->mEnableDrag = list->enableDrag;
    pane->mEnableDragReorder = list->enableDragReorder;
    pane->ResetInitialContent();
    if (list->columnWidths) listColumnWidthsSetter(o, 0, list->columnWidths);
    // With 3 columns, 0 to 2 are accepted; -1 or 3 leaves the heading as it is.
    if (list->sortedColumn >= 0 && list->sortedColumn < pane->mColumnCount)
        listHeadingIndexSetter(o, 0, list->sortedColumn);
    // A negative stored position starts the list at row 0. This follows ResetInitialContent, so
    // that the scroll is applied to the list's initial content and not to an empty pane.
    pane->mScrollRow = std::max(0, list->scrollPosition);
    pane->SetScrollRow(pane->mScrollRow);
    // SetScrollPositionX first tries the bar and, if the bar does not take the value, moves the
    // content itself. The bar must therefore be added first for the two to agree.
    if (list->hScrollBar) {
        pane->AddHScroller();
        pane->SetScrollPositionX(list->scrollPositionX);
    }
    pane->mAutoHideScrollbars = list->autoHideScrollbars;
    // Comes after both bars have been added, so that the decision to hide covers the two of them.
    pane->AutoHideScrollbarsIfNeeded();
    // The name is handed over before the binding is set up, which is the step that follows.
    pane->SetDataSourceName(string(list->dataSource));
    pane->InitializeBinding();
    // Runs over all the column records and not just mColumnCount, so the alignments of columns
    // beyond the current count reach the pane as well. Both arrays in ListboxControl need at least
    // kListboxColumnRecords entries.
    for (int col = 0; col < kListboxColumnRecords; ++col)
        pane->SetColumnAlignment(col, list->columnAlignments[col], list->columnAlignmentOffsets[col]);
    // No Change event while the stored RequiresSelection is applied.
    pane->mSelectionEventLock = 1;
    listRequiresSelectionSetter(o, 0, list->requiresSelection);
    // The lock is set and reset outright here, where CommitCancelEdit counts it up and down. That
    // works because the pane was created in this call; code that can run inside another lock has
    // to count.
    pane->mSelectionEventLock = 0;
}

} // extern "C"

namespace {

// The kind is pasted into the name of a type object, so string becomes &stringType and integer
// becomes &integerType. A kind without such an object does not compile.
#define OX_LIST_PROPERTY(label, kind, get, set) \
    PropertyRow { .name = label, .type = &kind##Type, OX_GETTER(get), OX_SETTER(set) }
// Also names the ListboxControl member, which the shared getters such as boolGetter and intGetter
// need, as they serve many properties. A getter written for one property does without it and uses
// OX_LIST_PROPERTY.
#define OX_LIST_FIELD(label, kind, get, set, member) \
    PropertyRow { .name = label, .type = &kind##Type, OX_FIELD(get, set, ListboxControl, member) }

// Not const, because PrepareRows fills in the type of ActiveCell later. Rows with no setter, such
// as ListCount and SelCount, are read-only. HeadingIndex and SortedColumn read through the same
// getter but have different setters, so assigning to one is not the same as assigning to the
// other.
PropertyRow sProperties[] = {
    OX_LIST_PROPERTY("TextFont", string, listTextFontGetter, listTextFontSetter),
    OX_LIST_PROPERTY("TextSize", integer, listTextSizeGetter, listTextSizeSetter),
    OX_LIST_PROPERTY("Bold", boolean, listBoldGetter, listBoldSetter),
    OX_LIST_PROPERTY("Italic", boolean, listItalicGetter, listItalicSetter),
    OX_LIST_PROPERTY("Underline", boolean, listUnderlineGetter, listUnderlineSetter),
    {.name = "ListCount", .type = &integerType, OX_GETTER(listCountGetter)},
    OX_LIST_PROPERTY("ListIndex", integer, listSelectionGetter, listSelectionSetter),
    OX_LIST_PROPERTY("Text", string, listTextGetter, listTextSetter),
    OX_LIST_PROPERTY("ColumnCount", integer, listColumnCountGetter, listColumnCountSetter),
    OX_LIST_PROPERTY("ColumnWidths", string, listColumnWidthsGetter, listColumnWidthsSetter),
    OX_LIST_FIELD("Hierarchical", boolean, boolGetter, listHierarchicalSetter, hierarchical),
    {.name = "LastIndex", .type = &integerType, OX_GETTER(listLastIndexGetter)},
    OX_LIST_FIELD("EnableDrag", boolean, boolGetter, listEnableDragSetter, enableDrag),
    OX_LIST_FIELD("EnableDragReorder", boolean, boolGetter, ListEnableDragReorderSetter, enableDragReorder),
    OX_LIST_FIELD("SelectionType", integer, intGetter, listSelectionTypeSetter, selectionType),
    {.name = "SelCount", .type = &integerType, OX_GETTER(listSelCountGetter)},
    OX_LIST_FIELD("InitialValue", string, stringGetter, RuntimeListInitialValueSetter, initialValue),
    OX_LIST_FIELD("HasHeading", boolean, boolGetter, listHasHeadingSetter, hasHeading),
    OX_LIST_PROPERTY("UseFocusRing", boolean, listboxUseFocusRingGetter, listboxUseFocusRingSetter),
    OX_LIST_PROPERTY("HeadingIndex", integer, listSortedColumnGetter, listHeadingIndexSetter),
    OX_LIST_PROPERTY("ScrollPosition", integer, listScrollPositionGetter, listScrollPositionSetter),
    OX_LIST_PROPERTY("ScrollPositionX", integer, listScrollPositionXGetter, listScrollPositionXSetter),
    OX_LIST_FIELD("ScrollBarHorizontal", boolean, boolGetter, listHScrollBarSetter, hScrollBar),
    OX_LIST_FIELD("ScrollBarVertical", boolean, boolGetter, listVScrollBarSetter, vScrollBar),
    OX_LIST_PROPERTY("DataSource", string, ListboxDataSourceGetter, ListboxDataSourceSetter),
    OX_LIST_FIELD("DataField", string, stringGetter, ListboxDataFieldSetter, dataField),
    OX_LIST_FIELD("GridLinesHorizontal", integer, intGetter, listHGridLinesSetter, hGridLines),
    OX_LIST_FIELD("GridLinesVertical", integer, intGetter, listVGridLinesSetter, vGridLines),
    OX_LIST_FIELD("DefaultRowHeight", integer, intGetter, listDefaultRowHeightSetter, defaultRowHeight),
    {.name = "ActiveCell", OX_GETTER(listActiveCellGetter)},
    OX_LIST_PROPERTY("SortedColumn", integer, listSortedColumnGetter, listSortedColumnSetter),
    OX_LIST_FIELD("ColumnsResizable", boolean, boolGetter, boolSetter, columnsResizable),
    OX_LIST_FIELD("RequiresSelection", boolean, boolGetter, listRequiresSelectionSetter, requiresSelection),
    OX_LIST_FIELD("AutoHideScrollbars", boolean, boolGetter, listAutoHideScrollbarSetter, autoHideScrollbars),
    OX_LIST_FIELD("_ScrollWidth", integer, intGetter, listScrollbarWidthSetter, scrollWidth),
    OX_LIST_FIELD("_ScrollOffset", integer, intGetter, listScrollbarOffsetSetter, scrollOffset),
};

#undef OX_LIST_PROPERTY
#undef OX_LIST_FIELD

ParamRow sTextParams[] = {{.name = "Text", .parameterType = &stringType}};
// Parameter rows are shared between methods: this one serves both InsertRow and InsertFolder, so a
// change here alters both signatures. The default on _indent lets a caller leave it out.
ParamRow sInsertParams[] = {{.name = "row", .parameterType = &integerType},
                            {.name = "text", .parameterType = &stringType},
                            {.name = "_indent", .parameterType = &integerType, .hasDefault = 1}};
ParamRow sIndexParams[] = {{.name = "Index", .parameterType = &integerType}};
ParamRow sCellParams[] = {{.name = "row", .parameterType = &integerType},
                          {.name = "column", .parameterType = &integerType}};
ParamRow sPointParams[] = {{.name = "X", .parameterType = &integerType}, {.name = "Y", .parameterType = &integerType}};
// The type is missing here and in sDataParams because it is a class; PrepareRows sets it when
// Listbox is defined.
ParamRow sReceiverParams[] = {{.name = "receiver"}};
ParamRow sDataParams[] = {{.name = "data"}};
ParamRow sNameParams[] = {{.name = "Str", .parameterType = &stringType}};

#define OX_LIST_METHOD(label, params, function) \
    MethodRow { .name = label, OX_PARAMS(params), .method = OX_IMPL(function) }
// One row holds both directions: reading Cell runs listGetCell and assigning to it runs
// listSetCell. The parameter list names the indexes alone; extendsAssigns marks the row as one
// that can be assigned to.
#define OX_LIST_ACCESSOR(label, type, params, get, set)                                      \
    MethodRow                                                                                \
    {                                                                                        \
        .name = label, .returnType = type, OX_PARAMS(params), .method = OX_IMPL(get),        \
        .setter = OX_IMPL(set), .extendsAssigns = kMethodAssigns                             \
    }

// A nullptr return type marks a class that PrepareRows fills in by the row's name, so renaming
// such a row means changing the name there too. The three _Debugger rows take a single integer,
// where Cell and CellTag take a row and a column.
MethodRow sMethods[] = {
    {.name = "DeleteAllRows", .method = OX_IMPL(RuntimeListEmpty)},
    OX_LIST_METHOD("AddRow", sTextParams, RuntimeListAddRow),
    OX_LIST_METHOD("InsertRow", sInsertParams, RuntimeListInsertRow),
    OX_LIST_METHOD("AddFolder", sTextParams, RuntimeListAddParent),
    OX_LIST_METHOD("InsertFolder", sInsertParams, RuntimeListInsertParent),
    OX_LIST_METHOD("RemoveRow", sIndexParams, RuntimeRemoveRow),
    OX_LIST_ACCESSOR("List", &stringType, sIndexParams, RuntimeGetRow, RuntimeSetRow),
    OX_LIST_ACCESSOR("Cell", &stringType, sCellParams, listGetCell, listSetCell),
    OX_LIST_ACCESSOR("CellBold", &booleanType, sCellParams, listGetCellBold, listSetCellBold),
    OX_LIST_ACCESSOR("CellItalic", &booleanType, sCellParams, listGetCellItalic, listSetCellItalic),
    OX_LIST_ACCESSOR("CellUnderline", &booleanType, sCellParams, listGetCellUnderline, listSetCellUnderline),
    OX_LIST_METHOD("InvalidateCell", sCellParams, listInvalidateCell),
    OX_LIST_ACCESSOR("RowPicture", nullptr, sIndexParams, listGetRowPicture, listSetRowPicture),
    OX_LIST_ACCESSOR("Selected", &booleanType, sIndexParams, listGetSelected, listSetSelected),
    OX_LIST_ACCESSOR("Expanded", &booleanType, sIndexParams, listGetExpanded, listSetExpanded),
    OX_LIST_ACCESSOR("Heading", &stringType, sIndexParams, listGetHeading, listSetHeading),
    OX_LIST_METHOD("addListSelectionNotificationReceiver", sReceiverParams, listAddLSNR),
    OX_LIST_METHOD("removeListSelectionNotificationReceiver", sReceiverParams, listRemoveLSNR),
    OX_LIST_METHOD("BindList", sDataParams, listBind),
    OX_LIST_METHOD("listDataInsertedRow", sIndexParams, listListDataInsertedRow),
    OX_LIST_METHOD("listDataRemovedRow", sIndexParams, listListDataRemovedRow),
    {.name = "listDataReload", .method = OX_IMPL(listListDataReload)},
    OX_LIST_ACCESSOR("CellCheck", &booleanType, sCellParams, listCellCheckGetter, listCellCheckSetter),
    OX_LIST_ACCESSOR("CellType", &integerType, sCellParams, listCellTypeGetter, listCellTypeSetter),
    OX_LIST_ACCESSOR("ColumnType", &integerType, sIndexParams, listColumnTypeGetter, listColumnTypeSetter),
    OX_LIST_ACCESSOR("CellAlignment", &integerType, sCellParams, listCellAlignmentGetter, listCellAlignmentSetter),
    OX_LIST_ACCESSOR("ColumnAlignment", &integerType, sIndexParams, listColumnAlignmentGetter, listColumnAlignmentSetter),
    OX_LIST_ACCESSOR("CellAlignmentOffset", &integerType, sCellParams, listCellAlignmentOffsetGetter,
                     listCellAlignmentOffsetSetter),
    OX_LIST_ACCESSOR("ColumnAlignmentOffset", &integerType, sIndexParams, listColumnAlignmentOffsetGetter,
                     listColumnAlignmentOffsetSetter),
    {.name = "getBoundPart", OX_PARAMS(sNameParams), .method = OX_IMPL(listGetBoundPart)},
    OX_LIST_ACCESSOR("CellBorderTop", &integerType, sCellParams, listGetCellBorderTop, listSetCellBorderTop),
    OX_LIST_ACCESSOR("CellBorderLeft", &integerType, sCellParams, listGetCellBorderLeft, listSetCellBorderLeft),
    OX_LIST_ACCESSOR("CellBorderBottom", &integerType, sCellParams, listGetCellBorderBottom, listSetCellBorderBottom),
    OX_LIST_ACCESSOR("CellBorderRight", &integerType, sCellParams, listGetCellBorderRight, listSetCellBorderRight),
    OX_LIST_METHOD("EditCell", sCellParams, listEditCell),
    OX_LIST_ACCESSOR("ColumnSortDirection", &integerType, sIndexParams, listColumnSortDirectionGetter,
                     listColumnSortDirectionSetter),
    {.name = "Sort", .method = OX_IMPL(RuntimeListResort)},
    OX_LIST_ACCESSOR("Column", nullptr, sIndexParams, listColumnGetter, listColumnSetter),
    OX_LIST_METHOD("PressHeader", sIndexParams, listColumnPressHeader),
    OX_LIST_ACCESSOR("CellTag", nullptr, sCellParams, listGetCellTag, listSetCellTag),
    {.name = "RowFromXY", .returnType = &integerType, OX_PARAMS(sPointParams), .method = OX_IMPL(listRowFromXY)},
    {.name = "ColumnFromXY", .returnType = &integerType, OX_PARAMS(sPointParams), .method = OX_IMPL(listColFromXY)},
    {.name = "_DebuggerListCellText", .returnType = &stringType, OX_PARAMS(sIndexParams),
     .method = OX_IMPL(DebuggerCellTextGetter)},
    {.name = "_DebuggerListCellTag", OX_PARAMS(sIndexParams),
     .method = OX_IMPL(DebuggerCellTagGetter)},
    {.name = "_DebuggerListRowTag", OX_PARAMS(sIndexParams),
     .method = OX_IMPL(DebuggerRowTagGetter)},
};

#undef OX_LIST_METHOD
#undef OX_LIST_ACCESSOR

// The values are text, but they have to match the numbers the C++ code tests. The 0 of the Default
// entries is what makes a cell fall back to its column or to the grid lines, and the border styles
// must stay in order of weight, because GetCellBorderStyle takes the larger one.
ConstantRow sConstants[] = {
    {0, "AlignDefault", 1, "0"},       {0, "AlignLeft", 1, "1"},         {0, "AlignCenter", 1, "2"},
    {0, "AlignRight", 1, "3"},         {0, "AlignDecimal", 1, "4"},      {0, "BorderDefault", 1, "0"},
    {0, "BorderNone", 1, "1"},         {0, "BorderThinDotted", 1, "2"},  {0, "BorderThinSolid", 1, "3"},
    {0, "BorderThickSolid", 1, "4"},   {0, "BorderDoubleThinSolid", 1, "5"}, {0, "TypeDefault", 1, "0"},
    {0, "TypeNormal", 1, "1"},         {0, "TypeCheckbox", 1, "2"},      {0, "TypeEditable", 1, "3"},
    {0, "SortDescending", 1, "-1"},    {0, "SortNone", 1, "0"},          {0, "SortAscending", 1, "1"},
    {0, "SelectionSingle", 1, "0"},    {0, "SelectionMultiple", 1, "1"},
};

// A row's position is its identity: ListboxEventCode uses a ListboxEventRow as the index, so the
// order must follow that enumeration. The parameters and return type must also agree with the
// function type that the raising code casts to, as with CellKeyDown, which is called with two
// integers and a string and returns a bool.
EventRow sEvents[] = {
    {.name = "Change"},
    {.name = "DoubleClick"},
    {.name = "EnableMenuItems"},
    {.name = "ExpandRow", .params = "row As Integer"},
    {.name = "CollapseRow", .params = "row As Integer"},
    {.name = "DragRow", .params = "drag As DragItem, row As Integer", .returnType = "Boolean"},
    {.name = "SortColumn", .params = "column As Integer", .returnType = "Boolean"},
    {.name = "CellAction", .params = "row As Integer, column As Integer"},
    {.name = "GotFocus"},
    {.name = "LostFocus"},
    {.name = "CellBackgroundPaint", .params = "g As Graphics, row As Integer, column As Integer",
     .returnType = "Boolean"},
    {.name = "CellTextPaint",
     .params = "g As Graphics, row As Integer, column As Integer, x as Integer, y as Integer",
     .returnType = "Boolean"},
    {.name = "CellClick", .params = "row as Integer, column as Integer, x as Integer, y as Integer",
     .returnType = "Boolean"},
    {.name = "CellKeyDown", .params = "row as Integer, column as Integer, key as String", .returnType = "Boolean"},
    {.name = "CellTextChange", .params = "row as Integer, column as Integer"},
    {.name = "CellGotFocus", .params = "row as Integer, column as Integer"},
    {.name = "CellLostFocus", .params = "row as Integer, column as Integer"},
    {.name = "MouseDown", .params = "x As Integer, y As Integer", .returnType = "Boolean"},
    {.name = "MouseDrag", .params = "x As Integer, y As Integer"},
    {.name = "MouseUp", .params = "x As Integer, y As Integer"},
    {.name = "CompareRows", .params = "row1 as Integer, row2 as Integer, column as Integer, ByRef result as Integer",
     .returnType = "Boolean"},
    {.name = "DragReorderRows", .params = "newPosition as Integer, parentRow as Integer", .returnType = "Boolean"},
    {.name = "HeaderPressed", .params = "column as Integer", .returnType = "Boolean"},
};
// Catches a row added or removed on one side alone. Two rows swapped still pass, and would then
// raise each other's handlers.
static_assert(std::size(sEvents) == kListEventCount);

// The class handles CreatePane itself, so it is attached as a hook and is not among the events in
// sEvents.
EventInstanceRow sHooks[] = {{.name = "CreatePane", .handler = OX_IMPL(ListboxCreatePane)}};

// Returns a pointer into the table so that the caller can change the row, or null when no name
// matches. The comparison is case-sensitive. PrepareRows uses the result without a test, so the
// names it passes must exist.
MethodRow* MethodNamed(std::string_view name)
{
    for (MethodRow& m : sMethods)
        if (name == m.name) return &m;
    return nullptr;
}

// The types of the rows that are classes, filled in once.
void PrepareRows()
{
    // These types come from function calls, which are made here, while Listbox is being defined,
    // and not while the static tables are initialized.
    MethodNamed("RowPicture")->returnType = PictureClass();
    MethodNamed("getBoundPart")->returnType = ObjectClass();
    MethodNamed("Column")->returnType = ListColumnClass();
    for (const char* name : {"CellTag", "_DebuggerListCellTag", "_DebuggerListRowTag"})
        MethodNamed(name)->returnType = VariantClass();
    sReceiverParams[0].parameterType = ListSelectionNotificationReceiverClass();
    sDataParams[0].parameterType = ListDataProviderClass();
    // The edit field class is an optional service. Without it ActiveCell keeps an empty type and
    // the rest of the class is still defined.
    if (auto editField = GetClassServices().editFieldClass)
        for (PropertyRow& p : sProperties)
            if (std::string_view(p.name) == "ActiveCell") p.type = editField();
}

} // namespace

// Defines the class on the first call and returns the same static definition from then on, so the
// pointer can be compared and kept.
ObjectDefinition* ListboxClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined()) {
        // The object size has to cover the whole of ListboxControl, because listboxConstructor
        // writes to its members straight away. PrepareRows is handed over as a callback, so the
        // tables are completed as part of the definition.
        DefineClass(sDefinition, {.name = "Listbox",
                                  .super = RectControlClass(),
                                  .objectSize = sizeof(ListboxControl),
                                  .initializer = OX_IMPL(listboxConstructor),
                                  .finalizer = OX_IMPL(listboxDestructor),
                                  .methods = sMethods,
                                  .properties = sProperties,
                                  .events = sEvents,
                                  .eventInstances = sHooks,
                                  .interfaces = {ListSelectionNotifierClass(), ListDataNotificationReceiverClass(),
                                                 BindingPartInterfaceClass(), ListInterfaceClass()},
                                  .prepare = &PrepareRows});
        // Inside the test, so that the constants are added once and to a definition that has
        // already been set up.
        FillConstants(&sDefinition, sConstants, int32_t(std::size(sConstants)));
    }
    return &sDefinition;
}

// Turns an event row into the code that handles it for this list. A null list or a row outside the
// table gives null, so the caller has to test the result before calling it.
RuntimeCode ListboxEventCode(ListboxControl* list, ListboxEventRow row)
{
    if (!list || row < 0 || row >= kListEventCount) return nullptr;
    // Called for its effect: the hook read below is not set in the table's own initializer, so the
    // class has to be defined before it is used.
    ListboxClass();
    return FindObjectCode(&list->control.header, sEvents[row].hook);
}
