// Money text: the strict parse, then both money texts of whatever it accepted.
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "data/DBManager.h"
#include "data/GameDataUtils.h"
#include "engine/Log.h"
#include "engine/Resources.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    engine::Resources::SetRoot(GIFTCARVER_CONTENT_DIR);
    DBManager().LoadBigIntIndex();
    if (GameDataUtils::companyUnitLst.empty()) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzzsupport::AsText(data, size);
    BigInteger value = 7;
    const bool parsed = GameDataUtils::TryParseBigInteger(text, value);
    if (!parsed) {
        if (GameDataUtils::GetBigIntegerInString(text) != 0) std::abort();
        return 0;
    }
    if (GameDataUtils::GetBigIntegerInString(text) != value) std::abort();
    // What was parsed writes back as the same amount.
    BigInteger again;
    if (!GameDataUtils::TryParseBigInteger(value.get_str(), again) || again != value) std::abort();

    const std::string shortText = GameDataUtils::getUnitOnePointString(value);
    if (shortText.empty()) std::abort();
    for (int groups = 1; groups <= 4; ++groups) {
        if (GameDataUtils::getUnitSpaceString(value, groups).empty()) std::abort();
    }
    // The income line and the upgrade costs use the same text of a tenth and a thousandth.
    (void)GameDataUtils::getUnitOnePointString(value / 10);
    (void)GameDataUtils::getUnitOnePointString(GameDataUtils::MultiplyBigInteger(value, value));
    return 0;
}
