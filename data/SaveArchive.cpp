/*
 * Turns saved progress into the text of an export file and back, refusing a file at the first
 * check it fails. Encode and Decode agree on the checksum because both take it over re-dumped
 * compact JSON, not over the text as it stood in the store or the file. Decode goes from
 * structural checks to the checksum and ends with Problems, which runs the save decoders and so
 * overwrites the live player state in GameDataUtils and CuttingState. A file refused before that
 * last step leaves this state untouched.
 */
#include "data/SaveArchive.h"

#include <nlohmann/json.hpp>

#include "data/Fingerprint.h"
#include "data/GameDataUtils.h"
#include "data/JsonReader.h"
#include "data/SaveGameCodec.h"
#include "engine/JsonText.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kFormatKey = "format";
constexpr const char* kVersionKey = "version";
constexpr const char* kExportedKey = "exportedAt";
constexpr const char* kChecksumKey = "checksum";
constexpr const char* kProgressKey = "progress";

// Gives a pointer into `object`, valid only while that object lives. Null means the key is absent;
// a key holding a JSON null still gives a pointer, which is why callers also test the type.
const Json* Member(const Json& object, std::string_view key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Booth keys name owned booths: a file naming others is not a save of this game.
void CheckBoothKeys(const Json& booths, std::vector<std::string>& problems) {
    for (const Json& entry : booths) {
        const Json* key = entry.is_object() ? Member(entry, "key") : nullptr;
        if (key == nullptr || !key->is_string()) continue;  // the reader reported it
        const std::string name = key->get<std::string>();
        const auto index = JsonReader::ParseInt(name);
        // currentBoothValue is the count DecodeUserData has just read, so with 5 booths the keys
        // "0" to "4" pass. Comparing the number's text with the name refuses other spellings of
        // it, such as "03".
        if (!index || *index < 0 || *index >= GameDataUtils::currentBoothValue || std::to_string(*index) != name) {
            problems.push_back("booth \"" + name + "\" is not one of the " +
                               std::to_string(GameDataUtils::currentBoothValue) + " booths");
        }
    }
}

// The stored text of one progress value: its compact JSON text, as the game writes it.
std::optional<std::string> ProgressText(const Json& progress, std::string_view key, bool wantArray,
                                        std::string& problem) {
    const Json* value = Member(progress, key);
    if (value == nullptr || (wantArray ? !value->is_array() : !value->is_object())) {
        problem = "its progress has no \"" + std::string(key) + "\" " + (wantArray ? "array" : "object");
        return std::nullopt;
    }
    // ordered_json keeps the keys in file order, so this dump matches the one Encode hashed,
    // whatever the file's indentation.
    return value->dump();
}

}  // namespace

std::string SaveArchive::Checksum(const Progress& progress) {
    Fingerprint fingerprint;
    fingerprint.Add(progress.userData);
    fingerprint.Add(progress.booths);
    return fingerprint.Hex();
}

std::string SaveArchive::Encode(const Progress& progress, std::int64_t exportedAt) {
    Json file = Json::object();
    file[kFormatKey] = kFormat;
    file[kVersionKey] = kVersion;
    file[kExportedKey] = exportedAt;
    // The values go in as JSON, for a reader of the file; the checksum is over their compact text.
    const Json userData = SaveGameCodec::ParseStored(progress.userData).value_or(Json::object());
    const Json booths = SaveGameCodec::ParseStored(progress.booths).value_or(Json::array());
    // Hashes the re-dumped values, as these are all Decode can rebuild: a stored {"a": 1} comes
    // back from the file as {"a":1}.
    file[kChecksumKey] = Checksum({userData.dump(), booths.dump()});
    Json values = Json::object();
    values[std::string(SaveGameCodec::kUserDataKey)] = userData;
    values[std::string(SaveGameCodec::kBoothGiftsKey)] = booths;
    file[kProgressKey] = std::move(values);
    return file.dump(2) + "\n";
}

std::optional<SaveArchive::Progress> SaveArchive::Decode(std::string_view text, std::string& problem) {
    std::string parseProblem;
    const std::optional<Json> file = engine::ParseJson(text, &parseProblem);
    if (!file) {
        problem = "it is not a whole JSON text (" + parseProblem + "): a truncated or damaged file";
        return std::nullopt;
    }
    const Json* format = file->is_object() ? Member(*file, kFormatKey) : nullptr;
    if (format == nullptr || !format->is_string() || format->get<std::string>() != kFormat) {
        problem = "it is not a Gift Carver save export (no \"format\": \"" + std::string(kFormat) + "\")";
        return std::nullopt;
    }
    const Json* version = Member(*file, kVersionKey);
    // A version written as 1.0 is a float to the JSON library and is refused too.
    if (version == nullptr || !version->is_number_integer() || version->get<long long>() < 1) {
        problem = "its \"version\" is not a save version";
        return std::nullopt;
    }
    // Tested before the progress and the checksum, so a newer layout is reported as newer rather
    // than as damaged.
    if (version->get<long long>() > kVersion) {
        problem = "it was made by a newer version of the game (save version " +
                  std::to_string(version->get<long long>()) + "; this game reads up to " + std::to_string(kVersion) +
                  ")";
        return std::nullopt;
    }
    const Json* progress = Member(*file, kProgressKey);
    if (progress == nullptr || !progress->is_object()) {
        problem = "it holds no \"progress\" object";
        return std::nullopt;
    }
    Progress read;
    const auto userData = ProgressText(*progress, SaveGameCodec::kUserDataKey, false, problem);
    const auto booths = userData ? ProgressText(*progress, SaveGameCodec::kBoothGiftsKey, true, problem) : std::nullopt;
    // Empty when either value failed, with the reason already in `problem`.
    if (!booths) return std::nullopt;
    read.userData = *userData;
    read.booths = *booths;
    const Json* checksum = Member(*file, kChecksumKey);
    // Covers the two progress values only; the format, version and export time are outside it.
    if (checksum == nullptr || !checksum->is_string() || checksum->get<std::string>() != Checksum(read)) {
        problem = "its checksum does not match its progress: the file was edited or damaged";
        return std::nullopt;
    }
    const std::vector<std::string> problems = Problems(read);
    if (!problems.empty()) {
        // Three problems give the text of the first and "(and 2 more)".
        problem = "its progress cannot be read: " + problems.front() +
                  (problems.size() > 1 ? " (and " + std::to_string(problems.size() - 1) + " more)" : "");
        return std::nullopt;
    }
    return read;
}

std::vector<std::string> SaveArchive::Problems(const Progress& progress) {
    std::vector<std::string> problems;
    std::string problem;
    const auto userData = SaveGameCodec::ParseStored(progress.userData, &problem);
    if (!userData || !userData->is_object()) {
        problems.push_back("\"UserData\" is not a JSON object" + (problem.empty() ? "" : " (" + problem + ")"));
        return problems;
    }
    const auto booths = SaveGameCodec::ParseStored(progress.booths, &problem);
    // Both shapes are checked before any decoding, so a wrong one returns with the player state
    // unchanged.
    if (!booths || !booths->is_array()) {
        problems.push_back("\"planeAndAwardDic\" is not a JSON array" + (problem.empty() ? "" : " (" + problem + ")"));
        return problems;
    }
    // Must run before CheckBoothKeys, which compares against the currentBoothValue set here. The
    // booth gifts decoded next are dropped; only their problems matter.
    SaveGameCodec::DecodeUserData(*userData, problems);
    (void)SaveGameCodec::DecodeBoothGifts(*booths, problems);
    CheckBoothKeys(*booths, problems);
    return problems;
}
