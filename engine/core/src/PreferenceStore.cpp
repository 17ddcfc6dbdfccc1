/*
 * Keeps preferences as rows of one SQLite table, each with a key, a kind (text or float) and a
 * value. Open checks an existing file before changing it and refuses one that is damaged or holds
 * something else. After that, reads go through Impl::Read and writes through Impl::Write, which
 * share one mutex and a set of prepared statements. A write outside a Transaction commits by
 * itself; inside one, the first failed write rolls back the group and later writes are refused
 * until the Transaction ends. The store must outlive its transactions.
 */
#include "engine/PreferenceStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "SqliteStatement.h"
#include "engine/FloatChars.h"
#include "engine/Log.h"
#include "engine/PersistentFolder.h"

namespace engine {
namespace {

// Serves both as SQLite's wait on a locked file and as the time limit for the switch to the
// write-ahead log.
constexpr std::chrono::milliseconds kDefaultBusyTimeout{5000};
// These two names must match the CHECK constraint in CREATE TABLE, which refuses a row of another
// kind.
constexpr std::string_view kKindText = "text";
constexpr std::string_view kKindFloat = "float";

// sqlite3_close_v2 puts off the closing while statements are still alive, where sqlite3_close
// would refuse.
struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

// The write group a Transaction opens: while it is Failed, writes are refused
// instead of landing one by one outside the group.
enum class GroupState { None, Open, Failed };

// A copy of one row, so Read can hand it out after giving up the statement and the lock.
struct StoredValue {
    std::string kind;
    int valueType = SQLITE_NULL;
    std::string text;  // the value's bytes for text and blobs, SQLite's rendering otherwise
    double number = 0.0;
};

std::string Operation(std::string_view name, std::string_view key) {
    std::string text(name);
    text += " \"";
    text += key;
    text += '"';
    return text;
}

// sqlite3_open_v2 leaves a null handle when it cannot allocate one, and then there is no
// connection to ask for a message.
std::string ErrorText(sqlite3* db) { return db != nullptr ? sqlite3_errmsg(db) : "out of memory"; }

// Clamped before narrowing, since SQLite takes an int. A negative wait becomes 0, which means no
// waiting; 30 days, 2592000000 ms, become INT_MAX, 2147483647.
int BusyMilliseconds(std::chrono::milliseconds timeout) {
    return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(timeout.count(), 0, INT_MAX));
}

// Runs a statement without parameters to its end; the first column of its
// first row goes to `firstValue`.
int RunToEnd(sqlite3* db, std::string_view sql, std::string* firstValue = nullptr) {
    SqliteStatement statement;
    int rc = statement.Prepare(db, sql);
    if (rc != SQLITE_OK) return rc;
    bool first = true;
    // Steps on past the first row even when only that one is wanted, so an error on a later row is
    // still reported.
    while ((rc = statement.Step()) == SQLITE_ROW) {
        if (first && firstValue != nullptr) *firstValue = statement.ColumnText(0);
        first = false;
    }
    // A finished statement reports SQLITE_DONE; callers get SQLITE_OK instead and have one success
    // code to test.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string Hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char byte : bytes) {
        // Through unsigned char, because a negative char would give a negative index after the
        // shift. Byte 0xAF gives 10 and 15, so "AF".
        const auto value = static_cast<unsigned char>(byte);
        hex += kDigits[value >> 4];
        hex += kDigits[value & 0x0F];
    }
    return hex;
}

// The shortest text that reads back as the same double.
std::string ExactNumber(double number) {
    char buffer[64];
    const auto result = FloatToChars(std::begin(buffer), std::end(buffer), number);
    return std::string(buffer, result.ptr);
}

// Shows a value that Find cannot hand out as text, with its kind in front: a blob of the bytes 01
// FF in a text row becomes "text X'01FF'".
std::string Rendering(const StoredValue& value) {
    std::string shown = value.kind + ' ';
    switch (value.valueType) {
        case SQLITE_NULL:
            return shown + "NULL";
        case SQLITE_BLOB:
            return shown + "X'" + Hex(value.text) + "'";
        case SQLITE_FLOAT:
            return shown + ExactNumber(value.number);
        default:
            return shown + value.text;
    }
}

}  // namespace

// The connection, its prepared statements and the state of the write group. Calls share the
// statements, so the mutex is held from binding to the last column read; otherwise two threads
// could bind over each other.
struct PreferenceStore::Impl {
    std::filesystem::path file;
    std::string fileText;
    // Declared before the statements, so it is destroyed after them.
    Connection db;
    std::mutex mutex;
    // Read and changed under the mutex once the store is open. None means that a write commits by
    // itself.
    GroupState group = GroupState::None;
    SqliteStatement read;
    SqliteStatement put;
    SqliteStatement remove;
    SqliteStatement removeAll;
    SqliteStatement begin;
    SqliteStatement commit;
    SqliteStatement rollback;

    // Fills `failure` and gives false when the file is not (or cannot become) a store.
    bool Connect(std::string& failure);
    [[nodiscard]] bool CheckReadable(std::string& failure) const;
    [[nodiscard]] bool CheckHoldsOnlyPreferences(std::string& failure) const;
    // Whether the file has the table already; none (and `failure` filled) when that cannot be read.
    [[nodiscard]] std::optional<bool> HasPreferencesTable(std::string& failure) const;
    bool Configure(std::string& failure);
    bool PrepareStatements(std::string& failure);

    std::optional<StoredValue> Read(std::string_view operation, std::string_view key);
    template <typename Bind>
    bool Write(SqliteStatement& statement, const std::string& operation, Bind&& bind);
    void FailGroup();

    bool BeginGroup();
    bool CommitGroup();
    void DropGroup();

    [[nodiscard]] std::string Where() const { return " in " + fileText + ": "; }
};

bool PreferenceStore::Impl::Connect(std::string& failure) {
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(fileText.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Taken over before the result is checked: SQLite can give a handle even when opening fails,
    // and that one must be closed too.
    db.reset(handle);
    if (rc != SQLITE_OK) {
        failure = "PreferenceStore: cannot open " + fileText + ": " + ErrorText(handle);
        return false;
    }
    sqlite3_extended_result_codes(db.get(), 1);
    // Set before the checks below, so a file that another process has locked is waited for rather
    // than refused at once.
    sqlite3_busy_timeout(db.get(), BusyMilliseconds(kDefaultBusyTimeout));
    if (!CheckReadable(failure) || !CheckHoldsOnlyPreferences(failure)) return false;
    // An existing table must take every statement of the store before Configure
    // changes the file (its journal mode): a table of another shape is refused untouched.
    const std::optional<bool> existing = HasPreferencesTable(failure);
    if (!existing) return false;
    if (*existing) return PrepareStatements(failure) && Configure(failure);
    // With no table yet the order turns round: the statements cannot be prepared until Configure
    // has created it.
    return Configure(failure) && PrepareStatements(failure);
}

// Nothing may be written before this: a file that is not a database, or a
// damaged one, is the player's data and stays untouched.
bool PreferenceStore::Impl::CheckReadable(std::string& failure) const {
    std::string verdict;
    // quick_check(1) stops at the first problem and gives one row, "ok" or a description. A file
    // that is not a database fails with an error code instead.
    const int rc = RunToEnd(db.get(), "PRAGMA quick_check(1)", &verdict);
    if (rc != SQLITE_OK) {
        failure = "PreferenceStore: " + fileText + " is not a readable preference store: " + ErrorText(db.get());
        return false;
    }
    if (verdict != "ok") {
        failure = "PreferenceStore: " + fileText + " is damaged: " + verdict;
        return false;
    }
    return true;
}

// Compares tbl_name, not name, so an index or trigger on the preferences table passes while one on
// another table counts against the file. A new, empty file has no rows here and gives "0".
bool PreferenceStore::Impl::CheckHoldsOnlyPreferences(std::string& failure) const {
    std::string otherObjects;
    const int rc =
        RunToEnd(db.get(), "SELECT count(*) FROM sqlite_master WHERE tbl_name <> 'preferences'", &otherObjects);
    if (rc != SQLITE_OK) {
        failure = "PreferenceStore: cannot read the tables of " + fileText + ": " + ErrorText(db.get());
        return false;
    }
    if (otherObjects != "0") {
        failure = "PreferenceStore: " + fileText + " is an SQLite database of something else, not a preference store";
        return false;
    }
    return true;
}

// Whatever the schema calls "preferences", in any letter case and of any type text,
// SQLite finds under that name: so must this look-up, or a table of another shape
// would be taken for no table and the file changed before it is refused.
std::optional<bool> PreferenceStore::Impl::HasPreferencesTable(std::string& failure) const {
    std::string tables;
    if (RunToEnd(db.get(), "SELECT count(*) FROM sqlite_master WHERE name = 'preferences' COLLATE NOCASE", &tables) !=
        SQLITE_OK) {
        failure = "PreferenceStore: cannot read the tables of " + fileText + ": " + ErrorText(db.get());
        return std::nullopt;
    }
    return tables != "0";
}

// SQLite answers "database is locked" at once, without its busy handler, when two
// connections switch a fresh file to the write-ahead log together: try again
// for as long as a busy statement would wait.
namespace {
int SetWriteAheadLog(sqlite3* db, std::string& journalMode) {
    const auto deadline = std::chrono::steady_clock::now() + kDefaultBusyTimeout;
    for (;;) {
        const int rc = RunToEnd(db, "PRAGMA journal_mode = WAL", &journalMode);
        // Any code but busy or locked ends the loop, success included. Once the deadline has
        // passed, the last code goes back as it is.
        if ((rc != SQLITE_BUSY && rc != SQLITE_LOCKED) || std::chrono::steady_clock::now() >= deadline) return rc;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
}  // namespace

bool PreferenceStore::Impl::Configure(std::string& failure) {
    std::string journalMode;
    if (SetWriteAheadLog(db.get(), journalMode) != SQLITE_OK) {
        failure = "PreferenceStore: cannot set up " + fileText + ": " + ErrorText(db.get());
        return false;
    }
    // SQLite reports no error when it cannot switch; it answers with the mode that stays in force,
    // so the text must be compared.
    if (journalMode != "wal") {
        Log::Warning("PreferenceStore: " + fileText + " keeps journal mode \"" + journalMode +
                     "\" (no write-ahead log on this file system); commits stay atomic");
    }
    // FULL syncs the log at every commit, so a write that returned is kept even
    // through a power cut, not only through a killed process; the game writes a
    // handful of keys on pause and quit, so the cost does not matter.
    if (RunToEnd(db.get(), "PRAGMA synchronous = FULL") != SQLITE_OK ||
        RunToEnd(db.get(),
                 "CREATE TABLE IF NOT EXISTS preferences ("
                 " key TEXT PRIMARY KEY NOT NULL,"
                 " kind TEXT NOT NULL CHECK (kind IN ('text', 'float')),"
                 " value"
                 ") WITHOUT ROWID") != SQLITE_OK) {
        failure = "PreferenceStore: cannot set up " + fileText + ": " + ErrorText(db.get());
        return false;
    }
    return true;
}

// Preparing is also the check of the table's shape: a statement naming a column the table lacks
// fails here, and so does ON CONFLICT (key) when key is not unique. Connect relies on this to
// refuse a table that only shares the name.
bool PreferenceStore::Impl::PrepareStatements(std::string& failure) {
    const struct {
        SqliteStatement& statement;
        std::string_view sql;
    } statements[] = {
        {read, "SELECT kind, value FROM preferences WHERE key = ?1"},
        {put,
         "INSERT INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)"
         " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {remove, "DELETE FROM preferences WHERE key = ?1"},
        {removeAll, "DELETE FROM preferences"},
        {begin, "BEGIN IMMEDIATE"},
        {commit, "COMMIT"},
        {rollback, "ROLLBACK"},
    };
    for (const auto& entry : statements) {
        if (entry.statement.Prepare(db.get(), entry.sql) != SQLITE_OK) {
            failure = "PreferenceStore: " + fileText + " is not a preference store: " + ErrorText(db.get());
            return false;
        }
    }
    return true;
}

// Gives none both for a missing key and for a failed read, which is logged, so callers fall back
// the same way in either case.
std::optional<StoredValue> PreferenceStore::Impl::Read(std::string_view operation, std::string_view key) {
    std::lock_guard lock(mutex);
    SqliteStatementUse use(read);
    int rc = read.BindText(1, key);
    if (rc == SQLITE_OK) rc = read.Step();
    if (rc == SQLITE_ROW) {
        StoredValue value;
        value.kind = read.ColumnText(0);
        // The type is asked for first: reading the column as text or number may convert it, and
        // SQLite does not define the type after that.
        value.valueType = read.ColumnType(1);
        value.text = read.ColumnText(1);
        value.number = read.ColumnDouble(1);
        return value;
    }
    // SQLITE_DONE without a row only means that the key is absent.
    if (rc != SQLITE_DONE) {
        Log::Error("PreferenceStore: " + Operation(operation, key) + " failed" + Where() + ErrorText(db.get()));
        // Some errors (a full disk, an I/O error) end the open transaction by themselves.
        if (group == GroupState::Open && sqlite3_get_autocommit(db.get()) != 0) group = GroupState::Failed;
    }
    return std::nullopt;
}

// Runs one statement under the lock. bind sets the parameters and returns an SQLite code, and a
// failed bind takes the same path as a failed step. In an open group a failure costs the whole
// group; outside one it costs only this write.
template <typename Bind>
bool PreferenceStore::Impl::Write(SqliteStatement& statement, const std::string& operation, Bind&& bind) {
    std::lock_guard lock(mutex);
    if (group == GroupState::Failed) {
        Log::Error("PreferenceStore: " + operation + " refused" + Where() +
                   "the transaction it belongs to has failed and was rolled back");
        return false;
    }
    SqliteStatementUse use(statement);
    int rc = bind(statement);
    if (rc == SQLITE_OK) rc = statement.Step();
    if (rc == SQLITE_DONE) {
        // Inside a group the flush waits for CommitGroup, since nothing is committed before that.
        if (group == GroupState::None) PersistentFolder::Flush();  // a write of its own is committed now
        return true;
    }
    // Built before FailGroup, whose rollback would replace SQLite's last error text.
    std::string message = "PreferenceStore: " + operation + " failed" + Where() + ErrorText(db.get());
    if (group == GroupState::Open) message += "; the transaction it belongs to was rolled back";
    Log::Error(message);
    FailGroup();
    return false;
}

// A group with one failed write must not commit the others: callers rely on
// their keys landing together (a counter and its copy, a save and its map).
void PreferenceStore::Impl::FailGroup() {
    // The caller already holds the mutex, which cannot be locked twice by one thread.
    if (group != GroupState::Open) return;
    // Autocommit is 0 while a transaction is open. After some errors SQLite has rolled back by
    // itself, and a second ROLLBACK would fail.
    if (sqlite3_get_autocommit(db.get()) == 0) {
        SqliteStatementUse use(rollback);
        rollback.Step();
    }
    group = GroupState::Failed;
}

// True means that the calling Transaction owns the group and must end it, even when BEGIN failed,
// because the Failed state also has to be cleared. False means that a group was open already and
// the new writes belong to that one.
bool PreferenceStore::Impl::BeginGroup() {
    std::lock_guard lock(mutex);
    assert(group == GroupState::None && "PreferenceStore transactions do not nest");
    // The assert is gone in builds with NDEBUG, where this check keeps the outer group intact.
    if (group != GroupState::None) {
        Log::Error("PreferenceStore: a transaction is already open" + Where() + "the new one joins it");
        return false;
    }
    // BEGIN IMMEDIATE takes the write lock now, so the wait for another writer happens here and
    // not at the first write.
    SqliteStatementUse use(begin);
    if (begin.Step() == SQLITE_DONE) {
        group = GroupState::Open;
    } else {
        Log::Error("PreferenceStore: cannot begin a transaction" + Where() + ErrorText(db.get()) +
                   "; its writes will be refused");
        group = GroupState::Failed;
    }
    return true;
}

bool PreferenceStore::Impl::CommitGroup() {
    std::lock_guard lock(mutex);
    // The rollback is behind us already, so only the state is cleared for the next Transaction.
    if (group == GroupState::Failed) {
        group = GroupState::None;
        Log::Error("PreferenceStore: transaction not committed" + Where() +
                   "an earlier step failed, none of its writes were stored");
        return false;
    }
    assert(group == GroupState::Open && "committing a transaction the store does not have open");
    // Set before the commit runs, because the group is over whether it succeeds or not.
    group = GroupState::None;
    SqliteStatementUse use(commit);
    if (commit.Step() == SQLITE_DONE) {
        PersistentFolder::Flush();
        return true;
    }
    // Copied now, since the rollback below would replace the error text.
    const std::string reason = ErrorText(db.get());
    // A COMMIT that fails, on a busy file for example, can leave the transaction open. Without
    // this rollback, later single writes would land in it and stay uncommitted.
    if (sqlite3_get_autocommit(db.get()) == 0) {
        SqliteStatementUse rollbackUse(rollback);
        rollback.Step();
    }
    Log::Error("PreferenceStore: cannot commit the transaction" + Where() + reason +
               "; none of its writes were stored");
    return false;
}

// Ends a group that was not committed. A Failed one only needs its state reset, and an Open one is
// left alone if SQLite has already ended its transaction.
void PreferenceStore::Impl::DropGroup() {
    std::lock_guard lock(mutex);
    const bool open = group == GroupState::Open;
    group = GroupState::None;
    if (!open || sqlite3_get_autocommit(db.get()) != 0) return;
    SqliteStatementUse use(rollback);
    if (rollback.Step() != SQLITE_DONE) {
        Log::Error("PreferenceStore: cannot roll back the transaction" + Where() + ErrorText(db.get()));
    }
}

// Gives null on failure, with the reason logged and copied to `error`. Success clears `error`, so
// a string used again does not keep an old reason.
std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& file, std::string* error) {
    auto impl = std::make_unique<Impl>();
    impl->file = file;
    impl->fileText = file.string();
    std::string failure;
    std::error_code folderError;
    // A bare file name has no parent folder to create. A folder that exists already is no error.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), folderError);
    if (folderError) {
        failure =
            "PreferenceStore: cannot create the folder " + file.parent_path().string() + ": " + folderError.message();
    } else {
        // The result is not needed: Connect fills `failure` on each path that gives false, and
        // that is tested next.
        impl->Connect(failure);
    }
    if (!failure.empty()) {
        Log::Error(failure);
        if (error != nullptr) *error = failure;
        return nullptr;
    }
    if (error != nullptr) error->clear();
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(impl)));
}

PreferenceStore::PreferenceStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

PreferenceStore::~PreferenceStore() {
    // A Transaction still alive here would reach into a destroyed Impl from its own destructor.
    assert(impl_->group == GroupState::None && "a PreferenceStore::Transaction outlived its store");
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    const auto stored = impl_->Read("GetString", key);
    // A float under this key counts as missing; its number is not turned into text.
    if (!stored || stored->kind != kKindText) return std::string(fallback);
    return stored->text;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    const auto stored = impl_->Read("GetFloat", key);
    if (!stored || stored->kind != kKindFloat) return fallback;
    // SQLite keeps a NaN as NULL, so a float row without a number held a NaN.
    if (stored->valueType == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
    // SetFloat widened a float, so narrowing gives the same one back: 0.1f is kept as about
    // 0.10000000149 and reads as 0.1f again.
    return static_cast<float>(stored->number);
}

// True for a row of either kind. A failed read counts as absent.
bool PreferenceStore::HasKey(std::string_view key) const { return impl_->Read("HasKey", key).has_value(); }

PreferenceStore::Entry PreferenceStore::Find(std::string_view key) const {
    const auto stored = impl_->Read("Find", key);
    if (!stored) return {};
    // Kind and stored type must both say text: a blob or NULL in a text row goes out as NotText
    // with its rendering.
    if (stored->kind == kKindText && stored->valueType == SQLITE_TEXT) return {Entry::Kind::Text, stored->text};
    return {Entry::Kind::NotText, Rendering(*stored)};
}

// The kind is replaced along with the value, so setting text on a key that held a float turns it
// into a text key.
bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    return impl_->Write(impl_->put, Operation("SetString", key), [&](SqliteStatement& statement) {
        int rc = statement.BindText(1, key);
        if (rc == SQLITE_OK) rc = statement.BindText(2, kKindText);
        if (rc == SQLITE_OK) rc = statement.BindText(3, value);
        return rc;
    });
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
    return impl_->Write(impl_->put, Operation("SetFloat", key), [&](SqliteStatement& statement) {
        int rc = statement.BindText(1, key);
        if (rc == SQLITE_OK) rc = statement.BindText(2, kKindFloat);
        // Widening to double is exact. SQLite stores a NaN as NULL, which GetFloat turns back.
        if (rc == SQLITE_OK) rc = statement.BindDouble(3, static_cast<double>(value));
        return rc;
    });
}

// Also succeeds for a key that is not there: the DELETE then finishes without removing a row.
bool PreferenceStore::DeleteKey(std::string_view key) {
    return impl_->Write(impl_->remove, Operation("DeleteKey", key),
                        [&](SqliteStatement& statement) { return statement.BindText(1, key); });
}

bool PreferenceStore::DeleteAll() {
    return impl_->Write(impl_->removeAll, "DeleteAll", [](SqliteStatement&) { return SQLITE_OK; });
}

// There is nothing to write out: a single write has committed before it returned, and writes in a
// Transaction wait for its Commit, not for Save.
bool PreferenceStore::Save() { return true; }

const std::filesystem::path& PreferenceStore::File() const { return impl_->file; }

// Waits for the mutex, so a read or write in progress finishes under the old timeout. Zero or less
// makes a locked file fail at once.
void PreferenceStore::SetBusyTimeout(std::chrono::milliseconds timeout) {
    std::lock_guard lock(impl_->mutex);
    sqlite3_busy_timeout(impl_->db.get(), BusyMilliseconds(timeout));
}

// ownsGroup_ is false when another Transaction is already open, so the end of this one leaves that
// group alone.
PreferenceStore::Transaction::Transaction(PreferenceStore& store)
    : store_(store), ownsGroup_(store.impl_->BeginGroup()) {}

// Without a Commit the group's writes are undone, so an early return or an exception stores none
// of them.
PreferenceStore::Transaction::~Transaction() {
    if (ownsGroup_) store_.impl_->DropGroup();
}

// Turns false as soon as a write in the group fails, which lets a caller stop early.
bool PreferenceStore::Transaction::Active() const {
    if (!ownsGroup_) return false;
    std::lock_guard lock(store_.impl_->mutex);
    return store_.impl_->group == GroupState::Open;
}

bool PreferenceStore::Transaction::Commit() {
    assert(ownsGroup_ && "Commit of a transaction that is already committed, or nested in another");
    if (!ownsGroup_) {
        Log::Error("PreferenceStore: Commit of a transaction that is not open in " + store_.impl_->fileText);
        return false;
    }
    // Cleared first, because CommitGroup ends the group either way. The destructor would otherwise
    // drop a group that another Transaction has opened since.
    ownsGroup_ = false;
    return store_.impl_->CommitGroup();
}

namespace {

// An unset variable and an empty one look the same to callers.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Tries HOME, then the system's user database, then settles for the current folder with a warning.
std::filesystem::path HomeDirectory() {
    if (std::string home = Environment("HOME"); !home.empty()) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r gives 0 with a null `found` when the user has no entry, so both are tested.
    // pw_dir points into `buffer`, and the returned path copies it before the buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] != '\0') {
        return found->pw_dir;
    }
    Log::Warning("PreferenceStore: no home folder known (HOME unset); keeping data under the current folder");
    return std::filesystem::current_path();
}

}  // namespace

// With XDG_DATA_HOME unset and HOME=/home/player, the folder lies under /home/player/.local/share.
std::filesystem::path DefaultDataDirectory() {
    const std::filesystem::path dataHome = Environment("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    if (!dataHome.empty() && dataHome.is_absolute()) return dataHome / "giftcarver";
    return HomeDirectory() / ".local" / "share" / "giftcarver";
}

// Only builds the path; PreferenceStore::Open creates the folder and the file.
std::filesystem::path PreferenceFileIn(const std::filesystem::path& dataDirectory) {
    return dataDirectory / "prefs.sqlite3";
}

}  // namespace engine
