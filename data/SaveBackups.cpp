/*
 * Rotates copies of the progress through a fixed set of slots in the preference store, with one
 * index that gives their order. Nothing is cached: List parses the index anew on every call, and
 * Keep rewrites it after storing the copy. Position in the index, not the slot number or the saved
 * time, decides which copy counts as newest, so KeepIfDue measures the front row and a full set
 * gives up the slot of the back row.
 */
#include "data/SaveBackups.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "data/JsonReader.h"
#include "data/SaveGameCodec.h"
#include "engine/JsonText.h"
#include "engine/PreferenceStore.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kAutosave = "autosave";

std::string SlotKey(int slot) { return std::string(SaveBackups::kSlotKeyPrefix) + std::to_string(slot); }

// What the index shows of a copy: its money and booth count, read from its "UserData".
void Describe(const SaveBackups::Copy& copy, SaveBackups::Entry& entry) {
    const auto userData = SaveGameCodec::ParseStored(copy.userData);
    if (!userData || !userData->is_object()) return;
    // Only text is taken, the form EncodeUserData writes; otherwise the entry's money stays empty.
    if (const auto it = userData->find("CurrentMoney"); it != userData->end() && it->is_string()) {
        entry.money = it->get<std::string>();
    }
    if (const auto it = userData->find("currentBoothValue"); it != userData->end() && it->is_number_integer()) {
        entry.booths = it->get<int>();
    }
}

// The slot a new copy goes to: a free one, or the oldest copy's.
int SlotForNewCopy(const std::vector<SaveBackups::Entry>& entries) {
    for (int slot = 0; slot < SaveBackups::kKept; ++slot) {
        const bool used =
            std::any_of(entries.begin(), entries.end(), [slot](const SaveBackups::Entry& e) { return e.slot == slot; });
        if (!used) return slot;
    }
    // Reached only with every slot in use, so `entries` is not empty. With slots 3, 2, 1, 0, 4
    // from newest to oldest, slot 4 is reused.
    return entries.back().slot;
}

}  // namespace

std::vector<SaveBackups::Entry> SaveBackups::List() {
    const auto index = engine::ParseJson(engine::PlayerPrefs::GetString(kIndexKey));
    std::vector<Entry> entries;
    if (!index || !index->is_array()) return entries;
    for (const auto& row : *index) {
        if (!row.is_object()) continue;
        Entry entry;
        entry.slot = JsonReader::GetInt(row, "slot");
        if (const auto at = row.find("savedAt"); at != row.end() && at->is_number_integer()) {
            entry.savedAt = at->get<std::int64_t>();
        }
        entry.money = JsonReader::GetText(row, "money");
        entry.booths = JsonReader::GetInt(row, "booths");
        entry.reason = JsonReader::GetText(row, "reason");
        if (entry.slot < 0 || entry.slot >= kKept) continue;
        entries.push_back(std::move(entry));
        if (static_cast<int>(entries.size()) == kKept) break;
    }
    return entries;
}

bool SaveBackups::KeepIfDue(std::int64_t now, const Copy& copy) {
    const std::vector<Entry> entries = List();
    if (!entries.empty()) {
        const std::int64_t age = now - entries.front().savedAt;
        // A copy 599 seconds old ends here with true, as nothing failed; at 600 a new one is kept.
        if (age >= 0 && age < kMinSecondsApart) return true;
    }
    return Keep(now, copy, kAutosave);
}

bool SaveBackups::Keep(std::int64_t now, const Copy& copy, std::string_view reason) {
    std::vector<Entry> entries = List();
    Entry entry;
    entry.slot = SlotForNewCopy(entries);
    entry.savedAt = now;
    entry.reason = std::string(reason);
    Describe(copy, entry);
    // Drops the row of the copy about to be overwritten, so its slot is not listed twice; a free
    // slot matches nothing.
    std::erase_if(entries, [&entry](const Entry& e) { return e.slot == entry.slot; });
    entries.insert(entries.begin(), entry);
    Json stored = Json::object();
    // The texts go in as JSON strings, not as parsed values, so even one that is not valid JSON
    // can be kept.
    stored[std::string(SaveGameCodec::kUserDataKey)] = copy.userData;
    stored[std::string(SaveGameCodec::kBoothGiftsKey)] = copy.booths;
    // The copy is written first and a refusal stops there, so the index gains no row for a copy
    // that was not stored.
    return engine::PlayerPrefs::SetString(SlotKey(entry.slot), stored.dump()) && WriteIndex(entries);
}

std::optional<SaveBackups::Copy> SaveBackups::Read(int number) {
    const std::vector<Entry> entries = List();
    if (number < 1 || number > static_cast<int>(entries.size())) return std::nullopt;
    // `number` is a place in the list, and the row there tells the slot: copy 1 may live in slot
    // 3.
    const auto stored = engine::ParseJson(engine::PlayerPrefs::GetString(SlotKey(entries[number - 1].slot)));
    if (!stored || !stored->is_object()) return Copy{};  // the reader will refuse it
    return Copy{JsonReader::GetText(*stored, SaveGameCodec::kUserDataKey),
                JsonReader::GetText(*stored, SaveGameCodec::kBoothGiftsKey)};
}

bool SaveBackups::WriteIndex(const std::vector<Entry>& entries) {
    Json index = Json::array();
    for (const Entry& e : entries) {
        index.push_back(
            {{"slot", e.slot}, {"savedAt", e.savedAt}, {"money", e.money}, {"booths", e.booths}, {"reason", e.reason}});
    }
    return engine::PlayerPrefs::SetString(kIndexKey, index.dump());
}
