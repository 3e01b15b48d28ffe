// The pane property accessors over a control whose pane keeps no copy of
// the property (any pane but a shape's): the control's field holds the
// value, a change redraws the pane, and a nil control answers nothing.
#include <gtest/gtest.h>

#include <ombrix/controls.h>
#include <ombrix/strings.h>

#include <cstddef>
#include <cstring>

#include "windows/controls/RuntimeControl.h"
#include "tests/windows/panes/CountingPane.h"

namespace {

using pane_test::CountingPane;

// A control with one field of each kind after its RuntimeControl part.
struct Holder {
    RuntimeControl control;
    int32_t number;
    int16_t small;
    uint8_t flag;
    stringStorage* text;
    RuntimeObject* object;
};
static_assert(offsetof(Holder, object) < 0x400, "a control field's offset fits ten bits");

// The pane halves name a field no pane here keeps.
constexpr intptr_t Param(size_t controlField) { return intptr_t(controlField) | (7 << 10) | (7 << 20); }

class PaneProperties : public testing::Test {
protected:
    void SetUp() override
    {
        std::memset(static_cast<void*>(&holder), 0, sizeof holder);
        std::memset(static_cast<void*>(&value), 0, sizeof value);
        holder.control.header.refCount = 1;
        value.control.header.refCount = 1;
    }
    void TearDown() override
    {
        holder.control.mImp = nullptr;
        RuntimeUnlockString(holder.text);
    }
    RuntimeObject* Control() { return &holder.control.header; }

    Holder holder;
    Holder value;  // an object to store
    CountingPane pane;
};

TEST_F(PaneProperties, WithoutAPaneTheControlsFieldHoldsTheValue)
{
    RuntimeObject* o = Control();
    paneIntSetter(o, Param(offsetof(Holder, number)), 0x123456);
    paneShortSetter(o, Param(offsetof(Holder, small)), -5);
    paneBoolSetter(o, Param(offsetof(Holder, flag)), true);
    stringStorage* text = StringFromCString("caption");
    paneStringSetter(o, Param(offsetof(Holder, text)), text);
    RuntimeUnlockString(text);
    paneObjSetter(o, Param(offsetof(Holder, object)), &value.control.header);

    EXPECT_EQ(holder.number, 0x123456);
    EXPECT_EQ(paneIntGetter(o, Param(offsetof(Holder, number))), 0x123456);
    EXPECT_EQ(holder.small, -5);
    EXPECT_EQ(paneShortGetter(o, Param(offsetof(Holder, small))), -5);
    EXPECT_TRUE(paneBoolGetter(o, Param(offsetof(Holder, flag))));
    stringStorage* read = paneStringGetter(o, Param(offsetof(Holder, text)));
    EXPECT_EQ(read, holder.text);
    EXPECT_STREQ(StringToCString(read), "caption");
    RuntimeUnlockString(read);
    // The field holds the object with one reference, the getter gives one more.
    EXPECT_EQ(value.control.header.refCount, 2);
    RuntimeObject* object = paneObjGetter(o, Param(offsetof(Holder, object)));
    EXPECT_EQ(object, &value.control.header);
    EXPECT_EQ(value.control.header.refCount, 3);
    RuntimeUnlockObject(object);
    paneObjSetter(o, Param(offsetof(Holder, object)), nullptr);
    EXPECT_EQ(value.control.header.refCount, 1);
}

TEST_F(PaneProperties, WithAPaneEveryChangeRedrawsIt)
{
    RuntimeObject* o = Control();
    holder.control.mImp = &pane;
    stringStorage* text = StringFromCString("t");
    paneIntSetter(o, Param(offsetof(Holder, number)), 9);
    paneShortSetter(o, Param(offsetof(Holder, small)), 8);
    paneBoolSetter(o, Param(offsetof(Holder, flag)), true);
    paneStringSetter(o, Param(offsetof(Holder, text)), text);
    paneObjSetter(o, Param(offsetof(Holder, object)), nullptr);
    RuntimeUnlockString(text);
    EXPECT_EQ(pane.invalidations, 5);
    EXPECT_TRUE(pane.erased);
    // The pane keeps no copy: the control's fields are read.
    EXPECT_EQ(paneIntGetter(o, Param(offsetof(Holder, number))), 9);
    EXPECT_EQ(paneShortGetter(o, Param(offsetof(Holder, small))), 8);
    EXPECT_TRUE(paneBoolGetter(o, Param(offsetof(Holder, flag))));
    EXPECT_EQ(pane.invalidations, 5) << "reading redraws nothing";
}

TEST(PanePropertiesOfNil, AnswerNothingAndTakeNothing)
{
    const intptr_t param = Param(offsetof(Holder, number));
    EXPECT_EQ(paneIntGetter(nullptr, param), 0);
    EXPECT_EQ(paneShortGetter(nullptr, param), 0);
    EXPECT_FALSE(paneBoolGetter(nullptr, param));
    EXPECT_EQ(paneStringGetter(nullptr, param), nullptr);
    EXPECT_EQ(paneObjGetter(nullptr, param), nullptr);
    paneIntSetter(nullptr, param, 1);
    paneShortSetter(nullptr, param, 1);
    paneBoolSetter(nullptr, param, true);
    paneStringSetter(nullptr, param, nullptr);
    paneObjSetter(nullptr, param, nullptr);
}

} // namespace
