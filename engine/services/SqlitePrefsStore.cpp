#include "engine/services/SqlitePrefsStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";

// Only these mean the file itself is bad; a locked, full or unreachable file is left alone.
bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// What a refused write means for the player, in a few words.
std::string ForPlayer(int rc) {
    switch (rc & 0xff) {
        case SQLITE_FULL: return "the disk is full";
        case SQLITE_READONLY: return "the save can only be read";
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return "another program is using the save";
        default: return "the save cannot be written";
    }
}

bool HasSqliteHeader(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    char header[16] = {};
    in.read(header, sizeof header);
    return in.gcount() == static_cast<std::streamsize>(sizeof header) &&
           std::string(header, sizeof header) == std::string("SQLite format 3\0", 16);
}

std::string Describe(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return text + " (code " + std::to_string(rc) + ")";
}

// A statement that is finalised whatever way we leave the scope.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

// The save's format mark (user_version) as SQLite sees it, the journal included.
int ReadFormatVersion(sqlite3* db, int& version) {
    Statement s;
    int rc = sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &s.stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(s.stmt);
    if (rc != SQLITE_ROW) return rc;
    version = sqlite3_column_int(s.stmt, 0);
    return SQLITE_OK;
}

std::string NewerThanUs(int version) {
    return "was written by a newer version of the game (save format " + std::to_string(version) + "; this version knows up to " +
           std::to_string(SqlitePrefsStore::kFormatVersion) + ")";
}

// Text of a column; a NULL (only in a tampered file) reads as empty instead of crashing.
std::string ColumnText(sqlite3_stmt* s, int i) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, i))) : std::string();
}

// The format mark of a copy that is no live save (no journal beside it), or -1 when the file is
// missing or no sound database: the mark of a damaged file is no mark, it may be any number.
int SoundFormatVersion(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return -1;
    sqlite3* db = nullptr;
    int version = -1;
    std::string uri = "file:" + path.string() + "?mode=ro&immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        Statement s;
        int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &s.stmt, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(s.stmt);
        if (rc == SQLITE_ROW && ColumnText(s.stmt, 0) == "ok" && ReadFormatVersion(db, version) != SQLITE_OK) version = -1;
    }
    sqlite3_close(db);
    return version;
}

std::string Timestamp() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

fs::path WithSuffix(const fs::path& p, const std::string& suffix) {
    fs::path out = p;
    out += suffix;
    return out;
}

// SQLite makes the journal files beside a save with the save's permissions of that moment, so a
// run that could only read the save may have left them read-only; with the save writable again they
// would refuse every write. They are given the save's permissions back (false when that fails).
bool CompanionsWritable(const fs::path& path, std::string& problem) {
    std::error_code ec;
    const fs::perms mode = fs::status(path, ec).permissions();
    for (const char* companion : {"-wal", "-shm"}) {
        fs::path p = WithSuffix(path, companion);
        if (::access(p.c_str(), F_OK) != 0 || ::access(p.c_str(), W_OK) == 0) continue;
        if (!ec) fs::permissions(p, mode, ec);
        if (ec || ::access(p.c_str(), W_OK) != 0) {
            problem = "can only be read, not written (\"" + p.string() + "\" beside it cannot be written; check its permissions)";
            return false;
        }
    }
    return true;
}

// Renames the save and its journal companions out of the way; never deletes or overwrites.
bool MoveAside(const fs::path& path, fs::path& dest, std::string& error) {
    std::string stamp = Timestamp();
    std::error_code ec;
    dest = WithSuffix(path, ".corrupt-" + stamp);
    for (int n = 2; fs::exists(fs::symlink_status(dest, ec)) || fs::exists(fs::symlink_status(WithSuffix(dest, "-wal"), ec)); ++n)
        dest = WithSuffix(path, ".corrupt-" + stamp + "-" + std::to_string(n));
    fs::rename(path, dest, ec);
    if (ec) {
        error = "could not rename it to \"" + dest.string() + "\": " + ec.message();
        return false;
    }
    for (const char* companion : {"-wal", "-shm"}) {
        fs::path from = WithSuffix(path, companion);
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::rename(from, WithSuffix(dest, companion), ec);
        if (ec) {
            // A stale journal left beside a fresh save would be replayed into it.
            error = "could not rename \"" + from.string() + "\": " + ec.message();
            return false;
        }
    }
    return true;
}

}  // namespace

SqlitePrefsStore::SqlitePrefsStore(fs::path path) : path_(std::move(path)) {}

SqlitePrefsStore::~SqlitePrefsStore() { Close(); }

void SqlitePrefsStore::Close() {
    Disconnect();
    cache_.clear();
    unsaved_.clear();
}

void SqlitePrefsStore::Disconnect() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_finalize(deleteAll_);
    upsert_ = delete_ = deleteAll_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::Open(const fs::path& path, std::string* error, OpenOptions options,
                                                         Failure* failure) {
    std::string problem;
    auto fail = [&](const std::string& why, Failure kind = Failure::Unusable) {
        if (error) *error = why;
        if (failure) *failure = kind;
        return std::unique_ptr<SqlitePrefsStore>();
    };
    if (failure) *failure = Failure::None;
    std::error_code ec;
    if (path.empty()) return fail("no path given");
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);
        if (ec) return fail("could not create the folder \"" + path.parent_path().string() + "\": " + ec.message());
    }
    auto status = fs::status(path, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) return fail("\"" + path.string() + "\" is not a file");
    if (!options.moveAsideForeignFiles && fs::exists(status) && fs::file_size(path, ec) > 0 && !ec && !HasSqliteHeader(path))
        return fail("\"" + path.string() + "\" is not a save of this game (it is not a SQLite database); it is left as it is",
                    Failure::NotASave);

    std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(path));
    OpenResult result = store->TryOpen(problem);
    if (result == OpenResult::Ok) {
        store->KeepLastGood();
        return store;
    }
    store->Close();
    if (result == OpenResult::Newer || result == OpenResult::Failed) {
        // Readable but not ours to write (a read-only file or folder, a newer version's save):
        // play on with what it holds.
        if (fs::exists(path, ec) && store->OpenForReading(problem)) return store;
        return fail(problem, store->newer() ? Failure::Newer : Failure::Unusable);
    }

    fs::path dest;
    std::string moveError;
    if (!MoveAside(path, dest, moveError)) {
        LogError("Save file \"", path.string(), "\" ", problem, ", and ", moveError, "; it is left untouched");
        return fail(problem + "; " + moveError);
    }
    // The copy kept at the last clean start stands in for the damaged save when it is good itself.
    fs::path lastGood = LastGoodPath(path);
    if (int mark = SoundFormatVersion(lastGood); mark > kFormatVersion && fs::copy_file(lastGood, path, ec)) {
        // A newer version kept that copy: it becomes the save again, for that version; this one
        // shows the progress it holds and writes nothing.
        store->formatVersion_ = mark;
        std::string why = problem + "; moved it aside to \"" + dest.string() + "\" and put back the copy kept at the last clean start, "
                          "which " + NewerThanUs(mark);
        if (store->OpenForReading(why)) {
            store->movedAsideTo_ = dest;
            return store;
        }
        return fail(why, Failure::Newer);
    }
    if (fs::exists(lastGood, ec) && fs::copy_file(lastGood, path, ec) && store->TryOpen(problem) == OpenResult::Ok) {
        LogWarning("Save file \"", path.string(), "\" ", problem, "; moved it aside to \"", dest.string(),
                   "\" and went on from the copy kept at the last clean start (\"", lastGood.string(), "\")");
        store->movedAsideTo_ = dest;
        return store;
    }
    store->Close();
    fs::remove(path, ec);
    LogWarning("Save file \"", path.string(), "\" ", problem, "; moved it aside to \"", dest.string(), "\" and started a fresh save");
    result = store->TryOpen(problem);
    if (result != OpenResult::Ok) {
        store->Close();
        return fail("a fresh save could not be made either: " + problem);
    }
    store->movedAsideTo_ = dest;
    return store;
}

SqlitePrefsStore::OpenResult SqlitePrefsStore::TryOpen(std::string& problem) {
    auto verdict = [&](int rc, const std::string& doing) {
        problem = "could not be read (" + doing + "): " + Describe(db_, rc);
        if (IsDamage(rc)) problem = "is not a readable save (" + doing + "): " + Describe(db_, rc);
        return IsDamage(rc) ? OpenResult::Broken : OpenResult::Failed;
    };
    std::error_code ec;
    bool existed = fs::exists(path_, ec);
    if (existed && fs::file_size(path_, ec) > 0 && !ec) {
        // Looked at before SQLite opens it: SQLite tidies journals on close, and a file that is
        // not a database must be moved aside exactly as it was, journal and all.
        if (!HasSqliteHeader(path_)) {
            problem = "is not a readable save (it is not a SQLite database)";
            return OpenResult::Broken;
        }
    }
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // A file we may not open at all counts as unreadable; a missing one we could not create
        // is a problem of the folder, not of the save.
        OpenResult r = existed && ((rc & 0xff) == SQLITE_CANTOPEN || (rc & 0xff) == SQLITE_PERM) ? OpenResult::Broken
                                                                                                    : verdict(rc, "opening");
        if (r == OpenResult::Broken) problem = "cannot be opened: " + Describe(db_, rc);
        return r;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        problem = "can only be read, not written (check its permissions)";
        return OpenResult::Failed;
    }
    if (!CompanionsWritable(path_, problem)) return OpenResult::Failed;

    // Nothing is written until the file is known to be ours, so a broken or foreign file is moved
    // aside exactly as it was found. The first read of the header fails for a non-database.
    {
        Statement s;
        rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &s.stmt, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(s.stmt);
        if (rc != SQLITE_ROW) return verdict(rc, "checking its pages");
        std::string result = ColumnText(s.stmt, 0);
        if (result != "ok") {
            // The report lists every bad page; the first few say enough for a log line.
            for (auto& ch : result) ch = ch == '\n' ? ' ' : ch;
            if (result.size() > 160) result = result.substr(0, 160) + " ...";
            problem = "is damaged (integrity check: " + result + ")";
            return OpenResult::Broken;
        }
    }
    // Before the table is judged: a newer version may have changed it, and its save is not ours
    // to move aside.
    rc = ReadFormatVersion(db_, formatVersion_);
    if (rc != SQLITE_OK) return verdict(rc, "reading its format");
    if (newer()) {
        problem = NewerThanUs(formatVersion_);
        return OpenResult::Newer;
    }

    bool needTable = false;
    // The table must be exactly ours: a key column that is the primary key and an untyped value
    // column (a typed one would turn the text "12" into the number 12).
    {
        Statement s;
        rc = sqlite3_prepare_v2(db_, "SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid", -1, &s.stmt, nullptr);
        if (rc != SQLITE_OK) return verdict(rc, "reading its tables");
        std::vector<std::string> columns;
        bool shapeOk = true;
        while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
            std::string name = ColumnText(s.stmt, 0);
            std::string type = ColumnText(s.stmt, 1);
            int pk = sqlite3_column_int(s.stmt, 2);
            size_t i = columns.size();
            if (i == 0) shapeOk = shapeOk && name == "key" && type == "TEXT" && pk == 1;
            else if (i == 1) shapeOk = shapeOk && name == "value" && type.empty() && pk == 0;
            columns.push_back(name + (type.empty() ? "" : " " + type));
        }
        if (rc != SQLITE_DONE) return verdict(rc, "reading its tables");
        if (columns.empty()) {
            Statement other;
            rc = sqlite3_prepare_v2(db_, "SELECT count(*) FROM sqlite_schema WHERE type = 'table'", -1, &other.stmt, nullptr);
            if (rc == SQLITE_OK) rc = sqlite3_step(other.stmt);
            if (rc != SQLITE_ROW) return verdict(rc, "reading its tables");
            if (sqlite3_column_int(other.stmt, 0) > 0) {
                // Some other program's database: never add our table to it.
                problem = "is a database without a prefs table (not a save of this game)";
                return OpenResult::Broken;
            }
            needTable = true;
        } else if (!shapeOk || columns.size() != 2) {
            std::string list;
            for (auto& c : columns) list += (list.empty() ? "" : ", ") + c;
            problem = "has a prefs table of the wrong shape (columns: " + list + "; expected: key TEXT primary key, value)";
            return OpenResult::Broken;
        }
    }

    {
        Statement s;
        rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &s.stmt, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(s.stmt);
        if (rc != SQLITE_ROW) return verdict(rc, "setting the journal mode");
        std::string mode = ColumnText(s.stmt, 0);
        if (mode != "wal") {
            problem = "could not be switched to WAL journaling (it stayed \"" + mode + "\")";
            return OpenResult::Failed;
        }
    }
    rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return verdict(rc, "setting synchronous=NORMAL");

    if (needTable) {
        rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return verdict(rc, "creating the prefs table");
    }
    if (formatVersion_ != kFormatVersion) {
        // A fresh save, or one from before the mark: it is this version's format.
        const std::string mark = "PRAGMA user_version = " + std::to_string(kFormatVersion);
        rc = sqlite3_exec(db_, mark.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return verdict(rc, "marking its format");
        formatVersion_ = kFormatVersion;
    }

    if (!needTable) {
        rc = ReadValues();
        if (rc != SQLITE_DONE) return verdict(rc, "reading its values");
    }

    for (auto [stmt, sql] : {std::pair{&upsert_, kUpsert}, std::pair{&delete_, "DELETE FROM prefs WHERE key = ?1"},
                             std::pair{&deleteAll_, "DELETE FROM prefs"}}) {
        rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
        if (rc != SQLITE_OK) return verdict(rc, "preparing its statements");
    }
    return OpenResult::Ok;
}

int SqlitePrefsStore::ReadValues() {
    Statement s;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        std::string key = ColumnText(s.stmt, 0);
        switch (sqlite3_column_type(s.stmt, 1)) {
        case SQLITE_INTEGER: {
            sqlite3_int64 v = sqlite3_column_int64(s.stmt, 1);
            if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
                LogWarning("Save file \"", path_.string(), "\": key \"", key, "\" holds ", v,
                    ", which is not a 32-bit number; it is ignored (reads give the default)");
                continue;
            }
            cache_[key] = static_cast<int32_t>(v);
            break;
        }
        case SQLITE_TEXT: {
            cache_[key] = ColumnText(s.stmt, 1);
            break;
        }
        default:
            LogWarning("Save file \"", path_.string(), "\": key \"", key,
                "\" holds neither a number nor a text; it is ignored (reads give the default)");
        }
    }
    return rc;
}

fs::path SqlitePrefsStore::LastGoodPath(const fs::path& savePath) { return WithSuffix(savePath, ".last-good"); }

// After a clean start: a consistent copy of the save beside it, written whole before it replaces
// the last one, so a save damaged later can be replaced by it.
void SqlitePrefsStore::KeepLastGood() {
    fs::path target = LastGoodPath(path_);
    if (int mark = SoundFormatVersion(target); mark > kFormatVersion) {
        LogWarning("Save file \"", path_.string(), "\": the copy beside it (\"", target.string(), "\") ", NewerThanUs(mark),
                   "; it is kept as it is, and no copy of this save is made");
        return;
    }
    fs::path temp = WithSuffix(target, ".new");
    std::error_code ec;
    fs::remove(temp, ec);
    Statement s;
    int rc = sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &s.stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_bind_text(s.stmt, 1, temp.c_str(), -1, SQLITE_TRANSIENT);
    if (rc == SQLITE_OK) rc = sqlite3_step(s.stmt);
    if (rc != SQLITE_DONE) {
        LogWarning("Save file \"", path_.string(), "\": no copy of it could be kept (", Describe(db_, rc), ")");
        fs::remove(temp, ec);
        return;
    }
    fs::rename(temp, target, ec);
    if (ec) LogWarning("Save file \"", path_.string(), "\": no copy of it could be kept (", ec.message(), ")");
}

// A read-only look at a save this run cannot write: the values only, the file untouched (an
// immutable open makes no journal files in a folder we may not write).
bool SqlitePrefsStore::ReadOnlySnapshot(std::string& problem) {
    // A plain read-only open sees the journal too; the immutable one reads the file alone and makes
    // no files beside it, so it goes first when the journal holds nothing (a read-only open would
    // leave a journal index behind with the save's read-only permissions).
    std::error_code ec;
    const auto journal = fs::file_size(WithSuffix(path_, "-wal"), ec);
    const bool journalEmpty = ec || journal == 0;
    const char* plain = "?mode=ro";
    const char* immutable = "?mode=ro&immutable=1";
    for (const char* query : {journalEmpty ? immutable : plain, journalEmpty ? plain : immutable}) {
        std::string uri = "file:" + path_.string() + query;
        int rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc == SQLITE_OK) {
            rc = ReadFormatVersion(db_, formatVersion_);
            Statement s;
            if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, "SELECT count(*) FROM pragma_table_info('prefs')", -1, &s.stmt, nullptr);
            if (rc == SQLITE_OK) rc = sqlite3_step(s.stmt);
            // A newer version may have added columns; its key and value are read all the same.
            rc = rc != SQLITE_ROW ? rc : sqlite3_column_int(s.stmt, 0) == 2 || newer() ? SQLITE_OK : SQLITE_NOTADB;
        }
        if (rc == SQLITE_OK) rc = ReadValues();
        bool ok = rc == SQLITE_DONE;
        if (!ok) problem = Describe(db_, rc);
        Disconnect();
        if (ok) return true;
        cache_.clear();
    }
    return false;
}

// Plays on with what a save holds when this run may not write it (it can only be read, or a newer
// version wrote it): its values are read and the run's changes wait in memory. `why` is what kept
// it from being opened for writing.
bool SqlitePrefsStore::OpenForReading(std::string& why) {
    std::string readProblem;
    if (!ReadOnlySnapshot(readProblem)) {
        why += "; it could not be read either: " + readProblem;
        return false;
    }
    if (newer()) {
        savingProblem_ = kNewerSave;
        LogError("Save file \"", path_.string(), "\" ", why.find("newer") == std::string::npos ? NewerThanUs(formatVersion_) : why,
                 "; its values are read and nothing is written to it: progress is not being saved");
        return true;
    }
    savingProblem_ = "the save can only be read";
    LogError("Save file \"", path_.string(), "\" ", why, "; its values are read, and this run's changes are kept in memory "
             "until it can be written");
    return true;
}

// A save that could only be read, tried again for writing; the session's values stay as they are.
bool SqlitePrefsStore::Reconnect() {
    std::map<std::string, Value> session = std::move(cache_);
    std::string problem;
    OpenResult result = TryOpen(problem);
    cache_ = std::move(session);
    if (result == OpenResult::Ok) return true;
    Disconnect();
    return false;
}

void SqlitePrefsStore::LimitPages(int pages) {
    if (!db_) return;
    std::string sql = "PRAGMA max_page_count = " + std::to_string(pages);
    sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
}

bool SqlitePrefsStore::Run(sqlite3_stmt* stmt, const std::string& what, const std::string& key) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc == SQLITE_DONE) {
        ++writeCount_;
        return true;
    }
    ++failedWriteCount_;
    LogError("Save file \"", path_.string(), "\": could not ", what, key.empty() ? "" : " \"" + key + "\"", ": ", Describe(db_, rc));
    return false;
}

std::optional<PrefsStore::Value> SqlitePrefsStore::Get(const std::string& key) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return std::nullopt;
    return it->second;
}

void SqlitePrefsStore::Set(const std::string& key, const Value& value) {
    auto it = cache_.find(key);
    if (it != cache_.end() && it->second == value && !unsaved_.count(key)) {
        ++skippedWriteCount_;
        return;
    }
    // The session keeps the new value even if the file refuses it, so the game stays consistent;
    // the key waits in memory and is written with the next write that goes through.
    cache_[key] = value;
    unsaved_.insert(key);
    if (!upsert_) return;
    if (Write(key, value) && (!unsaved_.empty() || !savingProblem_.empty())) Flush();
}

bool SqlitePrefsStore::Write(const std::string& key, const Value& value) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (auto* i = std::get_if<int32_t>(&value)) {
        sqlite3_bind_int(upsert_, 2, *i);
    } else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_text(upsert_, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (rc != SQLITE_DONE) {
        ++failedWriteCount_;
        NoteFailure(rc, "could not save \"" + key + "\": " + Describe(db_, rc));
        return false;
    }
    ++writeCount_;
    unsaved_.erase(key);
    return true;
}

// One line when the file starts refusing writes; the rest wait quietly until it takes them again.
void SqlitePrefsStore::NoteFailure(int rc, const std::string& detail) {
    if (!savingProblem_.empty()) return;
    savingProblem_ = ForPlayer(rc);
    LogError("Save file \"", path_.string(), "\": ", detail, "; progress is not being saved (", savingProblem_,
             "); changes are kept in memory and written as soon as the file takes them");
}

bool SqlitePrefsStore::Flush() {
    if (newer()) return false;  // a newer version's save is only read
    // A save that could only be read is opened for writing even when nothing waits yet: until it
    // is, every change of the run would stay in memory only.
    if (!upsert_ && !Reconnect()) return false;
    if (!unsaved_.empty()) {
        std::vector<std::string> keys(unsaved_.begin(), unsaved_.end());
        for (const std::string& key : keys) {
            auto it = cache_.find(key);
            if (it == cache_.end()) unsaved_.erase(key);
            else if (!Write(key, it->second)) return false;
        }
    }
    if (!savingProblem_.empty()) {
        LogWarning("Save file \"", path_.string(), "\": saving again; every value kept in memory is written");
        savingProblem_.clear();
    }
    return true;
}

void SqlitePrefsStore::Delete(const std::string& key) {
    cache_.erase(key);
    unsaved_.erase(key);
    if (!delete_) return;
    sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    Run(delete_, "delete", key);
}

void SqlitePrefsStore::DeleteAll() {
    cache_.clear();
    unsaved_.clear();
    if (deleteAll_) Run(deleteAll_, "delete every key", "");
}

std::vector<PrefsStore::Entry> SqlitePrefsStore::All() const {
    std::vector<Entry> out;
    out.reserve(cache_.size());
    for (const auto& [key, value] : cache_) out.push_back({key, value});
    return out;
}

}  // namespace engine
