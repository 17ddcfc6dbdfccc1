#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Earlier saves kept in the preference store, newest first: the game keeps a
// copy of the progress it writes when the newest copy is at least ten minutes
// old, the last five of them; importing or restoring a save keeps the progress
// it replaces as well. The index under kIndexKey lists the copies (when, money,
// booths, which slot); each copy lives under its slot's key. Main thread only;
// the store in use is PlayerPrefs'.
class SaveBackups {
public:
    static constexpr std::string_view kIndexKey = "SaveBackups";
    static constexpr std::string_view kSlotKeyPrefix = "SaveBackup.";
    static constexpr int kKept = 5;
    static constexpr std::int64_t kMinSecondsApart = 10 * 60;

    struct Entry {
        int slot = 0;
        std::int64_t savedAt = 0;  // seconds since 1970-01-01 UTC
        std::string money;         // decimal digits
        int booths = 0;
        std::string reason;  // "autosave", "before import", "before restore"
    };
    struct Copy {
        std::string userData;  // the stored texts of "UserData" and "planeAndAwardDic"
        std::string booths;
    };

    // The copies, newest first; an unreadable index counts as none.
    [[nodiscard]] static std::vector<Entry> List();
    // Keeps `copy` when the newest copy is kMinSecondsApart older than `now` (or
    // newer, the clock having been set back), or there is none. False when the store refused.
    static bool KeepIfDue(std::int64_t now, const Copy& copy);
    // Keeps `copy` whatever the newest's age.
    static bool Keep(std::int64_t now, const Copy& copy, std::string_view reason);
    // Copy `number` of List() (1 the newest); none when there is no such copy.
    [[nodiscard]] static std::optional<Copy> Read(int number);

private:
    static bool WriteIndex(const std::vector<Entry>& entries);
};
