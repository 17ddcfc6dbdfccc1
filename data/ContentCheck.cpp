/*
 * Reads the JSON tables under a content root and collects the rules they break as a list of
 * problems, going on after a problem so that one run shows many. Each table passes through the
 * same layers: LoadTable vouches for the file and its outer shape, ForEachRow for the shape of a
 * row, and the Require methods for single columns, before a check compares values. Two checks
 * leave a count behind for a later one, so their order in Run matters. Problems the game can live
 * with are reported with blocksStart false.
 */
#include "data/ContentCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "data/ColorText.h"
#include "data/EconomySettings.h"
#include "data/FingerPathContentCheck.h"
#include "data/GameDataUtils.h"
#include "data/GiftContentCheck.h"
#include "data/JsonReader.h"
#include "data/LevelCostKeys.h"
#include "data/ModelContentCheck.h"
#include "data/RemoteControlSettings.h"
#include "data/SettingName.h"
#include "data/TemplateContentCheck.h"
#include "engine/JsonText.h"
#include "engine/TextFile.h"

namespace {

using Json = ContentCheck::Json;

// Each row of the Language table needs a text column for every code here, so adding a code makes
// rows without that column a problem.
constexpr std::array<const char*, 9> kLanguageCodes = {"EN", "CN", "JP", "DE", "KR", "FR", "NED", "AR", "RU"};
constexpr int kMinimumEncouragements = 3;

// The result serves both as the path below the content root and as the file name in the problems:
// "Configs/Config" becomes "Configs/Config.json".
std::string FileOf(std::string_view resource) { return std::string(resource) + ".json"; }

// Names the kind of a JSON value for a message such as "holds text". An object is what remains
// once the other kinds are ruled out.
std::string Describe(const Json& value) {
    if (value.is_string()) return "text";
    if (value.is_number()) return "a number";
    if (value.is_boolean()) return "true/false";
    if (value.is_null()) return "null";
    if (value.is_array()) return "an array";
    return "an object";
}

// A text as a problem line quotes it: a long one is cut after its first characters.
std::string Shortened(const std::string& text) {
    // A text of 24 is quoted whole; one of 30 becomes its first 24 followed by "... (30
    // characters)".
    constexpr std::size_t kShown = 24;
    return text.size() <= kShown ? text
                                 : text.substr(0, kShown) + "... (" + std::to_string(text.size()) + " characters)";
}

}  // namespace

ContentCheck::ContentCheck(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {}

std::vector<ContentProblem> ContentCheck::Run() {
    // Cleared first, so that a second Run on the same object does not list the old problems again.
    problems_.clear();
    CheckConfig();
    CheckAwardGifts();
    // Must come before CheckGiftPlacements, which compares its number of gifts with the row count
    // noted here.
    CheckAwardModels();
    // Must come before CheckVibrator, which needs the highest layer count found among these
    // models.
    CheckSpliteModels();
    CheckEncourage();
    CheckVibrator();
    CheckStatistics();
    CheckUnitWords();
    CheckLanguage();
    CheckGiftPlacements();
    CheckLevelCosts();
    CheckRemoteControl();
    // The four checks from here on get the same list, so their problems come back together with
    // those of the tables.
    ModelContentCheck(root_).Run(problems_);
    TemplateContentCheck(root_).Run(problems_);
    GiftContentCheck(root_).Run(problems_);
    FingerPathContentCheck(root_).Run(problems_);
    return problems_;
}

// Rows are numbered from 0, as in the JSON array. Row -1 marks a problem of the file as a whole,
// and an empty key one that belongs to no single column.
void ContentCheck::Report(const std::string& file, int row, std::string key, std::string message, bool blocksStart) {
    problems_.push_back({file, row, std::move(key), std::move(message), blocksStart});
}

// An empty result means that one problem has been reported already, so the callers just return.
// The blocksStart given here goes with whichever problem that is.
std::optional<Json> ContentCheck::LoadTable(std::string_view resource, bool wantArray, bool blocksStart) {
    const std::string file = FileOf(resource);
    const engine::TextFile text = engine::TextFile::Read(root_ / file);
    // Asked before ok(), so that an absent file gets its own message.
    if (text.missing()) {
        Report(file, -1, "", "the table file is missing", blocksStart);
        return std::nullopt;
    }
    if (!text.ok()) {
        Report(file, -1, "", "the file " + text.problem(), blocksStart);
        return std::nullopt;
    }
    std::string problem;
    std::optional<Json> parsed = engine::ParseJson(text.text(), &problem);
    if (!parsed) {
        Report(file, -1, "", "the file is " + problem, blocksStart);
        return std::nullopt;
    }
    Json& json = *parsed;
    // The first test catches an array where an object is wanted, and the reverse. The second is
    // needed for a plain value: with an object wanted and a file holding 5, neither side of the
    // first test is true, but 5 is not an object.
    if (wantArray != json.is_array() || (!wantArray && !json.is_object())) {
        Report(file, -1, "",
               std::string("the file must hold a JSON ") + (wantArray ? "array" : "object") + ", not " + Describe(json),
               blocksStart);
        return std::nullopt;
    }
    return json;
}

// Calls visit with the row number and the row, for object rows only, so a visitor can look up keys
// without testing the type. A row of another kind is reported and skipped, and the rows after it
// are still visited. An empty array leads to no call at all, so checks that need rows test for
// that themselves.
template <typename Visit>
void ContentCheck::ForEachRow(const std::string& file, const Json& rows, Visit&& visit) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i);
        if (!rows[i].is_object()) {
            Report(file, row, "", "the row is " + Describe(rows[i]) + ", not an object");
            continue;
        }
        visit(row, rows[i]);
    }
}

// Returns true only when the column holds a whole number that fits an int. On failure the problem
// is reported here and out keeps its value, so callers use the number only after a true result.
// Pass no out to check the column alone.
bool ContentCheck::RequireWhole(const std::string& file, int row, const Json& object, const char* key, int* out) {
    const auto it = object.find(key);
    if (it == object.end()) {
        Report(file, row, key, "missing (a whole number is needed)");
        return false;
    }
    // The JSON type decides, not the value: 3 passes, while 3.0 and "3" are both refused.
    if (it->is_number_integer()) {
        // Read into a wider type first: 3000000000 is above the int limit of 2147483647 and is
        // reported instead of being narrowed to a wrong value.
        const auto wide = it->get<long long>();
        if (wide >= INT32_MIN && wide <= INT32_MAX) {
            if (out != nullptr) *out = static_cast<int>(wide);
            return true;
        }
        Report(file, row, key, "out of the 32-bit range");
        return false;
    }
    Report(file, row, key, "holds " + Describe(*it) + " " + it->dump() + "; a whole JSON number is needed");
    return false;
}

// Takes whole and fractional numbers alike, so 1 and 1.5 both pass; a number in quotes does not.
bool ContentCheck::RequireNumber(const std::string& file, int row, const Json& object, const char* key, double* out) {
    const auto it = object.find(key);
    if (it == object.end()) {
        Report(file, row, key, "missing (a number is needed)");
        return false;
    }
    if (!it->is_number()) {
        Report(file, row, key, "holds " + Describe(*it) + " " + it->dump() + "; a JSON number is needed");
        return false;
    }
    if (out != nullptr) *out = it->get<double>();
    return true;
}

// Checks only that the column is there and is a JSON string: 5 without quotes is refused and "5"
// passes. An empty text passes too, so callers that need content test for it themselves.
bool ContentCheck::RequireText(const std::string& file, int row, const Json& object, const char* key, std::string* out,
                               bool blocksStart) {
    const auto it = object.find(key);
    if (it == object.end()) {
        Report(file, row, key, "missing (text is needed)", blocksStart);
        return false;
    }
    if (!it->is_string()) {
        Report(file, row, key,
               "holds " + Describe(*it) + " " + it->dump() + "; text columns must be JSON strings (in quotes)",
               blocksStart);
        return false;
    }
    if (out != nullptr) *out = it->get<std::string>();
    return true;
}

void ContentCheck::CheckConfig() {
    const std::string file = FileOf("Configs/Config");
    const auto rows = LoadTable("Configs/Config", true);
    if (!rows) return;
    // Maps each setting name to the first row that has it; emplace leaves that row in place when
    // the name comes again.
    std::map<std::string, int> seen;
    ForEachRow(file, *rows, [&](int row, const Json& object) {
        std::string name, value;
        RequireText(file, row, object, "ID");
        // Name and Value are both read before the first return, so a row lacking both reports
        // both.
        const bool hasName = RequireText(file, row, object, "Name", &name);
        const bool hasValue = RequireText(file, row, object, "Value", &value);
        if (!hasName) return;
        // A repeated setting is reported with its first row, and its value is not checked.
        if (auto [it, added] = seen.emplace(name, row); !added) {
            Report(file, row, "Name", "setting \"" + name + "\" already appears in row " + std::to_string(it->second));
            return;
        }
        if (!EconomySettings::IsSetting(name)) {
            Report(file, row, "Name", "\"" + name + "\" is not a setting the game reads", false);
            return;
        }
        if (hasValue) {
            // The rules for a value belong to EconomySettings; its message is passed on as it is.
            if (auto problem = EconomySettings::ValueProblem(name, value)) Report(file, row, "Value", *problem);
        }
    });
    // Names were noted whatever became of their values, so a setting with a bad value is not
    // reported as missing as well.
    for (const auto& name : EconomySettings::Names()) {
        if (seen.count(name) == 0) Report(file, -1, "Name", "the setting \"" + name + "\" is missing");
    }
}

void ContentCheck::CheckAwardGifts() {
    const std::string file = FileOf("Configs/AwardGiftJson");
    const auto rows = LoadTable("Configs/AwardGiftJson", true);
    if (!rows) return;
    if (rows->empty()) Report(file, -1, "", "at least one gift kind is needed");
    std::map<int, int> ids;
    // Wider than the weights themselves, since a sum can outgrow an int: two weights of 2147483647
    // add up to 4294967294.
    long long totalWeight = 0;
    ForEachRow(file, *rows, [&](int row, const Json& object) {
        int id = 0, weight = 0, low = 0, high = 0, exponent = 0;
        // The id is entered only if it could be read. When it is taken already, ids[id] still
        // holds the first row, which the message names.
        if (RequireWhole(file, row, object, "ID", &id) && !ids.emplace(id, row).second) {
            Report(file, row, "ID", "id " + std::to_string(id) + " already appears in row " + std::to_string(ids[id]));
        }
        if (RequireWhole(file, row, object, "Weight", &weight)) {
            if (weight < 0) Report(file, row, "Weight", "a weight cannot be negative");
            // A negative weight counts as 0 in the sum: -5 beside 3 gives 3, not -2, so one bad
            // row does not also set off the total's problem below.
            totalWeight += std::max(weight, 0);
        }
        // Both bounds are read, so that a row missing both reports both.
        const bool hasLow = RequireWhole(file, row, object, "Value_Min", &low);
        const bool hasHigh = RequireWhole(file, row, object, "Value_Max", &high);
        const bool bounds = hasLow && hasHigh;
        // The bounds are compared only when both were read, as a missing one would still be 0
        // here. Equal bounds are allowed.
        if (bounds && low > high) Report(file, row, "Value_Max", "Value_Max is below Value_Min");
        if (bounds && low < 0) Report(file, row, "Value_Min", "a price cannot be negative");
        if (RequireWhole(file, row, object, "Value_Index", &exponent) && exponent < 0) {
            Report(file, row, "Value_Index", "the price exponent cannot be negative");
        }
        RequireText(file, row, object, "Quality");
        std::string colour;
        if (RequireText(file, row, object, "Color", &colour) && !ColorText::IsValid(colour)) {
            Report(file, row, "Color",
                   "\"" + Shortened(colour) + "\" is not RRGGBB or RRGGBBAA hexadecimal (without #)");
        }
    });
    // An empty table has been reported above, so it is left out here. Weights that could not be
    // read add nothing to the total.
    if (!rows->empty() && totalWeight <= 0) Report(file, -1, "Weight", "the weights add up to 0: no kind can be drawn");
}

void ContentCheck::CheckAwardModels() {
    const std::string file = FileOf("Configs/AwardModelJson");
    const auto rows = LoadTable("Configs/AwardModelJson", true);
    if (!rows) return;
    // Counts every row, even a broken one, because gift placements are matched to rows by
    // position.
    awardModelRows_ = static_cast<int>(rows->size());
    if (rows->empty()) Report(file, -1, "", "at least one award model is needed");
    std::map<int, int> ids;
    std::map<std::string, int> names;
    long long totalWeight = 0;
    ForEachRow(file, *rows, [&](int row, const Json& object) {
        int id = 0, weight = 0;
        std::string name;
        if (RequireWhole(file, row, object, "ID", &id) && !ids.emplace(id, row).second) {
            Report(file, row, "ID", "id " + std::to_string(id) + " already appears in row " + std::to_string(ids[id]));
        }
        if (RequireWhole(file, row, object, "Weight", &weight)) {
            if (weight < 0) Report(file, row, "Weight", "a weight cannot be negative");
            totalWeight += std::max(weight, 0);
        }
        if (RequireText(file, row, object, "Name", &name)) {
            if (name.empty()) Report(file, row, "Name", "the display name is empty");
            // names keeps the first row of each name, so a third copy is also reported against the
            // first.
            if (!names.emplace(name, row).second) {
                Report(file, row, "Name", "\"" + name + "\" already appears in row " + std::to_string(names[name]));
            }
        }
    });
    if (!rows->empty() && totalWeight <= 0)
        Report(file, -1, "Weight", "the weights add up to 0: no model can be drawn");
}

void ContentCheck::CheckSpliteModels() {
    const std::string file = FileOf("Configs/SpliteModelJson");
    const auto rows = LoadTable("Configs/SpliteModelJson", true);
    if (!rows) return;
    if (rows->empty()) Report(file, -1, "", "at least one cuttable model is needed");
    ForEachRow(file, *rows, [&](int row, const Json& object) {
        int layers = 0;
        double scale = 0;
        RequireWhole(file, row, object, "ID");
        // Keeps the highest count over the rows: models of 4, 6 and 5 layers leave 6 for
        // CheckVibrator.
        if (RequireWhole(file, row, object, "TotalLayer", &layers)) cuttableLayers_ = std::max(cuttableLayers_, layers);
        RequireWhole(file, row, object, "ScaleDir");
        if (RequireNumber(file, row, object, "Scale", &scale) && !(scale > 0)) {
            Report(file, row, "Scale", "the scale must be above 0");
        }
    });
}

void ContentCheck::CheckEncourage() {
    const std::string file = FileOf("Configs/Encourage");
    const auto rows = LoadTable("Configs/Encourage", true);
    if (!rows) return;
    if (static_cast<int>(rows->size()) < kMinimumEncouragements) {
        Report(file, -1, "", "at least " + std::to_string(kMinimumEncouragements) + " encouragement texts are needed");
    }
    // The knife draws a number in [0, rows) and looks up its decimal text.
    ForEachRow(file, *rows, [&](int row, const Json& object) {
        std::string id;
        // Compared as text, so row 1 needs exactly "1"; "01" is refused although it is the same
        // number.
        if (RequireText(file, row, object, "ID", &id) && id != std::to_string(row)) {
            Report(file, row, "ID",
                   "ids must run \"0\", \"1\", ... in row order: \"" + std::to_string(row) +
                       "\" is expected here, not \"" + id + "\"");
        }
        RequireText(file, row, object, "Text");
    });
}

void ContentCheck::CheckVibrator() {
    const std::string file = FileOf("Configs/VibratorConfig");
    const auto rows = LoadTable("Configs/VibratorConfig", true);
    if (!rows) return;
    ForEachRow(file, *rows, [&](int row, const Json& object) {
        int length = 0;
        RequireWhole(file, row, object, "ID");
        // A length of 0 is allowed; only a negative one is a problem.
        if (RequireWhole(file, row, object, "Vib_Time", &length) && length < 0) {
            Report(file, row, "Vib_Time", "a vibration length cannot be negative");
        }
    });
    // Six layers need rows 0 to 5, so five rows are reported, while spare rows do no harm.
    if (static_cast<int>(rows->size()) < cuttableLayers_) {
        Report(file, -1, "",
               "the models have " + std::to_string(cuttableLayers_) + " cuttable layers but only " +
                   std::to_string(rows->size()) + " vibration rows (row n - 1 is layer n)");
    }
}

void ContentCheck::CheckStatistics() {
    const std::string file = FileOf("Configs/StatisticsData");
    const auto rows = LoadTable("Configs/StatisticsData", true);
    if (!rows) return;
    std::map<std::string, int> names;
    ForEachRow(file, *rows, [&](int row, const Json& object) {
        std::string name;
        if (RequireText(file, row, object, "Key_Name", &name) && !names.emplace(name, row).second) {
            // The game keeps the first row, so this does not stop it.
            Report(file, row, "Key_Name", "\"" + name + "\" already appears in row " + std::to_string(names[name]),
                   false);
        }
        RequireText(file, row, object, "Key_Value");
        // Type may be left out, but where it is present it must be text.
        if (object.contains("Type")) RequireText(file, row, object, "Type");
    });
}

void ContentCheck::CheckUnitWords() {
    const std::string file = FileOf("Configs/BigIntergaeIndex");
    const auto rows = LoadTable("Configs/BigIntergaeIndex", true);
    if (!rows) return;
    if (rows->empty()) Report(file, -1, "", "at least one unit word is needed");
    std::map<std::string, int> words;
    ForEachRow(file, *rows, [&](int row, const Json& object) {
        std::string word;
        // Without a readable word there is nothing to test for emptiness or repetition.
        if (!RequireText(file, row, object, "company", &word)) return;
        if (word.empty()) Report(file, row, "company", "the unit word is empty");
        if (!words.emplace(word, row).second) {
            Report(file, row, "company", "\"" + word + "\" already appears in row " + std::to_string(words[word]));
        }
    });
}

void ContentCheck::CheckLanguage() {
    const std::string file = FileOf("Configs/Language");
    const auto table = LoadTable("Configs/Language", false);
    if (!table) return;
    const auto rows = table->find("unti");
    // The table is an object around the rows, so the array inside it needs the shape test that
    // LoadTable makes for the outer value.
    if (rows == table->end() || !rows->is_array()) {
        Report(file, -1, "unti", "the text rows must be an array under \"unti\"");
        return;
    }
    std::map<std::string, int> ids;
    ForEachRow(file, *rows, [&](int row, const Json& object) {
        std::string id;
        // A repeated id is reported with blocksStart false, unlike an ID that is missing or not
        // text.
        if (RequireText(file, row, object, "ID", &id) && !ids.emplace(id, row).second) {
            Report(file, row, "ID", "\"" + id + "\" already appears in row " + std::to_string(ids[id]), false);
        }
        // A missing translation shows as empty text; that is worth fixing but not fatal.
        for (const char* code : kLanguageCodes) RequireText(file, row, object, code, nullptr, false);
    });
}

void ContentCheck::CheckGiftPlacements() {
    const std::string file = FileOf("Configs/_giftTest");
    const auto table = LoadTable("Configs/_giftTest", false);
    if (!table) return;
    const auto gifts = table->find("allGiftInfo");
    if (gifts == table->end() || !gifts->is_array()) {
        Report(file, -1, "allGiftInfo", "the gift placements must be an array under \"allGiftInfo\"");
        return;
    }
    std::map<std::string, int> names;
    ForEachRow(file, *gifts, [&](int row, const Json& gift) {
        std::string name;
        if (RequireText(file, row, gift, "name", &name)) {
            if (name.empty()) Report(file, row, "name", "the gift model name is empty");
            if (!names.emplace(name, row).second) {
                Report(file, row, "name", "\"" + name + "\" already appears in row " + std::to_string(names[name]));
            }
        }
        for (const char* key : {"giftEularAngle", "cuttingPos", "afterCuttingShowPos", "lastAngle"}) {
            const auto vector = gift.find(key);
            if (vector == gift.end() || !vector->is_object()) {
                Report(file, row, key, "a vector {\"x\", \"y\", \"z\"} is needed");
                // Goes on to the next vector, so each of the four can be reported for the same
                // gift.
                continue;
            }
            for (const char* axis : {"x", "y", "z"}) {
                // Stops at the first bad axis: a vector lacking both x and z is reported for x
                // alone, and z shows up once x is mended.
                if (!RequireNumber(file, row, *vector, axis)) break;
            }
        }
        RequireText(file, row, gift, "showCanvasRotateAngle");
    });
    // Gifts and award models are paired by position, so a differing count would leave some without
    // a partner. A negative count means there is none to compare with.
    if (awardModelRows_ >= 0 && static_cast<int>(gifts->size()) != awardModelRows_) {
        Report(file, -1, "allGiftInfo",
               "holds " + std::to_string(gifts->size()) + " gifts but Configs/AwardModelJson has " +
                   std::to_string(awardModelRows_) + " rows; gift i belongs to row i");
    }
}

void ContentCheck::CheckLevelCosts() {
    // Only the level-cost tools read this table, so its problems do not stop the game.
    const std::string file = FileOf("Configs/ProductionNewMathf");
    const auto rows = LoadTable("Configs/ProductionNewMathf", true, false);
    if (!rows) return;
    // A wrong number of rows is reported, but the rows that are there are still checked.
    if (static_cast<int>(rows->size()) != LevelCostKeys::kRows) {
        Report(file, -1, "",
               "holds " + std::to_string(rows->size()) + " rows; the tools use " + std::to_string(LevelCostKeys::kRows),
               false);
    }
    // ForEachRow passes no blocksStart when it reports a row that is not an object, so this loop
    // makes that test itself and passes false.
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const int row = static_cast<int>(i);
        const Json& object = (*rows)[i];
        if (!object.is_object()) {
            Report(file, row, "", "the row is " + Describe(object) + ", not an object", false);
            continue;
        }
        // The levels decide which columns a row must have, one for each level; other columns are
        // not looked at.
        for (const int level : LevelCostKeys::Levels()) {
            const std::string key = LevelCostKeys::KeyFor(level);
            std::string text;
            BigInteger value;
            // The amount is parsed only to see whether it can be; the value itself is not used. A
            // column that is missing or not text has one problem already and is not parsed.
            if (RequireText(file, row, object, key.c_str(), &text, false) &&
                !GameDataUtils::TryParseBigInteger(text, value)) {
                Report(file, row, key, "\"" + text + "\" is not an amount", false);
            }
        }
    }
}

void ContentCheck::CheckRemoteControl() {
    const std::string file = FileOf(RemoteControlSettings::kTable);
    // The game plays without the ad-control server and the network time: nothing here blocks the start.
    const auto table = LoadTable(RemoteControlSettings::kTable, false, false);
    if (!table) return;
    // Filled while the table is read into settings. The settings themselves are dropped, since
    // only the problems matter here.
    std::vector<RemoteControlSettings::Problem> problems;
    (void)RemoteControlSettings::FromJson(*table, &problems);
    // The table is a single object without rows, so its problems carry row -1 and are told apart
    // by their key.
    for (const auto& [key, problem] : problems) Report(file, -1, key, problem, false);
}
