/*
 * Plays the road demo three times on one data folder and checks on which booth each new gift ends
 * up. Each run is seen from two sides: DemoLines reads what the program printed, and SavedBooths
 * reads what it left in the preference store after it quit. The runs depend on each other: the
 * first fills the shelf, the second meets the full shelf with the guided sale, and the third has
 * to replace a gift. CheapestBooth works out the expected booth from the saves before that last
 * run.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "ProgramRun.h"
#include "data/BigInteger.h"
#include "engine/PreferenceStore.h"

namespace {

using testsupport::Giftcarver;
using testsupport::RunResult;

// What the demo printed about one gift.
struct DemoLine {
    // -1 is no booth, so a line that was never filled in cannot pass for booth 0.
    int booth = -1;
    std::string giftModel;  // the name in parentheses after the Chinese name
    int layersCut = 0;
};

// A line that does not fit the pattern is skipped without a word, so callers check the number of
// results first. The regex is static because the iterators refer to it while they run, and so it
// is built just once.
std::vector<DemoLine> DemoLines(const std::string& output) {
    static const std::regex line(
        R"(model \d+, layers cut (\d+), cubes cut \d+, gift [^(,]* \(([A-Za-z]+)\), quality [^,]+, price [^,]+, booth (\d+), income [^,]+/秒, money [^\n]+)");
    std::vector<DemoLine> lines;
    for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator(); ++it) {
        // The groups are taken out of order to match the fields: booth is group 3, the model name
        // group 2 and the layers group 1.
        lines.push_back({std::stoi((*it)[3]), (*it)[2], std::stoi((*it)[1])});
    }
    return lines;
}

struct SavedBooth {
    std::string key;
    std::string name;
    BigInteger price;
};

// A store that does not open and a missing entry both give an empty list, while an entry without a
// key, name or price throws. Prices are saved as text and turned into BigInteger, since as texts
// "1000" would sort before "900".
std::vector<SavedBooth> SavedBooths(const testsupport::TempFolder& saves) {
    const auto store = engine::PreferenceStore::Open(saves.Path() / "prefs.sqlite3");
    if (!store) return {};
    std::vector<SavedBooth> booths;
    for (const auto& entry : nlohmann::json::parse(store->GetString("planeAndAwardDic", "[]"))) {
        booths.push_back({entry.at("key"), entry.at("name"), BigInteger(entry.at("price").get<std::string>())});
    }
    return booths;
}

// The booth whose gift a full display gives up: the cheapest, the lower booth on equal prices.
std::string CheapestBooth(const std::vector<SavedBooth>& booths) {
    // With prices 50, 30 and 30 on booths 0, 2 and 1, booth 0 is taken first, booth 2 beats it on
    // price, and booth 1 beats that on the lower number, so the result is "1". Keys are compared
    // as numbers because "10" sorts before "9" as text. An empty list gives an empty text.
    const SavedBooth* cheapest = nullptr;
    for (const SavedBooth& booth : booths) {
        const bool lower = cheapest == nullptr || booth.price < cheapest->price ||
                           (booth.price == cheapest->price && std::stoi(booth.key) < std::stoi(cheapest->key));
        if (lower) cheapest = &booth;
    }
    return cheapest != nullptr ? cheapest->key : "";
}

TEST(RoadDemoTest, GiftsFillTheFreeBoothsThenTheGuidedSaleThenReplaceTheCheapestAfterARestart) {
    testsupport::TempFolder saves;
    const std::string folder = saves.Path().string();
    const RunResult first = Giftcarver({"--headless", "--demo", "road", "--gifts", "3", "--data-dir", folder});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::vector<DemoLine> filled = DemoLines(first.output);
    ASSERT_EQ(filled.size(), 3u) << first.output;
    std::set<std::string> models;
    for (std::size_t i = 0; i < filled.size(); ++i) {
        EXPECT_EQ(filled[i].booth, static_cast<int>(i)) << "a new game's three booths fill in order";
        EXPECT_EQ(filled[i].layersCut, 6) << "layers 6 down to 1; the base stays";
        models.insert(filled[i].giftModel);
    }
    // A set drops duplicates, so three entries mean three different models.
    EXPECT_EQ(models.size(), 3u) << "no gift model twice in a cycle\n" << first.output;
    ASSERT_EQ(SavedBooths(saves).size(), 3u) << "quitting saved the booths";

    // Back with a full shelf, the guide has the gift on booth 0 sold first: the next gift stands there.
    const RunResult second = Giftcarver({"--headless", "--demo", "road", "--data-dir", folder});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const std::vector<DemoLine> afterSale = DemoLines(second.output);
    ASSERT_EQ(afterSale.size(), 1u) << second.output;
    EXPECT_EQ(afterSale[0].booth, 0) << "the guided sale emptied booth 0";
    const std::vector<SavedBooth> saved = SavedBooths(saves);
    ASSERT_EQ(saved.size(), 3u);
    // This has to be worked out before the third run, which overwrites the saved booths.
    const std::string replaced = CheapestBooth(saved);

    const RunResult third = Giftcarver({"--headless", "--demo", "road", "--data-dir", folder});
    ASSERT_EQ(third.exitCode, 0) << third.output;
    const std::vector<DemoLine> replacing = DemoLines(third.output);
    ASSERT_EQ(replacing.size(), 1u) << third.output;
    EXPECT_EQ(std::to_string(replacing[0].booth), replaced) << "the full display gives up its cheapest gift";

    const std::vector<SavedBooth> after = SavedBooths(saves);
    ASSERT_EQ(after.size(), 3u);
    for (const SavedBooth& booth : after) {
        // The other booths are not compared here; the size check above makes sure that none was
        // lost or added.
        if (booth.key == replaced) {
            EXPECT_EQ(booth.name, replacing[0].giftModel) << "the new gift was saved on its booth";
        }
    }
}

}  // namespace
