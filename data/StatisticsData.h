#pragma once

#include <optional>
#include <string>

// One analytics event key: the name the game uses and the event name sent.
struct StatisticsData {
    std::string KeyName;
    std::string KeyValue;
    std::optional<std::string> keyType;  // none when the row has no "Type"
};
