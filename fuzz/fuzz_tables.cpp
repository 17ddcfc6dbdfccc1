// Every table loader of DBManager over a content folder holding the shipped
// tables with one of them replaced by the fuzzed text (TableList.h), then the
// first uses the game makes of what was loaded.
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "TableList.h"
#include "data/CuttingState.h"
#include "data/DBManager.h"
#include "data/GameDataUtils.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

fuzzsupport::ScratchFolder& Content() {
    static fuzzsupport::ScratchFolder folder("tables");
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    const std::filesystem::path shipped = std::filesystem::path(GIFTCARVER_CONTENT_DIR);
    std::filesystem::copy(shipped / "Configs", Content().Path() / "Configs", std::filesystem::copy_options::recursive);
    (void)fuzzsupport::ShippedTableTexts();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t table = fuzzsupport::PickTable(data, size);
    const auto file = Content().Path() / fuzzsupport::kTableFiles[table];
    fuzzsupport::WriteFile(file, size == 0 ? std::string_view() : fuzzsupport::AsText(data + 1, size - 1));
    engine::Resources::SetRoot(Content().Path());  // drops the cached tables
    GameDataUtils::ResetToFirstUse();
    CuttingState::Reset();

    DBManager manager;
    manager.StartLoading();
    // The two large tables only when they are the fuzzed one: parsing them every
    // run would leave the fuzzer a few runs a second.
    const bool levelCosts = fuzzsupport::kTableFiles[table] == "Configs/ProductionNewMathf.json";
    if (levelCosts) manager.LoadProductionNewMathf();
    if (fuzzsupport::kTableFiles[table] == "Configs/SpliteModelPositionJson/Splite_0.json") {
        manager.RequestSpliteModelPositionJson();
        manager.LoadSpliteModelMesh();
    }

    // What the first frames read of the tables.
    (void)GameDataUtils::UpdateMoneyEarnBySecond();
    BigInteger amount = 1;
    for (int digits = 0; digits <= 120; digits += 7, amount *= 10000000) {
        (void)GameDataUtils::getUnitOnePointString(amount);
        (void)GameDataUtils::getUnitSpaceString(amount, 2);
    }
    for (const auto& [id, text] : GameDataUtils::_languageInfor.UnitStr) (void)GameDataUtils::GetUnitLanguageStr(id);
    for (int level : {1, 2, 9, 10, 99, 100, 999, 1000, 1234, 20000, 49999}) {
        if (levelCosts) (void)GameDataUtils::SplitLevelGetCost(level, level % 10);
    }

    fuzzsupport::WriteFile(file, fuzzsupport::ShippedTableTexts()[table]);
    return 0;
}
