#pragma once

#include <filesystem>
#include <vector>

#include "data/ContentProblem.h"

// Checks every finger-path file under "FingerPathJson/" as the path tools read them
// (FingerPathFile). A broken one does not stop the game: nothing needs one to start.
class FingerPathContentCheck {
public:
    static constexpr const char* kFolder = "FingerPathJson";

    explicit FingerPathContentCheck(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {}

    void Run(std::vector<ContentProblem>& problems) const;

private:
    std::filesystem::path root_;
};
