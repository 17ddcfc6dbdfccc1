// A save export file as a player might bring one: read with the import's checks; what is
// accepted exports again to a file that reads back as the same progress.
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "data/DBManager.h"
#include "data/GameDataUtils.h"
#include "data/SaveArchive.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

void StartFromFirstRunValues() { DBManager().StartFirstRun(); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    engine::Resources::SetRoot(GIFTCARVER_CONTENT_DIR);
    DBManager loader;
    loader.LoadBigIntIndex();
    loader.LoadConfig();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StartFromFirstRunValues();
    std::string problem;
    const auto progress = SaveArchive::Decode(fuzzsupport::AsText(data, size), problem);
    if (!progress) {
        if (problem.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    StartFromFirstRunValues();
    const auto again = SaveArchive::Decode(SaveArchive::Encode(*progress, 0), problem);
    if (!again || again->userData != progress->userData || again->booths != progress->booths) std::abort();
    return 0;
}
