/*
 * Draws the runs of a simulation into one image in memory and saves it as a PNG. Write lays out
 * four panels, each with a function that takes one number from a sample, and gives each panel to a
 * PanelDrawer. That finds the range of the values first, because its X and Y turn seconds and
 * values into pixels with it, and then paints from back to front. All painting ends in Blend,
 * which clips at the image's edges.
 */
#include "app/EconomyChart.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "data/GameDataUtils.h"
#include "engine/Image.h"
#include "engine/TextRasterizer.h"

namespace {

using Run = EconomySimulator::Run;
using Sample = EconomySimulator::Sample;

constexpr engine::Color kBackground{0.98f, 0.97f, 0.94f};
constexpr engine::Color kPanel{1.0f, 1.0f, 1.0f};
constexpr engine::Color kGrid{0.86f, 0.85f, 0.82f};
constexpr engine::Color kAxis{0.35f, 0.33f, 0.30f};
constexpr engine::Color kInk{0.15f, 0.14f, 0.13f};
constexpr int kTitleSize = 26;
constexpr int kLabelSize = 15;
constexpr int kMargin = 24;
constexpr int kTitleHeight = 56;
constexpr int kAxisRoom = 78;  // left of a panel's plot, for its tick labels
constexpr int kBottomRoom = 58;
constexpr int kHeadRoom = 34;  // above a panel's plot, for its name

struct Box {
    int x = 0;
    int y = 0;  // from the top
    int width = 0;
    int height = 0;
};

// One panel: what it shows of a sample, and how a value maps to its height.
struct Panel {
    std::string name;
    std::function<double(const Sample&)> value;
    bool logScale = false;
};

// Works for amounts too large for a double: GMP splits the number into a mantissa from 0.5 up to 1
// and a power of two, whose logarithms are added. 1000 is 0.9765625 x 2^10, so -0.0103 + 3.0103 =
// 3. Zero and less give 0, the same as an amount of 1.
double Log10(const BigInteger& amount) {
    if (amount <= 0) return 0.0;
    long exponent = 0;
    const double mantissa = mpz_get_d_2exp(&exponent, amount.get_mpz_t());
    return std::log10(mantissa) + static_cast<double>(exponent) * std::log10(2.0);
}

// Pixels outside the image are dropped, so callers need not clip. The colour's alpha is only the
// weight of the mix.
void Blend(engine::Image& image, int x, int y, engine::Color color) {
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return;
    const engine::Color under = image.GetPixel(x, y);
    image.SetPixel(x, y, engine::Color::Lerp(under, {color.r, color.g, color.b, 1.0f}, color.a));
}

void FillRect(engine::Image& image, const Box& box, engine::Color color) {
    for (int y = box.y; y < box.y + box.height; ++y) {
        for (int x = box.x; x < box.x + box.width; ++x) Blend(image, x, y, color);
    }
}

// A line two pixels wide.
void DrawLine(engine::Image& image, double x0, double y0, double x1, double y1, engine::Color color) {
    // One step per pixel of the longer side leaves no gaps: from (0,0) to (10,4) takes 10 steps,
    // each 0.4 down. At least one step is made, so a line of no length does not divide by zero.
    const double length = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    const int steps = std::max(1, static_cast<int>(std::ceil(length)));
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
        const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
        // Neighbouring steps cover some pixels again, so a translucent run colour comes out denser
        // than its alpha.
        Blend(image, x, y, color);
        Blend(image, x + 1, y, color);
        Blend(image, x, y + 1, color);
    }
}

enum class Anchor { Left, Centre, Right };

// `y` is the top of the text, and the anchor says which point of it lies at `x`: a picture 40 wide
// at x = 100 starts at 100, 80 or 60 for Left, Centre and Right.
void DrawText(engine::Image& image, const std::string& text, int size, int x, int y, Anchor anchor,
              engine::Color color = kInk) {
    const engine::Image picture = engine::TextRasterizer::Shared().RenderText(text, size, color, {}, 0);
    const int left = anchor == Anchor::Left     ? x
                     : anchor == Anchor::Centre ? x - picture.width() / 2
                                                : x - picture.width();
    for (int py = 0; py < picture.height(); ++py) {
        for (int px = 0; px < picture.width(); ++px) {
            const engine::Color pixel = picture.GetPixel(px, py);
            if (pixel.a > 0.0f) Blend(image, left + px, y + py, pixel);
        }
    }
}

// A colour of its own for each run, round the hue circle.
engine::Color RunColour(std::size_t run, std::size_t runs) {
    // The hue runs from 0 up to but not including 6, one sixth of the circle per unit. Run 1 of 4
    // gets 1.5: sector 1, halfway, so red 0.4, green 0.8, blue 0.1. With more than 20 runs the
    // lines are fainter, so that the crowd shows where it is dense.
    const double hue = 6.0 * static_cast<double>(run) / static_cast<double>(std::max<std::size_t>(runs, 1));
    const double f = hue - std::floor(hue);
    const auto sector = static_cast<int>(hue) % 6;
    const float q = static_cast<float>(1.0 - f);
    const float t = static_cast<float>(f);
    const float alpha = runs > 20 ? 0.35f : 0.8f;
    const float dim = 0.8f;
    switch (sector) {
        case 0:
            return {dim, t * dim, 0.1f, alpha};
        case 1:
            return {q * dim, dim, 0.1f, alpha};
        case 2:
            return {0.1f, dim, t * dim, alpha};
        case 3:
            return {0.1f, q * dim, dim, alpha};
        case 4:
            return {t * dim, 0.1f, dim, alpha};
        default:
            return {dim, 0.1f, q * dim, alpha};
    }
}

// "h:mm" of play.
std::string TimeLabel(int seconds) {
    // 5430 seconds are 90 whole minutes, which leave 30 after the hour: "1:30".
    const int minutes = seconds / 60 % 60;
    return std::to_string(seconds / 3600) + ":" + (minutes < 10 ? "0" : "") + std::to_string(minutes);
}

// The smallest step that fits at most 8 times: 4 hours (14400 s) take 1800 s, a label every half
// hour.
int TimeStep(int span) {
    for (const int step : {60, 120, 300, 600, 900, 1800, 3600, 7200, 14400, 28800, 86400}) {
        if (span / step <= 8) return step;
    }
    return 86400;
}

// Whole steps of a linear axis from 0 to past `top`.
double LinearStep(double top) {
    // Aims at about five steps, rounded up to 1, 2 or 5 times a power of ten: a top of 23 gives
    // 4.6 and so a step of 5. A top under 1 counts as 1, which keeps log10 away from 0.
    const double rough = std::max(top, 1.0) / 5.0;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (power * factor >= rough) return power * factor;
    }
    return power * 10.0;
}

// Keeps references to the image, the panel and the runs, so these must outlive it. The constructor
// settles the plot area and the range, which Draw relies on.
class PanelDrawer {
public:
    // The span is at least 1 second because X divides by it.
    PanelDrawer(engine::Image& image, const Box& box, const Panel& panel, const std::vector<Run>& runs, int seconds)
        : image_(image), box_(box), panel_(panel), runs_(runs), seconds_(std::max(seconds, 1)) {
        plot_ = {box.x + kAxisRoom, box.y + kHeadRoom, box.width - kAxisRoom - 12,
                 box.height - kHeadRoom - kBottomRoom};
        FindRange();
    }

    // The order is the layering: grid lines lie under the runs, and the two axes go on last so
    // that no run covers them.
    void Draw() {
        FillRect(image_, box_, kPanel);
        DrawText(image_, panel_.name, kLabelSize + 3, box_.x + kAxisRoom, box_.y + 8, Anchor::Left);
        DrawValueAxis();
        DrawTimeAxis();
        for (std::size_t r = 0; r < runs_.size(); ++r) DrawRun(runs_[r], RunColour(r, runs_.size()));
        DrawLine(image_, plot_.x, plot_.y, plot_.x, plot_.y + plot_.height, kAxis);
        DrawLine(image_, plot_.x, plot_.y + plot_.height, plot_.x + plot_.width, plot_.y + plot_.height, kAxis);
        DrawText(image_, "hours of play", kLabelSize, plot_.x + plot_.width,
                 plot_.y + plot_.height + 8 + kLabelSize + 4, Anchor::Right, kAxis);
    }

private:
    void FindRange() {
        double top = 0.0;
        double lowestAboveZero = -1.0;
        for (const Run& run : runs_) {
            for (const Sample& sample : run.samples) {
                const double value = panel_.value(sample);
                top = std::max(top, value);
                if (value > 0.0 && (lowestAboveZero < 0.0 || value < lowestAboveZero)) lowestAboveZero = value;
            }
        }
        if (panel_.logScale) {
            // Whole powers of 1000, where the unit words change; an amount of 0 stands at the bottom.
            bottom_ = lowestAboveZero < 0.0 ? 0.0 : std::floor(lowestAboveZero / 3.0) * 3.0;
            // On a log panel the values are powers of ten: a highest value of 13.5 and a lowest
            // above zero of 4.2 give an axis from 3 to 15. The top is at least 3 above the bottom,
            // or Y would divide by zero when all values are equal.
            top_ = std::max(bottom_ + 3.0, std::ceil(top / 3.0) * 3.0);
            step_ = top_ - bottom_ > 24.0 ? 6.0 : 3.0;
        } else {
            step_ = LinearStep(top);
            // For a top of 23 and a step of 5 the axis ends at 25. With nothing but zeros it is
            // still one step high, again for the division in Y.
            top_ = std::max(step_, std::ceil(top / step_) * step_);
            bottom_ = 0.0;
        }
    }

    [[nodiscard]] double X(int seconds) const {
        return plot_.x + static_cast<double>(plot_.width) * seconds / seconds_;
    }
    [[nodiscard]] double Y(double value) const {
        // The clamp puts a zero amount, which Log10 gives as 0, on the bottom line even when the
        // axis starts higher. Image rows count downwards, hence the subtraction below.
        const double share = (std::clamp(value, bottom_, top_) - bottom_) / (top_ - bottom_);
        return plot_.y + plot_.height - share * plot_.height;
    }

    [[nodiscard]] std::string ValueLabel(double value) const {
        if (!panel_.logScale) return std::to_string(static_cast<long long>(value));
        BigInteger amount = 1;
        mpz_ui_pow_ui(amount.get_mpz_t(), 10, static_cast<unsigned long>(value));
        // The money text shows amounts below 1000 with the thousands word; the axis shows them as they are.
        return amount < 1000 ? amount.get_str() : GameDataUtils::getUnitOnePointString(amount);
    }

    void DrawValueAxis() {
        // The small allowance keeps the topmost line when repeated adding lands a hair above
        // `top_`.
        for (double value = bottom_; value <= top_ + 1e-9; value += step_) {
            const double y = Y(value);
            DrawLine(image_, plot_.x, y, plot_.x + plot_.width, y, kGrid);
            DrawText(image_, ValueLabel(value), kLabelSize, plot_.x - 8, static_cast<int>(y) - kLabelSize / 2 - 2,
                     Anchor::Right);
        }
    }

    void DrawTimeAxis() {
        const int step = TimeStep(seconds_);
        for (int t = 0; t <= seconds_; t += step) {
            const double x = X(t);
            DrawLine(image_, x, plot_.y, x, plot_.y + plot_.height, kGrid);
            DrawText(image_, TimeLabel(t), kLabelSize, static_cast<int>(x), plot_.y + plot_.height + 8, Anchor::Centre);
        }
    }

    // The samples are averaged over columns of a few pixels: the money's saw teeth
    // between two shopping trips would otherwise hide the trend.
    void DrawRun(const Run& run, engine::Color colour) {
        // On the log panels the values averaged are already logarithms, so a column shows the mean
        // power of ten and not the mean amount.
        constexpr double kColumnPixels = 3.0;
        double previousX = -1.0;
        double previousY = 0.0;
        double sum = 0.0;
        int count = 0;
        int column = -1;
        // Ends a column: joins its mean to the previous column's point and starts a new sum. The
        // first point has nothing to join, which the negative `previousX` marks, so a run within a
        // single column draws no line.
        const auto flush = [&](double x) {
            if (count == 0) return;
            const double y = Y(sum / count);
            if (previousX >= 0.0) DrawLine(image_, previousX, previousY, x, y, colour);
            previousX = x;
            previousY = y;
            sum = 0.0;
            count = 0;
        };
        for (const Sample& sample : run.samples) {
            const double x = X(sample.seconds);
            const int sampleColumn = static_cast<int>((x - plot_.x) / kColumnPixels);
            // Samples have to come in order of time, as a change of column is what closes the one
            // before. On the first sample the count is still 0 and flush does nothing.
            if (sampleColumn != column) flush(plot_.x + column * kColumnPixels);
            column = sampleColumn;
            sum += panel_.value(sample);
            ++count;
        }
        // The last column has no later sample to close it.
        flush(plot_.x + column * kColumnPixels);
    }

    engine::Image& image_;
    Box box_;
    const Panel& panel_;
    const std::vector<Run>& runs_;
    int seconds_;
    Box plot_;
    double bottom_ = 0.0;
    double top_ = 1.0;
    double step_ = 1.0;
};

}  // namespace

bool EconomyChart::Write(const std::vector<Run>& runs, int seconds, const std::string& title,
                         const std::filesystem::path& file, std::string& error) {
    engine::Image image(kWidth, kHeight, kBackground);
    DrawText(image, title, kTitleSize, kMargin, 14, Anchor::Left);
    // Drawn row by row, two to a row. The vector must live through the loop, since each
    // PanelDrawer refers to its panel.
    const std::vector<Panel> panels = {
        {"money (log scale)", [](const Sample& s) { return Log10(s.money); }, true},
        {"income per second (log scale)", [](const Sample& s) { return Log10(s.income); }, true},
        {"booths", [](const Sample& s) { return static_cast<double>(s.booths); }, false},
        {"gift level", [](const Sample& s) { return static_cast<double>(s.giftLevel); }, false},
    };
    // Three margins: left, between and right. That makes panels of (1600 - 72) / 2 = 764 by (1000
    // - 56 - 72) / 2 = 436 pixels.
    const int panelWidth = (kWidth - 3 * kMargin) / 2;
    const int panelHeight = (kHeight - kTitleHeight - 3 * kMargin) / 2;
    for (std::size_t i = 0; i < panels.size(); ++i) {
        const int column = static_cast<int>(i % 2);
        const int row = static_cast<int>(i / 2);
        const Box box{kMargin + column * (panelWidth + kMargin), kTitleHeight + kMargin + row * (panelHeight + kMargin),
                      panelWidth, panelHeight};
        PanelDrawer(image, box, panels[i], runs, seconds).Draw();
    }
    if (!image.SavePng(file)) {
        error = "cannot write the chart to \"" + file.string() + "\"";
        return false;
    }
    return true;
}
