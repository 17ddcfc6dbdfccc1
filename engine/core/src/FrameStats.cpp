/*
 * Summarises the recorded frame times as percentiles, a count over a budget and one printable
 * line; with no frames the figures are zero.
 */
#include "engine/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

double FrameStats::PercentileMs(double share) const {
    if (frameMs_.empty()) return 0.0;
    std::vector<double> sorted = frameMs_;
    // Nearest rank: for 5 frames and share 0.5 the rank is ceil(2.5) = 3, so index 2 is returned,
    // a real frame time and not an average.
    const std::size_t rank = static_cast<std::size_t>(std::ceil(std::clamp(share, 0.0, 1.0) * sorted.size()));
    const std::size_t at = rank == 0 ? 0 : rank - 1;
    // Partial ordering is enough for one rank, and working on a copy keeps the recorded order.
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(at), sorted.end());
    return sorted[at];
}

std::size_t FrameStats::CountOverMs(double budgetMs) const {
    return static_cast<std::size_t>(
        std::count_if(frameMs_.begin(), frameMs_.end(), [budgetMs](double ms) { return ms > budgetMs; }));
}

std::string FrameStats::Line(double budgetMs) const {
    const std::size_t over = CountOverMs(budgetMs);
    const double share = frameMs_.empty() ? 0.0 : 100.0 * static_cast<double>(over) / frameMs_.size();
    char line[160];
    std::snprintf(line, sizeof line, "frame stats: %zu frames, median %.2f ms, p99 %.2f ms, %zu over %.1f ms (%.2f %%)",
                  frameMs_.size(), PercentileMs(0.5), PercentileMs(0.99), over, budgetMs, share);
    return line;
}

}  // namespace engine
