// The player's saved values in a SQLite file: one row per key, WAL journal with synchronous=NORMAL,
// one prepared upsert (its own transaction) per write. Every value is also kept in memory, so reads
// never touch the file, and writing a value the key already holds costs nothing.
//
// A key holds either a 32-bit integer or a text. Writing the other type replaces the value (the
// old one is gone); reading through Prefs with the other type gives the caller's default.
//
// A file that is not a database, is damaged, cannot be read, or holds a prefs table of a shape we
// do not know is never written over: it is renamed to "<name>.corrupt-<yyyyMMdd-HHmmss>" (with its
// -wal and -shm companions), a log line names the file and the problem, and the game goes on from
// the copy kept at the last clean start ("<name>.last-good") when it is good, or from a fresh save.
// A file with no SQLite header at all may instead be refused and left alone (OpenOptions).
//
// The file carries the save format it was written in (SQLite's user_version, kFormatVersion); a
// save without one is an older save of ours and gains it. A save written by a newer version of the
// game (a higher number) is only ever read: nothing is written to it, it is never moved aside, and
// its copy beside it is neither refreshed from it nor replaced.
//
// A save that can be read but not written (a read-only file or folder) is still read. Writes the
// file refuses (that, a full disk, ...) are kept in memory and retried: on every later write and
// on Flush(), which also reconnects to a file that could only be read (whether or not a change
// waits; journal files left read-only beside it get the save's permissions back). savingProblem()
// says why the file is behind; one log line marks the start of the trouble and one its end.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/services/Prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePrefsStore : public PrefsStore {
public:
    struct OpenOptions {
        /// A file with no SQLite header is moved aside like a damaged save (true: the game's own
        /// save path) or refused and left alone (false: a path the player named, which may be any
        /// file of theirs).
        bool moveAsideForeignFiles = true;
    };
    enum class Failure { None, Unusable, NotASave, Newer };

    /// The save format this version writes and reads. Raise it only for a change an older game must
    /// not write over (keys added need no new number: an older game ignores them).
    static constexpr int kFormatVersion = 1;
    /// What the player is told while a newer version's save is open.
    static constexpr const char* kNewerSave = "the save is from a newer version of the game";

    /// Opens (or creates, with any missing parent folders) the save at `path`. A broken file is
    /// moved aside and a fresh one made; a save that can only be read is read (savingProblem()
    /// says so). Returns null, with `error` (and `failure`) filled, only when no save can be read
    /// or made there at all, or when a foreign file is refused.
    static std::unique_ptr<SqlitePrefsStore> Open(const std::filesystem::path& path, std::string* error,
                                                  OpenOptions options, Failure* failure = nullptr);
    static std::unique_ptr<SqlitePrefsStore> Open(const std::filesystem::path& path, std::string* error = nullptr) {
        return Open(path, error, OpenOptions{});
    }

    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    std::optional<Value> Get(const std::string& key) const override;
    /// Returns once the row is committed (a process killed afterwards keeps it). A value equal to
    /// the stored one (same type, same content) is skipped without touching the file.
    void Set(const std::string& key, const Value& value) override;
    void Delete(const std::string& key) override;
    void DeleteAll() override;
    std::vector<Entry> All() const override;

    /// Writes every value the file still lacks (reconnecting first when the file could only be
    /// read); true when the file holds everything.
    bool Flush();
    /// Why the file is behind the game, in words for the player ("the disk is full"); empty
    /// while every value is saved.
    const std::string& savingProblem() const { return savingProblem_; }
    /// The save format the file is marked with (0: an unmarked older save, until it gains the mark).
    int formatVersion() const { return formatVersion_; }
    /// A newer version's save: read, never written.
    bool newer() const { return formatVersion_ > kFormatVersion; }
    /// Values the file does not hold yet.
    size_t unsavedCount() const { return unsaved_.size(); }
    /// Caps the file at `pages` pages of storage, as a full disk would.
    void LimitPages(int pages);

    const std::filesystem::path& path() const { return path_; }
    /// "<save>.last-good": the copy of the save made at its last clean start; a damaged save is
    /// replaced by it when it is good itself.
    static std::filesystem::path LastGoodPath(const std::filesystem::path& savePath);
    /// Statements that changed the file (upserts and deletes) since opening.
    uint64_t writeCount() const { return writeCount_; }
    /// Writes skipped because the key already held that value.
    uint64_t skippedWriteCount() const { return skippedWriteCount_; }
    /// Writes the file refused (disk full, file removed under us, ...); each one was logged.
    uint64_t failedWriteCount() const { return failedWriteCount_; }
    /// Where the last broken file was moved to by Open (empty when none was).
    const std::filesystem::path& movedAsideTo() const { return movedAsideTo_; }

private:
    explicit SqlitePrefsStore(std::filesystem::path path);
    enum class OpenResult { Ok, Broken, Failed, Newer };
    OpenResult TryOpen(std::string& problem);
    void Close();
    void Disconnect();
    void KeepLastGood();
    int ReadValues();
    bool ReadOnlySnapshot(std::string& problem);
    bool OpenForReading(std::string& why);
    bool Reconnect();
    bool Write(const std::string& key, const Value& value);
    void NoteFailure(int rc, const std::string& detail);
    bool Run(sqlite3_stmt* stmt, const std::string& what, const std::string& key);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;                    // open connection, null once closed
    sqlite3_stmt* upsert_ = nullptr;           // INSERT ... ON CONFLICT(key) DO UPDATE
    sqlite3_stmt* delete_ = nullptr;           // DELETE one key
    sqlite3_stmt* deleteAll_ = nullptr;        // DELETE every key
    std::map<std::string, Value> cache_;       // the whole save, mirrored in memory
    std::set<std::string> unsaved_;            // keys whose last write the file refused
    uint64_t writeCount_ = 0;                  // statements that changed the file
    uint64_t skippedWriteCount_ = 0;           // unchanged values not written
    uint64_t failedWriteCount_ = 0;            // statements the file refused
    std::filesystem::path movedAsideTo_;       // set when Open moved a broken file away
    std::string savingProblem_;                // set while values wait in memory
    int formatVersion_ = 0;                    // the file's format mark, as last read
};

}  // namespace engine
