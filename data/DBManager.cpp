#include "data/DBManager.h"

#include <chrono>
#include <fstream>

#include "data/CuttingState.h"
#include "data/GameDataUtils.h"
#include "data/JsonReader.h"
#include "data/LevelCostKeys.h"
#include "data/SaveBackups.h"
#include "data/SaveGameCodec.h"
#include "data/SettingName.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"

namespace {

// The device clock, for the time a backup of the progress was kept.
std::int64_t SecondsSince1970() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

using Json = DBManager::Json;

std::optional<Json> ParseResource(std::string_view path) {
    const auto text = engine::Resources::LoadText(path);
    if (!text) return std::nullopt;
    std::string problem;
    std::optional<Json> json = engine::ParseJson(*text, &problem);
    if (!json) engine::Log::Error("resource \"" + std::string(path) + "\" is " + problem);
    return json;
}

// Every row of a table array that is an object; other rows are logged and passed over.
template <typename Visit>
void ForEachRow(std::string_view path, Visit&& visit) {
    const auto rows = DBManager::DeserializeObjectJsonArray(path);
    if (!rows) {
        engine::Log::Error("table \"" + std::string(path) + "\" is missing");
        return;
    }
    int index = 0;
    for (const Json& row : *rows) {
        if (row.is_object()) {
            visit(row);
        } else {
            engine::Log::Error("table \"" + std::string(path) + "\" row " + std::to_string(index) +
                               " is not an object");
        }
        ++index;
    }
}

GiftInfo ReadGiftInfo(const Json& gift) {
    GiftInfo info;
    info.name = JsonReader::GetText(gift, "name");
    info.giftEularAngle = JsonReader::GetVector3(gift, "giftEularAngle");
    info.cuttingPos = JsonReader::GetVector3(gift, "cuttingPos");
    info.afterCuttingShowPos = JsonReader::GetVector3(gift, "afterCuttingShowPos");
    info.lastAngle = JsonReader::GetVector3(gift, "lastAngle");
    info.showCanvasRotateAngle = JsonReader::GetText(gift, "showCanvasRotateAngle");
    return info;
}

std::optional<std::string> SettingText(const std::string& name) {
    const auto it = GameDataUtils::otherConfigDic.find(name);
    if (it == GameDataUtils::otherConfigDic.end() || !it->second.value) {
        engine::Log::Error("setting \"" + name + "\" is missing from Configs/Config");
        return std::nullopt;
    }
    return it->second.value;
}

int SettingInt(const std::string& name) {
    const auto text = SettingText(name);
    if (!text) return 0;
    if (auto value = JsonReader::ParseInt(*text)) return *value;
    engine::Log::Error("setting \"" + name + "\" value \"" + *text + "\" is not a whole number");
    return 0;
}

BigInteger SettingMoney(const std::string& name) {
    const auto text = SettingText(name);
    BigInteger value = 0;
    if (text && !GameDataUtils::TryParseBigInteger(*text, value)) {
        engine::Log::Error("setting \"" + name + "\" value \"" + *text + "\" is not an amount of money");
        value = 0;
    }
    return value;
}

}  // namespace

// ---------------------------------------------------------------- loading

void DBManager::StartLoading() {
    ChooseLanguageFirst();
    LoadlanguageInfor();
    LoadBigIntIndex();
    LoadConfig();
    LoadPlaneAndAwardDic();
    LoadGiftAlbum();
    LoadUserData();
    loadStatisticsData();
    LoadAwardModelJson();
    LoadAwardGiftJson();
    LoadEncourageJson();
    LoadSpliteJson();
    LoadGiftData();
    LoadVibratorJson();
}

std::optional<Json> DBManager::DeserializeObjectJsonArray(std::string_view Path) {
    auto json = ParseResource(Path);
    if (json && !json->is_array()) {
        engine::Log::Error("resource \"" + std::string(Path) + "\" is not a JSON array");
        return std::nullopt;
    }
    return json;
}

std::optional<Json> DBManager::DeserializeObjectJsonObject(std::string_view Path) {
    auto json = ParseResource(Path);
    if (json && !json->is_object()) {
        engine::Log::Error("resource \"" + std::string(Path) + "\" is not a JSON object");
        return std::nullopt;
    }
    return json;
}

void DBManager::ChooseLanguageFirst() {
    const std::string stored = engine::PlayerPrefs::GetString("mLanguage");
    if (stored.empty()) {
        // The device's own language is not consulted: every first run starts in English.
        ChooseLanguageFirst(engine::SystemLanguage::English);
    } else {
        GameDataUtils::CurrentLanguage = stored;
    }
}

void DBManager::ChooseLanguageFirst(engine::SystemLanguage _lang) {
    using engine::SystemLanguage;
    switch (_lang) {
        case SystemLanguage::Arabic:
            GameDataUtils::CurrentLanguage = "AR";
            break;
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::ChineseTraditional:
            GameDataUtils::CurrentLanguage = "CN";
            break;
        case SystemLanguage::Dutch:
            GameDataUtils::CurrentLanguage = "NED";
            break;
        case SystemLanguage::French:
            GameDataUtils::CurrentLanguage = "FR";
            break;
        case SystemLanguage::German:
            GameDataUtils::CurrentLanguage = "DE";
            break;
        case SystemLanguage::Japanese:
            GameDataUtils::CurrentLanguage = "JP";
            break;
        case SystemLanguage::Korean:
            GameDataUtils::CurrentLanguage = "KR";
            break;
        case SystemLanguage::Russian:
            GameDataUtils::CurrentLanguage = "RU";
            break;
        default:
            GameDataUtils::CurrentLanguage = "EN";
            break;
    }
}

void DBManager::LoadlanguageInfor() {
    const auto table = DeserializeObjectJsonObject("Configs/Language");
    const Json* rows = table ? JsonReader::GetJsonArray(*table, "unti") : nullptr;
    if (rows == nullptr) {
        engine::Log::Error("table \"Configs/Language\" has no \"unti\" array");
    } else {
        GameDataUtils::_languageInfor = Loadinfor(*rows);
    }
    engine::PlayerPrefs::SetString("mLanguage", GameDataUtils::CurrentLanguage);
}

LanguageInfor DBManager::Loadinfor(const Json& jarr) const {
    LanguageInfor infor;
    for (const Json& row : jarr) {
        if (!row.is_object()) continue;
        const std::string id = JsonReader::GetText(row, "ID");
        if (infor.UnitStr.count(id) != 0) {
            engine::Log::Error("数据表存在相同ID ------- " + id);
            continue;
        }
        infor.UnitStr.emplace(id, JsonReader::GetText(row, GameDataUtils::CurrentLanguage));
    }
    return infor;
}

void DBManager::LoadBigIntIndex() {
    ForEachRow("Configs/BigIntergaeIndex",
               [](const Json& row) { GameDataUtils::companyUnitLst.push_back(JsonReader::GetText(row, "company")); });
}

void DBManager::LoadConfig() {
    ForEachRow("Configs/Config", [](const Json& row) {
        OtherConfig setting{JsonReader::GetString(row, "ID"), JsonReader::GetString(row, "Name"),
                            JsonReader::GetString(row, "Value")};
        if (!setting.name) {
            engine::Log::Error("Configs/Config: a row's \"Name\" is not text; row " + row.dump() + " skipped");
            return;
        }
        const std::string key = *setting.name;
        if (!GameDataUtils::otherConfigDic.emplace(key, std::move(setting)).second) {
            engine::Log::Error("Configs/Config: setting \"" + key + "\" appears twice; the first row is kept");
        }
    });
}

void DBManager::loadStatisticsData() {
    ForEachRow("Configs/StatisticsData", [](const Json& row) {
        StatisticsData data;
        data.KeyName = JsonReader::GetText(row, "Key_Name");
        data.KeyValue = JsonReader::GetText(row, "Key_Value");
        if (JsonReader::Has(row, "Type")) data.keyType = JsonReader::GetString(row, "Type");
        if (GameDataUtils::statisticsDatas.count(data.KeyName) != 0) {
            engine::Log::Error("----------------------- 埋点数据错误 存在同名KeyName   " + data.KeyName +
                               " -------------------------");
            return;
        }
        const std::string key = data.KeyName;
        GameDataUtils::statisticsDatas.emplace(key, std::move(data));
    });
}

void DBManager::LoadAwardModelJson() {
    GameDataUtils::_awardModelJsonDataList.clear();
    ForEachRow("Configs/AwardModelJson", [](const Json& row) {
        GameDataUtils::_awardModelJsonDataList.push_back(
            {JsonReader::GetInt(row, "ID"), JsonReader::GetInt(row, "Weight")});
    });
}

void DBManager::LoadAwardGiftJson() {
    GameDataUtils::_awardGiftUserData.clear();
    ForEachRow("Configs/AwardGiftJson", [](const Json& row) {
        AwardGiftJsonData kind;
        kind.ID = JsonReader::GetInt(row, "ID");
        kind.Weight = JsonReader::GetInt(row, "Weight");
        kind.Value_Min = JsonReader::GetInt(row, "Value_Min");
        kind.Value_Max = JsonReader::GetInt(row, "Value_Max");
        kind.Value_Index = JsonReader::GetInt(row, "Value_Index");
        kind.Quality = JsonReader::GetText(row, "Quality");
        kind.color = JsonReader::GetText(row, "Color");
        GameDataUtils::_awardGiftUserData.push_back(std::move(kind));
    });
}

void DBManager::LoadEncourageJson() {
    ForEachRow("Configs/Encourage", [](const Json& row) {
        EncourageText text{JsonReader::GetText(row, "ID"), JsonReader::GetText(row, "Text")};
        const std::string key = text.ID;
        if (!GameDataUtils::EncourageDic.emplace(key, std::move(text)).second) {
            engine::Log::Error("Configs/Encourage: id \"" + key + "\" appears twice; the first row is kept");
        }
    });
}

void DBManager::LoadSpliteJson() {
    GameDataUtils::_spliteModelJson.clear();
    ForEachRow("Configs/SpliteModelJson", [](const Json& row) {
        GameDataUtils::_spliteModelJson.push_back({JsonReader::GetInt(row, "ID"), JsonReader::GetInt(row, "TotalLayer"),
                                                   JsonReader::GetFloat(row, "Scale"),
                                                   JsonReader::GetInt(row, "ScaleDir")});
    });
}

void DBManager::LoadVibratorJson() {
    GameDataUtils::_vibratorList.clear();
    ForEachRow("Configs/VibratorConfig", [](const Json& row) {
        GameDataUtils::_vibratorList.push_back({JsonReader::GetInt(row, "ID"), JsonReader::GetInt(row, "Vib_Time")});
    });
}

void DBManager::LoadGiftData() {
    const auto giftFile = DeserializeObjectJsonObject("Configs/_giftTest");
    const Json* gifts = giftFile ? JsonReader::GetJsonArray(*giftFile, "allGiftInfo") : nullptr;
    if (gifts == nullptr) {
        engine::Log::Error("table \"Configs/_giftTest\" has no \"allGiftInfo\" array");
        return;
    }
    const auto models = DeserializeObjectJsonArray("Configs/AwardModelJson");
    const std::size_t modelCount = models ? models->size() : 0;
    std::size_t index = 0;
    for (const Json& gift : *gifts) {
        if (!gift.is_object()) {
            engine::Log::Error("Configs/_giftTest: gift " + std::to_string(index++) + " is not an object");
            continue;
        }
        GiftInfo info = ReadGiftInfo(gift);
        if (index < modelCount) {
            info.chinsesName = JsonReader::GetText((*models)[index], "Name");
        } else {
            engine::Log::Error("Configs/_giftTest: gift " + std::to_string(index) + " (\"" + info.name +
                               "\") has no row in Configs/AwardModelJson");
        }
        const std::string key = info.name;
        if (!GameDataUtils::_GiftData.emplace(key, std::move(info)).second) {
            engine::Log::Error("Configs/_giftTest: gift \"" + key + "\" appears twice; the first is kept");
        }
        ++index;
    }
}

void DBManager::LoadProductionNewMathf() {
    GameDataUtils::m_ProductionMathfNew.clear();
    int rowIndex = 0;
    ForEachRow("Configs/ProductionNewMathf", [&rowIndex](const Json& row) {
        ProductionMathfNew production;
        production.ProductionID = rowIndex;
        for (const int level : LevelCostKeys::Levels()) {
            const std::string key = LevelCostKeys::KeyFor(level);
            BigInteger value = 0;
            if (!GameDataUtils::TryParseBigInteger(JsonReader::GetText(row, key), value)) {
                engine::Log::Error("Configs/ProductionNewMathf: row " + std::to_string(rowIndex) + " key \"" + key +
                                   "\" is not an amount");
            }
            production.MathfNub.emplace(level, value);
        }
        GameDataUtils::m_ProductionMathfNew.push_back(std::move(production));
        ++rowIndex;
    });
}

// ---------------------------------------------------------------- saved progress

std::string DBManager::BackupKeyFor(std::string_view key) { return std::string(key) + ".unreadable"; }

void DBManager::BackUpUnreadable(std::string_view key, const std::string& raw) {
    // Never overwrite an earlier unreadable copy that differs: number the new one.
    const std::string base = BackupKeyFor(key);
    std::string backupKey = base;
    for (int n = 2; engine::PlayerPrefs::HasKey(backupKey) && engine::PlayerPrefs::GetString(backupKey) != raw; ++n) {
        backupKey = base + "." + std::to_string(n);
    }
    if (engine::PlayerPrefs::SetString(backupKey, raw)) {
        engine::Log::Error("saved \"" + std::string(key) + "\" kept unchanged under \"" + backupKey + "\"");
    } else {
        engine::Log::Error("saved \"" + std::string(key) + "\" could not be backed up");
    }
}

std::optional<Json> DBManager::ReadStoredJson(std::string_view keyword, bool wantArray) {
    return ParseStoredJson(keyword, engine::PlayerPrefs::Find(keyword), wantArray);
}

std::optional<Json> DBManager::ParseStoredJson(std::string_view keyword, const engine::PreferenceStore::Entry& stored,
                                               bool wantArray) {
    using Kind = engine::PreferenceStore::Entry::Kind;
    if (stored.kind == Kind::Missing) return std::nullopt;
    const std::string saved = "saved \"" + std::string(keyword) + "\"";
    if (stored.kind == Kind::NotText) {
        engine::Log::Error(saved + " is not text; it cannot be read");
        BackUpUnreadable(keyword, stored.text);
        return std::nullopt;
    }
    std::string problem;
    std::optional<Json> json = SaveGameCodec::ParseStored(stored.text, &problem);
    if (json && (wantArray ? json->is_array() : json->is_object())) return json;
    if (json) problem = "of another kind";
    engine::Log::Error(saved + " is not a JSON " + (wantArray ? "array" : "object") + " (" + problem +
                       "); it cannot be read");
    BackUpUnreadable(keyword, stored.text);
    return std::nullopt;
}

std::optional<Json> DBManager::isOldUser(std::string_view keyword) { return ReadStoredJson(keyword, true); }

std::optional<Json> DBManager::isOldUserJobj(std::string_view keyword) { return ReadStoredJson(keyword, false); }

void DBManager::PlayerPrefsCustom(std::string_view key, std::string_view value) {
    engine::PlayerPrefs::SetString(key, value);
}

void DBManager::LoadPlaneAndAwardDic() {
    const engine::PreferenceStore::Entry stored = engine::PlayerPrefs::Find("planeAndAwardDic");
    const auto booths = ParseStoredJson("planeAndAwardDic", stored, true);
    if (!booths) return;
    std::vector<std::string> problems;
    GameDataUtils::planeAndAwardDic = SaveGameCodec::DecodeBoothGifts(*booths, problems);
    for (const auto& problem : problems) engine::Log::Error("saved \"planeAndAwardDic\": " + problem);
    if (!problems.empty()) BackUpUnreadable("planeAndAwardDic", stored.text);
}

void DBManager::LoadGiftAlbum() {
    const std::string key(GiftAlbum::kSaveKey);
    const engine::PreferenceStore::Entry stored = engine::PlayerPrefs::Find(key);
    GameDataUtils::giftAlbum.Clear();  // a save from before the album: nothing found yet
    const auto album = ParseStoredJson(key, stored, false);
    if (!album) return;
    std::vector<std::string> problems;
    GameDataUtils::giftAlbum = GiftAlbum::Decode(*album, problems);
    for (const auto& problem : problems) engine::Log::Error("saved \"" + key + "\": " + problem);
    if (!problems.empty()) BackUpUnreadable(key, stored.text);
}

void DBManager::ApplyFirstRunValues() {
    GameDataUtils::CurrentMoney = 0;
    GameDataUtils::CurrentExperence = 0;
    GameDataUtils::setCurrentLevel(0);
    GameDataUtils::earnMoneyBySecond = 0;
    GameDataUtils::giftLevel = 1;
    GameDataUtils::giftBuffPercentage = SettingInt(std::string(SettingName::BaseGiftBuff)) * 100;
    GameDataUtils::currentGiftUpCost = 0;
    GameDataUtils::boothLevel = 1;
    GameDataUtils::currentBoothValue = SettingInt(std::string(SettingName::BaseBoothCount));
    GameDataUtils::currentBoothUpCost = SettingMoney(std::string(SettingName::BoothBaseCost));
    GameDataUtils::upgradeCount = 0;
    CuttingState::spliteModelID = 0;
    GameDataUtils::isInNewPlayerGuide = true;
    GameDataUtils::newPlayerIndex = 0;
    GameDataUtils::previousDayCuttedModelCount = 0;
    GameDataUtils::isHasGuidedScore = false;
    GameDataUtils::isGuidedScoreClose = 0;
    GameDataUtils::timeD_value = 0;
    GameDataUtils::newPlayerGuideDic.Clear();
    for (const auto& step : GameDataUtils::newPlayerIndexStr) GameDataUtils::newPlayerGuideDic.Set(step, false);
}

void DBManager::StartFirstRun() {
    ApplyFirstRunValues();
    GameDataUtils::planeAndAwardDic.Clear();
}

void DBManager::LoadUserData() {
    const engine::PreferenceStore::Entry stored = engine::PlayerPrefs::Find("UserData");
    const auto userData = ParseStoredJson("UserData", stored, false);
    if (!userData) {
        ApplyFirstRunValues();
        // Only a real first run starts with empty booths; an unreadable save (backed
        // up by now) keeps the booths that could be read.
        if (stored.kind == engine::PreferenceStore::Entry::Kind::Missing) GameDataUtils::planeAndAwardDic.Clear();
        return;
    }
    ReadUserData(*userData, stored.text);
}

void DBManager::ReadUserData(const Json& userData, const std::string& raw) {
    // Start from first-run values so that a field which cannot be read falls back alone.
    const auto booths = GameDataUtils::planeAndAwardDic;
    ApplyFirstRunValues();
    GameDataUtils::planeAndAwardDic = booths;
    std::vector<std::string> problems;
    SaveGameCodec::DecodeUserData(userData, problems);
    for (const auto& problem : problems) engine::Log::Error("saved \"UserData\": " + problem);
    if (!problems.empty()) BackUpUnreadable("UserData", raw);
}

bool DBManager::SaveUserData() {
    return engine::PlayerPrefs::SetString("UserData", SaveGameCodec::EncodeUserData().dump());
}

bool DBManager::SaveGiftAlbum() {
    return engine::PlayerPrefs::SetString(std::string(GiftAlbum::kSaveKey), GameDataUtils::giftAlbum.EncodeText());
}

bool DBManager::SaveDic() {
    return engine::PlayerPrefs::SetString("planeAndAwardDic", SaveGameCodec::EncodeBoothGiftsText());
}

bool DBManager::SaveData() {
    const bool* shelved = GameDataUtils::newPlayerGuideDic.Find(std::string(GuideStep::OnShelvesBtn));
    if (shelved == nullptr || !*shelved) return true;  // nothing is saved before the first gift is shelved
    engine::PreferenceStore* store = engine::PlayerPrefs::Current();
    if (store == nullptr) {
        engine::Log::Error("progress not saved: no preference store is open");
        return false;
    }
    const SaveBackups::Copy copy{SaveGameCodec::EncodeUserData().dump(), SaveGameCodec::EncodeBoothGiftsText()};
    engine::PreferenceStore::Transaction transaction(*store);
    const bool written = transaction.Active() &&
                         engine::PlayerPrefs::SetString(SaveGameCodec::kUserDataKey, copy.userData) &&
                         engine::PlayerPrefs::SetString(SaveGameCodec::kBoothGiftsKey, copy.booths) &&
                         SaveGiftAlbum() && SaveBackups::KeepIfDue(SecondsSince1970(), copy);
    if (!written) {
        engine::Log::Error("progress not saved: the preference store refused the write");
        return false;
    }
    if (!transaction.Commit()) {
        engine::Log::Error("progress not saved: the preference store could not commit");
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- level-cost tools

BigInteger DBManager::GetEquation(int productionID, int Expand) const {
    BigInteger sum = 0;
    for (int level = 1; level <= Expand; ++level) sum += GameDataUtils::SplitLevelGetCost(level, productionID);
    return sum;
}

Json DBManager::CreateMathfjson() const {
    Json rows = Json::array();
    const int available = static_cast<int>(GameDataUtils::m_ProductionMathfNew.size());
    if (available < LevelCostKeys::kRows) {
        engine::Log::Error("level-cost table has " + std::to_string(available) + " rows; " +
                           std::to_string(LevelCostKeys::kRows) + " are needed");
    }
    for (int id = 0; id < std::min(available, LevelCostKeys::kRows); ++id) {
        Json row = Json::object();
        for (const int level : LevelCostKeys::Levels()) {
            row[LevelCostKeys::KeyFor(level)] = GameDataUtils::SplitLevelGetCost(level, id).get_str();
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

bool DBManager::SaveLevelUsingPath(const std::filesystem::path& path, std::string_view json) const {
    if (path.empty()) {
        engine::Log::Error("Invalid path given");
        return false;
    }
    // Written beside the old file and renamed over it: a write that fails half-way
    // (a full disk) leaves the old table whole instead of a truncated one.
    std::filesystem::path partial = path;
    partial += ".partial";
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(json.data(), static_cast<std::streamsize>(json.size()));
    out.close();
    std::error_code renameError;
    if (out) std::filesystem::rename(partial, path, renameError);
    if (!out || renameError) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        engine::Log::Error("could not write \"" + path.string() + "\"");
        return false;
    }
    return true;
}
