// The shape classes: defaults through the rows, the accessors of their own,
// moving, scaling and turning groups and curves, the children of groups,
// refused cycles, containment and the picture shape's constructor.
#include <ombrix/shapes.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "../GraphicsTestSupport.h"
#include "ShapeTestSupport.h"
#include "graphics/language/GraphicsHooks.h"
#include "graphics/shapes/ShapeProperties.h"

using graphics_test::RaisedBy;
using namespace shape_test;

namespace {

// googletest builds a fresh fixture for each test and calls SetUp before the body, so within one
// process RegisterShapeClasses runs once per test and has to bear being repeated.
class ShapeClassesTest : public testing::Test {
protected:
    void SetUp() override { RegisterShapeClasses(); }
};

// The class is held as a function to call, not as a finished definition, so it is looked up inside
// the loop, after SetUp has registered the classes.
struct DefaultCase {
    ObjectDefinition* (*cls)();
    const char* property;
    double expected;
};

TEST_F(ShapeClassesTest, DefaultsReadThroughTheRows)
{
    // Fill and Border read as percentages. A curve turns the usual pair round, with Fill 0 and
    // Border 100 where the base class has 100 and 0. A picture shape starts at 0 by 0 because its
    // size comes from the picture given to its constructor.
    const DefaultCase cases[] = {
        {Object2DClass, "X", 0},           {Object2DClass, "Scale", 1},          {Object2DClass, "Fill", 100},
        {Object2DClass, "Border", 0},      {Object2DClass, "BorderWidth", 1},    {Object2DClass, "Rotation", 0},
        {RectShapeClass, "Width", 100},    {RectShapeClass, "Height", 100},      {RoundRectShapeClass, "CornerWidth", 0},
        {OvalShapeClass, "Width", 100},    {ArcShapeClass, "Width", 100},        {ArcShapeClass, "Height", 100},
        {ArcShapeClass, "ArcAngle", M_PI / 2}, {ArcShapeClass, "StartAngle", 0}, {ArcShapeClass, "Fill", 100},
        {ArcShapeClass, "Border", 0},      {PixmapShapeClass, "Width", 0},       {PixmapShapeClass, "Height", 0},
        {StringShapeClass, "TextSize", 12}, {CurveShapeClass, "Fill", 0},        {CurveShapeClass, "Border", 100},
        {CurveShapeClass, "X2", 100},      {CurveShapeClass, "Y2", 100},
    };
    // Each row gets a new object, so a value can only come from construction and not from an
    // earlier row.
    for (const DefaultCase& c : cases) {
        Held shape(c.cls());
        EXPECT_DOUBLE_EQ(GetDouble(shape.get(), c.property), c.expected) << c.property;
    }
    // These rows are read with GetInteger, so they stand apart from the table of doubles. All of
    // them start at 0, including the counts of an empty group and an empty figure.
    const std::pair<ObjectDefinition* (*)(), const char*> integers[] = {
        {RoundRectShapeClass, "Segments"}, {OvalShapeClass, "Segments"}, {CurveShapeClass, "Order"},
        {CurveShapeClass, "Segments"},     {Object2DClass, "FillColor"},  {Object2DClass, "BorderColor"},
        {PixmapShapeClass, "SourceWidth"}, {Group2DClass, "Count"},       {FigureShapeClass, "Count"},
    };
    for (auto [cls, property] : integers) {
        Held shape(cls());
        EXPECT_EQ(GetInteger(shape.get(), property), 0) << property;
    }
    Held text(StringShapeClass());
    EXPECT_EQ(GetText(text.get(), "TextFont"), "System");
    EXPECT_EQ(GetText(text.get(), "Text"), "");
    // The alignments are read from the object's fields rather than through a row. Both defaults
    // are nonzero, so zero-filled memory is not enough and construction has to set them.
    EXPECT_EQ(text.as<StringShapeObject>()->horizontalAlignment, 2);
    EXPECT_EQ(text.as<StringShapeObject>()->verticalAlignment, 3);
}

// Tags are compared as four characters, so the shorter ones, "arc " and "pix ", carry a trailing
// space that is part of the match.
TEST_F(ShapeClassesTest, EachClassWritesItsOwnTag)
{
    const std::pair<ObjectDefinition* (*)(), const char*> cases[] = {
        {Object2DClass, "ob2D"},   {RectShapeClass, "rect"},   {RoundRectShapeClass, "roun"}, {OvalShapeClass, "oval"},
        {ArcShapeClass, "arc "},   {PixmapShapeClass, "pix "}, {StringShapeClass, "strn"},    {CurveShapeClass, "curv"},
        {Group2DClass, "grup"},    {FigureShapeClass, "figr"},
    };
    for (auto [cls, tag] : cases) {
        Held shape(cls());
        EXPECT_EQ(KindText(shape.shape()), tag);
    }
    // A figure is no group in the language, and the Picture-typed rows wait for Picture.
    EXPECT_EQ(FigureShapeClass()->super, Object2DClass());
    // An arc is an oval by inheritance, so the oval's Segments and the rectangle's Width and
    // Height also work on it.
    EXPECT_EQ(ArcShapeClass()->super, OvalShapeClass());
}

// Rows may convert or check on the way in: percentages are stored as fractions, StartAngle is
// reduced to one turn, ArcAngle is kept as it is, and Order takes 0 to 2 only.
TEST_F(ShapeClassesTest, PercentsAngleReductionAndOrder)
{
    Held rect(RectShapeClass());
    SetDouble(rect.get(), "Fill", 50);
    EXPECT_DOUBLE_EQ(rect->fill, 0.5);
    EXPECT_DOUBLE_EQ(GetDouble(rect.get(), "Fill"), 50);
    SetDouble(rect.get(), "Border", 250);  // no range is enforced
    EXPECT_DOUBLE_EQ(rect->border, 2.5);

    Held arc(ArcShapeClass());
    // The reduced range is half open, so 2 pi becomes 0. For -4 pi - 1 the remainder after whole
    // turns is -1, which needs one more turn added to give 2 pi - 1, about 5.28.
    const std::pair<double, double> angles[] = {
        {-M_PI / 2, 3 * M_PI / 2}, {7, 7 - 2 * M_PI}, {0, 0}, {2 * M_PI, 0}, {-4 * M_PI - 1, 2 * M_PI - 1}};
    for (auto [set, read] : angles) {
        SetDouble(arc.get(), "StartAngle", set);
        EXPECT_NEAR(GetDouble(arc.get(), "StartAngle"), read, 1e-12) << set;
        // The field itself is checked as well as the row, which shows that the reduction happens
        // when the angle is stored and not just when it is read back.
        EXPECT_GE(arc.as<ArcShapeObject>()->startAngle, 0);
        EXPECT_LT(arc.as<ArcShapeObject>()->startAngle, 2 * M_PI);
    }
    SetDouble(arc.get(), "ArcAngle", -9);
    EXPECT_DOUBLE_EQ(GetDouble(arc.get(), "ArcAngle"), -9);  // stored as given

    Held curve(CurveShapeClass());
    // 0 comes last because it is also the default: setting it after 2 shows that it is really
    // written.
    for (int32_t order : {1, 2, 0}) {
        SetInteger(curve.get(), "Order", order);
        EXPECT_EQ(GetInteger(curve.get(), "Order"), order);
    }
    // Order is put at 2 before the refused writes, so the final check can tell a value left alone
    // from one reset to 0.
    SetInteger(curve.get(), "Order", 2);
    for (int32_t bad : {3, -1, 1000})
        EXPECT_EQ(RaisedBy([&] { SetInteger(curve.get(), "Order", bad); }), "OutOfBoundsException") << bad;
    EXPECT_EQ(GetInteger(curve.get(), "Order"), 2);
}

// A curve has two control points, at index 0 and 1. The four values differ, so mixing up the axes
// or the indices would show.
TEST_F(ShapeClassesTest, ControlPointsByIndex)
{
    Held curve(CurveShapeClass());
    CurveSetControlX(curve.get(), 0, 3);
    CurveSetControlY(curve.get(), 0, 4);
    CurveSetControlX(curve.get(), 1, 5);
    CurveSetControlY(curve.get(), 1, 6);
    EXPECT_EQ(CurveGetControlX(curve.get(), 0), 3);
    EXPECT_EQ(CurveGetControlY(curve.get(), 0), 4);
    EXPECT_EQ(CurveGetControlX(curve.get(), 1), 5);
    EXPECT_EQ(CurveGetControlY(curve.get(), 1), 6);
    // -1 and 2 are the nearest indices outside the range on either side; both reading and writing
    // have to refuse them.
    for (int32_t bad : {-1, 2}) {
        EXPECT_EQ(RaisedBy([&] { CurveGetControlX(curve.get(), bad); }), "OutOfBoundsException");
        EXPECT_EQ(RaisedBy([&] { CurveSetControlY(curve.get(), bad, 9); }), "OutOfBoundsException");
    }
    // The refused write of 9 to index 2 must not have landed on the last valid point instead.
    EXPECT_EQ(CurveGetControlY(curve.get(), 1), 6);
}

// ---- Transforms

TEST_F(ShapeClassesTest, MovingAGroupMovesACurveChildWhole)
{
    // A curve keeps its end and control points in the same coordinates as its start, so a move has
    // to shift all of them. The new curve runs from (0, 0) to (100, 100).
    Held group(Group2DClass()), curve(CurveShapeClass());
    auto* c = curve.as<CurveShapeObject>();
    c->control[0] = {10, 20};
    c->control[1] = {30, 40};
    Group2DAppend(group.get(), curve.get());
    // Setting one coordinate moves the children by the group's change along that axis. The group
    // starts at 0, so the shifts are 10 and 5, which takes the curve's end to (110, 105).
    SetDouble(group.get(), "X", 10);
    SetDouble(group.get(), "Y", 5);
    EXPECT_DOUBLE_EQ(curve->x, 10);
    EXPECT_DOUBLE_EQ(curve->y, 5);
    EXPECT_DOUBLE_EQ(c->x2, 110);
    EXPECT_DOUBLE_EQ(c->y2, 105);
    EXPECT_DOUBLE_EQ(c->control[0].x, 20);
    EXPECT_DOUBLE_EQ(c->control[0].y, 25);
    EXPECT_DOUBLE_EQ(c->control[1].x, 40);
    EXPECT_DOUBLE_EQ(c->control[1].y, 45);
    EXPECT_DOUBLE_EQ(group->x, 10);
}

TEST_F(ShapeClassesTest, ScalingAGroupScalesDistancesAndChildren)
{
    Held group(Group2DClass()), rect(RectShapeClass()), inner(Group2DClass()), deep(OvalShapeClass());
    // Positions are set before anything is appended, because moving a group that already has
    // children would move them too.
    group->SetXY(10, 10);
    rect->SetXY(20, 10);
    deep->SetXY(10, 30);
    Group2DAppend(inner.get(), deep.get());
    Group2DAppend(group.get(), rect.get());
    Group2DAppend(group.get(), inner.get());
    // Distances are measured from the group's own position: the rectangle goes from 20 to 10 + (20
    // - 10) * 2 = 30, and the oval inside the nested group from 30 to 10 + (30 - 10) * 2 = 50.
    SetDouble(group.get(), "Scale", 2);
    EXPECT_DOUBLE_EQ(rect->x, 30);
    EXPECT_DOUBLE_EQ(rect->scale, 2);
    EXPECT_DOUBLE_EQ(deep->y, 50);  // through the nested group
    EXPECT_DOUBLE_EQ(deep->scale, 2);
    // A group ignores a scale that is not above zero, and the children must stay put as well. NaN
    // needs its own case because every ordered comparison with it is false, so a plain test for "0
    // or less" lets it through.
    for (double ignored : {0.0, -1.0, double(NAN)}) {
        SetDouble(group.get(), "Scale", ignored);
        EXPECT_DOUBLE_EQ(group->scale, 2);
        EXPECT_DOUBLE_EQ(rect->x, 30);
    }
    SetDouble(rect.get(), "Scale", 0);  // other shapes store it unchecked
    EXPECT_EQ(rect->scale, 0);
    // The point lies 10 to the left of the rectangle, now at x 30; with a scale of 0 the answer
    // still has to be a plain no.
    EXPECT_FALSE(RectShapeContains(rect.get(), 20, 10));
}

TEST_F(ShapeClassesTest, TurningAGroupTurnsChildPositionsAndAngles)
{
    Held group(Group2DClass()), rect(RectShapeClass()), curve(CurveShapeClass());
    rect->SetXY(10, 0);
    curve->SetXY(0, 0);  // (0,0) to (100,100)
    Group2DAppend(group.get(), rect.get());
    Group2DAppend(group.get(), curve.get());
    // A quarter turn takes (x, y) to (-y, x), which is clockwise on screen since y grows
    // downwards. So (10, 0) becomes (0, 10), and the curve's end (100, 100) becomes (-100, 100).
    SetDouble(group.get(), "Rotation", M_PI / 2);
    EXPECT_NEAR(rect->x, 0, 1e-12);
    EXPECT_NEAR(rect->y, 10, 1e-12);
    EXPECT_DOUBLE_EQ(rect->rotation, M_PI / 2);
    EXPECT_NEAR(curve.as<CurveShapeObject>()->x2, -100, 1e-12);
    EXPECT_NEAR(curve.as<CurveShapeObject>()->y2, 100, 1e-12);
    // A curve's scale moves its points about its start; 0 is ignored.
    curve->SetScale(0.5);
    EXPECT_NEAR(curve.as<CurveShapeObject>()->x2, -50, 1e-12);
    curve->SetScale(0);
    EXPECT_DOUBLE_EQ(curve->scale, 0.5);
}

TEST_F(ShapeClassesTest, TransformsSkipNilChildrenAndReachDeepTrees)
{
    Held group(Group2DClass()), rect(RectShapeClass());
    // Append accepts nil and keeps it as an entry. It goes in first, so a walk that stopped at nil
    // would never reach the rectangle.
    Group2DAppend(group.get(), nullptr);
    Group2DAppend(group.get(), rect.get());
    group->SetXY(5, 5);
    group->SetScale(2);
    group->SetRotation(1);
    // The move puts both the group and the rectangle at (5, 5), and scaling or turning about that
    // same point leaves the rectangle there. A nonzero position therefore shows that the move got
    // past the nil entry.
    EXPECT_NE(rect->x, 0);

    // A hundred thousand levels: no walk may use the machine stack per
    // level. (Scaling and turning move each level's whole subtree first, so
    // they cost the square of the depth, as the recursive form does.)
    Held top(Group2DClass());
    // A borrowed pointer is enough here. Each group is kept alive by the reference its parent took
    // on Append, after the Held that made it has gone, so the whole chain hangs from top and is
    // released with it.
    RuntimeObject* level = top.get();
    RuntimeObject* thousandth = nullptr;
    for (int i = 0; i < 100000; ++i) {
        Held next(Group2DClass());
        Group2DAppend(level, next.get());
        level = next.get();
        // Only about a thousand levels lie below this group. Turning and scaling from here costs
        // on the order of a million steps, where starting at the top would cost about ten thousand
        // million.
        if (i == 99000) thousandth = level;
    }
    Held leaf(RectShapeClass());
    Group2DAppend(level, leaf.get());
    // Moving visits each level once, so this transform can start at the very top and still finish
    // quickly.
    top->SetXY(3, 4);
    EXPECT_DOUBLE_EQ(leaf->x, 3);
    EXPECT_DOUBLE_EQ(leaf->y, 4);
    AsShape(thousandth)->SetRotation(0.5);
    AsShape(thousandth)->SetScale(3);
    EXPECT_NEAR(leaf->scale, 3, 1e-12);
    EXPECT_NEAR(leaf->rotation, 0.5, 1e-12);
}

// ---- Children

TEST_F(ShapeClassesTest, InsertItemAndRemoveBounds)
{
    Held group(Group2DClass()), a(RectShapeClass()), b(OvalShapeClass()), c(ArcShapeClass());
    Group2DInsert(group.get(), 0, a.get());
    Group2DInsert(group.get(), 1, b.get());  // Insert(Count) appends
    // Inserting at 0 pushes the others back, so the order is now arc, rectangle, oval.
    Group2DInsert(group.get(), 0, c.get());
    EXPECT_EQ(Group2DCount(group.get(), 0), 3);
    RuntimeObject* first = Group2DGetItem(group.get(), 0);
    EXPECT_EQ(first, c.get());
    // Group2DGetItem hands back a reference that the caller owns, so every successful call in
    // these tests is paired with an unlock. Without it the count checks below would be one too
    // high.
    RuntimeUnlockObject(first);
    // One reference belongs to the Held and one to the group.
    EXPECT_EQ(References(a.get()), 2u);

    // The indices are literals that rely on the group holding exactly three children. Insert
    // accepts 0 to Count, while reading, assigning and removing accept 0 to Count - 1.
    const std::pair<const char*, std::function<void()>> refused[] = {
        {"Insert(Count + 1)", [&] { Group2DInsert(group.get(), 4, a.get()); }},
        {"Insert(-1)", [&] { Group2DInsert(group.get(), -1, a.get()); }},
        {"Item(Count)", [&] { RuntimeUnlockObject(Group2DGetItem(group.get(), 3)); }},
        {"Item(-1) =", [&] { Group2DSetItem(group.get(), -1, a.get()); }},
        {"Remove(Count)", [&] { Group2DRemoveByIndex(group.get(), 3); }},
    };
    for (const auto& [what, work] : refused) {
        EXPECT_EQ(RaisedBy(work), "OutOfBoundsException") << what;
        // Checking the count after each refusal also keeps the next case valid, since its index is
        // meant for three children.
        EXPECT_EQ(Group2DCount(group.get(), 0), 3) << what;
    }
    // Assignment releases the old child and takes a reference to the new one. The list is now
    // rectangle, rectangle, oval, so the rectangle has three references and the arc is back to its
    // Held alone.
    Group2DSetItem(group.get(), 0, a.get());
    EXPECT_EQ(References(c.get()), 1u);
    EXPECT_EQ(References(a.get()), 3u);
    Group2DRemoveByObject(group.get(), c.get());  // not a child any more: nothing happens
    EXPECT_EQ(Group2DCount(group.get(), 0), 3);
    Group2DRemoveByObject(group.get(), a.get());  // the first of two
    EXPECT_EQ(Group2DCount(group.get(), 0), 2);
    RuntimeObject* now = Group2DGetItem(group.get(), 0);
    EXPECT_EQ(now, a.get());
    RuntimeUnlockObject(now);
    EXPECT_EQ(RaisedBy([&] { Group2DAppend(nullptr, a.get()); }), "NilObjectException");
}

TEST_F(ShapeClassesTest, RemovingGivesBackTheBuffer)
{
    Held group(Group2DClass()), rect(RectShapeClass());
    // The same child may be added many times, and each entry takes its own reference.
    for (int i = 0; i < 40; ++i) Group2DAppend(group.get(), rect.get());
    // Capacity follows the count in both directions: 40 entries sit in room for 48, and the 10
    // left after the removals in room for 16, each the next multiple of 16.
    EXPECT_EQ(group.as<Group2DObject>()->children.capacity(), 48u);
    for (int i = 0; i < 30; ++i) Group2DRemoveByIndex(group.get(), 0);
    EXPECT_EQ(group.as<Group2DObject>()->children.capacity(), 16u);
    // Ten remaining entries and the Held make 11.
    EXPECT_EQ(References(rect.get()), 11u);
}

TEST_F(ShapeClassesTest, DestroyingAGroupReleasesItsChildren)
{
    Held rect(RectShapeClass());
    {
        // The inner scope ends the figure's life before the last check. Its teardown has to
        // release the rectangle and pass over the nil entry.
        Held group(FigureShapeClass());
        Group2DAppend(group.get(), rect.get());
        Group2DAppend(group.get(), nullptr);
        EXPECT_EQ(References(rect.get()), 2u);
    }
    EXPECT_EQ(References(rect.get()), 1u);
}

TEST_F(ShapeClassesTest, AGroupNeverComesToHoldItself)
{
    Held outer(Group2DClass()), middle(Group2DClass()), inner(FigureShapeClass()), rect(RectShapeClass());
    Group2DAppend(outer.get(), middle.get());
    Group2DAppend(middle.get(), inner.get());
    Group2DAppend(inner.get(), rect.get());
    // The chain is outer, middle, inner, rectangle. Each call would put a group somewhere beneath
    // itself, at a distance of zero, one or two levels, through append, insert and assignment.
    const std::pair<const char*, std::function<void()>> cycles[] = {
        {"itself", [&] { Group2DAppend(outer.get(), outer.get()); }},
        {"its parent", [&] { Group2DAppend(middle.get(), outer.get()); }},
        {"through a figure", [&] { Group2DInsert(inner.get(), 0, outer.get()); }},
        {"by assignment", [&] { Group2DSetItem(inner.get(), 0, middle.get()); }},
    };
    for (const auto& [what, work] : cycles) EXPECT_EQ(RaisedBy(work), "InvalidParentException") << what;
    // A refusal has to come before any change: the counts stay at 1, the rectangle that the
    // assignment would have replaced is still there, and the outer group has gained no reference.
    EXPECT_EQ(Group2DCount(outer.get(), 0), 1);
    EXPECT_EQ(Group2DCount(middle.get(), 0), 1);
    EXPECT_EQ(Group2DCount(inner.get(), 0), 1);
    RuntimeObject* kept = Group2DGetItem(inner.get(), 0);
    EXPECT_EQ(kept, rect.get());
    RuntimeUnlockObject(kept);
    EXPECT_EQ(References(outer.get()), 1u);
    // Sharing a subtree is no cycle.
    Held other(Group2DClass());
    Group2DAppend(other.get(), inner.get());
    // The inner figure now has three parents. Only being its own ancestor is refused, not being
    // held in several places, so the check cannot be a simple "already has a parent".
    Group2DAppend(outer.get(), inner.get());
    EXPECT_EQ(Group2DCount(outer.get(), 0), 2);
}

TEST_F(ShapeClassesTest, FigureAddsCurvesItOwnsAlone)
{
    Held figure(FigureShapeClass());
    // Arguments run start, end, then control points. The cubic below therefore starts at (5, 6),
    // ends at (9, 10) and has its controls at (11, 12) and (13, 14).
    FigureShapeAddLine(figure.get(), 1, 2, 3, 4);
    FigureShapeAddQuad(figure.get(), 3, 4, 5, 6, 7, 8);
    FigureShapeAddCubic(figure.get(), 5, 6, 9, 10, 11, 12, 13, 14);
    ASSERT_EQ(Group2DCount(figure.get(), 0), 3);
    auto& children = figure.as<Group2DObject>()->children;
    for (uint32_t i = 0; i < 3; ++i) {
        // A count of 1 means the figure holds the sole reference: the call that created the curve
        // kept none for itself.
        EXPECT_EQ(References(AsObject(children.begin()[i])), 1u);
        // Order is the number of control points, so line, quadratic and cubic give 0, 1 and 2,
        // matching their places here.
        EXPECT_EQ(As<CurveShapeObject>(children.begin()[i])->order, int32_t(i));
    }
    auto* cubic = As<CurveShapeObject>(children.begin()[2]);
    EXPECT_EQ(cubic->base.x, 5);
    EXPECT_EQ(cubic->x2, 9);
    EXPECT_EQ(cubic->control[0].x, 11);
    EXPECT_EQ(cubic->control[1].y, 14);
}

// ---- Containment

struct ContainsCase {
    const char* what;
    ObjectDefinition* (*cls)();
    double x, y, rotation, scale;
    // The tested point is in the same coordinates as the shape's position, not relative to the
    // shape.
    double px, py;
    bool inside;
};

// Shapes are centred on their position, so a new one reaches 50 each way, and a point exactly on
// the edge is outside. Turned by 45 degrees, the rectangle reaches 70.7 along the axis and takes
// in (60, 0), while (45, 45) lies 63.6 out along a direction that now ends at 50.
TEST_F(ShapeClassesTest, ContainsByKind)
{
    // For the oval of radius 50, (40, 40) is 56.6 from the centre and (35, 35) is 49.5. The
    // default arc sweeps from angle 0 to a quarter turn, which is the lower right because y grows
    // downwards.
    const ContainsCase cases[] = {
        {"rect centre", RectShapeClass, 0, 0, 0, 1, 0, 0, true},
        {"rect edge is outside", RectShapeClass, 0, 0, 0, 1, 50, 0, false},
        {"rect just inside", RectShapeClass, 0, 0, 0, 1, 49.99, -49.99, true},
        {"rect moved", RectShapeClass, 100, 100, 0, 1, 140, 60, true},
        {"rect turned 45 degrees", RectShapeClass, 0, 0, M_PI / 4, 1, 60, 0, true},
        {"rect turned: old corner outside", RectShapeClass, 0, 0, M_PI / 4, 1, 45, 45, false},
        {"rect scaled 2", RectShapeClass, 0, 0, 0, 2, 99, 0, true},
        {"rect scaled 0.5", RectShapeClass, 0, 0, 0, 0.5, 30, 0, false},
        {"rect below threshold turn", RectShapeClass, 0, 0, 0.000001, 1, 49.999, 49.999, true},
        {"oval (40, 40) outside", OvalShapeClass, 0, 0, 0, 1, 40, 40, false},
        {"oval (35, 35) inside", OvalShapeClass, 0, 0, 0, 1, 35, 35, true},
        {"oval edge", OvalShapeClass, 0, 0, 0, 1, 50, 0, false},
        {"pixmap is a rectangle", PixmapShapeClass, 0, 0, 0, 1, 0, 0, false},  // 0 by 0
        {"arc below right", ArcShapeClass, 0, 0, 0, 1, 20, 20, true},
        {"arc above right", ArcShapeClass, 0, 0, 0, 1, 20, -20, false},
        {"arc turned a quarter", ArcShapeClass, 0, 0, M_PI / 2, 1, -20, 20, true},
        {"round rect centre", RoundRectShapeClass, 0, 0, 0, 1, 0, 0, true},
        {"round rect corner without corners", RoundRectShapeClass, 0, 0, 0, 1, 49, 49, true},
    };
    for (const ContainsCase& c : cases) {
        Held shape(c.cls());
        shape->x = c.x;
        shape->y = c.y;
        shape->rotation = c.rotation;
        shape->scale = c.scale;
        // One function answers for every kind, so it has to choose the test by the object's actual
        // class.
        EXPECT_EQ(RectShapeContains(shape.get(), c.px, c.py), c.inside) << c.what;
    }
}

TEST_F(ShapeClassesTest, ContainsForArcsAndRoundCorners)
{
    Held arc(ArcShapeClass());
    auto* a = arc.as<ArcShapeObject>();
    a->startAngle = M_PI;  // from 9 o'clock
    a->arcAngle = -M_PI / 2;  // against the clock, down to 6 o'clock
    EXPECT_TRUE(RectShapeContains(arc.get(), -20, 20));
    // This point is a quarter turn the other way from the start, so it would count as inside if
    // the sign of the sweep were dropped.
    EXPECT_FALSE(RectShapeContains(arc.get(), -20, -20));
    a->startAngle = 0;
    // The sweep stops 0.01 short of a full turn. The point (20, -1) lies about 0.05 before the
    // full turn, so it is just inside the end.
    a->arcAngle = 2 * M_PI - 0.01;
    EXPECT_TRUE(RectShapeContains(arc.get(), 20, -1));

    Held round(RoundRectShapeClass());
    auto* r = round.as<RoundRectShapeObject>();
    // A corner size is a diameter: 40 gives a radius of 20 about (30, 30). The point (48, 48) is
    // 25.5 from there and (40, 40) is 14.1.
    r->cornerWidth = r->cornerHeight = 40;
    EXPECT_FALSE(RectShapeContains(round.get(), 48, 48));  // cut off by the corner
    EXPECT_TRUE(RectShapeContains(round.get(), 40, 40));   // inside the corner's circle
    EXPECT_TRUE(RectShapeContains(round.get(), 48, 0));    // along a straight side
    r->cornerWidth = r->cornerHeight = 500;                // clamped to the size
    // With the corners clamped to the 100 by 100 size the shape is nearly a circle of radius 50,
    // so (40, 40) at 56.6 is out and (30, 30) at 42.4 is in.
    EXPECT_FALSE(RectShapeContains(round.get(), 40, 40));
    EXPECT_TRUE(RectShapeContains(round.get(), 30, 30));
}

// ---- The picture shape

TEST_F(ShapeClassesTest, PictureConstructorTakesThePictureSize)
{
    // The hooks are one shared table returned by reference. This copy is put back at the end so
    // that later tests do not see the replaced function.
    GraphicsHooks saved = GetGraphicsHooks();
    // Static, so the lambda can name it without a capture. It refers to no real Drawable, so
    // nothing run here may read through it.
    static Drawable* const kPixels = reinterpret_cast<Drawable*>(uintptr_t(0x1000));
    GetGraphicsHooks().pictureParts = [](RuntimeObject*, PictureParts* parts) {
        parts->pixels = kPixels;
        parts->pixelWidth = 64;
        parts->pixelHeight = 32;
        return true;
    };
    Held picture(RectShapeClass());  // any object stands for a picture here
    {
        Held pixmap(PixmapShapeClass());
        // The picture's size fills both the drawn size and the source size. Width and height
        // differ, so swapping them would show.
        PixmapShapeImageCtor(pixmap.get(), picture.get());
        auto* p = pixmap.as<PixmapShapeObject>();
        EXPECT_EQ(p->image, picture.get());
        EXPECT_EQ(p->rect.width, 64);
        EXPECT_EQ(p->rect.height, 32);
        EXPECT_EQ(p->sourceWidth, 64);
        EXPECT_EQ(p->sourceHeight, 32);
        // The shape takes its own reference to the picture and gives it back when the inner scope
        // ends.
        EXPECT_EQ(References(picture.get()), 2u);
        Held none(PixmapShapeClass());
        // The hook would report 64 by 32 for whatever it is asked about, so a width of 0 shows
        // that its size is not used for a nil picture.
        PixmapShapeImageCtor(none.get(), nullptr);
        EXPECT_EQ(none.as<PixmapShapeObject>()->image, nullptr);
        EXPECT_EQ(none.as<PixmapShapeObject>()->rect.width, 0);
    }
    EXPECT_EQ(References(picture.get()), 1u);
    GetGraphicsHooks() = saved;
}

TEST_F(ShapeClassesTest, PropertyCopiesShareStringsAndPictures)
{
    Held from(StringShapeClass()), to(StringShapeClass());
    auto* f = from.as<StringShapeObject>();
    f->text = StringFromCString("copied");
    f->base.x = 7;
    f->bold = 1;
    to->kind = kKindString;
    CopyStringShapeProperties(*to.as<StringShapeObject>(), *f);
    EXPECT_EQ(to.as<StringShapeObject>()->text, f->text);
    // The text is shared, not duplicated, and the copy adds a reference, so each of the two shapes
    // owns one.
    EXPECT_EQ(f->text->refCount, 2);
    EXPECT_EQ(to->x, 7);
    EXPECT_EQ(to.as<StringShapeObject>()->bold, 1);

    Held a(ArcShapeClass()), b(ArcShapeClass());
    a.as<ArcShapeObject>()->arcAngle = 1;
    // The width sits two levels down, in the rectangle part of the oval part, so the copy has to
    // cover inherited properties too.
    a.as<ArcShapeObject>()->oval.rect.width = 3;
    // This field belongs to the one object: the copy must leave the target's 0 alone while it
    // takes over the properties.
    a->mImp = 9;
    CopyArcShapeProperties(*b.as<ArcShapeObject>(), *a.as<ArcShapeObject>());
    EXPECT_EQ(b.as<ArcShapeObject>()->arcAngle, 1);
    EXPECT_EQ(b.as<ArcShapeObject>()->oval.rect.width, 3);
    EXPECT_EQ(b->mImp, 0);
}

} // namespace
