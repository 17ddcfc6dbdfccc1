/*
 * Measures each drawing pass twice, with a GL timer query and with the CPU clock, and sums both
 * into totals that are printed as means. Begin and End bracket a pass, and EndFrame closes the
 * frame, moves on to the next ring slot and collects the old results in it. Nothing is created or
 * measured before Enable.
 */
#include "GlPassTimer.h"

#include <cstdio>

namespace engine {
namespace {

// Indexed by Pass, so the order must follow the enum.
constexpr const char* kPassNames[] = {"shadows", "texture cameras", "screen cameras", "ui"};

}  // namespace

GlPassTimer::~GlPassTimer() {
    if (!enabled_) return;
    for (auto& frame : queries_) glDeleteQueries(kPassCount, frame.data());
}

void GlPassTimer::Enable() {
    if (enabled_) return;
    enabled_ = true;
    for (auto& frame : queries_) glGenQueries(kPassCount, frame.data());
}

void GlPassTimer::Begin(Pass pass) {
    if (!enabled_) return;
#if defined(GL_TIME_ELAPSED)
    // GL allows one active GL_TIME_ELAPSED query at a time, so passes must not nest.
    glBeginQuery(GL_TIME_ELAPSED, queries_[frame_ % kFramesInFlight][pass]);
    issued_[frame_ % kFramesInFlight][pass] = true;
#endif
    cpuStart_[pass] = std::chrono::steady_clock::now();
}

void GlPassTimer::End(Pass pass) {
    if (!enabled_) return;
#if defined(GL_TIME_ELAPSED)
    glEndQuery(GL_TIME_ELAPSED);
#endif
    cpuThisFrame_[pass] +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - cpuStart_[pass]).count();
}

void GlPassTimer::EndFrame() {
    if (!enabled_) return;
    for (int pass = 0; pass < kPassCount; ++pass) {
        totals_[pass].cpuMs += cpuThisFrame_[pass];
        ++totals_[pass].cpuFrames;
        cpuThisFrame_[pass] = 0.0;
    }
    ++frame_;
    // The slot written next is the oldest: its results are read before it is reused.
    const int oldest = frame_ % kFramesInFlight;
    for (int pass = 0; pass < kPassCount; ++pass) {
        // Asking for the result of a query never begun is a GL error, so passes that did not run
        // are left out.
        if (!issued_[oldest][pass]) continue;
        GLuint64 nanoseconds = 0;
#if defined(GL_TIME_ELAPSED)
        // This call waits until the result is there. With four slots, frame 0's queries are read
        // at the end of frame 3, just before frame 4 reuses them.
        glGetQueryObjectui64v(queries_[oldest][pass], GL_QUERY_RESULT, &nanoseconds);
#endif
        totals_[pass].gpuMs += static_cast<double>(nanoseconds) * 1e-6;
        ++totals_[pass].gpuFrames;
        issued_[oldest][pass] = false;
    }
}

std::string GlPassTimer::Line() const {
    if (!enabled_) return {};
    std::string line = "pass times (GL timer | CPU) in ms a frame:";
    for (int pass = 0; pass < kPassCount; ++pass) {
        const Totals& totals = totals_[pass];
        // At least 1, so that a report before the first EndFrame does not divide by zero.
        const double frames = totals.cpuFrames > 0 ? totals.cpuFrames : 1;
        // A pass that did not run in a frame counts as 0 ms in it.
        const double gpu = totals.gpuMs / frames;
        char part[96];
        std::snprintf(part, sizeof part, "%s %s %.2f | %.2f", pass == 0 ? "" : ",", kPassNames[pass], gpu,
                      totals.cpuMs / frames);
        line += part;
    }
    return line;
}

}  // namespace engine
