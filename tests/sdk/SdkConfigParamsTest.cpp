/*
 * Feeds JSON texts to SdkConfigParams and checks what its readers answer. Read has to come before
 * the readers and takes effect once per object, so each text gets a fresh object. Values that are
 * absent or of the wrong kind fall back to defaults, and log checks make sure that keys don't leak
 * into error lines.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/LogCapture.h"
#include "sdk/SdkConfigParams.h"

namespace {

using engine::LogLevel;
using Zentrik::SDKManager::SdkConfigParams;

// Mixes both number forms on purpose: isUseUmeng is the number 1, while isUseGameAnalytics and
// bannerHeight are the texts "1" and "120".
constexpr const char* kFull = R"({"isCommonLog":1,"isUseUmeng":1,"umengAppkey":"UMENG-APP-KEY-7","umengChannel":"desk",
"isUseGameAnalytics":"1","gameAnalyticsGamekey":"GA-GAME-KEY-7","gameAnalyticsSecretkey":"GA-SECRET-KEY-7",
"bannerHeight":"120","isShowReview":0,"reviewUrl":"https://store.example/giftcarver"})";

TEST(SdkConfigParamsTest, ReadsEveryKeyNumbersAlsoFromText) {
    SdkConfigParams params;
    params.Read(kFull);
    ASSERT_TRUE(params.has());
    EXPECT_TRUE(params.isTest());
    EXPECT_TRUE(params.IsUseUmeng());
    EXPECT_EQ(params.GetUmengAppkey(), "UMENG-APP-KEY-7");
    EXPECT_EQ(params.GetUmengChannel(), "desk");
    EXPECT_TRUE(params.IsUseGameAnalytics());
    EXPECT_EQ(params.GetGameAnalyticsGamekey(), "GA-GAME-KEY-7");
    EXPECT_EQ(params.GetGameAnalyticsSecretkey(), "GA-SECRET-KEY-7");
    EXPECT_EQ(params.GetBannerHeight(), 120);
    EXPECT_FALSE(params.IsShowReview());
    EXPECT_EQ(params.GetReviewUrl(), "https://store.example/giftcarver");
}

// No configuration at all, an empty object and a broken text read the same: nothing is on.
TEST(SdkConfigParamsTest, WithoutKeysEveryReaderAnswersOffExceptTheReview) {
    // In order: nothing, an object without keys, valid JSON that is no object, an object cut off
    // after a key, and plain words.
    for (const char* text : {"", "{}", "[1,2]", "{\"bannerHeight\":", "not json"}) {
        SdkConfigParams params;
        params.Read(text);
        EXPECT_FALSE(params.isTest()) << text;
        EXPECT_FALSE(params.IsUseUmeng()) << text;
        EXPECT_FALSE(params.IsUseGameAnalytics()) << text;
        EXPECT_EQ(params.GetUmengChannel(), "") << text;
        EXPECT_EQ(params.GetGameAnalyticsSecretkey(), "") << text;
        EXPECT_EQ(params.GetBannerHeight(), 0) << text;
        EXPECT_TRUE(params.IsShowReview()) << text;
        EXPECT_EQ(params.GetReviewUrl(), "") << text;
    }
}

TEST(SdkConfigParamsTest, ATextThatIsNoObjectIsLoggedWithoutItsContent) {
    engine::LogCapture log;
    SdkConfigParams params;
    // Valid JSON, but an array. The key inside it lets the loop below notice if the error line
    // quoted the rejected text.
    params.Read(R"(["GA-SECRET-KEY-7"])");
    EXPECT_FALSE(params.has());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GetConfigParam: the SDK configuration is not a JSON object"));
    for (const auto& record : log.Records()) EXPECT_EQ(record.message.find("GA-SECRET"), std::string::npos);
}

TEST(SdkConfigParamsTest, TheConfigurationIsReadOnce) {
    SdkConfigParams params;
    params.Read(R"({"bannerHeight":50})");
    // Ignored, because the first text was accepted; the height stays 50.
    params.Read(R"({"bannerHeight":90})");
    EXPECT_EQ(params.GetBannerHeight(), 50);
}

TEST(SdkConfigParamsTest, IsTestReadsOnceAndRetriesWhileItCannotRead) {
    engine::LogCapture log;
    SdkConfigParams unreadable;
    // "yes" can't be read as a number, so no result is stored: two calls to isTest give two error
    // lines, and both answer false.
    unreadable.Read(R"({"isCommonLog":"yes"})");
    EXPECT_FALSE(unreadable.isTest());
    EXPECT_FALSE(unreadable.isTest());
    EXPECT_EQ(log.Count(LogLevel::Error, "get isCommonLog configParams error "), 2u) << "each call tries again";

    SdkConfigParams on;
    on.Read(R"({"isCommonLog":1})");
    EXPECT_TRUE(on.isTest());
    EXPECT_TRUE(on.isTest());
}

TEST(SdkConfigParamsTest, HugeAndWrongKindNumbersReadZero) {
    SdkConfigParams params;
    // The height has twenty digits and exceeds even an unsigned 64-bit integer (about 1.8e19), so
    // it reads as 0, not as a clipped or wrapped value. 1.5 must not be cut down to 1, which would
    // switch the analytics on.
    params.Read(R"({"bannerHeight":99999999999999999999,"isUseUmeng":{"a":1},"isUseGameAnalytics":1.5})");
    EXPECT_EQ(params.GetBannerHeight(), 0);
    EXPECT_FALSE(params.IsUseUmeng());
    EXPECT_FALSE(params.IsUseGameAnalytics());
}

}  // namespace
