/*
 * Collects the .json files at any depth below the folder, then reads and parses each in path
 * order, appending one problem for a file that fails either step.
 */
#include "data/FingerPathContentCheck.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "engine/TextFile.h"
#include "tools/FingerPathFile.h"

void FingerPathContentCheck::Run(std::vector<ContentProblem>& problems) const {
    const std::filesystem::path folder = root_ / kFolder;
    std::error_code error;
    // A missing folder ends the check without a problem.
    if (!std::filesystem::is_directory(folder, error)) return;
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->path().extension() == ".json") files.push_back(it->path());
    }
    // Directory iteration has no specified order; sorting keeps the report order stable between
    // runs.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        const std::string name = std::filesystem::relative(file, root_, error).generic_string();
        const engine::TextFile read = engine::TextFile::Read(file);
        std::string problem;
        if (!read.ok()) {
            problem = "the file " + read.problem();
        } else if (FingerPathFile::Parse(read.text(), problem)) {
            continue;
        }
        // The name is relative to the content root with forward slashes, as in
        // "FingerPathJson/a/b.json".
        problems.push_back({name, -1, "", "not a finger path: " + problem, false});
    }
}
