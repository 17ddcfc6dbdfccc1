/*
 * Checks how a Text component becomes a picture on the canvas: placement, colour, reuse of the
 * raster, the frame's allowance, canvas scale, best fit, and the characters gathered for warming
 * up. The fixture puts a label into a UiScene, the canvas collects draw commands into a
 * UiDrawList, and the tests measure the image, rectangle and colour of those commands. Checks on
 * glyph pixels use thresholds rather than exact pictures.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/Screen.h"
#include "engine/ui/Text.h"
#include "support/ImageProbe.h"
#include "support/UiScene.h"

namespace engine::ui {
namespace {

using testsupport::ImageProbe;

class TextTest : public ::testing::Test {
protected:
    // Leaves box_ pointing at the rectangle of the newest label; the tests read it or clone its
    // object afterwards.
    Text& Label(const std::string& text, Vector2 size, TextAlignment alignment = TextAlignment::MiddleCenter) {
        box_ = &scene_.Box("label", {0, 0}, size);
        Text& label = box_->gameObject().AddComponent<Text>();
        label.SetText(text);
        label.SetFontSize(48);
        label.SetAlignment(alignment);
        return label;
    }

    // The one quad the canvas draws for the label.
    UiDrawCommand Draw() {
        // A new list per call keeps commands of earlier draws out of the count. When nothing was
        // drawn the expectation fails, but a default command is returned instead of reading the
        // front of an empty list.
        UiDrawList list;
        scene_.canvas->CollectUi(list);
        EXPECT_EQ(list.commands.size(), 1u);
        return list.commands.empty() ? UiDrawCommand{} : list.commands.front();
    }

    testsupport::UiScene scene_;
    RectTransform* box_ = nullptr;
};

TEST_F(TextTest, ATaggedChineseTextShowsItsColourInsideItsRectangle) {
    Label("礼品价值 <color=#00FF00>12.34K/秒</color>", {600, 200});
    const UiDrawCommand quad = Draw();
    ASSERT_NE(quad.image, nullptr);
    const Rect box = box_->screenRect();
    EXPECT_GE(quad.screenRect.x, box.x);
    EXPECT_LE(quad.screenRect.x + quad.screenRect.width, box.x + box.width);
    EXPECT_EQ(quad.screenRect.width, static_cast<float>(quad.image->width()));  // drawn pixel for pixel

    // Every green pixel of the picture lands inside the rectangle on the screen.
    int green = 0;
    for (int y = 0; y < quad.image->height(); ++y) {
        for (int x = 0; x < quad.image->width(); ++x) {
            const Color c = quad.image->GetPixel(x, y);
            // Pixels less than half opaque, such as soft glyph edges, are left out.
            if (c.a < 0.5f || !ImageProbe::Greenish(c)) continue;
            ++green;
            // Image rows count down from the top while screen y grows upwards, so the row is
            // flipped: in a picture 60 high, row 0 lands 59.5 above the quad's bottom. The added
            // 0.5 aims at the pixel's centre.
            const Vector2 onScreen(quad.screenRect.x + static_cast<float>(x) + 0.5f,
                                   quad.screenRect.y + static_cast<float>(quad.image->height() - 1 - y) + 0.5f);
            EXPECT_TRUE(box.Contains(onScreen)) << onScreen.x << ", " << onScreen.y;
        }
    }
    // A picture without any green would pass the loop above, so a minimum is needed. The next
    // check does the same for the untagged part, which stays white.
    EXPECT_GT(green, 100);
    EXPECT_GT(ImageProbe{*quad.image}.CountInked(ImageProbe::Whitish), 100);
}

// The two factors are the share of the free space, box size minus quad size, that lies left of and
// below the text.
struct AlignmentCase {
    TextAlignment alignment;
    float horizontal;  // 0 left, 0.5 centre, 1 right
    float vertical;    // 0 bottom, 0.5 middle, 1 top
};

TEST_F(TextTest, AlignmentMovesTheTextInItsRectangle) {
    const AlignmentCase cases[] = {
        {TextAlignment::UpperLeft, 0, 1},      {TextAlignment::UpperCenter, 0.5f, 1},
        {TextAlignment::MiddleRight, 1, 0.5f}, {TextAlignment::MiddleCenter, 0.5f, 0.5f},
        {TextAlignment::LowerLeft, 0, 0},      {TextAlignment::LowerRight, 1, 0},
    };
    Text& label = Label("礼品", {800, 400});
    const Rect box = box_->screenRect();
    for (const AlignmentCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        label.SetAlignment(c.alignment);
        const Rect quad = Draw().screenRect;
        // A quad 100 wide in the 800 wide box leaves 700 free, so it would start 0, 350 or 700
        // from the left edge.
        EXPECT_NEAR(quad.x, box.x + (box.width - quad.width) * c.horizontal, 1.0f);
        EXPECT_NEAR(quad.y, box.y + (box.height - quad.height) * c.vertical, 1.0f);
    }
}

TEST_F(TextTest, TheRasterIsKeptUntilItsInputsChange) {
    Text& label = Label("礼品价值", {600, 200});
    const auto picture = Draw().image;
    ASSERT_NE(picture, nullptr);
    // The revision rises when an image is redrawn, which tells a redraw from a reuse even if the
    // image object stays the same.
    const auto drawn = picture->revision();
    EXPECT_EQ(Draw().image->revision(), drawn);

    label.SetColor(Color(1, 1, 1, 0.5f));  // a fade
    const UiDrawCommand faded = Draw();
    // Alpha travels in the command's colour and not in the pixels, so a fade needs no new raster.
    EXPECT_EQ(faded.image->revision(), drawn);
    EXPECT_FLOAT_EQ(faded.color.a, 0.5f);

    // The alpha is the same as before, so the red alone must cause the redraw: it is baked into
    // the pixels.
    label.SetColor(Color(1, 0, 0, 0.5f));
    const UiDrawCommand red = Draw();
    EXPECT_EQ(red.image, picture);  // redrawn in place
    EXPECT_GT(red.image->revision(), drawn);
    EXPECT_GT(ImageProbe{*red.image}.CountInked(ImageProbe::Reddish), 50);

    label.SetText("礼品");
    const UiDrawCommand shorter = Draw();
    EXPECT_LT(shorter.screenRect.width, red.screenRect.width);

    // A copy draws its own picture: changing it leaves the original's alone.
    GameObject& copy = scene_.world.Instantiate(label.gameObject(), &scene_.canvas->transform());
    copy.GetComponent<Text>()->SetText("礼品价值礼品价值");
    UiDrawList list;
    scene_.canvas->CollectUi(list);
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_NE(list.commands[0].image, list.commands[1].image);
    // The original with its two characters is collected first, the copy with eight second.
    EXPECT_LT(list.commands[0].screenRect.width, list.commands[1].screenRect.width);

    // Draw() expects exactly one command, so the list is collected by hand. The copy is inactive
    // and the label's alpha is 0, so neither may add a command.
    label.SetColor(Color(1, 0, 0, 0));
    copy.SetActive(false);
    list.Clear();
    scene_.canvas->CollectUi(list);
    EXPECT_TRUE(list.commands.empty());  // fully faded out
}

TEST_F(TextTest, ATextWaitsForItsPictureWhenTheFramesAllowanceIsSpent) {
    Label("礼品价值", {600, 200});
    GameObject& second = scene_.world.Instantiate(box_->gameObject(), &scene_.canvas->transform());
    second.GetComponent<Text>()->SetText("离线收益");

    NewContentAllowance small(1);
    UiDrawList list;
    list.allowance = &small;
    scene_.canvas->CollectUi(list);
    EXPECT_EQ(list.commands.size(), 1u) << "the first text draws itself, the second waits";
    EXPECT_TRUE(small.refused());

    // One unit is enough for two commands here, because a picture that is kept takes nothing from
    // the allowance.
    NewContentAllowance next(1);
    list.Clear();
    list.allowance = &next;
    scene_.canvas->CollectUi(list);
    EXPECT_EQ(list.commands.size(), 2u) << "the first keeps its picture, the second draws its own";
    EXPECT_FALSE(next.refused());

    // A changed text asks anew; short of allowance its old picture stands in.
    second.GetComponent<Text>()->SetText("领取");
    // With 1 spent out of 0, nothing is left for a new picture.
    NewContentAllowance spent(0);
    spent.Spend(1);
    list.Clear();
    list.allowance = &spent;
    scene_.canvas->CollectUi(list);
    // Both texts are drawn despite the refusal. In the first collection the second text had no
    // earlier picture to fall back on and was left out.
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_TRUE(spent.refused());
}

TEST_F(TextTest, TextIsRasterizedAtTheCanvasScaleAndWrapsInItsRectangle) {
    Text& label = Label("礼品价值礼品价值礼品价值", {300, 600}, TextAlignment::UpperLeft);
    const UiDrawCommand atReference = Draw();
    ASSERT_NE(atReference.image, nullptr);
    EXPECT_LE(atReference.image->width(), 300);
    const int referenceHeight = atReference.image->height();
    // Twelve full-width characters at size 48 need about 576 pixels, nearly twice the 300
    // available, so at least two lines are certain.
    EXPECT_GE(referenceHeight, 2 * 48);  // broken into lines

    // The canvas scale drops to 0.5, which makes the 300 wide rectangle 150 pixels wide on the
    // screen.
    Screen::SetSize(540, 960);
    const UiDrawCommand atHalf = Draw();
    ASSERT_NE(atHalf.image, nullptr);
    EXPECT_LE(atHalf.image->width(), 150);
    EXPECT_NEAR(atHalf.image->height(), referenceHeight / 2, 4);

    label.SetWrap(false);
    // At half scale the twelve characters take about 288 pixels in one line.
    EXPECT_GT(Draw().image->width(), 150);  // one long line past the rectangle
}

TEST_F(TextTest, BestFitShrinksTheTextUntilItFits) {
    // At size 80 three of the sixteen characters fit in a line, giving six lines and about 480
    // pixels of height against 120. At size 10 a single line of about 160 is enough, so the size
    // used must lie strictly between the limits.
    Text& label = Label("礼品价值礼品价值礼品价值礼品价值", {300, 120});
    label.SetResizeTextForBestFit(true);
    label.SetResizeTextMinSize(10);
    label.SetResizeTextMaxSize(80);
    const UiDrawCommand quad = Draw();
    ASSERT_NE(quad.image, nullptr);
    EXPECT_LT(label.fontSizeUsed(), 80);
    EXPECT_GT(label.fontSizeUsed(), 10);
    EXPECT_LE(quad.image->height(), 120);
    EXPECT_LE(quad.image->width(), 300);
}

// What a loading screen warms up for a panel: every text of the tree, hidden
// ones too, by the pixel size it will be drawn at, without its colour tags.
TEST_F(TextTest, APanelsCharactersAreCollectedByTheSizeTheyAreDrawnAt) {
    struct Case {
        const char* text;
        int fontSize;
        bool bestFit;
        bool hidden;
    };
    const Case cases[] = {
        {"礼品<color=#FF0000>价值</color>", 20, false, false},
        {"0/秒", 20, false, true},   // on an inactive object
        {"切割", 31, false, false},  // 15.5 pixels round to 16
        {"增加", 12, true, false},   // best fit: its largest size, 40
    };
    GameObject& panel = scene_.world.CreateGameObject("panel");
    for (const Case& c : cases) {
        GameObject& child = scene_.world.CreateGameObject(c.text, &panel.transform());
        Text& text = child.AddComponent<Text>();
        text.SetText(c.text);
        text.SetFontSize(c.fontSize);
        text.SetResizeTextForBestFit(c.bestFit);
        // Set on each text, but it counts for the best fit one alone: the others are listed by
        // their own font size.
        text.SetResizeTextMaxSize(40);
        child.SetActive(!c.hidden);
    }

    // At scale 0.5 the sizes are 20 to 10, 31 to 16 and 40 to 20. The two texts of size 10 share
    // one entry in tree order, and the extra characters are appended to each entry.
    const std::map<int, std::string> expected = {{10, "礼品价值0/秒+1"}, {16, "切割+1"}, {20, "增加+1"}};
    EXPECT_EQ(Text::CharactersBySize(panel, 0.5f, "+1"), expected);
    // The extra characters do not create an entry by themselves.
    EXPECT_TRUE(Text::CharactersBySize(scene_.world.CreateGameObject("no texts"), 0.5f, "+1").empty());
}

}  // namespace
}  // namespace engine::ui
