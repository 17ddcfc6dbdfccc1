#pragma once

#include <iosfwd>

#include "app/AppOptions.h"

// save export FILE | save import FILE | save list | save restore N: the player's
// saved progress as a file to keep or move, and the backups the game keeps in
// the store (SaveBackups). Every subcommand holds the data folder like a game
// does, and nothing is changed unless the whole step can be done.
class SaveCommand {
public:
    static int Run(const AppOptions& options, std::ostream& out, std::ostream& err);
};
