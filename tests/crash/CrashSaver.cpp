// The saving half and the checking half of scripts/crash-test.sh.
//
//   crash_saver save FILE      saves the progress into the store at FILE over and over
//                              (save n: money n, income 3n, 1 + n % 5 booths, booth "0"
//                              priced n) and writes n to standard output once save n
//                              has returned; runs until it is killed
//   crash_saver check FILE [N] reopens the store as the game starts, reads the progress
//                              with the game's loaders and checks that money, booths and
//                              income come from one save, and that it is save N or later;
//                              prints "empty", or "save n" and exits 0, or prints what
//                              does not match and exits 1
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "data/DBManager.h"
#include "data/GameDataUtils.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"

namespace {

constexpr int kBoothCycle = 5;

AwardGiftJsonData Gift(const BigInteger& price) {
    AwardGiftJsonData gift;
    gift.Quality = "普通";
    gift.name = "TeddyBear";
    gift.color = "FFFFFF";
    gift.price = price;
    return gift;
}

int Usage() {
    std::cerr << "usage: crash_saver save FILE | crash_saver check FILE [LAST_COMMITTED]\n";
    return 2;
}

int Save(const std::string& file) {
    auto store = engine::PreferenceStore::Open(file);
    if (!store) return 3;
    engine::PlayerPrefs::Use(store.get());
    DBManager manager;
    manager.LoadConfig();
    manager.LoadUserData();  // the guide steps, as a running game has them
    *GameDataUtils::newPlayerGuideDic.Find("OnShelvesBtn") = true;
    for (long counter = 1;; ++counter) {
        GameDataUtils::CurrentMoney = counter;
        GameDataUtils::earnMoneyBySecond = BigInteger(counter) * 3;
        GameDataUtils::currentBoothValue = 1 + static_cast<int>(counter % kBoothCycle);
        GameDataUtils::planeAndAwardDic.Clear();
        GameDataUtils::planeAndAwardDic.Set("0", Gift(counter));
        for (int booth = 1; booth < GameDataUtils::currentBoothValue; ++booth) {
            GameDataUtils::planeAndAwardDic.Set(std::to_string(booth), Gift(1));
        }
        if (!manager.SaveData()) return 4;
        // Straight to the file descriptor: what the script reads is what had returned before the kill.
        const std::string line = std::to_string(counter) + "\n";
        if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 5;
    }
}

int Check(const std::string& file, long lastCommitted) {
    std::string error;
    auto store = engine::PreferenceStore::Open(file, &error);
    if (!store) {
        std::cout << "inconsistent: the store does not open: " << error << "\n";
        return 1;
    }
    engine::PlayerPrefs::Use(store.get());
    const bool hasUserData = store->HasKey("UserData");
    if (hasUserData != store->HasKey("planeAndAwardDic")) {
        std::cout << "inconsistent: only one of \"UserData\" and \"planeAndAwardDic\" is saved\n";
        return 1;
    }
    if (!hasUserData) {
        if (lastCommitted > 0) {
            std::cout << "inconsistent: nothing saved, though save " << lastCommitted << " had returned\n";
            return 1;
        }
        std::cout << "empty\n";
        return 0;
    }
    DBManager manager;
    manager.LoadConfig();
    manager.LoadPlaneAndAwardDic();
    manager.LoadUserData();
    if (store->HasKey(DBManager::BackupKeyFor("UserData")) ||
        store->HasKey(DBManager::BackupKeyFor("planeAndAwardDic"))) {
        std::cout << "inconsistent: the saved progress could not be read\n";
        return 1;
    }
    const BigInteger& money = GameDataUtils::CurrentMoney;
    const AwardGiftJsonData* first = GameDataUtils::planeAndAwardDic.Find("0");
    const long booths = static_cast<long>(GameDataUtils::planeAndAwardDic.Count());
    if (first == nullptr || first->price != money || GameDataUtils::earnMoneyBySecond != money * 3 ||
        booths != GameDataUtils::currentBoothValue || money <= 0 || !money.fits_slong_p() ||
        booths != 1 + money.get_si() % kBoothCycle) {
        std::cout << "inconsistent: money " << money.get_str() << ", income "
                  << GameDataUtils::earnMoneyBySecond.get_str() << ", booths " << booths << " of "
                  << GameDataUtils::currentBoothValue << ", booth 0 priced "
                  << (first != nullptr ? first->price.get_str() : std::string("(none)")) << "\n";
        return 1;
    }
    if (money < lastCommitted) {
        std::cout << "inconsistent: save " << money.get_str() << " found, though save " << lastCommitted
                  << " had returned\n";
        return 1;
    }
    std::cout << "save " << money.get_str() << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string mode = argv[1];
    engine::Log::SetConsoleEnabled(false);
    engine::Resources::SetRoot(GIFTCARVER_CONTENT_DIR);
    if (mode == "save" && argc == 3) return Save(argv[2]);
    if (mode == "check" && argc <= 4) return Check(argv[2], argc == 4 ? std::atol(argv[3]) : 0);
    return Usage();
}
