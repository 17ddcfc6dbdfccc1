#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/DataFolderLock.h"
#include "data/ContentProblem.h"
#include "engine/LogFile.h"
#include "engine/PreferenceStore.h"
#include "sdk/DesktopSdk.h"

// What every run of the game does before it plays: find the content, check
// the shipped tables and open the saved progress. The tables and the progress
// themselves are loaded by the loading scene's SDK supervisor.
class GameStartup {
public:
    explicit GameStartup(const AppOptions& options);
    ~GameStartup();
    GameStartup(const GameStartup&) = delete;
    GameStartup& operator=(const GameStartup&) = delete;

    // The content folder: --content, else content/ next to the program.
    [[nodiscard]] std::optional<std::filesystem::path> ContentRoot() const;
    [[nodiscard]] std::filesystem::path DataDirectory() const;

    // Points the resources at the content folder; false (with `error`) when there is none.
    bool UseContent(std::string& error);
    // For the tools that count money: UseContent, then the unit words and the settings table loaded.
    bool LoadMoneyTables(std::string& error);
    // Checks the tables; false when a problem would make the game misbehave
    // (every problem found is in `problems`).
    bool CheckContent(std::vector<ContentProblem>& problems) const;
    // Takes the data folder for this game (refused while another game holds it),
    // then opens the preference store in it and makes it the one in use.
    bool OpenSaves(std::string& error);
    // Keeps every log line of the run in giftcarver.log in the data folder; a folder
    // that refuses it leaves the log on the terminal alone (with a warning).
    void OpenLogFile();
    // The desktop SDK with the settings of --sdk-config, else of sdk-config.json in the
    // data folder (none there: no SDK configuration), and the analytics in analytics.jsonl.
    // False (with `error`) when a settings file is given but missing, or is unreadable.
    bool PrepareSdk(std::string& error);
    // Makes every component of the game's scenes and templates known to the registry.
    static void RegisterComponents();

    // Content, check, saves, log file and SDK; false with a message fit for the player on the first failure.
    bool Run(std::string& error);

    [[nodiscard]] engine::PreferenceStore* Store() const { return store_.get(); }
    [[nodiscard]] const std::filesystem::path& Content() const { return content_; }
    [[nodiscard]] const std::shared_ptr<Zentrik::SDKManager::DesktopSdk>& Sdk() const { return sdk_; }

    static constexpr std::string_view kLogFileName = "giftcarver.log";

private:
    const AppOptions& options_;
    std::filesystem::path content_;
    std::unique_ptr<DataFolderLock> folderLock_;  // declared first: held until the store is closed
    std::unique_ptr<engine::PreferenceStore> store_;
    std::unique_ptr<engine::LogFile> logFile_;
    std::shared_ptr<Zentrik::SDKManager::DesktopSdk> sdk_;
};
