// Operation sequences on shape trees from the input: shapes of every kind
// made and given any property values (non-finite ones, extreme Segments),
// nested in groups and figures with nil children, attempted cycles and
// deep nesting, moved, scaled and turned, tessellated, tested for
// containment and drawn into a small image. No crash, every polygon within
// its bounds, and every cycle refused.
#include <ombrix/graphics.h>
#include <ombrix/objects.h>
#include <ombrix/shapes.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "fuzz/FuzzSupport.h"
#include "graphics/shapes/ShapeGeometry.h"
#include "graphics/shapes/ShapeProperties.h"
#include "platform/text/FontConfiguration.h"
#include "tests/common/ExceptionClassMaker.h"

namespace {

using fuzz_support::Check;
using fuzz_support::Raised;

// Turns the fuzz bytes into values. Past the end Byte gives 0 and does not advance, so an
// operation that starts near the end can still finish without length checks in its callers.
class Input {
public:
    Input(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
    bool More() const { return mPos < mSize; }
    uint8_t Byte() { return mPos < mSize ? mData[mPos++] : 0; }
    // The first byte picks the kind of value: two extremes, four raw bytes, or a small number from
    // -16 to 239. Bytes 3 and 20 give 4. On exhausted input the selector is 0, so the result is
    // INT32_MIN.
    int32_t Integer()
    {
        switch (Byte() % 6) {
        case 0: return INT32_MIN;
        case 1: return INT32_MAX;
        case 2: return int32_t(uint32_t(Byte()) << 24 | uint32_t(Byte()) << 16 | uint32_t(Byte()) << 8 | Byte());
        default: return int32_t(Byte()) - 16;
        }
    }
    // Half of the selectors give an awkward value: NaN, infinity, a huge negative, a large number
    // or an arbitrary bit pattern. The rest give steps of 0.75 from -48 to 143.25, so a byte of 80
    // becomes 12. On exhausted input the result is NaN.
    double Number()
    {
        switch (Byte() % 10) {
        case 0: return std::numeric_limits<double>::quiet_NaN();
        case 1: return std::numeric_limits<double>::infinity();
        case 2: return -1e300;
        case 3: return 1e9;
        case 4: {
            double d;
            uint64_t bits = 0;
            for (int i = 0; i < 8; ++i) bits = bits << 8 | Byte();
            std::memcpy(&d, &bits, sizeof d);
            return d;
        }
        default: return (int32_t(Byte()) - 64) * 0.75;
        }
    }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mPos = 0;
};

// The caller picks an entry with a byte modulo 10, so that number has to change together with this
// list.
ObjectDefinition* const* Kinds()
{
    static ObjectDefinition* kinds[] = {RectShapeClass(),   RoundRectShapeClass(), OvalShapeClass(), ArcShapeClass(),
                                        PixmapShapeClass(), StringShapeClass(),    CurveShapeClass(), Group2DClass(),
                                        FigureShapeClass(), Object2DClass()};
    return kinds;
}

void Setup()
{
    static const bool ready = [] {
        static fuzz_support::QuietAssert quiet;
        InstallAssertDelegate(&quiet);
        platform::text::UseFontConfigFile(OMBRIX_SOURCE_DIR "/scripts/fonts.conf");
        RuntimeClass* base = test_support::MakeExceptionClass("RuntimeException", nullptr);
        SetExceptionClass(base);
        SetNilObjectExceptionClass(test_support::MakeExceptionClass("NilObjectException", base));
        SetOutOfBoundsExceptionClass(test_support::MakeExceptionClass("OutOfBoundsException", base));
        test_support::MakeExceptionClass("InvalidParentException", base);
        RuntimeClass* graphics = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
        graphics->name = StringFromCString("Graphics");
        graphics->instanceSize = kGraphicsInstanceSize;
        graphics->finalizer = RuntimeGraphicsDestructor;
        CreateObject2DClasses();
        // Registers just the definitions that the lookup does not find, so a class that already
        // exists is not made twice.
        for (ObjectDefinition* d : {ObjectClass(), Object2DClass(), RectShapeClass(), RoundRectShapeClass(),
                                    OvalShapeClass(), ArcShapeClass(), PixmapShapeClass(), StringShapeClass(),
                                    CurveShapeClass(), Group2DClass(), FigureShapeClass()})
            if (!LookupObjectDefinition(d)) PluginLookupObjectDefinition(d);
        return true;
    }();
    (void)ready;
}

constexpr int kSlots = 8;
// Bounds one run together with the end of the input, whichever comes first.
constexpr int kMaxOperations = 96;
constexpr int kMaxLinks = 24;  // appends and inserts, so shared subtrees stay small

// Selectors 0 to 6 work on every kind, 7 to 10 depend on the kind, and 11 changes nothing. For
// example 21 % 12 is 9, which sets both corner sizes of a round rectangle, the start angle of an
// arc or control[1].x of a curve, and does nothing to a string.
void SetField(Object2DObject* s, uint8_t which, double v)
{
    switch (which % 12) {
    case 0: s->SetXY(v, s->y); break;
    case 1: s->SetXY(s->x, v); break;
    case 2: s->SetRotation(v); break;
    case 3: s->SetScale(v); break;
    case 4: s->fill = v; break;
    case 5: s->border = v; break;
    case 6: s->borderWidth = v; break;
    default: break;
    }
    switch (s->kind) {
    case kKindRect:
    case kKindRoundRect:
    case kKindOval:
    case kKindArc:
    case kKindPixmap:
        // All five kinds are cast to RectShapeObject for their size, so a kind added to these
        // labels must share that layout.
        if (which % 12 == 7) As<RectShapeObject>(s)->width = v;
        if (which % 12 == 8) As<RectShapeObject>(s)->height = v;
        if (s->kind == kKindRoundRect && which % 12 == 9) As<RoundRectShapeObject>(s)->cornerWidth = As<RoundRectShapeObject>(s)->cornerHeight = v;
        if (s->kind == kKindArc && which % 12 == 9) ArcStartAngleSetter(AsObject(s), offsetof(ArcShapeObject, startAngle), v);
        if (s->kind == kKindArc && which % 12 == 10) As<ArcShapeObject>(s)->arcAngle = v;
        break;
    case kKindString:
        // Sizes the font stand-in can lay out in a short time.
        if (which % 12 == 7) As<StringShapeObject>(s)->textSize = std::fmod(v, 200);
        break;
    case kKindCurve: {
        auto* c = As<CurveShapeObject>(s);
        if (which % 12 == 7) c->x2 = v;
        if (which % 12 == 8) c->control[0].y = v;
        if (which % 12 == 9) c->control[1].x = v;
        break;
    }
    default: break;
    }
}

void SetSegments(Object2DObject* s, int32_t n)
{
    switch (s->kind) {
    case kKindRoundRect: As<RoundRectShapeObject>(s)->segments = n; break;
    case kKindOval:
    // An arc is reached through OvalShapeObject here, so it must keep its segments where an oval
    // does.
    case kKindArc: As<OvalShapeObject>(s)->segments = n; break;
    case kKindCurve:
        As<CurveShapeObject>(s)->segments = n;
        // The mask gives 0 to 3 for negative numbers too: -1 & 3 is 3. Raised catches the
        // exception if the setter refuses the order.
        Raised([&] { CurveOrderSetter(AsObject(s), offsetof(CurveShapeObject, order), n & 3); });
        break;
    default: break;
    }
}

// Tessellates by kind and checks the counts' bounds.
void Tessellate(Object2DObject* s, PolyPoints& points)
{
    switch (s->kind) {
    case kKindRect:
    case kKindPixmap: GetRectPolyPoints(As<RectShapeObject>(s), points); Check(points.size() == 4); break;
    case kKindRoundRect: GetRoundRectPolyPoints(As<RoundRectShapeObject>(s), points); Check(points.size() <= 4 * 256 + 4); break;
    case kKindOval: GetOvalPolyPoints(As<OvalShapeObject>(s), points); Check(points.size() >= 3 && points.size() <= 1024); break;
    case kKindArc: GetArcPolyPoints(As<ArcShapeObject>(s), points); Check(points.size() >= 3 && points.size() <= 1026); break;
    case kKindCurve: GetCurvePolyPoints(As<CurveShapeObject>(s), points); Check(points.size() >= 3 && points.size() <= 514); break;
    // No bound is checked for a figure. The kinds under default leave the points as the previous
    // call filled them.
    case kKindFigure: GetFigurePolyPoints(As<Group2DObject>(s), points); break;
    default: break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Setup();
    Input in(data, size);
    RuntimeObject* slots[kSlots] = {};
    RuntimeObject* graphics = RuntimeGraphicsNewOffscreen(48, 48);
    PolyPoints points;
    int links = 0;
    // More is asked just between operations; one that runs out of bytes midway goes on with zeros.
    for (int op = 0; op < kMaxOperations && in.More(); ++op) {
        uint8_t code = in.Byte();
        // A reference, so that case 0 can replace the slot's shape, while b is a plain copy that
        // owns nothing. Both may name the same slot, which is how a group gets offered to itself.
        RuntimeObject*& a = slots[in.Byte() % kSlots];
        RuntimeObject* b = slots[in.Byte() % kSlots];
        switch (code % 10) {
        case 0:
            // Gives up the slot's own reference only; a group that holds the old shape keeps it
            // alive. Slots start as nil, so nil is passed here and in the final loop.
            RuntimeUnlockObject(a);
            a = AsObject(NewShape(Kinds()[in.Byte() % 10]));
            break;
        case 1:
            if (a) SetField(AsShape(a), in.Byte(), in.Number());
            break;
        case 2:
            if (a) SetSegments(AsShape(a), in.Integer());
            break;
        case 3:
        case 4:
            // Attempts are counted, including refused ones, so after 24 of them these two
            // operations do nothing.
            if (a && AsShape(a)->IsGroupLike() && links < kMaxLinks) {
                ++links;
                // Has to be worked out before the call, since a link that succeeds changes the
                // tree. If slot 0's group already holds slot 1's, adding slot 0 to slot 1 would
                // close a loop.
                bool cycle = b && SubtreeHolds(AsShape(b), AsShape(a));
                uint32_t before = As<Group2DObject>(AsShape(a))->children.size();
                // Any exception is noted, not just one for a cycle: the insert index runs from -3
                // to 3, because the remainder keeps the sign, and b may be nil.
                bool raised = Raised([&] {
                    if (code % 10 == 3)
                        Group2DAppend(a, b);
                    else
                        Group2DInsert(a, in.Integer() % 4, b);
                });
                // A cycle is always refused and changes nothing.
                if (cycle) Check(raised && As<Group2DObject>(AsShape(a))->children.size() == before);
                // Holds whether or not the call raised: no nil child got in, and two different
                // shapes never contain each other.
                Check(!SubtreeHolds(AsShape(a), nullptr) && !(b && a != b && SubtreeHolds(AsShape(b), AsShape(a)) &&
                                                              SubtreeHolds(AsShape(a), AsShape(b))));
            }
            break;
        case 5:
            if (a && AsShape(a)->IsGroupLike())
                Raised([&] {
                    // Also from -3 to 3. The new item may be nil or close a cycle; an exception is
                    // absorbed and its result ignored, as this path makes no check of its own.
                    int32_t index = in.Integer() % 4;
                    if (in.Byte() & 1)
                        Group2DSetItem(a, index, b);
                    else
                        Group2DRemoveByIndex(a, index);
                });
            break;
        case 6:
            // Each coordinate lies between -63 and 63 on a 48 by 48 image, so shapes are also
            // drawn partly or wholly outside it.
            if (a) RuntimeGraphicsDrawObjectXY(graphics, a, in.Integer() % 64, in.Integer() % 64);
            break;
        case 7:
            if (a) {
                Tessellate(AsShape(a), points);
                // What remains are the five kinds that SetField treats as RectShapeObject. The
                // test excludes kinds instead of naming them, so a new kind that is not based on a
                // rectangle must be added here.
                if (AsShape(a)->kind != kKindGroup && AsShape(a)->kind != kKindFigure && AsShape(a)->kind != kKindString &&
                    AsShape(a)->kind != kKindCurve && AsShape(a)->kind != kKindObject2D)
                    RectShapeContains(a, in.Number(), in.Number());
            }
            break;
        case 8:
            if (a && AsShape(a)->kind == kKindString) {
                // The shape owns its text: the old string is released first, and the new one is
                // handed over without a further lock.
                RuntimeUnlockString(As<StringShapeObject>(AsShape(a))->text);
                As<StringShapeObject>(AsShape(a))->text = StringFromCString(in.Byte() & 1 ? "Shapes" : "W");
            }
            break;
        case 9:
            // Called outside Raised, so a b that is nil or not a child has to be dealt with
            // without an exception.
            if (a && AsShape(a)->IsGroupLike()) Group2DRemoveByObject(a, b);
            break;
        }
    }
    // Each slot gives up its one reference; a shape shared between groups goes when its last
    // holder does.
    for (RuntimeObject* slot : slots) RuntimeUnlockObject(slot);
    RuntimeUnlockObject(graphics);
    return 0;
}
