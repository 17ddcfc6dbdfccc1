/*
 * Brings a run from its options to the point where a world can be built. Content comes first,
 * since the table check reads the folder it finds; then the data folder is locked, its preference
 * store opened, and the log and SDK set up beside it. The object owns the lock, store and log
 * file, while the rest of the program reaches the store through PlayerPrefs, so it has to outlive
 * whatever still uses the saves.
 */
#include "app/GameStartup.h"

#include "data/ContentCheck.h"
#include "data/DBManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "panels/PanelRegistration.h"
#include "sdk/JsonLinesAnalytics.h"

// Keeps a reference, not a copy: the caller's options must live as long as this object.
GameStartup::GameStartup(const AppOptions& options) : options_(options) {}

GameStartup::~GameStartup() {
    // PlayerPrefs must let go of the store before the members are destroyed. If another store has
    // been put in use since, that one is left in place.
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
    // With an error code, a folder that cannot be examined counts as missing instead of throwing.
    if (!root || !std::filesystem::is_directory(*root / "Configs", ignored)) {
        error = root ? "no content folder with Configs/ at \"" + root->string() + "\""
                     : "the content folder was not found next to the program; give it with --content DIR";
        return false;
    }
    content_ = *root;
    engine::Resources::SetRoot(content_);
    return true;
}

bool GameStartup::LoadMoneyTables(std::string& error) {
    if (!UseContent(error)) return false;
    DBManager loader;
    loader.LoadBigIntIndex();
    loader.LoadConfig();
    return true;
}

bool GameStartup::CheckContent(std::vector<ContentProblem>& problems) const {
    // Needs content_, so UseContent has to succeed first. Earlier entries in `problems` are
    // replaced, and problems that do not block the start still give true.
    problems = ContentCheck(content_).Run();
    for (const auto& problem : problems) {
        if (problem.blocksStart) return false;
    }
    return true;
}

bool GameStartup::OpenSaves(std::string& error) {
    // The lock comes before the store, so a second game is turned away before it opens the same
    // file.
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

void GameStartup::OpenLogFile() {
    const std::filesystem::path file = DataDirectory() / kLogFileName;
    std::string reason;
    logFile_ = engine::LogFile::Open(file, &reason);
    if (!logFile_) engine::Log::Warning("the log cannot be kept in \"" + file.string() + "\" (" + reason + ")");
}

bool GameStartup::PrepareSdk(std::string& error) {
    using Zentrik::SDKManager::DesktopSdkConfig;
    const std::filesystem::path file =
        options_.sdkConfig ? *options_.sdkConfig : DataDirectory() / DesktopSdkConfig::kFileName;
    std::error_code ignored;
    // A missing file is an error just when the player named it; the default one may be absent and
    // goes on to Load.
    if (options_.sdkConfig && !std::filesystem::exists(file, ignored)) {
        error = "the SDK settings \"" + file.string() + "\" given with --sdk-config are missing";
        return false;
    }
    std::string problem;
    auto config = DesktopSdkConfig::Load(file, problem);
    if (!config) {
        error = "the SDK settings \"" + file.string() + "\" cannot be used: " + problem;
        return false;
    }
    auto analytics = std::make_shared<Zentrik::SDKManager::JsonLinesAnalytics>(DataDirectory());
    // One analytics object fills both roles, so everything goes through the same instance.
    sdk_ = std::make_shared<Zentrik::SDKManager::DesktopSdk>(std::move(*config), analytics, analytics);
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
    if (!OpenSaves(error)) return false;
    // Runs after OpenSaves because the log lies in the data folder, which by then is locked for
    // this game. Its failure does not stop the start.
    OpenLogFile();
    return PrepareSdk(error);
}
