#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The device's key-value preference store: text and float values under text
// keys, kept in one SQLite file (WAL journal). Every Set writes through at once
// unless a Transaction is open, in which case the writes land together at
// Commit or not at all.
class PreferenceStore {
public:
    // Opens (creating folders and the file as needed) the store at `file`.
    // Gives none and fills `error` when the file cannot be opened or is not a store.
    [[nodiscard]] static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file, std::string* error = nullptr);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // A stored float read as text, or a missing key, gives `fallback`; likewise the other way round.
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view fallback = "") const;
    [[nodiscard]] float GetFloat(std::string_view key, float fallback = 0.0f) const;
    [[nodiscard]] bool HasKey(std::string_view key) const;

    // Writes return false (and log the key) when the store could not write.
    bool SetString(std::string_view key, std::string_view value);
    bool SetFloat(std::string_view key, float value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    // Writes are already durable when Set returns; kept for callers that flush explicitly.
    bool Save();

    [[nodiscard]] const std::filesystem::path& File() const;

    // Groups writes: all of them are stored at Commit, none when the
    // transaction is dropped uncommitted or Commit fails. Not nestable.
    class Transaction {
    public:
        explicit Transaction(PreferenceStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        [[nodiscard]] bool Active() const { return active_; }
        bool Commit();

    private:
        PreferenceStore& store_;
        bool active_ = false;
    };

    struct Impl;

private:
    explicit PreferenceStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// The game's access point to the preference store, in the shape the game code
// expects (PlayerPrefs::GetString ...). The store in use is the one declared
// global of the preference layer; without one, reads give their fallback and
// writes fail with a logged error.
class PlayerPrefs {
public:
    static void Use(PreferenceStore* store);
    [[nodiscard]] static PreferenceStore* Current();

    [[nodiscard]] static std::string GetString(std::string_view key, std::string_view fallback = "");
    [[nodiscard]] static float GetFloat(std::string_view key, float fallback = 0.0f);
    [[nodiscard]] static bool HasKey(std::string_view key);
    static bool SetString(std::string_view key, std::string_view value);
    static bool SetFloat(std::string_view key, float value);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();
    static bool Save();
};

// $XDG_DATA_HOME/giftcarver, or ~/.local/share/giftcarver when XDG_DATA_HOME is unset or empty.
[[nodiscard]] std::filesystem::path DefaultDataDirectory();
// The store file inside a data folder.
[[nodiscard]] std::filesystem::path PreferenceFileIn(const std::filesystem::path& dataDirectory);

}  // namespace engine
