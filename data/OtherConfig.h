#pragma once

#include <optional>
#include <string>

// One general setting of "Configs/Config". A cell written as a JSON number
// instead of a string reads as none.
struct OtherConfig {
    std::optional<std::string> ID;
    std::optional<std::string> name;
    std::optional<std::string> value;
};
