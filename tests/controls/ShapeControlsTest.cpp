// The shape controls: properties kept in the object and the pane, each
// shape's drawing in pixels, the mouse rule, the line's hit test and its
// bounds following its points.
#include <ombrix/controls.h>
#include <ombrix/passivecontrols.h>
#include <ombrix/classes.h>
#include <ombrix/windows.h>

#include <cstddef>
#include <limits>

#include "app/EventFocus.h"
#include "controls/shapes/ShapeClasses.h"
#include "tests/controls/PassiveControlSupport.h"
#include "windows/panes/SubPane.h"

namespace control_test {
namespace {

// Exercises the rectangle, round rectangle, oval and line from two sides. The ShapeTest cases
// build real forms, so a value or a click travels from the runtime object through its pane to the
// logging handlers; the ShapeDrawing and LineHitTest cases need no form and draw panes that have
// no control onto a Canvas, or call LineBounds and LineTakesClick directly. The form tests share
// global state: the log, the scripted MouseDown answer and the pane that has captured the mouse.
// That is why the fixture sets the answer before each test and releases the mouse after it.
struct ShapeClasses {
    RuntimeClass *rect, *roundRect, *oval, *line;      // with logging mouse handlers
    RuntimeClass *plainRect;                            // without handlers
};

// The classes are built on the first call and shared by every later test, since the local static
// is initialised once. The four logged classes get the same three handlers, while plainRect is the
// rectangle base itself, so a click on it finds no MouseDown to ask.
const ShapeClasses& Shapes()
{
    static const ShapeClasses classes = [] {
        TestClasses();
        const std::vector<std::pair<const char*, RuntimeCode>> mouse = {
            {"MouseDown", RuntimeCode(&LogMouseDown)},
            {"MouseDrag", RuntimeCode(&LogMouseDrag)},
            {"MouseUp", RuntimeCode(&LogMouseUp)}};
        return ShapeClasses{Subclass("LoggedRectangle", Base(RectangleClass()), mouse),
                            Subclass("LoggedRoundRectangle", Base(RoundRectClass()), mouse),
                            Subclass("LoggedOval", Base(OvalClass()), mouse),
                            Subclass("LoggedLine", Base(LineClass()), mouse),
                            Base(RectangleClass())};
    }();
    return classes;
}

template <class Object>
Object* As(RuntimeControl* c) { return reinterpret_cast<Object*>(c); }

// For tests that need a form and live controls. A test starts with MouseDown answering true and
// must set the answer to false itself to see a click refused.
class ShapeTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        Shapes();
        MouseDownAnswer() = true;
    }
    void TearDown() override
    {
        // A test may end with a pane still holding the mouse, as ALineTakesOnlyClicksNearIt does
        // after its accepted click. The capture is a pane pointer, so it is dropped before the
        // base class tears down.
        ReleaseMouse();
        ControlTest::TearDown();
    }
};

// Each parameter packs two things: the field's byte offset in the object in the low ten bits and
// the pane's field id in the ten bits above. Offset 200 with id 3, for instance, would be 3 * 1024
// + 200 = 3272. One accessor can thus reach both the object and the pane. The offset must stay
// below 1024 or it would run into the id.
constexpr intptr_t kRectFill = ShapeParam(offsetof(RectangleObject, fillColor), kShapeFillColor);
constexpr intptr_t kRectTopLeft = ShapeParam(offsetof(RectangleObject, topLeftColor), kShapeTopLeftColor);
constexpr intptr_t kRectBottomRight = ShapeParam(offsetof(RectangleObject, bottomRightColor), kShapeBottomRightColor);
constexpr intptr_t kRectBorder = ShapeParam(offsetof(RectangleObject, borderWidth), kShapeBorderWidth);
constexpr intptr_t kRoundFill = ShapeParam(offsetof(RoundRectObject, fillColor), kShapeFillColor);
constexpr intptr_t kRoundBorderColor = ShapeParam(offsetof(RoundRectObject, borderColor), kShapeBorderColor);
constexpr intptr_t kRoundBorder = ShapeParam(offsetof(RoundRectObject, borderWidth), kShapeBorderWidth);
constexpr intptr_t kRoundOvalWidth = ShapeParam(offsetof(RoundRectObject, ovalWidth), kShapeOvalWidth);
constexpr intptr_t kRoundOvalHeight = ShapeParam(offsetof(RoundRectObject, ovalHeight), kShapeOvalHeight);
constexpr intptr_t kOvalFill = ShapeParam(offsetof(OvalObject, fillColor), kShapeFillColor);
constexpr intptr_t kOvalBorderColor = ShapeParam(offsetof(OvalObject, borderColor), kShapeBorderColor);
constexpr intptr_t kOvalBorder = ShapeParam(offsetof(OvalObject, borderWidth), kShapeBorderWidth);
constexpr intptr_t kLineColor = ShapeParam(offsetof(LineObject, lineColor), kShapeLineColor);
constexpr intptr_t kLineBorder = ShapeParam(offsetof(LineObject, borderWidth), kShapeBorderWidth);

// One property and the two values it takes: before is set while there is no pane, after once the
// pane exists. isShort picks the 16-bit accessors and must match the field's real width, because
// the test also writes the field through a raw pointer of that width.
struct PropertyCase {
    const char* name;
    intptr_t param;
    bool isShort;
    int32_t before, after;
};

// Set before the pane: only stored, and copied into the pane at CreatePane.
// Set after: the pane's copy changes too and the getter reads it.
TEST_F(ShapeTest, PropertiesLiveInTheObjectAndThePane)
{
    struct ShapeCase {
        RuntimeClass* cls;
        std::vector<PropertyCase> properties;
    } cases[] = {
        {Shapes().rect,
         {{"FillColor", kRectFill, false, 0x112233, 0x445566},
          {"TopLeftColor", kRectTopLeft, false, 0xFF0000, 0x00FF00},
          {"BottomRightColor", kRectBottomRight, false, 0x0000FF, 0x00FFFF},
          {"BorderWidth", kRectBorder, true, -3, 4}}},
        {Shapes().roundRect,
         {{"FillColor", kRoundFill, false, 0x010203, 0x040506},
          {"BorderColor", kRoundBorderColor, false, 0x0A0B0C, 0x0D0E0F},
          {"BorderWidth", kRoundBorder, true, 2, 5},
          {"OvalWidth", kRoundOvalWidth, true, 12, 20},
          {"OvalHeight", kRoundOvalHeight, true, 8, 16}}},
        {Shapes().oval,
         {{"FillColor", kOvalFill, false, 0x999999, 0x888888},
          {"BorderColor", kOvalBorderColor, false, 0x777777, 0x666666},
          {"BorderWidth", kOvalBorder, true, 1, 7}}},
        {Shapes().line,
         {{"LineColor", kLineColor, false, 0x123456, 0x654321}, {"BorderWidth", kLineBorder, true, 3, 9}}},
    };
    // The configure lambda captures nothing, so it finds the properties of the case at hand
    // through this static pointer. It has to be set before MakeForm, which runs the lambda.
    static std::vector<PropertyCase>* current = nullptr;
    for (ShapeCase& c : cases) {
        current = &c.properties;
        RuntimeView* form = MakeForm({{.name = "Shape",
                                       .bounds = {10, 10, 60, 80},
                                       .cls = c.cls,
                                       .configure = [](RuntimeObject* o) {
                                           for (const PropertyCase& p : *current) {
                                               if (p.isShort) paneShortSetter(o, p.param, p.before);
                                               else paneIntSetter(o, p.param, p.before);
                                               // Without a pane the value is only stored.
                                               EXPECT_EQ(p.isShort ? paneShortGetter(o, p.param)
                                                                   : paneIntGetter(o, p.param),
                                                         p.before)
                                                   << p.name;
                                           }
                                       }}});
        RuntimeControl* control = Get(form, "Shape");
        ASSERT_TRUE(control && control->mImp);
        auto* pane = static_cast<ShapePane*>(control->mImp);
        EXPECT_EQ(pane->mControl, control);
        RuntimeObject* o = &control->header;
        for (const PropertyCase& p : c.properties) {
            // Takes the field id back out of bits 10 to 19 of the parameter, so the pane's own
            // copy can be checked without going through the getter.
            const ShapeField field = ShapeField((p.param >> 10) & 0x3FF);
            if (p.isShort) {
                // An assertion that stops the test, since the pointer is dereferenced on the next
                // line.
                ASSERT_TRUE(pane->ShortField(field)) << p.name;
                EXPECT_EQ(*pane->ShortField(field), p.before) << p.name;
                paneShortSetter(o, p.param, p.after);
                EXPECT_EQ(*pane->ShortField(field), p.after) << p.name;
                EXPECT_EQ(paneShortGetter(o, p.param), p.after) << p.name;
            } else {
                ASSERT_TRUE(pane->IntField(field)) << p.name;
                EXPECT_EQ(*pane->IntField(field), p.before) << p.name;
                paneIntSetter(o, p.param, p.after);
                EXPECT_EQ(*pane->IntField(field), p.after) << p.name;
                EXPECT_EQ(paneIntGetter(o, p.param), p.after) << p.name;
            }
            // The getter reads the pane's copy while there is a pane.
            const size_t offset = size_t(p.param & 0x3FF);
            // Writes 77 into the object behind the setter's back. No after value in the table is
            // 77, so a getter that still gives after can only have read the pane.
            if (p.isShort) *reinterpret_cast<int16_t*>(reinterpret_cast<char*>(o) + offset) = 77;
            else *reinterpret_cast<int32_t*>(reinterpret_cast<char*>(o) + offset) = 77;
            EXPECT_EQ(p.isShort ? paneShortGetter(o, p.param) : paneIntGetter(o, p.param), p.after) << p.name;
        }
    }
    EXPECT_EQ(paneIntGetter(nullptr, kRectFill), 0);
    paneIntSetter(nullptr, kRectFill, 1);  // nothing to store in
}

struct PixelCase {
    int x, y;
    uint32_t rgb;
};

// Exact colours, with no tolerance, so it suits only pixels well inside a flat area or a straight
// edge, not blended ones.
void ExpectPixels(const Canvas& canvas, std::initializer_list<PixelCase> cases, const char* what)
{
    for (const PixelCase& p : cases)
        EXPECT_EQ(canvas.At(p.x, p.y), p.rgb) << what << " at " << p.x << "," << p.y;
}

// Widths 0, -3 and 3 go through the same checks, and -3 must give the same three-pixel bevel as 3.
// Rect is top, left, bottom, right with the far edges exclusive: {10, 10, 40, 50} covers x 10 to
// 49 and y 10 to 39, so the right bevel is x 47 to 49 and the bottom one y 37 to 39.
TEST(ShapeDrawing, RectangleFillsAndBevelsByTheBorderWidthsMagnitude)
{
    for (int16_t width : {int16_t(0), int16_t(-3), int16_t(3)}) {
        Canvas canvas(60, 50);
        EditRect pane(nullptr, 0, Rect{10, 10, 40, 50});
        pane.mFillColor = 0x3366CC;
        pane.mTopLeftColor = 0xFF0000;
        pane.mBottomRightColor = 0x0000FF;
        pane.mBorderWidth = width;
        // Green is none of the shape's own colours, so a fore colour that Redraw changed and did
        // not restore would show in the comparison below.
        RGBColor green{0, 0xFFFF, 0};
        canvas.g()->RGBForeColor(&green);
        pane.Redraw(canvas.g());
        canvas.WritePNG(ArtifactPath("shape-rect-" + std::to_string(width) + ".png"));
        EXPECT_EQ(canvas.g()->mForeColor, green);  // put back
        EXPECT_EQ(canvas.InkBounds(), (Rect{10, 10, 40, 50}));
        if (width == 0) {
            // With no border the fill must reach every pixel of the bounds, 30 rows of 40.
            EXPECT_EQ(canvas.Count(0x3366CC, Rect{10, 10, 40, 50}), 30 * 40);
            continue;
        }
        ExpectPixels(canvas,
                     {{10, 20, 0xFF0000}, {12, 20, 0xFF0000}, {13, 20, 0x3366CC},  // left edge, three deep
                      {25, 10, 0xFF0000}, {25, 12, 0xFF0000}, {25, 13, 0x3366CC},  // top edge
                      {49, 20, 0x0000FF}, {47, 20, 0x0000FF}, {46, 20, 0x3366CC},  // right edge
                      {25, 39, 0x0000FF}, {25, 37, 0x0000FF}, {25, 36, 0x3366CC}},  // bottom edge
                     "bevel");
        // At the two far corners the top-left colour ends where the other begins.
        EXPECT_GT((canvas.At(10, 39) >> 16) & 0xFF, 0xF0u);
        // One pixel along from the corner the colour is already blue: (10, 39) is red and (11, 39)
        // blue, as (49, 10) is red and (49, 11) blue. Only the leading channel is tested, against
        // 0xF0, which leaves room for slight blending.
        EXPECT_GT(canvas.At(11, 39) & 0xFF, 0xF0u);
        EXPECT_GT((canvas.At(49, 10) >> 16) & 0xFF, 0xF0u);
        EXPECT_GT(canvas.At(49, 11) & 0xFF, 0xF0u);
    }
}

TEST(ShapeDrawing, RoundRectangleAndOvalFillAndFrameInTheBorderColour)
{
    // The two shapes stand side by side, the round rectangle over x 5 to 29 and the oval over x 35
    // to 64, so one canvas serves both. With width 2 the frame takes columns 5 and 6 of the round
    // rectangle, and column 8 is fill again.
    for (int16_t width : {int16_t(0), int16_t(2)}) {
        Canvas canvas(70, 50);
        EditRoundRect round(nullptr, 0, Rect{5, 5, 45, 30});
        round.mFillColor = 0x22AA44;
        round.mBorderColor = 0x202020;
        round.mBorderWidth = width;
        round.mOvalWidth = round.mOvalHeight = 10;
        round.Redraw(canvas.g());
        EditOval oval(nullptr, 0, Rect{5, 35, 45, 65});
        oval.mFillColor = 0xCC3311;
        oval.mBorderColor = 0x202020;
        oval.mBorderWidth = width;
        oval.Redraw(canvas.g());
        canvas.WritePNG(ArtifactPath("shape-round-" + std::to_string(width) + ".png"));
        EXPECT_EQ(canvas.At(17, 25), 0x22AA44u);
        EXPECT_EQ(canvas.At(50, 25), 0xCC3311u);
        EXPECT_EQ(canvas.At(5, 5), 0xFFFFFFu);   // the rounded corner is left out
        EXPECT_EQ(canvas.At(36, 6), 0xFFFFFFu);  // outside the oval
        const Rect all{0, 0, 50, 70};
        if (width == 0) EXPECT_EQ(canvas.Count(0x202020, all), 0);
        else {
            EXPECT_TRUE(Near(canvas.At(5, 25), 0x202020, 8));
            EXPECT_TRUE(Near(canvas.At(6, 25), 0x202020, 8));
            EXPECT_EQ(canvas.At(8, 25), 0x22AA44u);
            EXPECT_TRUE(Near(canvas.At(35, 25), 0x202020, 8));
        }
    }
}

// A line with a pen of the border width, hung from the point less half the
// width: it stays inside the bounds LineCreatePane gives it and covers the
// middle of the segment.
TEST(ShapeDrawing, LineStaysInTheBoundsItsPointsAndPenGive)
{
    // The bounds start at the smaller coordinate less half the width, rounded down, and end at the
    // larger one less that half plus the full width. For the third case, width 4, left is 10 - 2 =
    // 8 and right is 60 - 2 + 4 = 62, whichever point comes first. With width 5 at 30 the half is
    // 2, giving 28 to 33.
    struct Case {
        int32_t x1, y1, x2, y2;
        int16_t width;
        Rect bounds;
    } cases[] = {
        {10, 10, 110, 10, 20, {0, 0, 20, 120}},
        {20, 5, 20, 45, 1, {5, 20, 46, 21}},
        {60, 40, 10, 10, 4, {8, 8, 42, 62}},
        {30, 30, 30, 30, 5, {28, 28, 33, 33}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LineBounds(c.x1, c.y1, c.x2, c.y2, c.width), c.bounds);
        // Large enough that nothing is clipped, which would spoil the comparison of ink bounds.
        // The offscreen copies reach furthest: the first line to x = 13 + 100 + 10 = 123 and the
        // second to y = 14 + 40 + 1 = 55.
        Canvas canvas(130, 60);
        EditLine line(nullptr, 0, c.bounds);
        line.mX1 = c.x1, line.mY1 = c.y1, line.mX2 = c.x2, line.mY2 = c.y2;
        line.mBorderWidth = c.width;
        line.mLineColor = 0x101010;
        line.Redraw(canvas.g());
        const Rect ink = canvas.InkBounds();
        if (c.x1 == c.x2 && c.y1 == c.y2) {
            // The bounds of this case are still 5 by 5, so they do not prove that anything is
            // drawn. The remaining checks need ink and are skipped.
            EXPECT_EQ(ink, (Rect{0, 0, 0, 0}));  // a stroke of no length shows nothing
            continue;
        }
        const std::string what = std::to_string(c.x1) + "," + std::to_string(c.y1) + " " + std::to_string(c.x2) + "," +
                                 std::to_string(c.y2);
        EXPECT_TRUE(ink.top >= c.bounds.top && ink.left >= c.bounds.left && ink.bottom <= c.bounds.bottom &&
                    ink.right <= c.bounds.right)
            << what;
        EXPECT_TRUE(Near(canvas.At((c.x1 + c.x2) / 2, (c.y1 + c.y2) / 2), 0x101010, 8)) << what;
        // The offscreen copy draws the same shape with its smallest corner at (x, y).
        Canvas offscreen(130, 60);
        // The pen's overhang is the same in both drawings and cancels out, so the ink moves by
        // exactly the shift of the points. The second line's smallest corner is (20, 5), so its
        // copy lies 13 - 20 = -7 across and 14 - 5 = 9 down.
        line.DrawIntoOffscreen(offscreen.g(), 13, 14);
        EXPECT_EQ(line.mX1, c.x1);  // the points are put back
        EXPECT_EQ(line.mY2, c.y2);
        const Rect moved = offscreen.InkBounds();
        EXPECT_EQ(moved.left - ink.left, 13 - std::min(c.x1, c.x2)) << what;
        EXPECT_EQ(moved.top - ink.top, 14 - std::min(c.y1, c.y2)) << what;
    }
}

TEST(ShapeDrawing, AHiddenShapeDrawsNothing)
{
    Canvas canvas(40, 40);
    EditOval oval(nullptr, 0, Rect{0, 0, 40, 40});
    // Black, so that any drawing would stand out on the white canvas.
    oval.mFillColor = 0;
    oval.mVisible = 0;
    oval.Redraw(canvas.g());
    EXPECT_EQ(canvas.InkBounds(), (Rect{0, 0, 0, 0}));
}

// The measure is the squared distance to the line: c is the cross product of the line's vector
// with the vector to the click, and d the line's length. At (60, 15) beside the first line c = 100
// * 5 = 500 and d² = 10000, so 250000 / 10000 = 25 and the click is taken; one pixel further than
// that gives 36 and is refused.
TEST(LineHitTest, TakesClicksWithinAboutSixPixelsOfTheLine)
{
    // Between these extremes a difference is 4294967295, too big for int32, and the cross product
    // at (big, small) is about 1.8e19, past a signed 64-bit integer even before it is squared. The
    // far cases fail if the arithmetic is narrowed.
    constexpr int32_t big = std::numeric_limits<int32_t>::max(), small = std::numeric_limits<int32_t>::min();
    struct Case {
        int32_t x1, y1, x2, y2, x, y;
        bool taken;
    } cases[] = {
        {10, 10, 110, 10, 60, 15, true},   // c² ÷ d² = 25
        {10, 10, 110, 10, 60, 17, false},  // 49
        {10, 10, 110, 10, 60, 5, true},
        {10, 10, 110, 10, 60, 4, false},   // 36: just beyond 35
        {10, 10, 10, 110, 15, 60, true},
        {0, 0, 100, 100, 50, 58, true},    // c² ÷ d² = 32
        {0, 0, 100, 100, 50, 59, false},   // 40.5
        {30, 30, 30, 30, 1000, -1000, true},  // two equal points take every click
        // Far coordinates neither overflow nor wrap into a hit.
        {small, small, big, big, 0, 0, true},
        {small, small, big, big, big, small, false},
        {0, 0, big, 0, big / 2, 5, true},
        {0, 0, big, 0, big / 2, 6, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineTakesClick(c.x1, c.y1, c.x2, c.y2, c.x, c.y), c.taken)
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2 << " at " << c.x << "," << c.y;
}

TEST_F(ShapeTest, MouseDownDecidesWhetherDragAndUpFollow)
{
    // Box has its top-left at x 30, y 20, so the click at (35, 25) is logged as 5 5, the drag to
    // (200, 5) as 170 -15 and the release at (40, 30) as 10 10. Coordinates outside the pane are
    // neither clamped nor dropped.
    RuntimeView* form = MakeForm({{.name = "Box", .bounds = {20, 30, 60, 90}, .cls = Shapes().rect},
                                  {.name = "Plain", .bounds = {100, 30, 140, 90}, .cls = Shapes().plainRect}});
    SubPane* box = Get(form, "Box")->mImp;
    SubPane* plain = Get(form, "Plain")->mImp;

    // True: the pane takes the mouse and gets the drag and the release,
    // each relative to its top-left.
    EXPECT_TRUE(box->HandleClick(35, 25, 0));
    EXPECT_EQ(GetCaptureMouse(), box);
    box->HandleMouseDrag(200, 5);  // even outside
    box->HandleMouseUp(40, 30);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Box:MouseDown 5 5", "Box:MouseDrag 170 -15", "Box:MouseUp 10 10"}));
    // Leaves nothing captured before the refused click, whose check for a null capture would
    // otherwise depend on this one.
    ReleaseMouse();

    // False: the click falls through, nothing is captured.
    Log().clear();
    MouseDownAnswer() = false;
    EXPECT_FALSE(box->HandleClick(35, 25, 0));
    EXPECT_EQ(GetCaptureMouse(), nullptr);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Box:MouseDown 5 5"}));

    // Without a handler, and disabled: no click.
    Log().clear();
    // Answering true again makes sure that the two refusals below come from the missing handler
    // and from the disabled control, not from the scripted answer.
    MouseDownAnswer() = true;
    EXPECT_FALSE(plain->HandleClick(110, 40, 0));
    controlEnabledSetter(&Get(form, "Box")->header, 0, false);
    EXPECT_FALSE(box->HandleClick(35, 25, 0));
    EXPECT_TRUE(Log().empty());
}

TEST_F(ShapeTest, ALineTakesOnlyClicksNearIt)
{
    // No bounds are given: the pane and the control both get theirs from the points and the pen.
    // The fields are written straight into the object, which works here because the pane does not
    // exist yet and takes its values when it is created.
    RuntimeView* form = MakeForm({{.name = "Rule", .cls = Shapes().line, .configure = [](RuntimeObject* o) {
                                       auto* l = reinterpret_cast<LineObject*>(o);
                                       l->x1 = 10, l->y1 = 10, l->x2 = 110, l->y2 = 10, l->borderWidth = 20;
                                   }}});
    RuntimeControl* rule = Get(form, "Rule");
    SubPane* pane = rule->mImp;
    EXPECT_EQ(pane->mBounds, (Rect{0, 0, 20, 120}));
    EXPECT_EQ(rule->mBounds, (Rect{0, 0, 20, 120}));
    // (60, 17) is inside the bounds, which run down to y = 20, but 7 pixels from the line, and 49
    // is over the limit. The line's hit test therefore has the last word, and the handler is not
    // even called.
    EXPECT_FALSE(pane->HandleClick(60, 17, 0));
    EXPECT_TRUE(Log().empty());
    EXPECT_TRUE(pane->HandleClick(60, 15, 0));
    EXPECT_EQ(Log(), (std::vector<std::string>{"Rule:MouseDown 60 15"}));
}

TEST_F(ShapeTest, SettingAPointMovesTheLineAndANilLineRaises)
{
    RuntimeView* form = MakeForm({{.name = "Rule", .cls = Shapes().line, .configure = [](RuntimeObject* o) {
                                       auto* l = reinterpret_cast<LineObject*>(o);
                                       l->x1 = 10, l->y1 = 10, l->x2 = 50, l->y2 = 10, l->borderWidth = 2;
                                   }}});
    RuntimeControl* rule = Get(form, "Rule");
    RuntimeObject* o = &rule->header;
    auto* pane = static_cast<EditLine*>(rule->mImp);
    // linePosSetter takes the bare offset of the coordinate, not a packed ShapeParam value. Each
    // call stores one coordinate and must also bring the pane's copy and both bounds up to date.
    linePosSetter(o, offsetof(LineObject, x2), 90);
    linePosSetter(o, offsetof(LineObject, y2), 40);
    EXPECT_EQ(intGetter(o, offsetof(LineObject, x2)), 90);
    EXPECT_EQ(pane->mX2, 90);
    EXPECT_EQ(pane->mY2, 40);
    // With width 2 the half is 1: the top-left is 10 - 1 = 9, the bottom 40 - 1 + 2 = 41 and the
    // right 90 - 1 + 2 = 91. The invalid area asked for below is one pixel larger on each side.
    EXPECT_EQ(pane->mBounds, (Rect{9, 9, 41, 91}));
    EXPECT_EQ(rule->mBounds, pane->mBounds);
    EXPECT_EQ(pane->InvalidArea(), (Rect{8, 8, 42, 92}));

    // Without a pane only the object changes.
    RuntimeObject* loose = RuntimeNewObject(Shapes().line);
    linePosSetter(loose, offsetof(LineObject, y1), 7);
    EXPECT_EQ(reinterpret_cast<LineObject*>(loose)->y1, 7);
    // The control's bounds follow the points even so: from y 0 to 7, with no width because both x
    // values and the pen are 0.
    EXPECT_EQ(reinterpret_cast<RuntimeControl*>(loose)->mBounds, (Rect{0, 0, 7, 0}));
    RuntimeUnlockObject(loose);

    // Unlike paneIntSetter, which ignores a nil control, the line's setter raises.
    EXPECT_EQ(RaisedBy([] { linePosSetter(nullptr, offsetof(LineObject, x1), 1); }), "NilObjectException");
}

} // namespace
} // namespace control_test
