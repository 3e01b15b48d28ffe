// The class "ListColumn": a snapshot of one column of a Listbox (or, for
// index -1, of all of them) whose setters reach back into the pane; and
// the Listbox's Column accessor that makes and applies one.
#include <ombrix/classes.h>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "listbox/ListboxSupport.h"

using listbox::CheckColumnThroughCount;

namespace {

// An unchecked cast: the caller has to know that the object is a ListColumn. Null stays null, so
// the null tests come before the fields are touched.
ListColumnObject* Col(RuntimeObject* o) { return reinterpret_cast<ListColumnObject*>(o); }

// The selector is the .param of the property row: 1 is the minimum, 2 the maximum, anything else
// the width. A reference to the pointer is returned so that Store can replace the string in place.
stringStorage*& ExpressionField(ListColumnObject* c, intptr_t selector)
{
    return selector == 1 ? c->minWidthExpression : selector == 2 ? c->maxWidthExpression : c->widthExpression;
}

int32_t& ActualField(ListColumnObject* c, intptr_t selector)
{
    return selector == 1 ? c->minWidthActual : selector == 2 ? c->maxWidthActual : c->widthActual;
}

void Store(stringStorage*& field, const string& value)
{
    stringStorage* s = value.Storage();
    // The old string is given up in the same call that takes the new one, before the field is
    // overwritten. The field must therefore hold null or a string the object owns.
    RuntimeLockUnlockStrings(s, field);
    field = s;
}

// The columns a setter of the column reaches: the one, or every one for -1.
template <class Apply>
void ForColumns(RuntimeListbox*, long column, Apply&& apply)
{
    // For -1 this covers all 64 slots and not only the columns in use, so columns added later
    // start with the same setting.
    if (column == -1)
        for (long c = 0; c < kListboxMaxColumns; ++c) apply(c);
    else
        apply(column);
}

// After a width changed: positions, headers and the pane.
void WidthsChanged(RuntimeListbox* pane)
{
    // Positions come first, since the headers are laid out for the columns' new places.
    pane->UpdateColumnPositions();
    if (pane->mHasHeading) pane->UpdateHeaders();
    pane->InvalidateCell(-1, -1);
}

// One getter and one setter serve three rows each; only .param, which arrives as the selector,
// tells them apart. A new row needs the same numbering as ExpressionField and ActualField.
PropertyRow sProperties[] = {
    {.name = "UserResizable", .type = &booleanType, OX_GETTER(listColUserResizableGetter),
     OX_SETTER(listColUserResizableSetter)},
    {.name = "WidthExpression", .type = &stringType, OX_GETTER(listColWidthExpressionGetter),
     OX_SETTER(listColWidthExpressionSetter), .param = 0},
    {.name = "MinWidthExpression", .type = &stringType, OX_GETTER(listColWidthExpressionGetter),
     OX_SETTER(listColWidthExpressionSetter), .param = 1},
    {.name = "MaxWidthExpression", .type = &stringType, OX_GETTER(listColWidthExpressionGetter),
     OX_SETTER(listColWidthExpressionSetter), .param = 2},
    {.name = "WidthActual", .type = &integerType, OX_GETTER(listColWidthActualGetter),
     OX_SETTER(listColWidthActualSetter), .param = 0},
    {.name = "MinWidthActual", .type = &integerType, OX_GETTER(listColWidthActualGetter),
     OX_SETTER(listColWidthActualSetter), .param = 1},
    {.name = "MaxWidthActual", .type = &integerType, OX_GETTER(listColWidthActualGetter),
     OX_SETTER(listColWidthActualSetter), .param = 2},
};

} // namespace

ObjectDefinition* ListColumnClass()
{
    static ObjectDefinition sDefinition;
    // The definition is filled on the first call alone; later calls return the same address.
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {.name = "ListColumn",
                                  .objectSize = sizeof(ListColumnObject),
                                  .initializer = OX_IMPL(RuntimeListColumnConstructor),
                                  .finalizer = OX_IMPL(RuntimeListColumnDestructor),
                                  .properties = sProperties});
    return &sDefinition;
}

extern "C" {

// A const at namespace scope is internal to its file in C++, so extern is what makes the size
// visible outside.
OMBRIX_API extern const int32_t kListColumnInstanceSize = int32_t(sizeof(ListColumnObject));

OMBRIX_API void RuntimeListColumnConstructor(RuntimeObject* o)
{
    // Gives the destructor and the accessors a defined value until listColumnGetter attaches a
    // listbox.
    if (o) Col(o)->listbox = nullptr;
}

OMBRIX_API void RuntimeListColumnDestructor(RuntimeObject* o)
{
    if (!o) return;
    ListColumnObject* c = Col(o);
    // Each field is emptied before its string is released, so no pointer to a released string
    // stays behind.
    for (stringStorage** s : {&c->widthExpression, &c->minWidthExpression, &c->maxWidthExpression})
        RuntimeUnlockString(std::exchange(*s, nullptr));
    // Gives back the lock that listColumnGetter took on the listbox.
    RuntimeUnlockObject(std::exchange(c->listbox, nullptr));
}

OMBRIX_API bool listColUserResizableGetter(RuntimeObject* o, intptr_t)
{
    if (!o) return false;
    ListColumnObject* c = Col(o);
    RuntimeListbox* pane = ListboxPaneOf(c->listbox);
    // The column of all columns reads what it holds, pane or not.
    if (!pane || c->column == -1) return c->userResizable;
    if (!CheckColumnThroughCount(c->column, 0, pane->mColumnCount)) return false;
    // With a pane attached, the getters answer the column's present state, not the snapshot, so a
    // change made directly in the pane shows here at once.
    return pane->GetColUserResizableProp(c->column);
}

OMBRIX_API void listColUserResizableSetter(RuntimeObject* o, intptr_t, bool value)
{
    if (!o) return RaiseNilObjectException();
    ListColumnObject* c = Col(o);
    RuntimeListbox* pane = ListboxPaneOf(c->listbox);
    if (pane) {
        // A refused column ends the setter before the snapshot changes, so pane and object both
        // keep their old value.
        if (c->column != -1 && !CheckColumnThroughCount(c->column, -1, pane->mColumnCount)) return;
        ForColumns(pane, c->column, [&](long col) { pane->SetColUserResizableProp(col, value); });
    }
    // The snapshot is updated along with the pane because listColumnSetter applies the snapshot,
    // not the live column.
    c->userResizable = value;
}

OMBRIX_API stringStorage* listColWidthExpressionGetter(RuntimeObject* o, intptr_t selector)
{
    if (!o) return nullptr;
    ListColumnObject* c = Col(o);
    RuntimeListbox* pane = ListboxPaneOf(c->listbox);
    if (!pane || c->column == -1) {
        // The caller receives a reference of its own, so the string is locked before it is
        // returned; the object keeps the other one.
        RuntimeLockString(ExpressionField(c, selector));
        return ExpressionField(c, selector);
    }
    if (!CheckColumnThroughCount(c->column, 0, pane->mColumnCount)) return nullptr;
    const string e = selector == 1   ? pane->GetMinColWidthExpression(c->column)
                     : selector == 2 ? pane->GetMaxColWidthExpression(c->column)
                                     : pane->GetColWidthExpression(c->column);
    return string(e).ExtractStringStorage();
}

OMBRIX_API void listColWidthExpressionSetter(RuntimeObject* o, intptr_t selector, stringStorage* text)
{
    if (!o) return RaiseNilObjectException();
    ListColumnObject* c = Col(o);
    RuntimeListbox* pane = ListboxPaneOf(c->listbox);
    const string value(text);
    if (pane) {
        if (c->column != -1 && !CheckColumnThroughCount(c->column, -1, pane->mColumnCount)) return;
        ForColumns(pane, c->column, [&](long col) {
            if (selector == 1) pane->SetMinColWidthExpression(col, value);
            else if (selector == 2) pane->SetMaxColWidthExpression(col, value);
            else pane->SetColWidthExpression(col, value);
        });
        // A new minimum or maximum moves no edge by itself, so only the width selector needs
        // positions, headers and a repaint.
        if (selector == 0) WidthsChanged(pane);
    }
    Store(ExpressionField(c, selector), value);
}

OMBRIX_API int32_t listColWidthActualGetter(RuntimeObject* o, intptr_t selector)
{
    if (!o) return 0;
    ListColumnObject* c = Col(o);
    RuntimeListbox* pane = ListboxPaneOf(c->listbox);
    if (!pane || c->column == -1) return ActualField(c, selector);
    if (!CheckColumnThroughCount(c->column, 0, pane->mColumnCount)) return 0;
    return int32_t(selector == 1   ? pane->GetMinColWidthActual(c->column)
                   : selector == 2 ? pane->GetMaxColWidthActual(c->column)
                                   : pane->GetColWidthActual(c->column));
}

OMBRIX_API void listColWidthActualSetter(RuntimeObject* o, intptr_t selector, int32_t width)
{
    if (!o) return RaiseNilObjectException();
    ListColumnObject* c = Col(o);
    RuntimeListbox* pane = ListboxPaneOf(c->listbox);
    if (pane) {
        if (c->column != -1 && !CheckColumnThroughCount(c->column, -1, pane->mColumnCount)) return;
        // With star shares in the pane, each step trades pixels with the right neighbour. Setting
        // all of three star columns of 100 to 50 gives 50 and 150, then 50 and 200; the last
        // column ignores its turn and stays at 200.
        ForColumns(pane, c->column, [&](long col) {
            if (selector == 1) pane->SetMinColWidthActual(col, width);
            else if (selector == 2) pane->SetMaxColWidthActual(col, width);
            else pane->SetColWidthActual(col, width);
        });
        if (selector == 0) WidthsChanged(pane);
    }
    ActualField(c, selector) = width;
}

OMBRIX_API RuntimeObject* listColumnGetter(RuntimeObject* o, int32_t column)
{
    RuntimeListbox* pane = ListboxPaneOf(o);
    if (!pane) return nullptr;
    // The column is checked before the object is created, so a refused index leaves nothing to
    // release.
    if (column != -1 && !CheckColumnThroughCount(column, -1, pane->mColumnCount)) return nullptr;
    RuntimeObject* object = CreateInstance(ListColumnClass());
    if (!object) return nullptr;
    ListColumnObject* c = Col(object);
    // The new object holds a lock on the listbox for its whole life, which keeps the stored
    // pointer valid until the destructor runs.
    RuntimeLockObject(o);
    c->listbox = o;
    c->column = column;
    // Index -1 stands for no single column, so it starts from fixed values, not from a reading of
    // the pane.
    if (column == -1) {
        c->userResizable = 0;
        Store(c->widthExpression, string("0"));
        Store(c->minWidthExpression, string("0"));
        Store(c->maxWidthExpression, string("-1"));
        c->widthActual = c->minWidthActual = 0;
        c->maxWidthActual = -1;
    } else {
        c->userResizable = pane->GetColUserResizableProp(column);
        // These getters also settle stale texts in the pane, so the text and the pixels copied
        // below describe the same state.
        Store(c->widthExpression, pane->GetColWidthExpression(column));
        Store(c->minWidthExpression, pane->GetMinColWidthExpression(column));
        Store(c->maxWidthExpression, pane->GetMaxColWidthExpression(column));
        c->widthActual = int32_t(pane->GetColWidthActual(column));
        c->minWidthActual = int32_t(pane->GetMinColWidthActual(column));
        c->maxWidthActual = int32_t(pane->GetMaxColWidthActual(column));
    }
    return object;
}

// Applies a snapshot to the given column. The column and listbox stored inside the value aren't
// consulted, so a snapshot of column 2 can be assigned to column 5 or to another listbox.
OMBRIX_API void listColumnSetter(RuntimeObject* o, int32_t column, RuntimeObject* value)
{
    RuntimeListbox* pane = ListboxPaneOf(o);
    if (!pane || !value) return;
    if (column != -1 && !CheckColumnThroughCount(column, -1, pane->mColumnCount)) return;
    ListColumnObject* v = Col(value);
    const string width(v->widthExpression), minimum(v->minWidthExpression), maximum(v->maxWidthExpression);
    ForColumns(pane, column, [&](long col) {
        pane->SetColUserResizableProp(col, uint8_t(v->userResizable != 0));
        // The texts go in before the pixels, and the order matters: a text setter overwrites the
        // pixels and clears the stale mark. In a 300-pixel content without stars, "50%" gives 150;
        // a snapshot width of 120 then replaces it, and the text next reads "40%".
        pane->SetColWidthExpression(col, width);
        pane->SetMinColWidthExpression(col, minimum);
        pane->SetMaxColWidthExpression(col, maximum);
        pane->SetColWidthActual(col, v->widthActual);
        pane->SetMinColWidthActual(col, v->minWidthActual);
        pane->SetMaxColWidthActual(col, v->maxWidthActual);
    });
    // Runs after the whole loop, so even -1 asks for this final layout and repaint just once.
    WidthsChanged(pane);
}

} // extern "C"
