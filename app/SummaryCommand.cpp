#include "app/SummaryCommand.h"

#include <ostream>

#include "app/GameStartup.h"
#include "data/GameDataUtils.h"
#include "game/Config.h"

namespace {

int FinishedGuideSteps() {
    int finished = 0;
    for (const auto& [step, done] : GameDataUtils::newPlayerGuideDic) finished += done ? 1 : 0;
    return finished;
}

std::string Money(const BigInteger& amount) { return GameDataUtils::getUnitOnePointString(amount); }

void PrintTables(std::ostream& out) {
    out << "tables: " << GameDataUtils::_awardGiftUserData.size() << " gift kinds, "
        << GameDataUtils::_awardModelJsonDataList.size() << " gift models, " << GameDataUtils::_GiftData.size()
        << " gift placements, " << GameDataUtils::_spliteModelJson.size() << " cuttable models, "
        << GameDataUtils::otherConfigDic.size() << " settings, " << GameDataUtils::EncourageDic.size()
        << " encouragements, " << GameDataUtils::_vibratorList.size() << " vibration rows, "
        << GameDataUtils::statisticsDatas.size() << " statistics keys, " << GameDataUtils::companyUnitLst.size()
        << " unit words, " << GameDataUtils::_languageInfor.UnitStr.size() << " texts in "
        << GameDataUtils::CurrentLanguage << "\n";
}

void PrintPlayer(std::ostream& out, bool firstRun) {
    out << "player: " << (firstRun ? "first run" : "returning") << "; money " << Money(GameDataUtils::CurrentMoney)
        << ", income " << Money(GameDataUtils::earnMoneyBySecond) << "/秒"
        << ", gift level " << GameDataUtils::giftLevel << " (value " << GameDataUtils::giftBuffPercentage << "%, next "
        << (GameDataUtils::currentGiftUpCost == 0 ? std::string("free") : Money(GameDataUtils::currentGiftUpCost))
        << "), booths " << GameDataUtils::currentBoothValue << " (next " << Money(GameDataUtils::currentBoothUpCost)
        << "), " << GameDataUtils::planeAndAwardDic.Count() << " gifts on display, model "
        << Config::spliteModelID << ", guide " << FinishedGuideSteps() << "/" << GameDataUtils::newPlayerIndexStr.size()
        << " steps\n";
}

}  // namespace

int SummaryCommand::Run(const AppOptions& options, std::ostream& out, std::ostream& err) {
    GameStartup startup(options);
    std::string error;
    if (!startup.Run(error)) {
        err << "giftcarver: " << error << "\n";
        return 1;
    }
    const bool firstRun = engine::PlayerPrefs::GetString("UserData").empty();
    out << "Gift Carver: content " << startup.Content().string() << ", progress "
        << startup.Store()->File().string() << "\n";
    PrintTables(out);
    PrintPlayer(out, firstRun);
    return 0;
}
