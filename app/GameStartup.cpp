#include "app/GameStartup.h"

#include "data/ContentCheck.h"
#include "engine/Resources.h"
#include "panels/PanelRegistration.h"

GameStartup::GameStartup(const AppOptions& options) : options_(options) {}

GameStartup::~GameStartup() {
    if (store_ && engine::PlayerPrefs::Current() == store_.get()) engine::PlayerPrefs::Use(nullptr);
}

std::optional<std::filesystem::path> GameStartup::ContentRoot() const {
    if (options_.contentDir) return options_.contentDir;
    return engine::Resources::FindContentNextToProgram(options_.programPath);
}

std::filesystem::path GameStartup::DataDirectory() const {
    return options_.dataDir ? *options_.dataDir : engine::DefaultDataDirectory();
}

bool GameStartup::UseContent(std::string& error) {
    const auto root = ContentRoot();
    std::error_code ignored;
    if (!root || !std::filesystem::is_directory(*root / "Configs", ignored)) {
        error = root ? "no content folder with Configs/ at \"" + root->string() + "\""
                     : "the content folder was not found next to the program; give it with --content DIR";
        return false;
    }
    content_ = *root;
    engine::Resources::SetRoot(content_);
    return true;
}

bool GameStartup::CheckContent(std::vector<ContentProblem>& problems) const {
    problems = ContentCheck(content_).Run();
    for (const auto& problem : problems) {
        if (problem.blocksStart) return false;
    }
    return true;
}

bool GameStartup::OpenSaves(std::string& error) {
    folderLock_ = DataFolderLock::Take(DataDirectory(), error);
    if (!folderLock_) return false;
    const auto file = engine::PreferenceFileIn(DataDirectory());
    std::string reason;
    store_ = engine::PreferenceStore::Open(file, &reason);
    if (!store_) {
        error =
            "the saved progress at \"" + file.string() + "\" cannot be opened (" + reason + "); it was left untouched";
        return false;
    }
    engine::PlayerPrefs::Use(store_.get());
    return true;
}

void GameStartup::RegisterComponents() { RegisterAllComponents(); }

bool GameStartup::Run(std::string& error) {
    if (!UseContent(error)) return false;
    std::vector<ContentProblem> problems;
    if (!CheckContent(problems)) {
        error = "the game's tables are broken:";
        for (const auto& problem : problems) {
            if (problem.blocksStart) error += "\n  " + problem.ToString();
        }
        return false;
    }
    return OpenSaves(error);
}
