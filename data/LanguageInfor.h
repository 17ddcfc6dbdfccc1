#pragma once

#include <string>
#include <unordered_map>

// Text id to text, in the current language.
struct LanguageInfor {
    std::unordered_map<std::string, std::string> UnitStr;
};
