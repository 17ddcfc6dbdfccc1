/*
 * Checks Base64 encoding and decoding, and MD5 digests, against fixed pairs of input and output.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Base64.h"
#include "engine/Md5.h"

namespace {

struct Base64Case {
    std::string bytes;
    std::string text;
};

TEST(Base64Test, EncodesAndDecodesTheStandardVectors) {
    // The zero byte needs the explicit length 3, as a plain literal would end there. 00 FF FE
    // splits into the six-bit values 0, 15, 63 and 62, hence "AP/+".
    const Base64Case cases[] = {{"", ""},
                                {"f", "Zg=="},
                                {"fo", "Zm8="},
                                {"foo", "Zm9v"},
                                {"foobar", "Zm9vYmFy"},
                                {std::string("\0\xff\xfe", 3), "AP/+"},
                                {"{\"a\":\"礼品\"}", "eyJhIjoi56S85ZOBIn0="}};
    for (const Base64Case& c : cases) {
        EXPECT_EQ(engine::Base64Encode(c.bytes), c.text);
        EXPECT_EQ(engine::Base64Decode(c.text), c.bytes) << c.text;
    }
}

TEST(Base64Test, RefusesWhatIsNotStandardPaddedBase64) {
    // "Zh==" differs from the valid "Zg==" only in the four leftover bits, which must be zero;
    // "-_-_" uses the URL-safe alphabet.
    for (const std::string text : {"Zg", "Zg=", "Zm9v!A==", "Z===", "Zh==", "Zm=v", "Zg==Zg==", "Zm 9v", "-_-_"}) {
        std::string problem;
        EXPECT_FALSE(engine::Base64Decode(text, &problem).has_value()) << text;
        EXPECT_FALSE(problem.empty()) << text;
    }
}

TEST(Md5Test, WritesTheDigestInUpperCaseHexadecimal) {
    EXPECT_EQ(engine::Md5UpperHex(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(engine::Md5UpperHex("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(engine::Md5UpperHex("The quick brown fox jumps over the lazy dog"), "9E107D9D372BB6826BD81D3542A419D6");
    // The lengths around a block's end, where the padding takes one block or two.
    EXPECT_EQ(engine::Md5UpperHex(std::string(55, 'a')), "EF1772B6DFF9A122358552954AD0DF65");
    // 55 bytes, the 0x80 marker and the 8-byte length fill one 64-byte block exactly; a 56th byte
    // forces a second.
    EXPECT_EQ(engine::Md5UpperHex(std::string(56, 'a')), "3B0C8AC703F828B04C6C197006D17218");
    EXPECT_EQ(engine::Md5UpperHex(std::string(64, 'a')), "014842D480B571495A4A0363793F7367");
    EXPECT_EQ(engine::Md5UpperHex("礼品_" + std::string(200, 'x')), "63468593CD93C50B990EA0FD7619BB1D");
}

}  // namespace
