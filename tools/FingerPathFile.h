#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "tools/CurvesPath.h"
#include "tools/TotalFingerPath.h"

// The finger-path file: one line of JSON, {"paths": [{"path": {"x": 0.5, "y": -1}}, …],
// "partId": 3}. Files come from outside (designers' tools), so reading checks everything:
// a text longer than kMaxBytes (refused before it is parsed), one that is not such an object,
// a path without points or with more than kMaxPoints, a coordinate that is not a finite number
// within ±kMaxCoordinate, a partId that is not a whole number: none, and `problem` says what
// and where. Nothing is half read. A recorded stroke has tens of points; the limits leave room
// for hundreds of segments.
class FingerPathFile {
public:
    static constexpr std::size_t kMaxPoints = 1'000;
    static constexpr std::size_t kMaxBytes = 256 * 1024;
    static constexpr double kMaxCoordinate = 1.0e6;

    [[nodiscard]] static std::optional<TotalFingerPath> Parse(std::string_view text, std::string& problem);
    // The file's one line.
    [[nodiscard]] static std::string Format(const TotalFingerPath& path);
    // The path the file's points make (anchors and controls in order); `path` holds a point at least.
    [[nodiscard]] static CurvesPath Curve(const TotalFingerPath& path);
};
