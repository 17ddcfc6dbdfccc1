/*
 * Forwards preference calls to the one store in use, held as an atomic pointer that this code does
 * not own. With no store set, reads give the fallback or an empty result, while writes log an
 * error and return false.
 */
#include <atomic>
#include <string>

#include "engine/Log.h"
#include "engine/PreferenceStore.h"

namespace engine {
namespace {

// Gives false so that a write can return it straight from its conditional expression. An empty key
// leaves out the quoted part of the message.
bool RefuseWrite(std::string_view operation, std::string_view key) {
    std::string message = "PlayerPrefs: ";
    message += operation;
    if (!key.empty()) {
        message += " \"";
        message += key;
        message += '"';
    }
    message += " failed: no preference store in use";
    Log::Error(message);
    return false;
}

}  // namespace

// Null detaches the store. A call that has already loaded the old pointer goes on using it, so the
// old store has to outlive such calls.
void PlayerPrefs::Use(PreferenceStore* store) { storeInUse_.store(store); }

PreferenceStore* PlayerPrefs::Current() { return storeInUse_.load(); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
    // Loaded once into a local, so the null check and the call see the same store even if Use runs
    // in between.
    PreferenceStore* store = Current();
    return store != nullptr ? store->GetString(key, fallback) : std::string(fallback);
}

float PlayerPrefs::GetFloat(std::string_view key, float fallback) {
    PreferenceStore* store = Current();
    return store != nullptr ? store->GetFloat(key, fallback) : fallback;
}

bool PlayerPrefs::HasKey(std::string_view key) {
    PreferenceStore* store = Current();
    return store != nullptr && store->HasKey(key);
}

PreferenceStore::Entry PlayerPrefs::Find(std::string_view key) {
    PreferenceStore* store = Current();
    // The default entry is also what the store itself returns for a missing key.
    return store != nullptr ? store->Find(key) : PreferenceStore::Entry{};
}

bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    PreferenceStore* store = Current();
    return store != nullptr ? store->SetString(key, value) : RefuseWrite("SetString", key);
}

bool PlayerPrefs::SetFloat(std::string_view key, float value) {
    PreferenceStore* store = Current();
    return store != nullptr ? store->SetFloat(key, value) : RefuseWrite("SetFloat", key);
}

bool PlayerPrefs::DeleteKey(std::string_view key) {
    PreferenceStore* store = Current();
    return store != nullptr ? store->DeleteKey(key) : RefuseWrite("DeleteKey", key);
}

bool PlayerPrefs::DeleteAll() {
    PreferenceStore* store = Current();
    return store != nullptr ? store->DeleteAll() : RefuseWrite("DeleteAll", {});
}

bool PlayerPrefs::Save() {
    PreferenceStore* store = Current();
    return store != nullptr ? store->Save() : RefuseWrite("Save", {});
}

}  // namespace engine
