/*
 * Lets content tests damage a JSON file in place and then search the resulting problems by the
 * start of their printed line.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "DataTestSupport.h"
#include "data/ContentProblem.h"

namespace testsupport {

// Reads a JSON file, lets `change` edit it, and writes it back.
inline void EditJson(const std::filesystem::path& file, const std::function<void(nlohmann::ordered_json&)>& change) {
    // The ordered type keeps the keys in file order, so only what the edit touches changes place.
    nlohmann::ordered_json json;
    {
        // The inner block closes the input stream before WriteJson writes to the same path.
        std::ifstream in(file);
        // Throws on malformed text, so a file that cannot be parsed is not written back.
        json = nlohmann::ordered_json::parse(in);
    }
    change(json);
    WriteJson(file, json);
}

inline std::vector<std::string> ProblemLines(const std::vector<ContentProblem>& problems) {
    std::vector<std::string> lines;
    for (const auto& problem : problems) lines.push_back(problem.ToString());
    return lines;
}

// Whether some problem's line starts with `expected`, with the expected effect on start-up.
inline ::testing::AssertionResult HasProblemStartingWith(const std::vector<ContentProblem>& problems,
                                                         const std::string& expected, bool blocksStart) {
    for (const auto& problem : problems) {
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        if (problem.ToString().rfind(expected, 0) != 0) continue;
        // The first line with the prefix decides; later matches are not looked at.
        if (problem.blocksStart != blocksStart) {
            return ::testing::AssertionFailure() << problem.ToString() << (blocksStart ? " does not" : " does")
                                                 << " stop the start";
        }
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "expected a line starting with \"" << expected << "\" in "
                                         << ::testing::PrintToString(ProblemLines(problems));
}

}  // namespace testsupport
