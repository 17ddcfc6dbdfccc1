#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The device's key-value preference store: text and float values under text
// keys, kept in one SQLite file (WAL journal, synchronous commits). Every Set
// writes through at once unless a Transaction is open, in which case the writes
// land together at Commit or not at all. Meant for the main thread; calls from
// other threads are serialised, not refused.
class PreferenceStore {
public:
    // Opens (creating folders and the file as needed) the store at `file`.
    // Gives none and fills `error` when the file cannot be opened or is not a store;
    // such a file is left exactly as it was.
    [[nodiscard]] static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file,
                                                               std::string* error = nullptr);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // A stored float read as text, or a missing key, gives `fallback`; likewise the other way round.
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view fallback = "") const;
    [[nodiscard]] float GetFloat(std::string_view key, float fallback = 0.0f) const;
    [[nodiscard]] bool HasKey(std::string_view key) const;

    // What a key holds, for readers that must tell a missing key from one that
    // holds something other than text (a float, a NULL, a blob).
    struct Entry {
        enum class Kind { Missing, Text, NotText };
        Kind kind = Kind::Missing;
        // The stored text; for NotText the row's kind and a rendering of its value
        // that keeps every bit: "float 1.5", "float NULL", "text X'00FF'".
        std::string text;
    };
    [[nodiscard]] Entry Find(std::string_view key) const;

    // Writes return false (and log the key) when the store could not write.
    bool SetString(std::string_view key, std::string_view value);
    bool SetFloat(std::string_view key, float value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    // Writes are already durable when Set returns; kept for callers that flush explicitly.
    bool Save();

    [[nodiscard]] const std::filesystem::path& File() const;

    // How long a write waits for another connection to the same file (another
    // process) before it fails; a few seconds unless changed.
    void SetBusyTimeout(std::chrono::milliseconds timeout);

    // Groups writes: all of them are stored at Commit, none when the
    // transaction is dropped uncommitted or Commit fails. Not nestable.
    // When the transaction could not begin, or one of its writes failed, the
    // later writes of the group are refused (not stored one by one) and Commit
    // gives false.
    class Transaction {
    public:
        explicit Transaction(PreferenceStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // Open, and no step of it has failed so far.
        [[nodiscard]] bool Active() const;
        bool Commit();

    private:
        PreferenceStore& store_;
        // Held from construction to Commit or destruction, failed or not.
        bool ownsGroup_ = false;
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
    // Missing when no store is in use.
    [[nodiscard]] static PreferenceStore::Entry Find(std::string_view key);
    static bool SetString(std::string_view key, std::string_view value);
    static bool SetFloat(std::string_view key, float value);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();
    static bool Save();

private:
    // The store the game reads and writes (Use, Current); none until one is declared.
    static inline std::atomic<PreferenceStore*> storeInUse_{nullptr};
};

// $XDG_DATA_HOME/giftcarver, or ~/.local/share/giftcarver when XDG_DATA_HOME is
// unset, empty or not an absolute path.
[[nodiscard]] std::filesystem::path DefaultDataDirectory();
// The store file inside a data folder.
[[nodiscard]] std::filesystem::path PreferenceFileIn(const std::filesystem::path& dataDirectory);

}  // namespace engine
