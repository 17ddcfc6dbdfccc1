#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "data/ContentProblem.h"

// Checks that every template and scene object the game looks up by path
// exists and has the children it looks up ("Top/goldText", "AllPlane/plane1").
// Reads the JSON object trees itself; builds nothing.
class TemplateContentCheck {
public:
    // One object tree the game needs, and the child paths it looks up in it.
    struct Requirement {
        std::string file;                  // relative to the content root
        std::string root;                  // for a scene: the name of the root object; empty for a template
        std::vector<std::string> children; // paths below that root, "/"-separated
    };

    explicit TemplateContentCheck(std::filesystem::path contentRoot);

    // The trees the game looks up, with their child paths.
    [[nodiscard]] static const std::vector<Requirement>& GameRequirements();

    // Appends every problem found to `problems`.
    void Run(std::vector<ContentProblem>& problems) const;
    void Check(const Requirement& requirement, std::vector<ContentProblem>& problems) const;

private:
    std::filesystem::path root_;
};
