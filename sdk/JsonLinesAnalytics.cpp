/*
 * Writes analytics calls as JSON lines to one file shared by both services. The start calls and
 * the design events all end in Append, which stamps the time, joins the fields, rotates the file
 * if needed and writes the line. Design events are dropped until Initialize has run; Start alone
 * does not open the way for them.
 */
#include "sdk/JsonLinesAnalytics.h"

#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/Log.h"

namespace Zentrik::SDKManager {
namespace {

std::string UtcTimeText(std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path dataDirectory, Clock clock, std::uintmax_t maxFileBytes)
    : directory_(std::move(dataDirectory)), clock_(std::move(clock)), maxFileBytes_(maxFileBytes) {}

void JsonLinesAnalytics::Initialize(std::string_view /*gameKey*/, std::string_view /*secretKey*/) {
    eventStarted_ = true;
    // Empty fields: the line carries only time, service and type, and the keys passed in are left
    // out.
    Append("event", "start", {});
}

void JsonLinesAnalytics::Start(std::string_view /*appKey*/, std::string_view /*channel*/) {
    channelStarted_ = true;
    Append("channel", "start", {});
}

void JsonLinesAnalytics::SetCustomDimension01(std::string_view dimension) { dimension_ = dimension; }

void JsonLinesAnalytics::AddDesignEvent(std::string_view eventId) {
    if (!eventStarted_) return;
    Append("event", "design", nlohmann::ordered_json{{"event", eventId}, {"dimension01", dimension_}}.dump());
}

void JsonLinesAnalytics::AddDesignEvent(std::string_view eventId, float value) {
    if (!eventStarted_) return;
    Append("event", "design",
           nlohmann::ordered_json{{"event", eventId}, {"value", value}, {"dimension01", dimension_}}.dump());
}

void JsonLinesAnalytics::Append(std::string_view service, std::string_view type, std::string_view fieldsJson) {
    // An empty clock means the system clock; a given one makes the time stamps predictable.
    const auto now = clock_ ? clock_() : std::chrono::system_clock::now();
    std::string line = nlohmann::ordered_json{{"time", UtcTimeText(now)}, {"service", service}, {"type", type}}.dump();
    // The event's own fields follow the common ones in the same object.
    if (fieldsJson.size() > 2) {
        // Splices two objects into one: the closing brace goes, a comma follows, and the fields
        // come without their opening brace. So {"type":"design"} and {"event":"A"} become
        // {"type":"design","event":"A"}. The size test above skips empty text and a bare {}, which
        // would leave a dangling comma.
        line.pop_back();
        line += ",";
        line += fieldsJson.substr(1);
    }
    line += "\n";
    // Must come after the newline is added, so the full length counts, and before the file is
    // opened for appending.
    RotateIfFull(line.size());
    std::error_code ignored;
    std::filesystem::create_directories(directory_, ignored);
    std::ofstream out(File(), std::ios::app | std::ios::binary);
    out << line;
    // Flushing brings a failed write to light before the stream is tested.
    out.flush();
    if (out) return;
    if (lostLines_++ == 0) {
        engine::Log::Warning("JsonLinesAnalytics: \"" + File().string() +
                             "\" cannot be written; analytics events are not kept this run");
    }
}

void JsonLinesAnalytics::RotateIfFull(std::uintmax_t nextLineBytes) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(File(), error);
    // An error here usually means there is no file yet, so nothing to move. With a bound of 100, a
    // file of 90 bytes takes a 10-byte line but is moved before an 11-byte one.
    if (error || size + nextLineBytes <= maxFileBytes_) return;
    std::filesystem::rename(File(), directory_ / kOlderFileName, error);
    if (error)
        engine::Log::Warning("JsonLinesAnalytics: \"" + File().string() + "\" cannot be rotated: " + error.message());
}

}  // namespace Zentrik::SDKManager
