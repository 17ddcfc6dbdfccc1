/*
 * Moves the saved progress between the preference store, archive files and the backups. Run checks
 * the arguments, then loads the money tables and opens the saves before any action, because
 * checking or summing up a progress reads it into the player state shared through GameDataUtils.
 * Export and list leave the stored progress alone. Import and restore check the new progress first
 * and then both go through ReplaceProgress, which keeps the old one and puts the new one in its
 * place within one transaction. A malformed command line returns 2, a step that fails returns 1.
 */
#include "app/SaveCommand.h"

#include <chrono>
#include <ctime>
#include <ostream>

#include "app/GameStartup.h"
#include "app/WholeFile.h"
#include "data/DBManager.h"
#include "data/GameDataUtils.h"
#include "data/JsonReader.h"
#include "data/SaveArchive.h"
#include "data/SaveBackups.h"
#include "data/SaveGameCodec.h"
#include "engine/PreferenceStore.h"
#include "engine/TextFile.h"
#include "game/GameController.h"

namespace {

constexpr const char* kPrefix = "giftcarver save: ";
constexpr const char* kUsage = "save needs one of: export FILE, import FILE, list, restore N";

// Whole seconds, the unit LocalTime takes and the one used to stamp archives, backups and the
// gather time.
std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string LocalTime(std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm fields{};
    // localtime_r fills the caller's struct, not a buffer shared by the whole process.
    localtime_r(&time, &fields);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &fields);
    return text;
}

// Digits that do not parse give "?", so one bad entry does not stop the rest of the list from
// printing.
std::string MoneyText(const std::string& digits) {
    BigInteger amount;
    return GameDataUtils::TryParseBigInteger(digits, amount) ? GameDataUtils::getUnitOnePointString(amount) : "?";
}

// The save reader reads into the player state, which starts from the first-run
// values of the tables as at a game's start.
void StartFromFirstRunValues() { DBManager().StartFirstRun(); }

// An empty result means the progress reads cleanly. The reset comes first so that values of a
// progress read earlier do not mix into this check. Afterwards the player state holds what was
// read from this progress, which Summary relies on.
std::vector<std::string> ProblemsOf(const SaveArchive::Progress& progress) {
    StartFromFirstRunValues();
    return SaveArchive::Problems(progress);
}

// Runs the check for its side effect: it fills the money, booth and gift level values printed
// here. The problems are dropped because the callers pass a progress that has already been
// checked.
std::string Summary(const SaveArchive::Progress& progress) {
    (void)ProblemsOf(progress);
    return "money " + GameDataUtils::getUnitOnePointString(GameDataUtils::CurrentMoney) + ", booths " +
           std::to_string(GameDataUtils::currentBoothValue) + ", gift level " +
           std::to_string(GameDataUtils::giftLevel);
}

// The raw store entries, with their kinds, so that a missing key can be told from an empty text.
// The user data alone decides whether there is a progress; booths without it do not count.
struct Stored {
    engine::PreferenceStore::Entry userData;
    engine::PreferenceStore::Entry booths;
    [[nodiscard]] bool present() const { return userData.kind != engine::PreferenceStore::Entry::Kind::Missing; }
    [[nodiscard]] SaveArchive::Progress progress() const {
        // A progress saved without booth gifts has an empty shelf.
        return {userData.text, booths.kind == engine::PreferenceStore::Entry::Kind::Missing ? "[]" : booths.text};
    }
};

Stored ReadStored() {
    return {engine::PlayerPrefs::Find(SaveGameCodec::kUserDataKey),
            engine::PlayerPrefs::Find(SaveGameCodec::kBoothGiftsKey)};
}

// The progress about to be replaced stays: as a backup when it reads cleanly,
// else its texts under the keys the game keeps unreadable saves under.
bool KeepReplacedProgress(const Stored& stored, std::string_view reason) {
    // Nothing to keep counts as success, otherwise a first import into an empty store would be
    // refused.
    if (!stored.present()) return true;
    const SaveArchive::Progress progress = stored.progress();
    if (ProblemsOf(progress).empty()) return SaveBackups::Keep(Now(), {progress.userData, progress.booths}, reason);
    return engine::PlayerPrefs::SetString(DBManager::BackupKeyFor(SaveGameCodec::kUserDataKey), stored.userData.text) &&
           engine::PlayerPrefs::SetString(DBManager::BackupKeyFor(SaveGameCodec::kBoothGiftsKey), stored.booths.text);
}

// Replaces the progress in one transaction, keeping the old one; the next start
// counts no time away from the replaced progress's leave time.
bool ReplaceProgress(const SaveArchive::Progress& progress, std::string_view reason, std::ostream& err) {
    // Read before the writes below overwrite the same two keys.
    const Stored stored = ReadStored();
    engine::PreferenceStore::Transaction transaction(*engine::PlayerPrefs::Current());
    // The order matters: the old progress is kept before its keys are overwritten, and the first
    // failure skips the remaining writes and the commit. Keeping the old progress also reads it
    // into the player state, so a caller has to read the new one again before reporting it, as
    // Summary does.
    const bool written = transaction.Active() && KeepReplacedProgress(stored, reason) &&
                         engine::PlayerPrefs::SetString(SaveGameCodec::kUserDataKey, progress.userData) &&
                         engine::PlayerPrefs::SetString(SaveGameCodec::kBoothGiftsKey, progress.booths) &&
                         engine::PlayerPrefs::SetString(GameController::kGatherTimeKey, std::to_string(Now()));
    if (!written || !transaction.Commit()) {
        err << kPrefix << "the store refused the write; the saved progress was left as it was\n";
        return false;
    }
    return true;
}

int Export(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    const Stored stored = ReadStored();
    if (!stored.present()) {
        err << kPrefix << "there is no saved progress yet (a new game saves once its first gift is on a booth)\n";
        return 1;
    }
    const SaveArchive::Progress progress = stored.progress();
    // Checked before the file is touched, so an unreadable progress does not replace an earlier
    // export.
    const std::vector<std::string> problems = ProblemsOf(progress);
    if (!problems.empty()) {
        err << kPrefix << "the saved progress cannot be read (" << problems.front()
            << "); nothing was exported. \"giftcarver save list\" shows the backups\n";
        return 1;
    }
    if (!WholeFile::Write(file, SaveArchive::Encode(progress, Now()))) {
        err << kPrefix << "cannot write \"" << file.string() << "\"\n";
        return 1;
    }
    out << "exported the progress (" << Summary(progress) << ") to " << file.string() << "\n";
    return 0;
}

int Import(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    const engine::TextFile text = engine::TextFile::Read(file);
    if (!text.ok()) {
        err << kPrefix << "cannot read \"" << file.string() << "\": the file " << text.problem() << "\n";
        return 1;
    }
    // Decode is called directly here, not through ProblemsOf, so the player state has to be reset
    // separately.
    StartFromFirstRunValues();
    std::string problem;
    const auto progress = SaveArchive::Decode(text.text(), problem);
    if (!progress) {
        err << kPrefix << "\"" << file.string() << "\" is refused: " << problem
            << "; the saved progress was left as it was\n";
        return 1;
    }
    // Asked before the replacement, since afterwards a progress is present in any case.
    const bool hadProgress = ReadStored().present();
    if (!ReplaceProgress(*progress, "before import", err)) return 1;
    out << "imported the progress (" << Summary(*progress) << ") from " << file.string() << "\n";
    if (hadProgress) out << "the progress it replaced is kept: \"giftcarver save restore 1\" brings it back\n";
    return 0;
}

int List(std::ostream& out) {
    const std::vector<SaveBackups::Entry> entries = SaveBackups::List();
    if (entries.empty()) {
        out << "no backups yet: the game keeps one when it saves, at most one every 10 minutes, the last "
            << SaveBackups::kKept << "\n";
        return 0;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const SaveBackups::Entry& e = entries[i];
        // Numbers start at 1, as Restore expects them: the entry at index 0 is backup 1.
        out << i + 1 << "  " << LocalTime(e.savedAt) << "  money " << MoneyText(e.money) << ", booths " << e.booths
            << "  (" << e.reason << ")\n";
    }
    return 0;
}

int Restore(const std::string& numberText, std::ostream& out, std::ostream& err) {
    const int count = static_cast<int>(SaveBackups::List().size());
    const auto number = JsonReader::ParseInt(numberText);
    if (!number || *number < 1 || *number > count) {
        err << kPrefix << "restore needs the number of a backup of \"giftcarver save list\""
            << (count == 0 ? " (there is none yet)" : " (1 to " + std::to_string(count) + ")") << "\n";
        // With no backups, no number could have worked, so this is a failed step; otherwise the
        // number itself was wrong. With 3 backups, 0 and 4 both return 2.
        return count == 0 ? 1 : 2;
    }
    // The texts are fetched before ReplaceProgress, which can add the old progress as a new backup
    // and so shift the numbers. A backup that yields nothing becomes two empty texts and goes
    // through the same check as the others.
    const auto copy = SaveBackups::Read(*number);
    const SaveArchive::Progress progress{copy ? copy->userData : "", copy ? copy->booths : ""};
    const std::vector<std::string> problems = ProblemsOf(progress);
    if (!problems.empty()) {
        err << kPrefix << "backup " << *number << " cannot be read (" << problems.front()
            << "); the saved progress was left as it was\n";
        return 1;
    }
    if (!ReplaceProgress(progress, "before restore", err)) return 1;
    out << "restored backup " << *number << " (" << Summary(progress)
        << "); the progress it replaced is backup 1 now\n";
    return 0;
}

}  // namespace

int SaveCommand::Run(const AppOptions& options, std::ostream& out, std::ostream& err) {
    const std::vector<std::string>& args = options.arguments;
    const std::string action = args.empty() ? "" : args[0];
    const bool takesFile = action == "export" || action == "import";
    // Exact counts, so a surplus argument is refused and not silently ignored. The number for
    // restore is checked later, because its range depends on the backups in the store.
    const bool wellFormed = (takesFile && args.size() == 2 && !args[1].empty()) ||
                            (action == "list" && args.size() == 1) || (action == "restore" && args.size() == 2);
    if (!wellFormed) {
        err << kPrefix << kUsage << "\n";
        return 2;
    }
    // Lives until Run returns, so the data folder stays held while the action works.
    GameStartup startup(options);
    std::string error;
    if (!startup.LoadMoneyTables(error) || !startup.OpenSaves(error)) {
        err << kPrefix << error << "\n";
        return 1;
    }
    if (action == "export") return Export(args[1], out, err);
    if (action == "import") return Import(args[1], out, err);
    if (action == "list") return List(out);
    // The shape check above leaves only restore here.
    return Restore(args[1], out, err);
}
