#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// How long the frames of a run worked, for a report at its end: the median,
// the 99th percentile and how many frames went over a budget.
class FrameStats {
public:
    // A frame at 60 per second.
    static constexpr double kFrameBudgetMs = 1000.0 / 60.0;

    void Add(double seconds) { frameMs_.push_back(seconds * 1000.0); }
    [[nodiscard]] std::size_t count() const { return frameMs_.size(); }
    // The frame time below which `share` (0 to 1) of the frames lie, nearest rank; 0 without frames.
    [[nodiscard]] double PercentileMs(double share) const;
    [[nodiscard]] std::size_t CountOverMs(double budgetMs) const;
    // "frame stats: 812 frames, median 2.41 ms, p99 9.80 ms, 3 over 16.7 ms (0.37 %)".
    [[nodiscard]] std::string Line(double budgetMs = kFrameBudgetMs) const;

private:
    std::vector<double> frameMs_;
};

}  // namespace engine
