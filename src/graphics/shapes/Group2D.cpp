// The children of Group2D and FigureShape (one set of functions serves
// both) and the figure's AddLine, AddQuad and AddCubic. A group never comes
// to hold itself: a child whose subtree holds the group is refused with
// InvalidParentException, so moving, scaling, turning and drawing a group
// always end.
#include <ombrix/exceptions.h>
#include <ombrix/shapes.h>

#include "core/exceptions/ExceptionClasses.h"
#include "graphics/shapes/ShapeProperties.h"

namespace {

// Gives null after raising for a nil object, so callers test the result and return without raising
// again. The pointer leads into the object itself, so changes through it change the group.
SimpleVector<Object2DObject*>* ChildrenOf(RuntimeObject* object)
{
    if (!object) {
        RaiseNilObjectException();
        return nullptr;
    }
    return &As<Group2DObject>(AsShape(object))->children;
}

// Whether the child may go into the group; raises InvalidParentException when not.
bool Admissible(RuntimeObject* group, RuntimeObject* child)
{
    // If A holds B, adding A to B is refused, because A's subtree already contains B.
    if (!SubtreeHolds(AsShape(child), AsShape(group))) return true;
    RaiseExceptionClass(InvalidParentExceptionClass());
    return false;
}

bool InRange(int32_t index, uint32_t limit)
{
    // The sign is tested first, as a negative index would turn into a huge unsigned one. A limit
    // of 3 admits 0 to 2.
    if (index >= 0 && uint32_t(index) < limit) return true;
    RaiseOutOfBoundsException();
    return false;
}

// Drops the child at index and closes the gap; then gives back the buffer
// when more than two grow steps of it are free.
void RemoveAt(SimpleVector<Object2DObject*>& children, uint32_t index)
{
    // Read before erase closes the gap over it.
    Object2DObject* child = children.begin()[index];
    children.erase(index);
    uint32_t step = children.growBy() ? children.growBy() : 16;
    // With a step of 16, size 20 and capacity 64, 44 free is more than 32, so the buffer shrinks
    // to 16 * (1 + 1) = 32. The added step leaves room for further children.
    if (children.capacity() - children.size() > 2 * step) children.resize(step * (children.size() / step + 1));
    // Released last: this may be the final reference, and by now the list no longer mentions the
    // child.
    RuntimeUnlockObject(AsObject(child));
}

void AddCurve(RuntimeObject* figure, int32_t order, PointXY start, PointXY end, PointXY c0, PointXY c1)
{
    // Tested before the curve is made, so a nil figure raises once and creates nothing.
    if (!ChildrenOf(figure)) return;
    Object2DObject* made = NewShape(CurveShapeClass());
    if (!made) return;
    auto* curve = As<CurveShapeObject>(made);
    // The order equals the number of control points in use: 0 for a line, 1 for a quad, 2 for a
    // cubic. The callers pass the rest as zero.
    curve->order = order;
    made->x = start.x;
    made->y = start.y;
    curve->x2 = end.x;
    curve->y2 = end.y;
    curve->control[0] = c0;
    curve->control[1] = c1;
    Group2DAppend(figure, AsObject(made));
    // Group2DAppend took its own reference, so giving up this one leaves the figure as owner; had
    // the append been refused, this would free the curve.
    RuntimeUnlockObject(AsObject(made));
}

} // namespace

extern "C" {

OMBRIX_API int32_t Group2DCount(RuntimeObject* group, intptr_t)
{
    auto* children = ChildrenOf(group);
    return children ? int32_t(children->size()) : 0;
}

OMBRIX_API void Group2DAppend(RuntimeObject* group, RuntimeObject* child)
{
    auto* children = ChildrenOf(group);
    if (!children || !Admissible(group, child)) return;
    children->push_back(AsShape(child));
    RuntimeLockObject(child);
}

OMBRIX_API void Group2DInsert(RuntimeObject* group, int32_t index, RuntimeObject* child)
{
    auto* children = ChildrenOf(group);
    // The limit is one more than the size, so an index equal to the count inserts at the end. All
    // checks come before the list changes.
    if (!children || !InRange(index, children->size() + 1) || !Admissible(group, child)) return;
    children->push_back(nullptr);
    // Fetched after push_back, which may move the buffer. Inserting at 1 into a, b, c shifts from
    // the end to a, b, b, c, and then slot 1 takes the child.
    Object2DObject** items = children->begin();
    for (uint32_t i = children->size() - 1; i > uint32_t(index); --i) items[i] = items[i - 1];
    items[index] = AsShape(child);
    RuntimeLockObject(child);
}

OMBRIX_API RuntimeObject* Group2DGetItem(RuntimeObject* group, int32_t index)
{
    auto* children = ChildrenOf(group);
    if (!children || !InRange(index, children->size())) return nullptr;
    RuntimeObject* child = AsObject(children->begin()[index]);
    // The caller receives a reference of its own and has to release it.
    RuntimeLockObject(child);
    return child;
}

OMBRIX_API void Group2DSetItem(RuntimeObject* group, int32_t index, RuntimeObject* child)
{
    auto* children = ChildrenOf(group);
    if (!children || !InRange(index, children->size()) || !Admissible(group, child)) return;
    Object2DObject*& slot = children->begin()[index];
    RuntimeObject* old = AsObject(slot);
    // The new child is locked before the old one is unlocked, so setting an item to the object it
    // already holds cannot free it in between.
    RuntimeLockObject(child);
    slot = AsShape(child);
    RuntimeUnlockObject(old);
}

OMBRIX_API void Group2DRemoveByIndex(RuntimeObject* group, int32_t index)
{
    auto* children = ChildrenOf(group);
    if (children && InRange(index, children->size())) RemoveAt(*children, uint32_t(index));
}

OMBRIX_API void Group2DRemoveByObject(RuntimeObject* group, RuntimeObject* child)
{
    auto* children = ChildrenOf(group);
    if (!children) return;
    // Removes just the first match, as the same child may have been added more than once; without
    // a match nothing happens and nothing is raised.
    for (uint32_t i = 0; i < children->size(); ++i)
        if (AsObject(children->begin()[i]) == child) {
            RemoveAt(*children, i);
            return;
        }
}

OMBRIX_API void FigureShapeAddLine(RuntimeObject* figure, float x1, float y1, float x2, float y2)
{
    AddCurve(figure, 0, {x1, y1}, {x2, y2}, {}, {});
}

OMBRIX_API void FigureShapeAddQuad(RuntimeObject* figure, float x1, float y1, float x2, float y2, float cx1, float cy1)
{
    AddCurve(figure, 1, {x1, y1}, {x2, y2}, {cx1, cy1}, {});
}

OMBRIX_API void FigureShapeAddCubic(RuntimeObject* figure, float x1, float y1, float x2, float y2, float cx1,
                                    float cy1, float cx2, float cy2)
{
    AddCurve(figure, 2, {x1, y1}, {x2, y2}, {cx1, cy1}, {cx2, cy2});
}

} // extern "C"
