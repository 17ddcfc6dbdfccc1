/*
 * Looks up a key in a message and converts its value, sending text through JsonReader and other
 * kinds through engine::ReadJson.
 */
#include "sdk/SdkMessageField.h"

#include "data/JsonReader.h"

namespace Zentrik::SDKManager {

std::optional<std::int32_t> SdkMessageField::ReadInt(const engine::Json& message, std::string_view key) {
    const auto found = message.find(key);
    if (found == message.end()) return 0;
    if (found->is_string()) return JsonReader::ParseInt(found->get_ref<const std::string&>());
    return engine::ReadJson<std::int32_t>(*found);
}

}  // namespace Zentrik::SDKManager
