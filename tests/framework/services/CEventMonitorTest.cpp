/*
 * Pins down how CEventMonitor keeps listeners by event name and what happens when the table
 * changes during a raise. Recorders write each call into one shared list, so a test can compare
 * the order across listeners, and their hook lets them add, remove, raise or throw in the middle
 * of a call. The expectations amount to a raise that works on the listeners present when it began;
 * changes show from the next raise on. The listeners point at recorders inside the fixture, so the
 * name must be dropped before the fixture goes away.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/services/CEventMonitor.h"

namespace Zentrik {
namespace {

struct Payload {
    int value = 0;
};
using Monitor = CEventMonitor<Payload>;

// A listener that writes down each call and can act during it.
struct Recorder {
    // In each initializer the name outside the parentheses is the member and the one inside is the
    // parameter.
    Recorder(std::vector<std::string>& heard, std::string name) : heard(heard), name(std::move(name)) {}

    // Writes the call down before acting, so a nested raise or a throw appears after its cause in
    // the list.
    void OnEvent(const std::string& keyName, const Payload& payload) {
        heard.push_back(name + "(" + keyName + "," + std::to_string(payload.value) + ")");
        if (during) during();
    }
    void OnOther(const std::string&, const Payload&) { heard.push_back(name + ".other"); }

    // Binds anew on each call. Removing works with such a fresh listener because equality depends
    // on the object and method, not on the instance.
    [[nodiscard]] ListenerDel<Payload> Listener() { return ListenerDel<Payload>::Bind(this, &Recorder::OnEvent); }

    // A reference to the fixture's list, shared by the recorders.
    std::vector<std::string>& heard;
    std::string name;
    // Empty means the recorder just records.
    std::function<void()> during;
};

// The table lives for the whole process: every test uses an event name of its own and drops it.
class CEventMonitorTest : public ::testing::Test {
protected:
    // Runs while the recorders are still alive, so the table is not left with listeners to
    // destroyed objects.
    void TearDown() override { Monitor::RemoveKeyEventListener(event); }

    // Raises and returns what was heard.
    std::vector<std::string> Raise(int value = 1) {
        heard.clear();
        Monitor::DisPatchEvent(event, Payload{value});
        return heard;
    }

    // The name of the running test, which differs between the tests of this suite.
    const std::string event = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::vector<std::string> heard;
    Recorder a{heard, "a"};
    Recorder b{heard, "b"};
    Recorder c{heard, "c"};
};

TEST_F(CEventMonitorTest, SameListenerAddedTwiceIsCalledOnce) {
    Monitor::AddEventListener(event, a.Listener());
    Monitor::AddEventListener(event, a.Listener());
    EXPECT_EQ(Raise(5), (std::vector<std::string>{"a(" + event + ",5)"}));
}

TEST_F(CEventMonitorTest, ListenersAreCalledInTheOrderTheyWereAdded) {
    Monitor::AddEventListener(event, b.Listener());
    Monitor::AddEventListener(event, a.Listener());
    // Another method of the same object counts as a listener of its own. Adding b again afterwards
    // neither repeats it nor moves it to the end.
    Monitor::AddEventListener(event, ListenerDel<Payload>::Bind(&b, &Recorder::OnOther));
    Monitor::AddEventListener(event, b.Listener());
    EXPECT_EQ(Raise(), (std::vector<std::string>{"b(" + event + ",1)", "a(" + event + ",1)", "b.other"}));
}

TEST_F(CEventMonitorTest, KeyListenerBecomesTheOnlyListener) {
    Monitor::AddEventListener(event, a.Listener());
    Monitor::AddEventListener(event, b.Listener());
    Monitor::AddEventListener(event, ListenerDel<Payload>::Bind(&a, &Recorder::OnOther));
    // Clears out all three listeners, a's second method included. Repeating the call still leaves
    // one entry.
    Monitor::AddKeyEventListener(event, c.Listener());
    Monitor::AddKeyEventListener(event, c.Listener());
    EXPECT_EQ(Raise(), (std::vector<std::string>{"c(" + event + ",1)"}));
}

TEST_F(CEventMonitorTest, RemovingTakesOutOnlyThatListenerAndTheLastOneDropsTheName) {
    Monitor::AddEventListener(event, a.Listener());
    Monitor::AddEventListener(event, b.Listener());

    // Three removals that match nothing: an object never added, another method of a listening
    // object, and an unknown name. None may disturb a or b.
    Monitor::RemoveEventListener(event, c.Listener());
    Monitor::RemoveEventListener(event, ListenerDel<Payload>::Bind(&a, &Recorder::OnOther));
    Monitor::RemoveEventListener(event + "-unknown", a.Listener());
    EXPECT_EQ(Raise(), (std::vector<std::string>{"a(" + event + ",1)", "b(" + event + ",1)"}));

    Monitor::RemoveEventListener(event, a.Listener());
    EXPECT_EQ(Raise(), (std::vector<std::string>{"b(" + event + ",1)"}));
    Monitor::RemoveEventListener(event, b.Listener());
    // Removing the last listener takes the name out too, so no empty entry stays behind.
    EXPECT_FALSE(Monitor::HasEventListener(event));
    EXPECT_TRUE(Raise().empty());
}

TEST_F(CEventMonitorTest, DispatchAndInvokeHaveTheSameEffect) {
    using Raiser = void (*)(const std::string&, const Payload&);
    const Raiser raisers[] = {&Monitor::DisPatchEvent, &Monitor::InvokeEvent};
    Monitor::AddEventListener(event, a.Listener());
    Monitor::AddEventListener(event, b.Listener());
    for (const Raiser raise : raisers) {
        heard.clear();
        raise(event, Payload{3});
        EXPECT_EQ(heard, (std::vector<std::string>{"a(" + event + ",3)", "b(" + event + ",3)"}));
    }
}

TEST_F(CEventMonitorTest, RaisingANameWithoutListenersDoesNothing) {
    EXPECT_FALSE(Monitor::HasEventListener(event));
    EXPECT_TRUE(Raise().empty());
    // Removing a name that was never added must be harmless; TearDown relies on this as well.
    Monitor::RemoveKeyEventListener(event);
    EXPECT_FALSE(Monitor::HasEventListener(event));
}

TEST_F(CEventMonitorTest, ListenerThatRemovesItselfIsNotCalledOnTheNextRaise) {
    a.during = [this] { Monitor::RemoveEventListener(event, a.Listener()); };
    Monitor::AddEventListener(event, a.Listener());
    Monitor::AddEventListener(event, b.Listener());
    // b is still called although a vanished from in front of it during the raise, so the removal
    // does not make the walk skip a listener.
    EXPECT_EQ(Raise(), (std::vector<std::string>{"a(" + event + ",1)", "b(" + event + ",1)"}));
    EXPECT_EQ(Raise(), (std::vector<std::string>{"b(" + event + ",1)"}));
}

TEST_F(CEventMonitorTest, ListenerAddedDuringARaiseIsFirstCalledOnTheNext) {
    // The hook runs again in the second raise, but c is in the table by then, so it is still
    // called once.
    a.during = [this] { Monitor::AddEventListener(event, c.Listener()); };
    Monitor::AddEventListener(event, a.Listener());
    EXPECT_EQ(Raise(), (std::vector<std::string>{"a(" + event + ",1)"}));
    EXPECT_EQ(Raise(), (std::vector<std::string>{"a(" + event + ",1)", "c(" + event + ",1)"}));
}

TEST_F(CEventMonitorTest, ListenersRemovedDuringARaiseBeforeTheirTurnAreStillCalledInIt) {
    struct Case {
        const char* what;
        std::function<void()> removal;
    };
    // Each way of taking c out runs from a, the first listener, while b and c are still waiting.
    const Case cases[] = {
        {"one listener", [this] { Monitor::RemoveEventListener(event, c.Listener()); }},
        {"the whole name", [this] { Monitor::RemoveKeyEventListener(event); }},
        {"replaced by a key listener",
         [this] { Monitor::AddKeyEventListener(event, ListenerDel<Payload>::Bind(&a, &Recorder::OnOther)); }},
    };
    for (const Case& removal : cases) {
        SCOPED_TRACE(removal.what);
        // The cases leave different listeners behind, so each starts from an empty name.
        Monitor::RemoveKeyEventListener(event);
        a.during = removal.removal;
        Monitor::AddEventListener(event, a.Listener());
        Monitor::AddEventListener(event, b.Listener());
        Monitor::AddEventListener(event, c.Listener());
        EXPECT_EQ(Raise(),
                  (std::vector<std::string>{"a(" + event + ",1)", "b(" + event + ",1)", "c(" + event + ",1)"}));
        // Without this the next raise would change the table once more.
        a.during = nullptr;
        const std::vector<std::string> next = Raise();
        // Counts c alone, since the rest differs: a and b remain in the first case, nobody in the
        // second, a's other method in the third.
        EXPECT_EQ(std::count(next.begin(), next.end(), "c(" + event + ",1)"), 0);
    }
}

TEST_F(CEventMonitorTest, ListenerCanRaiseTheSameEventAgain) {
    int depth = 0;
    a.during = [&] {
        // The counter lets the first call alone raise again; otherwise the recursion would not
        // end. The inner raise with 2 runs to its end before the outer one goes on to b.
        if (depth++ == 0) Monitor::DisPatchEvent(event, Payload{2});
    };
    Monitor::AddEventListener(event, a.Listener());
    Monitor::AddEventListener(event, b.Listener());
    EXPECT_EQ(Raise(1), (std::vector<std::string>{"a(" + event + ",1)", "a(" + event + ",2)", "b(" + event + ",2)",
                                                  "b(" + event + ",1)"}));
}

TEST_F(CEventMonitorTest, FailingListenerEndsTheRaiseAndTheFailureReachesTheSender) {
    b.during = [] { throw std::runtime_error("trail missing"); };
    Monitor::AddEventListener(event, a.Listener());
    Monitor::AddEventListener(event, b.Listener());
    Monitor::AddEventListener(event, c.Listener());
    // The second round gives the same result, so the exception neither removes the failing
    // listener nor damages the table.
    for (int raise = 0; raise < 2; ++raise) {
        heard.clear();
        EXPECT_THROW(Monitor::DisPatchEvent(event, Payload{1}), std::runtime_error);
        EXPECT_EQ(heard, (std::vector<std::string>{"a(" + event + ",1)", "b(" + event + ",1)"}));
    }
}

}  // namespace
}  // namespace Zentrik
