/*
 * Exercises Timer controls from arming through firing to destruction, on a clock the tests move by
 * hand. The fixture registers the runtime classes and creates the timers. Pass advances the clock
 * and then runs the main run loop, and a timer that comes due reaches ActionHandler, which writes
 * to gLog and then runs the hook the test left in gOnAction. Tests read the outcome from gLog and
 * from the control's fields, where a non-null timerDelegate means armed. Both globals outlive a
 * test, so SetUp resets them.
 */
#include "app/Timer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "LanguageClasses.h"
#include "cocoa/CocoaTimerDelegate.h"
#include "common/ManualClock.h"
#include "platform/appkit/RunLoop.h"

namespace {

using app_test::ClassMaker;
using test_support::ManualClock;

std::vector<std::string> gLog;
std::function<void(RuntimeObject*)> gOnAction;

// The log entry is written before the hook runs, so an action still counts when its hook raises or
// releases the timer.
void ActionHandler(RuntimeObject* timer)
{
    gLog.push_back("action");
    if (gOnAction) gOnAction(timer);
}

class Timers : public testing::Test {
protected:
    void SetUp() override
    {
        gLog.clear();
        gOnAction = nullptr;
        // The base class declares the Action event but handles nothing, and the subclass adds the
        // handler. Tests of an unhandled event therefore ask for plainClass_, while NewTimer
        // defaults to timerClass_.
        RuntimeClass* base = classes_.Base("Timer", sizeof(TimerControl), RuntimeTimerConstructor,
                                           RuntimeTimerDestructor, {"Action"});
        plainClass_ = base;
        timerClass_ = classes_.Subclass("MyTimer", base, {{"Action", reinterpret_cast<RuntimeCode>(&ActionHandler)}});
    }
    void TearDown() override
    {
        // The hook goes first so that nothing a test installed can run while the timers are
        // released. The run loop is counted last, because timers that a test left armed drop their
        // platform timers on destruction.
        gOnAction = nullptr;
        for (RuntimeObject* timer : made_) RuntimeUnlockObject(timer);
        EXPECT_EQ(platform::appkit::RunLoop::mainRunLoop()->TimerCount(), 0u);
    }

    // The new object's reference is handed to made_, and TearDown gives it back. A test that lets
    // the timer be released earlier has to clear made_, or the same reference would be given up
    // twice.
    TimerControl* NewTimer(RuntimeClass* cls = nullptr)
    {
        RuntimeObject* object = RuntimeNewObject(cls ? cls : timerClass_);
        made_.push_back(object);
        return reinterpret_cast<TimerControl*>(object);
    }
    static RuntimeObject* Obj(TimerControl* timer) { return &timer->header; }

    // Lets the given milliseconds pass and fires what came due.
    void Pass(double ms)
    {
        // The clock has to move before the run loop is asked, since what is due is judged by the
        // time the clock shows then.
        clock_.AdvanceMilliseconds(ms);
        platform::appkit::RunLoop::mainRunLoop()->limitDateForMode(platform::appkit::kDefaultRunLoopMode);
    }
    // Counts just the "action" entries, so what receivers and destructors log does not change the
    // result.
    int Actions() const { return static_cast<int>(std::count(gLog.begin(), gLog.end(), "action")); }

    ManualClock clock_;
    ClassMaker classes_;
    RuntimeClass* plainClass_ = nullptr;
    RuntimeClass* timerClass_ = nullptr;
    std::vector<RuntimeObject*> made_;
};

TEST_F(Timers, ANewTimerIsEnabledOffAndListedNewestFirst)
{
    TimerControl* first = NewTimer();
    TimerControl* second = NewTimer();
    EXPECT_EQ(first->period, 1000);
    EXPECT_EQ(first->enabled, 1);
    EXPECT_EQ(first->mode, kTimerModeOff);
    EXPECT_EQ(first->timerDelegate, nullptr);
    // Exact equality holds because the clock stands still until a test advances it.
    EXPECT_EQ(first->lastReset, CurrentTimeInMsec());
    EXPECT_EQ(TimerList(), second);
    EXPECT_EQ(second->next, first);
    EXPECT_TRUE(HasTimer());
    // Zero is reported although a Timer is listed, so zero by itself does not tell that the list
    // is empty.
    EXPECT_EQ(MsecTillNextTimer(), 0u);
    Pass(10000);
    EXPECT_EQ(Actions(), 0) << "off until Mode is set or Reset is called";
}

TEST_F(Timers, SingleModeFiresOnceAfterItsPeriodAndResetArmsItAgain)
{
    TimerControl* timer = NewTimer();
    timerPeriodSetter(Obj(timer), 0, 500);
    EXPECT_EQ(timer->timerDelegate, nullptr) << "a period alone does not arm an off Timer";
    timerModeSetter(Obj(timer), 0, kTimerModeSingle);
    ASSERT_NE(timer->timerDelegate, nullptr);
    Pass(499);
    EXPECT_EQ(Actions(), 0);
    // 499 + 1 reaches the period of 500 exactly, which pins the firing to the period's last
    // millisecond.
    Pass(1);
    EXPECT_EQ(Actions(), 1);
    EXPECT_EQ(timer->timerDelegate, nullptr);
    Pass(2000);
    EXPECT_EQ(Actions(), 1);

    // Mode is still single and the period still 500, so Reset needs no new settings to arm the
    // timer.
    RuntimeTimerReset(Obj(timer));
    Pass(500);
    EXPECT_EQ(Actions(), 2);
    Pass(2000);
    EXPECT_EQ(Actions(), 2);
}

TEST_F(Timers, ResetSwitchesAnOffTimerToSingle)
{
    TimerControl* timer = NewTimer();
    uint32_t before = timer->lastReset;
    clock_.AdvanceMilliseconds(5);
    RuntimeTimerReset(Obj(timer));
    EXPECT_EQ(timer->mode, kTimerModeSingle);
    EXPECT_EQ(timer->lastReset, before + 5);
    // The default period of 1000 runs from the Reset at 5 ms, not from the creation at 0, so the
    // action comes at 1005.
    Pass(1000);
    EXPECT_EQ(Actions(), 1);
}

TEST_F(Timers, MultipleModeFiresEveryPeriodUntilDisabledAndReenablingStartsAFreshPeriod)
{
    TimerControl* timer = NewTimer();
    timerPeriodSetter(Obj(timer), 0, 250);
    timerModeSetter(Obj(timer), 0, kTimerModeMultiple);
    // Each step is one whole period, so the actions come at 250, 500, 750 and 1000 ms, one per
    // step.
    for (int i = 1; i <= 4; ++i) {
        Pass(250);
        EXPECT_EQ(Actions(), i);
    }
    // Stops 100 ms into the fifth period, with 150 ms left. If that rest survived the disabling,
    // the next action would come 150 ms after enabling; silence for 249 ms shows that a full 250
    // ms starts anew.
    Pass(100);
    TimerEnabledSetter(Obj(timer), 0, false);
    EXPECT_EQ(timer->timerDelegate, nullptr);
    Pass(1000);
    EXPECT_EQ(Actions(), 4);
    TimerEnabledSetter(Obj(timer), 0, true);
    EXPECT_EQ(timer->lastReset, CurrentTimeInMsec());
    Pass(249);
    EXPECT_EQ(Actions(), 4) << "a fresh period from the moment it was enabled";
    Pass(1);
    EXPECT_EQ(Actions(), 5);
}

TEST_F(Timers, PeriodsBelowOneAreStoredAsOne)
{
    TimerControl* timer = NewTimer();
    // The lower bound is a clamp and not a change of sign: -5 becomes 1, not 5, and INT32_MIN,
    // which has no positive counterpart in 32 bits, becomes 1 as well.
    for (int32_t value : {0, -5, INT32_MIN}) {
        timerPeriodSetter(Obj(timer), 0, value);
        EXPECT_EQ(timer->period, 1) << value;
    }
    timerPeriodSetter(Obj(timer), 0, 7);
    EXPECT_EQ(timer->period, 7);
}

TEST_F(Timers, ADisabledTimerInMultipleModeIsArmedButItsFirstFiringOnlyCancels)
{
    TimerControl* timer = NewTimer();
    TimerEnabledSetter(Obj(timer), 0, false);
    EXPECT_EQ(timer->timerDelegate, nullptr);
    timerModeSetter(Obj(timer), 0, kTimerModeMultiple);
    ASSERT_NE(timer->timerDelegate, nullptr) << "the mode setter does not consult Enabled";
    // Enabled is consulted when the platform timer fires. The firing at 1000 ms finds the control
    // disabled, cancels the delegate and raises no Action, so the later 5000 ms stay silent.
    Pass(1000);
    EXPECT_EQ(Actions(), 0);
    EXPECT_EQ(timer->timerDelegate, nullptr);
    Pass(5000);
    EXPECT_EQ(Actions(), 0);
}

TEST_F(Timers, ChangesDuringTheActionOfASingleTimerAreCancelledWhenItReturns)
{
    TimerControl* timer = NewTimer();
    timerPeriodSetter(Obj(timer), 0, 100);
    timerModeSetter(Obj(timer), 0, kTimerModeSingle);
    // Reset arms the timer while its Action is still running, but the cancelling that follows a
    // single firing comes after the Action and takes the new arming with it. A single Timer thus
    // cannot restart itself from its own Action.
    gOnAction = [](RuntimeObject* t) { RuntimeTimerReset(t); };
    Pass(100);
    EXPECT_EQ(Actions(), 1);
    EXPECT_EQ(timer->timerDelegate, nullptr);
    Pass(1000);
    EXPECT_EQ(Actions(), 1);
}

TEST_F(Timers, AMultipleTimerReArmedInItsActionGoesOnWithTheNewPeriod)
{
    TimerControl* timer = NewTimer();
    timerPeriodSetter(Obj(timer), 0, 100);
    timerModeSetter(Obj(timer), 0, kTimerModeMultiple);
    gOnAction = [](RuntimeObject* t) {
        // Setting the period of an armed timer arms it anew, here from inside the firing at 100
        // ms. The next action is due 300 ms later, at 400, and not at 200 as under the old period.
        timerPeriodSetter(t, 0, 300);
        gOnAction = nullptr;
    };
    Pass(100);
    EXPECT_EQ(Actions(), 1);
    ASSERT_NE(timer->timerDelegate, nullptr);
    Pass(299);
    EXPECT_EQ(Actions(), 1);
    Pass(1);
    EXPECT_EQ(Actions(), 2);
}

TEST_F(Timers, AMultipleTimerSwitchedToSingleInItsActionStops)
{
    TimerControl* timer = NewTimer();
    timerPeriodSetter(Obj(timer), 0, 100);
    timerModeSetter(Obj(timer), 0, kTimerModeMultiple);
    // Writing the field directly bypasses timerModeSetter, so nothing is armed or cancelled at
    // this point. That the timer stops shows that the mode is read again after the Action returns.
    gOnAction = [](RuntimeObject* t) { reinterpret_cast<TimerControl*>(t)->mode = kTimerModeSingle; };
    Pass(100);
    EXPECT_EQ(timer->timerDelegate, nullptr);
    Pass(1000);
    EXPECT_EQ(Actions(), 1);
}

// The receivers' list is the action notifiers' list of the data-binding
// layer: a registration goes to the front and the front is told first, so
// the receiver registered last hears first; a receiver registered twice is
// told twice per action, and one removal takes away one registration. (An
// earlier form of this test asserted that a second registration was
// ignored and that receivers were told in the order they were added.)
TEST_F(Timers, ActionReceiversAreToldLastRegisteredFirstBeforeTheActionEvent)
{
    RuntimeClass* receiverInterface = classes_.Interface("ActionNotificationReceiver", 1);
    RuntimeClass* objectBase = classes_.Base("Object", sizeof(RuntimeObject), nullptr, nullptr, {});
    // The same function goes in twice, as the interface's single method and under the name
    // PerformAction, so the receiver answers whichever way it is looked up.
    auto receiverClass = [&](const char* name, RuntimeCode perform) {
        return classes_.Subclass(name, objectBase, {}, {{receiverInterface, {perform}}}, {{"PerformAction", perform}});
    };
    RuntimeObject* a = RuntimeNewObject(receiverClass(
        "ReceiverA", reinterpret_cast<RuntimeCode>(+[](RuntimeObject*) { gLog.push_back("A"); })));
    RuntimeObject* b = RuntimeNewObject(receiverClass(
        "ReceiverB", reinterpret_cast<RuntimeCode>(+[](RuntimeObject*) { gLog.push_back("B"); })));
    TimerControl* timer = NewTimer();
    // Reset arms the timer on every call: the first one turns it from off to single, later ones
    // restart it after its firing cancelled it. The log is cleared first so that the result holds
    // one firing.
    auto fire = [&] {
        gLog.clear();
        RuntimeTimerReset(Obj(timer));
        Pass(1000);
        return gLog;
    };
    TimerAddActionNotificationReceiver(Obj(timer), a);
    TimerAddActionNotificationReceiver(Obj(timer), b);
    TimerAddActionNotificationReceiver(Obj(timer), a);
    // One reference from the creation plus two registrations makes 3; the single registration of b
    // in between does not count here.
    EXPECT_EQ(a->refCount, 3) << "one reference per registration";
    EXPECT_EQ(fire(), (std::vector<std::string>{"A", "B", "A", "action"}));

    // The list reads a, b, a from the front. Taking away the first a leaves b, a, which is the
    // order of the next firing.
    TimerRemoveActionNotificationReceiver(Obj(timer), a);
    EXPECT_EQ(a->refCount, 2);
    EXPECT_EQ(fire(), (std::vector<std::string>{"B", "A", "action"})) << "the registration nearest the front went";
    TimerRemoveActionNotificationReceiver(Obj(timer), a);
    TimerRemoveActionNotificationReceiver(Obj(timer), a);  // no longer listed: ignored
    EXPECT_EQ(a->refCount, 1);
    EXPECT_EQ(fire(), (std::vector<std::string>{"B", "action"}));
    RuntimeUnlockObject(a);
    RuntimeUnlockObject(b);
}

TEST_F(Timers, AReceiverThatUnregistersAnotherDuringTheWalkDoesNotStopItsTurn)
{
    RuntimeClass* receiverInterface = classes_.Interface("ActionNotificationReceiver", 1);
    RuntimeClass* objectBase = classes_.Base("Object", sizeof(RuntimeObject), nullptr, nullptr, {});
    // Statics, because the receivers are plain function pointers made from lambdas, and such
    // lambdas cannot capture locals.
    static TimerControl* sTimer = nullptr;
    static RuntimeObject* sOther = nullptr;
    // Each receiver's PerformAction, found by name on its class.
    const auto removerAction = reinterpret_cast<RuntimeCode>(+[](RuntimeObject*) {
        gLog.push_back("remover");
        // Before the action sOther has two references, the creation's and the registration's. Both
        // are given up here, so its turn can still come just because the walk holds a reference of
        // its own.
        TimerRemoveActionNotificationReceiver(&sTimer->header, sOther);
        RuntimeUnlockObject(std::exchange(sOther, nullptr));  // the list's was the last but the walk's
    });
    const auto otherAction = reinterpret_cast<RuntimeCode>(+[](RuntimeObject*) { gLog.push_back("other"); });
    RuntimeObject* remover = RuntimeNewObject(classes_.Subclass("Remover", objectBase, {},
                                                                {{receiverInterface, {removerAction}}},
                                                                {{"PerformAction", removerAction}}));
    sOther = RuntimeNewObject(classes_.Subclass("Other", objectBase, {}, {{receiverInterface, {otherAction}}},
                                                {{"PerformAction", otherAction}}));
    sTimer = NewTimer();
    TimerAddActionNotificationReceiver(&sTimer->header, sOther);
    // Registered last and so told first, which lets it remove the other before that one's turn.
    TimerAddActionNotificationReceiver(&sTimer->header, remover);
    RuntimeTimerReset(&sTimer->header);
    Pass(1000);
    EXPECT_EQ(gLog, (std::vector<std::string>{"remover", "other", "action"}));
    EXPECT_EQ(sOther, nullptr);
    RuntimeUnlockObject(remover);
}

TEST_F(Timers, ATimerWithoutAnActionHandlerFiresQuietly)
{
    TimerControl* timer = NewTimer(plainClass_);
    // A firing with no handler still runs through to the end: nothing is logged, yet the single
    // timer is cancelled.
    RuntimeTimerReset(Obj(timer));
    Pass(1000);
    EXPECT_TRUE(gLog.empty());
    EXPECT_EQ(timer->timerDelegate, nullptr);
}

TEST_F(Timers, ATimerReleasedInItsOwnActionStaysAliveUntilTheActionReturns)
{
    TimerControl* timer = NewTimer();
    made_.clear();  // the Action gives up the only reference
    timerModeSetter(Obj(timer), 0, kTimerModeMultiple);
    gOnAction = [](RuntimeObject* t) { RuntimeUnlockObject(t); };
    Pass(1000);
    EXPECT_EQ(Actions(), 1);
    // Multiple mode would go on firing, but with the last reference gone the timer is destroyed
    // after the Action and leaves the list.
    EXPECT_FALSE(HasTimer());
}

TEST_F(Timers, ATimerReleasedInItsOwnActionWhoseDestructorRaisesPassesTheRaiseOn)
{
    app_test::NilObjectExceptionClass();
    RuntimeClass* raising = classes_.Subclass("RaisingTimer", plainClass_,
                                              {{"Action", reinterpret_cast<RuntimeCode>(&ActionHandler)}});
    // Setting the destructor on the subclass leaves plainClass_ as it was. The raise starts while
    // the timer is being released after its firing and has to travel through the run loop to Pass.
    raising->destructor = [](RuntimeObject*) {
        gLog.push_back("destructor");
        RaiseNilObjectException();
    };
    TimerControl* timer = NewTimer(raising);
    made_.clear();  // the Action gives up the only reference
    timerModeSetter(Obj(timer), 0, kTimerModeMultiple);
    gOnAction = [](RuntimeObject* t) { RuntimeUnlockObject(t); };
    EXPECT_EQ(app_test::RaisedBy([&] { Pass(1000); }), "NilObjectException");
    EXPECT_EQ(gLog, (std::vector<std::string>{"action", "destructor"}));
    // The timer leaves the list even though its destructor raised, so no dead entry is left in it.
    EXPECT_FALSE(HasTimer());
}

TEST_F(Timers, ASingleTimerWhoseActionRaisesIsStillCancelled)
{
    app_test::NilObjectExceptionClass();
    TimerControl* timer = NewTimer();
    timerPeriodSetter(Obj(timer), 0, 100);
    timerModeSetter(Obj(timer), 0, kTimerModeSingle);
    gOnAction = [](RuntimeObject*) { RaiseNilObjectException(); };
    EXPECT_EQ(app_test::RaisedBy([&] { Pass(100); }), "NilObjectException");
    EXPECT_EQ(timer->timerDelegate, nullptr);
    // Back to the creation's reference: the one that keeps a timer alive during its firing is
    // returned on the raising path too.
    EXPECT_EQ(timer->header.refCount, 1);
    gOnAction = nullptr;
    Pass(1000);
    EXPECT_EQ(Actions(), 1);
}

TEST_F(Timers, DestroyingATimerCancelsItsPlatformTimerAndUnlistsIt)
{
    TimerControl* keep = NewTimer();
    // Created without NewTimer, so made_ holds no reference and the single unlock below destroys
    // it.
    RuntimeObject* doomed = RuntimeNewObject(timerClass_);
    timerModeSetter(doomed, 0, kTimerModeMultiple);
    EXPECT_EQ(TimerList(), reinterpret_cast<TimerControl*>(doomed));
    RuntimeUnlockObject(doomed);
    EXPECT_EQ(TimerList(), keep);
    EXPECT_EQ(keep->next, nullptr);
    // Long enough for five periods of 1000 ms, so a platform timer left behind would show up as an
    // action.
    Pass(5000);
    EXPECT_EQ(Actions(), 0);
}

TEST_F(Timers, NilTimersRaiseNilObjectException)
{
    app_test::NilObjectExceptionClass();
    EXPECT_EQ(app_test::RaisedBy([] { RuntimeTimerReset(nullptr); }), "NilObjectException");
    EXPECT_EQ(app_test::RaisedBy([] { timerModeSetter(nullptr, 0, 1); }), "NilObjectException");
    EXPECT_EQ(app_test::RaisedBy([] { TimerEnabledSetter(nullptr, 0, true); }), "NilObjectException");
    EXPECT_EQ(app_test::RaisedBy([] { timerPeriodSetter(nullptr, 0, 1); }), "NilObjectException");
}

TEST_F(Timers, ThePlatformIntervalIsThePeriodInSeconds)
{
    TimerControl* timer = NewTimer();
    timerPeriodSetter(Obj(timer), 0, 250);
    timerModeSetter(Obj(timer), 0, kTimerModeMultiple);
    auto* delegate = dynamic_cast<CocoaTimerDelegate*>(timer->timerDelegate);
    // An assertion that ends the test, since the next line goes through the pointer.
    ASSERT_NE(delegate, nullptr);
    EXPECT_DOUBLE_EQ(delegate->PlatformTimer()->timeInterval(), 0.25);
}

} // namespace
