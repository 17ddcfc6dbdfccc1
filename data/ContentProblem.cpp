#include "data/ContentProblem.h"

std::string ContentProblem::ToString() const {
    std::string text = file;
    if (row >= 0) text += ", row " + std::to_string(row);
    if (!key.empty()) text += ", key \"" + key + "\"";
    return text + ": " + message;
}
