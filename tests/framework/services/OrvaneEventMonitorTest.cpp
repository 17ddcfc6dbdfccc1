/*
 * Checks that separate OrvaneEventMonitor objects share one listener table with the static
 * CEventMonitor<CEventObj>. A listener added through one object is found, invoked and removed
 * through another object, the interface or the static calls. MoneyTrail records what it hears as
 * text, so a test can compare order and payload together. The table outlives the tests, so each
 * uses its own event name and clears it afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/services/OrvaneEventMonitor.h"

namespace Zentrik {
namespace {

struct MoneyTrail {
    void PlayGainMoneyEffect(const std::string& keyName, const CEventObj& payload) {
        heard.push_back(keyName + "@" + std::to_string(payload.startPoint.x) + "," +
                        std::to_string(payload.startPoint.y));
    }
    [[nodiscard]] ListenerDel<CEventObj> Listener() {
        // The delegate holds this object's address, so the MoneyTrail must stay alive while it is
        // registered.
        return ListenerDel<CEventObj>::Bind(this, &MoneyTrail::PlayGainMoneyEffect);
    }
    std::vector<std::string> heard;
};

class OrvaneEventMonitorTest : public ::testing::Test {
protected:
    // Runs before trail is destroyed, so the table keeps no delegate to a dead object. Removing an
    // event whose listeners are already gone is a normal case here.
    void TearDown() override { CEventMonitor<CEventObj>::RemoveKeyEventListener(event); }

    const std::string event = std::string("Orvane.") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    MoneyTrail trail;
};

TEST_F(OrvaneEventMonitorTest, EveryInstanceWorksOnTheOneClassWideTable) {
    OrvaneEventMonitor first;
    OrvaneEventMonitor second;
    IEventMonitor<CEventObj>& monitor = first;
    monitor.AddDBEventListener(event, trail.Listener());
    EXPECT_TRUE(second.HasDBEventListent(event));
    EXPECT_TRUE(CEventMonitor<CEventObj>::HasEventListener(event));

    CEventMonitor<CEventObj>::DisPatchEvent(event, CEventObj{{1, 2, 0}});
    second.InvokeDBEvent(event, CEventObj{{3, 4, 0}});
    monitor.DispatchDBEvent(event.c_str(), CEventObj{});
    // std::to_string writes a float with six decimals, so the start point {1, 2, 0} is heard as
    // "1.000000,2.000000".
    EXPECT_EQ(trail.heard, (std::vector<std::string>{event + "@1.000000,2.000000", event + "@3.000000,4.000000",
                                                     event + "@0.000000,0.000000"}));

    // Listener() builds a new delegate here, so removal has to match on the bound object and
    // method, not on the delegate that was added.
    second.RemoveDBEventListener(event, trail.Listener());
    EXPECT_FALSE(monitor.HasDBEventListent(event));
}

TEST_F(OrvaneEventMonitorTest, DispatchWithANullNameDoesNothing) {
    OrvaneEventMonitor monitor;
    monitor.AddDBEventListener(event, trail.Listener());
    monitor.DispatchDBEvent(nullptr, monitor._mCEventObj);
    EXPECT_TRUE(trail.heard.empty());
}

TEST_F(OrvaneEventMonitorTest, KeyListenerOperationsForwardToTheClassWideOnes) {
    OrvaneEventMonitor monitor;
    MoneyTrail other;
    monitor.AddDBEventListener(event, other.Listener());
    // The key variant replaces what was registered for the event: other, added a line earlier,
    // hears nothing below.
    monitor.AddDBKeyEventListener(event, trail.Listener());
    monitor.InvokeDBEvent(event, CEventObj{});
    EXPECT_TRUE(other.heard.empty());
    EXPECT_EQ(trail.heard.size(), 1u);

    monitor.RemoveDBKeyEventListener(event);
    EXPECT_FALSE(monitor.HasDBEventListent(event));
}

TEST_F(OrvaneEventMonitorTest, InstanceFieldIsTheMostRecentLiveInstance) {
    OrvaneEventMonitor first;
    EXPECT_EQ(OrvaneEventMonitor::_ins, &first);
    {
        OrvaneEventMonitor second;
        EXPECT_EQ(OrvaneEventMonitor::_ins, &second);
    }
    // Destroying second sets the field to null; it does not fall back to first, which is still
    // alive.
    EXPECT_EQ(OrvaneEventMonitor::_ins, nullptr);
    {
        OrvaneEventMonitor third;
        OrvaneEventMonitor fourth;
        static_cast<void>(third);
        EXPECT_EQ(OrvaneEventMonitor::_ins, &fourth);
    }
}

}  // namespace
}  // namespace Zentrik
