/*
 * Checks the conversion between colours and eight-digit hex text in both directions, then two
 * components that remember a colour. Each pair of digits holds one channel in the order red,
 * green, blue, alpha, scaled from 0..1 to 0..255. Text that does not fit gives white and an error
 * in the log, so a caller gets a usable colour either way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "framework/visual/HexColor.h"
#include "framework/visual/TKitBaseSprite.h"
#include "framework/visual/TkitTextMesh.h"

namespace {

TEST(HexColorTest, ColoursBecomeUpperCaseDigitsRoundedHalfToEven) {
    struct Case {
        engine::Color color;
        const char* text;
    };
    // NaN has no nearest end of the range and is expected as 00, while the infinities are held to
    // FF and 00.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {{1, 0.5f, 0, 1}, "FF8000FF"},  // 127.5 goes to the even 128
        {{0, 0, 0, 0}, "00000000"},
        {{1.0f / 255, 0.2f, 0.8f, 0.25f}, "0133CC40"},
        {{2, -1, 0, 1}, "FF0000FF"},  // outside 0..1: held to the ends
        {{nan, infinity, -infinity, 1}, "00FF00FF"},
    };
    for (const Case& c : cases) EXPECT_EQ(HexColor::ColorToHex(c.color), c.text) << c.text;
}

// Hex 80 is 128, so it reads back as 128/255 and not as the 0.5 that is written as 80. Text
// survives the round trip apart from its case; a colour may shift slightly.
TEST(HexColorTest, EightDigitsInEitherCaseReadBack) {
    const engine::Color color = HexColor::HexToColor("ff8000ff");
    EXPECT_EQ(color, engine::Color(1, 128.0f / 255, 0, 1));
    EXPECT_EQ(HexColor::HexToColor("0133CC40"), engine::Color(1.0f / 255, 51.0f / 255, 204.0f / 255, 64.0f / 255));
    struct RoundTrip {
        const char* text;
        const char* again;
    };
    for (const RoundTrip& c : {RoundTrip{"FF8000FF", "FF8000FF"}, RoundTrip{"ffFFaa00", "FFFFAA00"}}) {
        EXPECT_EQ(HexColor::ColorToHex(HexColor::HexToColor(c.text)), c.again);
    }
}

TEST(HexColorTest, AnythingButEightDigitsIsWhiteAndLogged) {
    // 1048576 valid digits, so nothing but the length is wrong.
    const std::string huge(1 << 20, 'F');
    // The explicit length keeps the NUL and the F after it; without it the string would end after
    // six characters. At eight characters it passes a length check and must fail on its content.
    const std::string withNul("FF00FF\0F", 8);
    for (const std::string& text : {std::string("FF8000F"), std::string("#FF8000F"), std::string("#FF8000FF"),
                                    std::string(""), std::string("FF8000FFF"), std::string("GG8000FF"),
                                    std::string("NaNNaNNa"), std::string(" F8000FF"), huge, withNul}) {
        // Shortened so that the huge text does not flood a failure message.
        SCOPED_TRACE(text.substr(0, 16));
        EXPECT_FALSE(HexColor::IsHexColor(text));
        // A new capture for each text, so an error logged for an earlier one cannot satisfy the
        // check.
        engine::LogCapture log;
        EXPECT_EQ(HexColor::HexToColor(text), engine::Color::white());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "填写的颜色格式错误   "));
    }
    EXPECT_TRUE(HexColor::IsHexColor("0123abCD"));
}

TEST(HexColorTest, ImagesAndTextsRememberTheColourTheyWereMadeWith) {
    engine::World world;
    engine::GameObject& tinted = world.CreateGameObject("Tinted");
    // The object stays inactive until the image has its colour and both components are attached.
    // Black is set after activation, to show that a later change is not followed.
    tinted.SetActive(false);
    tinted.AddComponent<engine::ui::Image>().SetColor({0.2f, 0.4f, 0.6f, 1});
    auto& sprite = tinted.AddComponent<TKitBaseSprite>();
    auto& noText = tinted.AddComponent<TkitTextMesh>();
    tinted.SetActive(true);
    tinted.GetComponent<engine::ui::Image>()->SetColor(engine::Color::black());

    EXPECT_EQ(sprite.color, engine::Color(0.2f, 0.4f, 0.6f, 1)) << "the colour at set-up, not the later one";
    EXPECT_EQ(noText.color, engine::Color::white()) << "an image is not a text";
}

}  // namespace
