/*
 * Checks that ParseJson and ParsePlainJson accept nesting up to kMaxJsonDepth and refuse anything
 * deeper, and that ParseJson explains a refusal in its problem text. Broken JSON gets a different
 * message from JSON that is merely too deep.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/JsonText.h"

namespace engine {
namespace {

// Nested(2, '[', ']') gives [[1]].
std::string Nested(int levels, char open, char close, const std::string& inside = "1") {
    return std::string(static_cast<std::size_t>(levels), open) + inside +
           std::string(static_cast<std::size_t>(levels), close);
}

TEST(JsonTextTest, NestingUpToTheLimitIsReadAndDeeperIsRefused) {
    const struct {
        const char* name;
        std::string text;
        bool read;
    } cases[] = {
        {"arrays at the limit", Nested(kMaxJsonDepth, '[', ']'), true},
        {"arrays one deeper", Nested(kMaxJsonDepth + 1, '[', ']'), false},
        {"a hostile save", "{\"a\":" + Nested(100000, '[', ']') + ",\"b\":1}", false},
        {"objects one deeper", Nested(kMaxJsonDepth + 1, '[', ']', "{}"), false},
        {"a flat table", R"([{"ID":1,"Name":"x"},{"ID":2}])", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string problem;
        const auto json = ParseJson(c.text, &problem);
        EXPECT_EQ(json.has_value(), c.read);
        // The problem text stays empty exactly when the text was read, so callers can rely on
        // either sign.
        EXPECT_EQ(problem.empty(), c.read) << problem;
        // The limit is spelled out here while the cases follow kMaxJsonDepth, so changing it means
        // changing this text too.
        if (!c.read) EXPECT_NE(problem.find("deeper than 64"), std::string::npos) << problem;
        EXPECT_EQ(ParsePlainJson(c.text).has_value(), c.read);
    }
}

TEST(JsonTextTest, TextThatIsNoJsonSaysSo) {
    for (const char* text : {"", "{", "[1,]", "{} {}", "nul"}) {
        SCOPED_TRACE(text);
        std::string problem;
        EXPECT_FALSE(ParseJson(text, &problem).has_value());
        EXPECT_EQ(problem, "not valid JSON");
    }
    // An object that sorted its keys would begin with "a".
    EXPECT_EQ(ParseJson(R"({"b":1,"a":2})")->begin().key(), "b") << "keys keep their order";
}

}  // namespace
}  // namespace engine
