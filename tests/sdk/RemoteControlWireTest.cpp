/*
 * Checks both directions of the ad-control wire format. EnReqStr puts two random letters in front
 * of Base64 text, and DeRespStr drops two characters and decodes what follows. An answer that
 * can't be decoded gives an empty optional and an error line, which LogCapture collects.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/LogCapture.h"
#include "sdk/RemoteControlWire.h"

namespace {

using engine::LogLevel;
using Zentrik::SDKManager::RemoteControlWire;

TEST(RemoteControlWireTest, TheTwoLeadingLettersAreNeverZAndCoverTheOtherFiftyOne) {
    std::set<char> seen;
    // 5000 requests draw 10000 letters, roughly 196 for each of the 51 if the draw is even, so a
    // letter absent from the set is not bad luck.
    for (int request = 0; request < 5000; ++request) {
        const auto body = RemoteControlWire::EnReqStr("{}");
        ASSERT_TRUE(body.has_value());
        ASSERT_EQ(body->substr(2), "e30=");
        for (char letter : body->substr(0, 2)) {
            ASSERT_NE(letter, 'Z');
            ASSERT_NE(RemoteControlWire::kPrefixLetters.find(letter), std::string_view::npos) << letter;
            seen.insert(letter);
        }
    }
    EXPECT_EQ(seen.size(), 51u);
}

TEST(RemoteControlWireTest, DeRespStrSkipsTwoCharactersAndDecodesTheRest) {
    EXPECT_EQ(RemoteControlWire::DeRespStr("abe30="), "{}");
    // The two characters take six UTF-8 bytes; skipping two bytes would leave broken text before
    // the Base64.
    EXPECT_EQ(RemoteControlWire::DeRespStr("礼品e30="), "{}") << "characters, not bytes, are skipped";
}

TEST(RemoteControlWireTest, DeRespStrRefusesShortAndUndecodableAnswersWithALogLine) {
    struct Case {
        std::string answer;
        const char* line;
    };
    const Case cases[] = {{"ab", "de error ab"},
                          {"a", "de error a"},
                          {"", "de error "},
                          {"ab!!!!", "DeRespStr: the answer is not Base64"},
                          {"abe30", "DeRespStr: the answer is not Base64"}};
    for (const Case& c : cases) {
        engine::LogCapture log;
        EXPECT_FALSE(RemoteControlWire::DeRespStr(c.answer).has_value()) << c.answer;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.line)) << c.answer;
    }
}

TEST(RemoteControlWireTest, TheTimeStampIsWholeMillisecondsSince1970) {
    const std::string stamp = RemoteControlWire::GetTimeStamp();
    ASSERT_FALSE(stamp.empty());
    EXPECT_EQ(stamp.find_first_not_of("0123456789"), std::string::npos);
    // A stamp in seconds has about ten digits and would fail here.
    EXPECT_GT(std::stoll(stamp), 1'700'000'000'000LL);
}

}  // namespace
