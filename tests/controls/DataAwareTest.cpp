// A pane bound to a data control of its window by name, through the
// bound-control entries (here a stand-in data control that logs what it is
// asked): found by name without regard to case, bound once however often
// it binds, unbound by an empty name, left alone by a data control that
// has gone away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/DataAware.h"
#include "controls/DataBindingServices.h"
#include "tests/controls/ControlTestSupport.h"

namespace {

using control_test::ControlTest;
using control_test::Layout;

std::vector<std::string> gCalls;

RuntimeClass* DataControlStandIn()
{
    static RuntimeClass* cls = control_test::Subclass("DataControlStandIn", control_test::TestClasses().rect,
                                                      {{"CreatePane", RuntimeCode(&control_test::PlainCreatePane)}});
    return cls;
}

std::string KeyOf(RuntimeControl* control)
{
    std::string key = StringToCString(control->mName);
    if (control->mIndex != kNoControlIndex) key += "$" + std::to_string(control->mIndex);
    return key;
}

RuntimeControl* Of(RuntimeDataControl* dataControl) { return reinterpret_cast<RuntimeControl*>(dataControl); }

// The stand-in's bound-control list holds each bound control, as the data
// control's does.
void InstallStandIn(DataBindingServices& services)
{
    services.asDataControl = [](RuntimeControl* control) {
        return control->header.classPtr == DataControlStandIn() ? reinterpret_cast<RuntimeDataControl*>(control)
                                                                : nullptr;
    };
    services.addBindControl = [](RuntimeDataControl* data, RuntimeControl* control, DataAwareKind kind) {
        RuntimeLockObject(&control->header);
        gCalls.push_back("add " + KeyOf(Of(data)) + " " + KeyOf(control) + " " + std::to_string(int(kind)));
    };
    services.delBindControl = [](RuntimeDataControl* data, RuntimeControl* control, DataAwareKind kind) {
        gCalls.push_back("del " + KeyOf(Of(data)) + " " + KeyOf(control) + " " + std::to_string(int(kind)));
        RuntimeUnlockObject(&control->header);
    };
    services.repopulateData = [](RuntimeDataControl* data) { gCalls.push_back("fill " + KeyOf(Of(data))); };
}

// A pane of a check box, bound under the check box's kind.
class BoundPane final : public DataAwareClass {
public:
    explicit BoundPane(RuntimeControl* control) : control_(control) {}
    ~BoundPane() override { RemoveBinding(); }
    void InitializeBinding() override { BindByName(control_, DataAwareKind::kCheckBox); }
    void RemoveBinding() override { Unbind(control_, DataAwareKind::kCheckBox); }

private:
    RuntimeControl* control_;
};

class DataAware : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        saved_ = GetDataBindingServices();
        InstallStandIn(GetDataBindingServices());
        gCalls.clear();
        form_ = MakeForm({
            {.name = "Box"},
            {.name = "Data1", .cls = DataControlStandIn()},
            {.name = "Nav", .index = 1, .cls = DataControlStandIn()},
            {.name = "Nav", .index = 0, .cls = DataControlStandIn()},
        });
    }
    void TearDown() override
    {
        ControlTest::TearDown();
        GetDataBindingServices() = saved_;
    }
    RuntimeControl* Box() { return Get(form_, "Box"); }
    // Binds the pane by that name and answers the calls it made.
    std::vector<std::string> Bind(BoundPane& pane, const char* name)
    {
        gCalls.clear();
        pane.SetDataSourceName(string(name));
        pane.InitializeBinding();
        return gCalls;
    }

    DataBindingServices saved_;
    RuntimeView* form_ = nullptr;
};

using Calls = std::vector<std::string>;

TEST_F(DataAware, APaneBindsToTheDataControlOfItsNameOnceHoweverOftenItBinds)
{
    BoundPane pane(Box());
    EXPECT_EQ(Bind(pane, "data1"), (Calls{"add Data1 Box 4", "fill Data1"}));
    EXPECT_EQ(pane.BoundDataControl(), reinterpret_cast<RuntimeDataControl*>(Get(form_, "Data1")));
    // Binding again (a DataField set, say) leaves the old binding first.
    EXPECT_EQ(Bind(pane, "Data1"), (Calls{"del Data1 Box 4", "add Data1 Box 4", "fill Data1"}));
    // A new name moves the binding.
    EXPECT_EQ(Bind(pane, "NAV"), (Calls{"del Data1 Box 4", "add Nav$0 Box 4", "fill Nav$0"}))
        << "the control array's member of the lowest index";
    // An empty name, a control that is no data control, a name of no
    // control: unbound.
    EXPECT_EQ(Bind(pane, ""), (Calls{"del Nav$0 Box 4"}));
    EXPECT_EQ(pane.BoundDataControl(), nullptr);
    EXPECT_EQ(Bind(pane, "Box"), Calls{});
    EXPECT_EQ(Bind(pane, "Nobody"), Calls{});
    EXPECT_EQ(pane.BoundDataControl(), nullptr);
    gCalls.clear();
    pane.RemoveBinding();
    EXPECT_EQ(gCalls, Calls{});
}

TEST_F(DataAware, APaneLeavesItsDataControlWhenItGoes)
{
    const int32_t before = Box()->header.refCount;
    {
        BoundPane pane(Box());
        Bind(pane, "Data1");
        EXPECT_EQ(Box()->header.refCount, before + 1);
        gCalls.clear();
    }
    EXPECT_EQ(gCalls, (Calls{"del Data1 Box 4"}));
    EXPECT_EQ(Box()->header.refCount, before) << "the binding's reference went with it";
}

TEST_F(DataAware, ADataControlThatHasGoneIsNotAskedToLetGo)
{
    // A data control outside any window's map, bound by hand: its last
    // reference goes while the pane is bound.
    RuntimeObject* loose = RuntimeNewObject(DataControlStandIn());
    stringStorage* name = StringFromCString("Loose");
    RuntimeControl* looseControl = reinterpret_cast<RuntimeControl*>(loose);
    looseControl->mName = name;
    looseControl->mIndex = kNoControlIndex;
    form_->mControls->AddEntry(string("Loose"), loose);
    BoundPane pane(Box());
    EXPECT_EQ(Bind(pane, "Loose"), (Calls{"add Loose Box 4", "fill Loose"}));
    form_->mControls->DeleteEntry(string("Loose"));
    // What the data control's finalizer does with its list: let go of the
    // bound controls.
    RuntimeUnlockObject(&Box()->header);
    RuntimeUnlockObject(loose);
    EXPECT_EQ(pane.BoundDataControl(), nullptr);
    gCalls.clear();
    pane.RemoveBinding();
    EXPECT_EQ(gCalls, Calls{});
}

TEST_F(DataAware, WithoutADataControlInTheBuildNothingBinds)
{
    GetDataBindingServices() = DataBindingServices{};
    BoundPane pane(Box());
    EXPECT_EQ(Bind(pane, "Data1"), Calls{});
    EXPECT_EQ(pane.BoundDataControl(), nullptr);
}

} // namespace
