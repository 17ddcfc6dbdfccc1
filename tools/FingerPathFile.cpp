/*
 * Turns finger-path JSON into points and a part number, and back, and builds an editable curve
 * from the points. Parse works from the outside in: size, syntax, the two members, then each point
 * through Coordinate. It fills a local result that is returned only once everything has passed,
 * and the first failure sets `problem` and ends the reading. Format writes the same member names
 * that Parse looks up, so the two must change together.
 */
#include "tools/FingerPathFile.h"

#include <cmath>
#include <limits>

#include "engine/JsonText.h"

namespace {

using Json = engine::Json;

// A coordinate of point `index`, or why it is none.
std::optional<float> Coordinate(const Json& point, const char* axis, std::size_t index, std::string& problem) {
    // `problem` is written only on failure, with the full place of the value, such as
    // paths[2].path.x.
    const auto found = point.find(axis);
    const std::string where = "paths[" + std::to_string(index) + "].path." + axis;
    if (found == point.end()) {
        problem = where + " is missing";
        return std::nullopt;
    }
    if (!found->is_number()) {
        problem = where + " is not a number";
        return std::nullopt;
    }
    const double value = found->get<double>();
    // The range is tested on the double, before it is narrowed to float; exactly 1000000 still
    // passes.
    if (!std::isfinite(value) || std::abs(value) > FingerPathFile::kMaxCoordinate) {
        problem = where + " is " + found->dump() + ", outside ±1000000";
        return std::nullopt;
    }
    return static_cast<float>(value);
}

}  // namespace

std::optional<TotalFingerPath> FingerPathFile::Parse(std::string_view text, std::string& problem) {
    if (text.size() > kMaxBytes) {
        problem = "the text is " + std::to_string(text.size()) + " bytes, more than the " + std::to_string(kMaxBytes) +
                  " a finger path may have";
        return std::nullopt;
    }
    std::string parseProblem;
    const std::optional<Json> document = engine::ParseJson(text, &parseProblem);
    if (!document) {
        problem = "not JSON: " + parseProblem;
        return std::nullopt;
    }
    if (!document->is_object()) {
        problem = "not a JSON object with \"paths\" and \"partId\"";
        return std::nullopt;
    }
    const auto paths = document->find("paths");
    if (paths == document->end() || !paths->is_array()) {
        problem = "\"paths\" is missing or not an array";
        return std::nullopt;
    }
    if (paths->empty()) {
        problem = "\"paths\" holds no point";
        return std::nullopt;
    }
    // Checked before memory is reserved and the points are walked.
    if (paths->size() > kMaxPoints) {
        problem =
            "\"paths\" holds " + std::to_string(paths->size()) + " points, more than " + std::to_string(kMaxPoints);
        return std::nullopt;
    }
    const auto part = document->find("partId");
    // Compared as long long first, so a number too large for int is refused rather than cut down
    // by the get<int> below.
    if (part == document->end() || !part->is_number_integer() || part->get<long long>() < 0 ||
        part->get<long long>() > std::numeric_limits<int>::max()) {
        problem = "\"partId\" is missing or not a whole number from 0";
        return std::nullopt;
    }
    TotalFingerPath read;
    read.partId = part->get<int>();
    read.paths.reserve(paths->size());
    for (std::size_t i = 0; i < paths->size(); ++i) {
        const Json& entry = (*paths)[i];
        const auto point = entry.is_object() ? entry.find("path") : entry.end();
        // The is_object test comes first so that `point` is looked at only when it came from a
        // find on an object.
        if (!entry.is_object() || point == entry.end() || !point->is_object()) {
            problem = "paths[" + std::to_string(i) + "] is not {\"path\": {\"x\": …, \"y\": …}}";
            return std::nullopt;
        }
        const std::optional<float> x = Coordinate(*point, "x", i, problem);
        if (!x) return std::nullopt;
        const std::optional<float> y = Coordinate(*point, "y", i, problem);
        if (!y) return std::nullopt;
        read.paths.push_back(FingerPath{{*x, *y}});
    }
    return read;
}

std::string FingerPathFile::Format(const TotalFingerPath& path) {
    Json paths = Json::array();
    // Each point becomes an object with a single "path" member holding x and y, the nesting Parse
    // expects.
    for (const FingerPath& point : path.paths) paths.push_back({{"path", {{"x", point.path.x}, {"y", point.path.y}}}});
    return Json{{"paths", std::move(paths)}, {"partId", path.partId}}.dump();
}

CurvesPath FingerPathFile::Curve(const TotalFingerPath& path) {
    std::vector<engine::Vector2> points;
    points.reserve(path.paths.size());
    for (const FingerPath& point : path.paths) points.push_back(point.path);
    // The constructor needs a centre, but its four points are replaced at once by the file's.
    // front() has to be read before the vector is moved away, and it is why the path needs at
    // least one point. The curve stays open, with automatic controls off, so the controls are kept
    // as recorded.
    CurvesPath curve(points.front());
    curve.SvaePath(std::move(points));
    return curve;
}
