/*
 * Picks the content folder, has ContentCheck go through it and prints one line per problem, then a
 * total. The exit status is 0 for no problems, 1 for some and 2 when no folder could be settled
 * on.
 */
#include "app/CheckContentCommand.h"

#include <ostream>

#include "app/GameStartup.h"
#include "data/ContentCheck.h"

int CheckContentCommand::Run(const AppOptions& options, std::ostream& out, std::ostream& err) {
    if (options.arguments.size() > 1) {
        err << "giftcarver check-content: give at most one folder\n";
        return 2;
    }
    std::filesystem::path root;
    if (!options.arguments.empty()) {
        // A folder given by hand wins; GameStartup is asked only without one.
        root = options.arguments.front();
    } else if (auto found = GameStartup(options).ContentRoot()) {
        root = *found;
    } else {
        err << "giftcarver check-content: the content folder was not found; give it as an argument\n";
        return 2;
    }
    const auto problems = ContentCheck(root).Run();
    for (const auto& problem : problems) {
        // `blocksStart` changes only the wording: a milder problem still makes the exit status 1.
        out << problem.ToString() << (problem.blocksStart ? "" : " (the game still starts)") << "\n";
    }
    if (problems.empty()) {
        out << "content OK: " << root.string() << "\n";
        return 0;
    }
    out << problems.size() << " problem" << (problems.size() == 1 ? "" : "s") << " in " << root.string() << "\n";
    return 1;
}
