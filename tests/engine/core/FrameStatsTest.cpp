/*
 * Feeds known frame times to FrameStats, which takes seconds and reports milliseconds, and checks
 * its percentiles, its count over a budget and its summary line.
 */
#include <gtest/gtest.h>

#include "engine/FrameStats.h"

namespace engine {
namespace {

FrameStats FramesOfMs(std::initializer_list<double> milliseconds) {
    FrameStats stats;
    for (double ms : milliseconds) stats.Add(ms / 1000.0);
    return stats;
}

TEST(FrameStatsTest, PercentilesAreFramesThatRanNotAverages) {
    FrameStats stats;
    for (int i = 1; i <= 200; ++i) stats.Add(i / 1000.0);  // 1 ms to 200 ms
    // Rank 100 of 200 is the 100 ms frame; averaging the two middle frames would give 100.5.
    EXPECT_DOUBLE_EQ(stats.PercentileMs(0.5), 100.0);
    EXPECT_DOUBLE_EQ(stats.PercentileMs(0.99), 198.0);
    EXPECT_DOUBLE_EQ(stats.PercentileMs(1.0), 200.0);
    EXPECT_DOUBLE_EQ(stats.PercentileMs(0.0), 1.0);
}

TEST(FrameStatsTest, CountsOnlyFramesAboveTheBudget) {
    const FrameStats stats = FramesOfMs({16.6, 16.7, 16.8, 40.0, 2.0});
    // Only 16.8 and 40.0 exceed 16.7. The summary line counts three of five, since 16.7 is also
    // above 16.67.
    EXPECT_EQ(stats.CountOverMs(16.7), 2u);
    EXPECT_EQ(stats.Line(), "frame stats: 5 frames, median 16.70 ms, p99 40.00 ms, 3 over 16.7 ms (60.00 %)")
        << "the budget is a 60th of a second, 16.67 ms";
}

TEST(FrameStatsTest, RunWithoutFramesReportsZeros) {
    EXPECT_EQ(FrameStats().Line(), "frame stats: 0 frames, median 0.00 ms, p99 0.00 ms, 0 over 16.7 ms (0.00 %)");
}

}  // namespace
}  // namespace engine
