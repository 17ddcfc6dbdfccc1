/*
 * Turns a finger-path file into a list of evenly spaced points. The arguments are checked first,
 * then the file is read and parsed, its path becomes a curve, and the curve is sampled. Points go
 * to `out` once every check has passed, so a failed run prints to `err` alone. Exit status 2 means
 * bad arguments, 1 a file or sampling that failed.
 */
#include "app/FingerPathCommand.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "data/JsonReader.h"
#include "engine/TextFile.h"
#include "tools/CurvesPath.h"
#include "tools/FingerPathFile.h"

namespace {

constexpr float kMaxOption = 1.0e6f;

// A positive, finite number no larger than kMaxOption.
std::optional<float> PositiveNumber(const std::string& text) {
    const std::optional<float> value = JsonReader::ParseFloat(text);
    // NaN compares false with both bounds, so the isfinite test is what keeps it out.
    if (!value || !std::isfinite(*value) || *value <= 0.0f || *value > kMaxOption) return std::nullopt;
    return value;
}

std::string Point(engine::Vector2 point) {
    char line[64];
    // Four decimals for each coordinate: (1, 2.5) becomes "1.0000 2.5000".
    std::snprintf(line, sizeof line, "%.4f %.4f", static_cast<double>(point.x), static_cast<double>(point.y));
    return line;
}

}  // namespace

int FingerPathCommand::Run(const AppOptions& options, std::ostream& out, std::ostream& err) {
    float spacing = kDefaultSpacing;
    float resolution = kDefaultResolution;
    std::optional<std::string> file;
    const auto& arguments = options.arguments;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--spacing" || argument == "--resolution") {
            // The ++i steps over the value, which would otherwise be taken for the file on the
            // next turn. An option in last place has no value and is refused like a bad number.
            const std::optional<float> value = i + 1 < arguments.size() ? PositiveNumber(arguments[++i]) : std::nullopt;
            if (!value) {
                err << "giftcarver finger-path: " << argument << " needs a number above 0, at most 1000000\n";
                return 2;
            }
            (argument == "--spacing" ? spacing : resolution) = *value;
        } else if (!file && argument.rfind("--", 0) != 0) {
            // The first argument without a leading "--" is the file; a second one falls through to
            // the error below.
            file = argument;
        } else {
            err << "giftcarver finger-path: unexpected \"" << argument << "\"\n";
            return 2;
        }
    }
    if (!file) {
        err << "giftcarver finger-path: give a finger-path file (FingerPathJson/<item>/<item><mesh>.json)\n";
        return 2;
    }
    const engine::TextFile read = engine::TextFile::Read(*file);
    if (!read.ok()) {
        err << "giftcarver finger-path: " << *file << ": the file " << read.problem() << "\n";
        return 1;
    }
    std::string problem;
    const std::optional<TotalFingerPath> path = FingerPathFile::Parse(read.text(), problem);
    if (!path) {
        err << "giftcarver finger-path: " << *file << ": " << problem << "\n";
        return 1;
    }
    const CurvesPath curve = FingerPathFile::Curve(*path);
    const std::vector<engine::Vector2> sampled = curve.CalculateEvenlySpacedPoints(spacing, resolution);
    // A curve with segments should give at least two points, so one or none is taken as the
    // sampler refusing to pass its limit. A path without segments may be that short and is printed
    // as it is.
    if (sampled.size() <= 1 && curve.NumSegments() > 0) {
        err << "giftcarver finger-path: " << *file << ": spacing " << spacing << " at resolution " << resolution
            << " would give more than " << CurvesPath::kMaxSampledPoints << " points\n";
        return 1;
    }
    out << "# part " << path->partId << ", " << curve.NumSegments() << " segment(s), " << sampled.size() << " points "
        << spacing << " apart\n";
    for (const engine::Vector2 point : sampled) out << Point(point) << "\n";
    return 0;
}
