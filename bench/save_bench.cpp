// Saving the progress with a full shelf (one transaction) and reading it back.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/DBManager.h"
#include "data/GameDataUtils.h"
#include "data/SaveGameCodec.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"

namespace {

// Puts a filled shelf into the process-wide game data and points PlayerPrefs at a store in a
// temporary folder, undoing both on destruction. The state is global and the folder name depends
// only on the process id, so two instances must not be alive at once.
class SavedShelf {
public:
    explicit SavedShelf(int booths) {
        folder_ = std::filesystem::temp_directory_path() / ("giftcarver-bench-" + std::to_string(::getpid()));
        // Anything left in a folder of the same name goes before the store opens, so each run
        // begins with no earlier save.
        std::filesystem::remove_all(folder_);
        store_ = engine::PreferenceStore::Open(engine::PreferenceFileIn(folder_));
        engine::PlayerPrefs::Use(store_.get());
        GameDataUtils::ResetToFirstUse();
        for (const auto& step : GameDataUtils::newPlayerIndexStr) GameDataUtils::newPlayerGuideDic.Set(step, true);
        GameDataUtils::currentBoothValue = booths;
        for (int booth = 0; booth < booths; ++booth) {
            AwardGiftJsonData gift;
            gift.ID = booth % 12;
            gift.Quality = "稀有";
            gift.color = "4FA3FF";
            gift.name = "MusicBox";
            // The two arguments cycle through 100 to 999 and 0 to 11, so prices differ in size:
            // booth 25 gets (125, 1), booth 905 gets (105, 5).
            gift.price = GameDataUtils::getBigInteger(100 + booth % 900, booth % 12);
            GameDataUtils::planeAndAwardDic.Set(std::to_string(booth), gift);
        }
    }
    ~SavedShelf() {
        // PlayerPrefs was handed a raw pointer, so it is detached before the store is destroyed,
        // and the store goes before its folder is deleted.
        engine::PlayerPrefs::Use(nullptr);
        store_.reset();
        std::filesystem::remove_all(folder_);
        GameDataUtils::ResetToFirstUse();
    }

private:
    std::filesystem::path folder_;
    std::unique_ptr<engine::PreferenceStore> store_;
};

void BM_SaveAndReloadShelf(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    // Filled ahead of the loop, so the setup is not timed. Declared before the manager, it is also
    // destroyed after it.
    SavedShelf shelf(static_cast<int>(state.range(0)));
    DBManager manager;
    for (auto _ : state) {
        // Save and both loads share one iteration, so the reported time is their sum.
        if (!manager.SaveData()) state.SkipWithError("save failed");
        manager.LoadPlaneAndAwardDic();
        manager.LoadUserData();
        benchmark::DoNotOptimize(GameDataUtils::planeAndAwardDic.Count());
    }
}
BENCHMARK(BM_SaveAndReloadShelf)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_SaveShelf(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    SavedShelf shelf(static_cast<int>(state.range(0)));
    DBManager manager;
    for (auto _ : state) {
        if (!manager.SaveData()) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveShelf)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The booth gifts as they were saved before they were written straight as text: a JSON
// tree, then its dump. Kept only to compare against, in this file.
std::string BoothGiftsThroughATree() {
    SaveGameCodec::Json booths = SaveGameCodec::Json::array();
    for (const auto& [key, gift] : GameDataUtils::planeAndAwardDic) {
        SaveGameCodec::Json entry = SaveGameCodec::Json::object();
        entry["key"] = key;
        entry["ID"] = gift.ID;
        entry["Quality"] = gift.Quality;
        entry["name"] = gift.name;
        // Written as a decimal string, since a big integer may exceed what a JSON number holds.
        entry["price"] = gift.price.get_str();
        entry["Color"] = gift.color;
        booths.push_back(std::move(entry));
    }
    return booths.dump();
}

// DBManager::SaveData's transaction with the booth text made through the tree.
void BM_SaveShelfThroughATreeReference(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    SavedShelf shelf(static_cast<int>(state.range(0)));
    // Checked once, outside the timing. The texts must match exactly, so entry order, key names
    // and number formatting all count.
    if (BoothGiftsThroughATree() != SaveGameCodec::EncodeBoothGiftsText()) {
        state.SkipWithError("the reference gives another text");
    }
    for (auto _ : state) {
        engine::PreferenceStore::Transaction transaction(*engine::PlayerPrefs::Current());
        // The chain stops at the first failure, so Commit is reached only after both strings were
        // set.
        const bool saved = transaction.Active() &&
                           engine::PlayerPrefs::SetString("UserData", SaveGameCodec::EncodeUserData().dump()) &&
                           engine::PlayerPrefs::SetString("planeAndAwardDic", BoothGiftsThroughATree()) &&
                           transaction.Commit();
        if (!saved) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveShelfThroughATreeReference)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
