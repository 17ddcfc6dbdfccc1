#include "engine/JsonText.h"

namespace engine {
namespace {

// Thrown from the parser callback to stop at the first level too deep.
struct TooDeep {};

template <typename Document>
std::optional<Document> Parse(std::string_view text, std::string* problem) {
    const typename Document::parser_callback_t refuseDeepNesting = [](int depth, nlohmann::json::parse_event_t event,
                                                                      Document& /*parsed*/) {
        const bool opens =
            event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start;
        // At a start event `depth` counts the containers around the new one.
        if (opens && depth >= kMaxJsonDepth) throw TooDeep{};
        return true;
    };
    try {
        Document document = Document::parse(text.begin(), text.end(), refuseDeepNesting, false);
        if (!document.is_discarded()) return document;
        if (problem != nullptr) *problem = "not valid JSON";
    } catch (const TooDeep&) {
        if (problem != nullptr) *problem = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    }
    return std::nullopt;
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* problem) { return Parse<Json>(text, problem); }

std::optional<nlohmann::json> ParsePlainJson(std::string_view text, std::string* problem) {
    return Parse<nlohmann::json>(text, problem);
}

}  // namespace engine
