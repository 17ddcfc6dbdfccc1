/*
 * Checks the two things a ListenerDel must do: compare equal by object and method, and call that
 * method with the key and payload. Equality is what lets a listener be found again with a newly
 * bound one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/services/ListenerDel.h"

namespace Zentrik {
namespace {

struct Hud {
    void PlayGainMoneyEffect(const std::string& keyName, const int& payload) {
        heard.push_back(keyName + ":" + std::to_string(payload));
    }
    void Other(const std::string&, const int&) {}
    // A const method, so that binding through a pointer to const is covered as well.
    void Peek(const std::string&, const int&) const {}
    std::vector<std::string> heard;
};

TEST(ListenerDelTest, EqualWhenCallingTheSameMethodOnTheSameObject) {
    Hud hud;
    // Has the same contents as hud, so the comparison must go by the object's identity.
    Hud otherHud;
    const auto effect = ListenerDel<int>::Bind(&hud, &Hud::PlayGainMoneyEffect);
    struct Case {
        const char* what;
        ListenerDel<int> listener;
        bool equal;
    };
    const Case cases[] = {
        {"same object, same method", ListenerDel<int>::Bind(&hud, &Hud::PlayGainMoneyEffect), true},
        {"same object, other method", ListenerDel<int>::Bind(&hud, &Hud::Other), false},
        {"other object, same method", ListenerDel<int>::Bind(&otherHud, &Hud::PlayGainMoneyEffect), false},
        {"same object, const method", ListenerDel<int>::Bind(static_cast<const Hud*>(&hud), &Hud::Peek), false},
    };
    for (const Case& c : cases) {
        // Compared both ways round, because equality has to be symmetric.
        EXPECT_EQ(effect == c.listener, c.equal) << c.what;
        EXPECT_EQ(c.listener == effect, c.equal) << c.what;
    }
}

TEST(ListenerDelTest, CallsTheMethodOnItsObject) {
    Hud hud;
    const auto listener = ListenerDel<int>::Bind(&hud, &Hud::PlayGainMoneyEffect);
    listener("PlayGainMoneyEffect", 7);
    EXPECT_EQ(hud.heard, (std::vector<std::string>{"PlayGainMoneyEffect:7"}));
}

}  // namespace
}  // namespace Zentrik
