#pragma once

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "data/CuttingState.h"
#include "data/DBManager.h"
#include "data/GameDataUtils.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"

namespace fuzzsupport {

// A real preference store in a scratch folder and the shipped settings and unit
// words, as the game has them when it reads the saved progress.
class SavedProgressHarness {
public:
    static SavedProgressHarness& Instance() {
        static SavedProgressHarness harness;
        return harness;
    }

    // Stores `text` under `key` (nothing else stored), loads the progress the way
    // the game starts, saves it and loads it again: the second save must write
    // exactly what the first one wrote.
    void Run(std::string_view key, std::string_view text) {
        StartOver();
        if (!store_->SetString(key, text)) std::abort();
        LoadAndUse();
        const std::string userData = store_->GetString("UserData");
        const std::string booths = store_->GetString("planeAndAwardDic");

        StartOver();
        if (!store_->SetString("UserData", userData) || !store_->SetString("planeAndAwardDic", booths)) std::abort();
        LoadAndUse();
        if (store_->GetString("UserData") != userData) std::abort();
        if (store_->GetString("planeAndAwardDic") != booths) std::abort();
    }

private:
    SavedProgressHarness() : folder_("save") {
        engine::Log::SetConsoleEnabled(false);
        engine::Resources::SetRoot(GIFTCARVER_CONTENT_DIR);
        DBManager tables;
        tables.LoadConfig();
        tables.LoadBigIntIndex();
        settings_ = GameDataUtils::otherConfigDic;
        units_ = GameDataUtils::companyUnitLst;
        std::string error;
        store_ = engine::PreferenceStore::Open(engine::PreferenceFileIn(folder_.Path()), &error);
        if (!store_) std::abort();
        engine::PlayerPrefs::Use(store_.get());
    }

    void StartOver() {
        GameDataUtils::ResetToFirstUse();
        CuttingState::Reset();
        GameDataUtils::otherConfigDic = settings_;
        GameDataUtils::companyUnitLst = units_;
        if (!store_->DeleteAll()) std::abort();
    }

    // The start-up order of DBManager::StartLoading, then what the first frames
    // do with the progress, then a save as quitting does.
    void LoadAndUse() {
        DBManager manager;
        manager.LoadPlaneAndAwardDic();
        manager.LoadUserData();
        (void)GameDataUtils::UpdateMoneyEarnBySecond();
        (void)GameDataUtils::getUnitOnePointString(GameDataUtils::CurrentMoney);
        (void)GameDataUtils::getUnitOnePointString(GameDataUtils::currentBoothUpCost);
        (void)GameDataUtils::getUnitOnePointString(GameDataUtils::currentGiftUpCost);
        bool* shelved = GameDataUtils::newPlayerGuideDic.Find("OnShelvesBtn");
        if (shelved == nullptr) std::abort();  // every guide step is there after a load
        *shelved = true;
        if (!manager.SaveData()) std::abort();
    }

    ScratchFolder folder_;
    std::map<std::string, OtherConfig> settings_;
    std::vector<std::string> units_;
    std::unique_ptr<engine::PreferenceStore> store_;
};

}  // namespace fuzzsupport
