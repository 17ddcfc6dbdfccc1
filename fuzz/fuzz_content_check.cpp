// The content check over a copy of the shipped content folder with one table
// replaced by the fuzzed text (TableList.h).
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "TableList.h"
#include "data/ContentCheck.h"
#include "engine/Log.h"

namespace {

fuzzsupport::ScratchFolder& Content() {
    static fuzzsupport::ScratchFolder folder("content");
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    const std::filesystem::path shipped = std::filesystem::path(GIFTCARVER_CONTENT_DIR);
    std::filesystem::copy(shipped, Content().Path() / "content", std::filesystem::copy_options::recursive);
    (void)fuzzsupport::ShippedTableTexts();
    // The shipped content passes; a harness that starts from broken content finds nothing.
    for (const auto& problem : ContentCheck(Content().Path() / "content").Run()) {
        if (problem.blocksStart) std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t table = fuzzsupport::PickTable(data, size);
    const auto root = Content().Path() / "content";
    const auto file = root / fuzzsupport::kTableFiles[table];
    fuzzsupport::WriteFile(file, size == 0 ? std::string_view() : fuzzsupport::AsText(data + 1, size - 1));
    const auto problems = ContentCheck(root).Run();
    for (const auto& problem : problems) {
        if (problem.file.empty() || problem.message.empty()) std::abort();
    }
    fuzzsupport::WriteFile(file, fuzzsupport::ShippedTableTexts()[table]);
    return 0;
}
