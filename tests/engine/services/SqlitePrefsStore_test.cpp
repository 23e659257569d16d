// The SQLite save: values across reopening, skipped unchanged writes, one type per key, writes
// that survive SIGKILL, and broken files moved aside instead of overwritten.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <regex>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Prefs.h"
#include "engine/services/SqlitePrefsStore.h"
#include "tests/engine/services/TempDir.h"

using namespace engine;
using services_test::ReadFile;
using services_test::TempDir;
using services_test::WriteFile;
namespace fs = std::filesystem;

namespace {

class SqlitePrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogBuffer::echoToStderr = false;
        LogBuffer::Clear();
    }
    std::unique_ptr<SqlitePrefsStore> OpenOk(const fs::path& p) {
        std::string error;
        auto store = SqlitePrefsStore::Open(p, &error);
        EXPECT_TRUE(store) << error;
        return store;
    }
    void Exec(const fs::path& p, const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
        sqlite3_free(err);
        sqlite3_close(db);
    }
    TempDir dir;
};

TEST_F(SqlitePrefsStoreTest, ValuesSurviveClosingAndReopeningInNewFolders) {
    fs::path path = dir / "deep/er/save.db";  // --save may name folders that do not exist yet
    const std::vector<PrefsStore::Entry> written = {
        {"'; DROP TABLE prefs; --", std::string("Robert'); --")},
        {"coins", int32_t{1250}},
        {"empty", std::string()},
        {"max", std::numeric_limits<int32_t>::max()},
        {"min", std::numeric_limits<int32_t>::min()},
        {"name", std::string("Zoë \"the\" 🍉\nsecond line")},
        {"number text", std::string("12")},  // text that looks like a number stays text
        {std::string("with\0nul", 8), std::string("a\0b", 3)},
    };
    {
        auto store = OpenOk(path);
        ASSERT_TRUE(store);
        for (auto& e : written) store->Set(e.key, e.value);
        store->Set("gone", 5);
        store->Delete("gone");
    }
    auto store = OpenOk(path);
    ASSERT_TRUE(store);
    auto all = store->All();
    ASSERT_EQ(all.size(), written.size());
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].key, written[i].key);
        EXPECT_EQ(all[i].value, written[i].value) << all[i].key;
    }
    EXPECT_FALSE(store->Get("gone"));

    store->DeleteAll();
    store.reset();
    EXPECT_TRUE(OpenOk(path)->All().empty());
}

TEST_F(SqlitePrefsStoreTest, UnchangedWritesTouchNothing) {
    auto store = OpenOk(dir / "save.db");
    store->Set("coins", 10);
    store->Set("coins", 10);
    store->Set("name", std::string("Ann"));
    store->Set("name", std::string("Ann"));
    EXPECT_EQ(store->writeCount(), 2u);
    EXPECT_EQ(store->skippedWriteCount(), 2u);

    store->Set("coins", 11);                   // a new value
    store->Set("coins", std::string("11"));    // the same digits as text are a different value
    EXPECT_EQ(store->writeCount(), 4u);
    EXPECT_EQ(store->skippedWriteCount(), 2u);
}

TEST_F(SqlitePrefsStoreTest, AKeyHoldsOneTypeAndTheOtherReadsAsDefault) {
    fs::path path = dir / "save.db";
    {
        Services s;
        s.prefs = OpenOk(path);
        Engine e(std::move(s));
        Prefs::SetInt("level", 7);
        Prefs::SetString("level", "seven");  // replaces the number
        EXPECT_EQ(Prefs::GetInt("level", -1), -1);
        EXPECT_EQ(Prefs::GetString("level", "none"), "seven");
        Prefs::SetString("sound", "on");
        Prefs::SetInt("sound", 0);
        EXPECT_EQ(Prefs::GetString("sound", "none"), "none");
        EXPECT_EQ(Prefs::GetInt("sound", 9), 0);
    }
    auto store = OpenOk(path);
    EXPECT_EQ(store->Get("level"), PrefsStore::Value(std::string("seven")));
    EXPECT_EQ(store->Get("sound"), PrefsStore::Value(int32_t{0}));
}

// A child writes in a loop and reports each write after Set returned; it is killed at an arbitrary
// point. Every reported write must be in the file, and the one in flight may or may not be.
TEST_F(SqlitePrefsStoreTest, EveryReturnedWriteSurvivesSigkill) {
    fs::path path = dir / "save.db";
    int next = 0;
    std::vector<int> reported;
    for (int round = 0; round < 4; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            auto store = SqlitePrefsStore::Open(path);
            if (!store) _exit(2);
            for (int i = next; i < next + 1000000; ++i) {
                store->Set("unique" + std::to_string(i), i);
                store->Set("counter", i);
                store->Set("text", "value " + std::to_string(i));
                int32_t v = i;
                if (write(fds[1], &v, sizeof v) != sizeof v) _exit(3);
            }
            _exit(0);
        }
        close(fds[1]);
        const int killAfter = 40 + round * 53;
        int seen = 0, last = -1;
        int32_t v;
        std::vector<int> thisRound;
        while (read(fds[0], &v, sizeof v) == sizeof v) {  // ends once the child is gone
            thisRound.push_back(v);
            last = v;
            if (++seen == killAfter) kill(pid, SIGKILL);
        }
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, status " << status;
        ASSERT_GE(seen, killAfter);

        auto store = OpenOk(path);
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->movedAsideTo().empty());
        reported.insert(reported.end(), thisRound.begin(), thisRound.end());
        for (int i : reported) ASSERT_EQ(store->Get("unique" + std::to_string(i)), PrefsStore::Value(int32_t{i})) << i;
        auto counter = std::get<int32_t>(*store->Get("counter"));
        EXPECT_TRUE(counter == last || counter == last + 1) << counter << " after " << last;
        auto text = std::get<std::string>(*store->Get("text"));
        EXPECT_TRUE(text == "value " + std::to_string(last) || text == "value " + std::to_string(last + 1)) << text;
        next = last + 2;  // past the write that may have been in flight
    }
}

struct BrokenCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* problem;   // a fragment the log line must hold
    bool journal = false;  // a -wal file lies beside it
};

TEST_F(SqlitePrefsStoreTest, BrokenFilesAreMovedAsideAndAFreshSaveStarts) {
    auto sql = [this](std::string statements) { return [this, statements](const fs::path& p) { Exec(p, statements); }; };
    const std::vector<BrokenCase> cases = {
        {"not a database", [](const fs::path& p) { WriteFile(p, std::string(3000, 'x')); }, "not a readable save"},
        {"stale journal beside garbage",
         [](const fs::path& p) {
             WriteFile(p, "SQLite format 2\n but not really");
             WriteFile(fs::path(p) += "-wal", "journal bytes");
         },
         "not a readable save", true},
        {"prefs table of another shape", sql("CREATE TABLE prefs (id INTEGER, name TEXT, value INTEGER)"), "wrong shape"},
        {"typed value column", sql("CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER)"), "wrong shape"},
        {"another program's database", sql("CREATE TABLE scores (player TEXT, points INTEGER)"), "without a prefs table"},
        {"damaged pages",
         [this](const fs::path& p) {
             {
                 auto store = OpenOk(p);
                 for (int i = 0; i < 3000; ++i) store->Set("key" + std::to_string(i), std::string(40, 'a' + i % 26));
             }
             std::string bytes = ReadFile(p);
             ASSERT_GT(bytes.size(), 40000u);
             for (size_t i = 8192; i < bytes.size(); i += 3) bytes[i] = static_cast<char>(i * 7);
             WriteFile(p, bytes);
         },
         "damaged"},
    };
    const std::regex asideName(R"(save\.db\.corrupt-\d{8}-\d{6})");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir here;
        fs::path path = here / "save.db";
        c.make(path);
        std::string before = ReadFile(path);
        LogBuffer::Clear();

        auto store = OpenOk(path);
        ASSERT_TRUE(store);
        fs::path aside = store->movedAsideTo();
        EXPECT_TRUE(std::regex_match(aside.filename().string(), asideName)) << aside;
        EXPECT_TRUE(ReadFile(aside) == before) << "the broken file was changed";  // kept byte for byte
        if (c.journal) {
            EXPECT_EQ(ReadFile(fs::path(aside) += "-wal"), "journal bytes");
        }
        EXPECT_FALSE(fs::exists(fs::path(path) += "-wal") && ReadFile(fs::path(path) += "-wal") == "journal bytes");
        ASSERT_EQ(LogBuffer::Lines().size(), 1u);
        std::string line = LogBuffer::Lines()[0];
        EXPECT_NE(line.find(path.string()), std::string::npos) << line;
        EXPECT_NE(line.find(aside.string()), std::string::npos) << line;
        EXPECT_NE(line.find(c.problem), std::string::npos) << line;

        EXPECT_TRUE(store->All().empty());
        store->Set("coins", 3);
        store.reset();
        auto again = OpenOk(path);
        EXPECT_TRUE(again->movedAsideTo().empty());
        EXPECT_EQ(again->Get("coins"), PrefsStore::Value(int32_t{3}));
    }
}

TEST_F(SqlitePrefsStoreTest, ASecondBrokenFileInTheSameSecondGetsItsOwnName) {
    fs::path path = dir / "save.db";
    WriteFile(path, std::string(2000, 'a'));
    fs::path first = OpenOk(path)->movedAsideTo();
    WriteFile(path, std::string(2000, 'b'));
    fs::path second = OpenOk(path)->movedAsideTo();
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_TRUE(ReadFile(first) == std::string(2000, 'a'));
    EXPECT_TRUE(ReadFile(second) == std::string(2000, 'b'));
}

TEST_F(SqlitePrefsStoreTest, TamperedValuesReadAsDefaultAndTheRestLoads) {
    fs::path path = dir / "save.db";
    OpenOk(path)->Set("coins", 40);
    Exec(path, "INSERT INTO prefs VALUES ('huge', 5000000000), ('fraction', 1.5), ('blob', x'00ff')");
    LogBuffer::Clear();

    auto store = OpenOk(path);
    EXPECT_TRUE(store->movedAsideTo().empty());  // one bad value is no reason to drop the save
    EXPECT_EQ(store->Get("coins"), PrefsStore::Value(int32_t{40}));
    EXPECT_FALSE(store->Get("huge"));
    EXPECT_FALSE(store->Get("fraction"));
    EXPECT_FALSE(store->Get("blob"));
    EXPECT_TRUE(LogBuffer::Contains("key \"huge\" holds 5000000000"));
    EXPECT_TRUE(LogBuffer::Contains("key \"fraction\""));
    EXPECT_TRUE(LogBuffer::Contains(path.string()));
    store->Set("huge", 1);  // and the key can be written again
    store.reset();
    EXPECT_EQ(OpenOk(path)->Get("huge"), PrefsStore::Value(int32_t{1}));
}

TEST_F(SqlitePrefsStoreTest, APathThatCannotHoldASaveIsRefusedAndLeftAlone) {
    fs::path path = dir / "taken";
    fs::create_directories(path / "inside");
    std::string error;
    SqlitePrefsStore::Failure failure{};
    EXPECT_FALSE(SqlitePrefsStore::Open(path, &error, {}, &failure));
    EXPECT_NE(error.find("not a file"), std::string::npos) << error;
    EXPECT_EQ(failure, SqlitePrefsStore::Failure::Unusable);
    EXPECT_TRUE(fs::is_directory(path / "inside"));
}

// Another run holding the write lock: the write is refused (logged), the session keeps the value,
// and the next write of the same value really writes it instead of being skipped.
TEST_F(SqlitePrefsStoreTest, ARefusedWriteIsKeptInMemoryAndRetried) {
    fs::path path = dir / "save.db";
    auto store = OpenOk(path);
    store->Set("coins", 1);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    LogBuffer::Clear();
    store->Set("coins", 2);
    EXPECT_EQ(store->failedWriteCount(), 1u);
    EXPECT_EQ(store->Get("coins"), PrefsStore::Value(int32_t{2}));
    EXPECT_TRUE(LogBuffer::Contains("could not save \"coins\""));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    store->Set("coins", 2);
    EXPECT_EQ(store->skippedWriteCount(), 0u);
    store.reset();
    EXPECT_EQ(OpenOk(path)->Get("coins"), PrefsStore::Value(int32_t{2}));
}

}  // namespace

namespace {

std::string LongText(int i) { return std::string(3000, static_cast<char>('a' + i % 26)); }

// A disk that fills mid-run: one log line when saving stops, every refused value kept and written
// once there is room again, one line when it catches up; nothing of the run lost.
TEST_F(SqlitePrefsStoreTest, AFullDiskKeepsTheRunInMemoryAndCatchesUpWhenThereIsRoom) {
    fs::path path = dir / "save.db";
    auto store = OpenOk(path);
    store->Set("coins", 1);
    store->LimitPages(4);
    for (int i = 0; i < 40; ++i) store->Set("note" + std::to_string(i), LongText(i));
    store->Set("coins", 2);
    EXPECT_EQ(store->savingProblem(), "the disk is full");
    EXPECT_GT(store->unsavedCount(), 1u);
    auto lines = LogBuffer::Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("not being saved") != std::string::npos; }), 1);
    EXPECT_FALSE(store->Flush());

    store->LimitPages(100000);
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(store->unsavedCount(), 0u);
    EXPECT_EQ(store->savingProblem(), "");
    EXPECT_TRUE(LogBuffer::Contains("saving again"));
    store.reset();
    auto again = OpenOk(path);
    EXPECT_EQ(again->Get("coins"), PrefsStore::Value(int32_t{2}));
    for (int i = 0; i < 40; ++i) EXPECT_EQ(again->Get("note" + std::to_string(i)), PrefsStore::Value(LongText(i))) << i;
}

// A save whose file the player may only read (its mode; tried as a plain user, since root ignores
// modes) is read, and written once its mode allows it again, also when a read-only look left the
// journal index beside it with the save's read-only mode. The child's exit code names the step
// that failed.
TEST_F(SqlitePrefsStoreTest, AReadOnlyFileIsWrittenOnceItsModeAllowsIt) {
    fs::path path = dir / "save.db";
    OpenOk(path)->Set("TotalCoins", 900);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0) {
            for (const auto& e : fs::directory_iterator(dir.path()))
                if (chown(e.path().c_str(), 65534, 65534) != 0) _exit(10);
            if (chown(dir.path().c_str(), 65534, 65534) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(10);
        }
        if (chmod(path.c_str(), 0444) != 0) _exit(10);
        std::string error;
        auto store = SqlitePrefsStore::Open(path, &error);
        if (!store) _exit(11);
        if (store->savingProblem() != "the save can only be read" || store->Get("TotalCoins") != PrefsStore::Value(int32_t{900})) _exit(12);
        store->Set("TotalCoins", 1100);
        if (store->Flush()) _exit(13);
        sqlite3* look = nullptr;
        sqlite3_open_v2(("file:" + path.string() + "?mode=ro").c_str(), &look, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        sqlite3_exec(look, "SELECT * FROM prefs", nullptr, nullptr, nullptr);
        sqlite3_close(look);
        const std::string index = path.string() + "-shm";
        if (access(index.c_str(), F_OK) != 0 || access(index.c_str(), W_OK) == 0) _exit(14);
        if (chmod(path.c_str(), 0644) != 0) _exit(10);
        if (!store->Flush() || store->savingProblem() != "") _exit(15);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(OpenOk(path)->Get("TotalCoins"), PrefsStore::Value(int32_t{1100}));
}

// A save this run cannot write (here another program keeps it locked) is still read; the run's
// changes wait in memory and reach the file once it can be written.
TEST_F(SqlitePrefsStoreTest, ASaveThatCannotBeWrittenIsStillReadAndWrittenLater) {
    fs::path path = dir / "save.db";
    OpenOk(path)->Set("TotalCoins", 900);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT * FROM prefs", nullptr, nullptr, nullptr), SQLITE_OK);

    std::string error;
    auto store = SqlitePrefsStore::Open(path, &error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->Get("TotalCoins"), PrefsStore::Value(int32_t{900}));
    EXPECT_EQ(store->savingProblem(), "the save can only be read");
    store->Set("TotalCoins", 1100);
    EXPECT_EQ(store->unsavedCount(), 1u);

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(store->savingProblem(), "");
    store.reset();
    EXPECT_EQ(OpenOk(path)->Get("TotalCoins"), PrefsStore::Value(int32_t{1100}));
}

// A path the player named that holds some other file of theirs is refused and left exactly as it
// was; a damaged file that was a save is still moved aside.
TEST_F(SqlitePrefsStoreTest, AForeignFileIsRefusedAndADamagedSaveStillMovedAside) {
    const SqlitePrefsStore::OpenOptions named{.moveAsideForeignFiles = false};
    fs::path notes = dir / "notes.txt";
    WriteFile(notes, "shopping: lemons, limes\n");
    std::string error;
    SqlitePrefsStore::Failure failure{};
    EXPECT_FALSE(SqlitePrefsStore::Open(notes, &error, named, &failure));
    EXPECT_EQ(failure, SqlitePrefsStore::Failure::NotASave);
    EXPECT_NE(error.find("not a save"), std::string::npos) << error;
    EXPECT_EQ(ReadFile(notes), "shopping: lemons, limes\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / ""), fs::directory_iterator()), 1);

    fs::path damaged = dir / "old.db";
    WriteFile(damaged, std::string("SQLite format 3\0", 16) + std::string(4080, '\x7f'));
    auto store = SqlitePrefsStore::Open(damaged, &error, named, &failure);
    ASSERT_TRUE(store) << error;
    EXPECT_FALSE(store->movedAsideTo().empty());
    EXPECT_TRUE(fs::exists(store->movedAsideTo()));
}

}  // namespace

namespace {

// The copy kept at a clean start stands in for a save damaged afterwards; the damaged file is
// still moved aside, never deleted.
TEST_F(SqlitePrefsStoreTest, ADamagedSaveIsReplacedByTheCopyKeptAtTheLastCleanStart) {
    fs::path path = dir / "save.db";
    OpenOk(path)->Set("TotalCoins", 4200);
    OpenOk(path);  // a clean start with the coins: the copy holds them
    ASSERT_TRUE(fs::exists(SqlitePrefsStore::LastGoodPath(path)));
    WriteFile(path, std::string("SQLite format 3\0", 16) + std::string(4080, '\x7f'));

    auto store = OpenOk(path);
    EXPECT_EQ(store->Get("TotalCoins"), PrefsStore::Value(int32_t{4200}));
    EXPECT_FALSE(store->movedAsideTo().empty());
    EXPECT_TRUE(fs::exists(store->movedAsideTo()));
    EXPECT_TRUE(LogBuffer::Contains("copy kept at the last clean start"));
}

}  // namespace

namespace {

// The format mark the file holds, read the way a newer game would (-1: none could be read).
int StoredMark(const fs::path& p) {
    sqlite3* db = nullptr;
    int mark = -1;
    if (sqlite3_open_v2(p.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        sqlite3_exec(db, "PRAGMA user_version", [](void* out, int, char** v, char**) { return *static_cast<int*>(out) = std::atoi(v[0]), 0; },
                     &mark, nullptr);
    sqlite3_close(db);
    return mark;
}

// A fresh save, and an older one from before the mark, are this version's: after a clean start
// both carry its format mark, and so does the copy kept beside them.
TEST_F(SqlitePrefsStoreTest, EverySaveThisVersionOpensCarriesItsFormatMark) {
    fs::path fresh = dir / "fresh.db";
    OpenOk(fresh)->Set("TotalCoins", 1);
    EXPECT_EQ(StoredMark(fresh), SqlitePrefsStore::kFormatVersion);

    fs::path old = dir / "old.db";
    Exec(old, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
              "INSERT INTO prefs VALUES ('TotalCoins', 70)");
    ASSERT_EQ(StoredMark(old), 0);
    auto store = OpenOk(old);
    EXPECT_EQ(store->Get("TotalCoins"), PrefsStore::Value(int32_t{70}));
    EXPECT_EQ(store->savingProblem(), "");
    store.reset();
    EXPECT_EQ(StoredMark(old), SqlitePrefsStore::kFormatVersion);
    EXPECT_EQ(StoredMark(SqlitePrefsStore::LastGoodPath(old)), SqlitePrefsStore::kFormatVersion);
}

// A save a newer version wrote (a higher mark and a column this version does not know) is read
// and never written: the run's changes stay in memory, the file and the copy beside it keep every
// byte, and nothing is moved aside.
TEST_F(SqlitePrefsStoreTest, ASaveFromANewerVersionIsReadAndNeverWritten) {
    fs::path path = dir / "save.db";
    OpenOk(path)->Set("TotalCoins", 300);
    OpenOk(path);  // the copy beside it now holds the 300
    Exec(path, "PRAGMA user_version = " + std::to_string(SqlitePrefsStore::kFormatVersion + 1) +
                   "; ALTER TABLE prefs ADD COLUMN since TEXT; UPDATE prefs SET value = 500");
    const std::string saveBytes = ReadFile(path), copyBytes = ReadFile(SqlitePrefsStore::LastGoodPath(path));

    auto store = OpenOk(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Get("TotalCoins"), PrefsStore::Value(int32_t{500}));
    EXPECT_TRUE(store->newer());
    EXPECT_EQ(store->savingProblem(), SqlitePrefsStore::kNewerSave);
    EXPECT_TRUE(store->movedAsideTo().empty());
    EXPECT_TRUE(LogBuffer::Contains("written by a newer version of the game"));
    store->Set("TotalCoins", 700);
    EXPECT_EQ(store->Get("TotalCoins"), PrefsStore::Value(int32_t{700}));
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(store->unsavedCount(), 1u);
    store.reset();
    EXPECT_EQ(ReadFile(path), saveBytes);
    EXPECT_EQ(ReadFile(SqlitePrefsStore::LastGoodPath(path)), copyBytes);
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().string().find("corrupt"), std::string::npos) << entry.path();

    // One whose values this version cannot even find is refused as a newer version's, not moved
    // aside or replaced by a fresh save.
    fs::path moved = dir / "moved.db";
    Exec(moved, "PRAGMA user_version = 7; CREATE TABLE settings (name TEXT PRIMARY KEY, setting)");
    const std::string movedBytes = ReadFile(moved);
    std::string error;
    SqlitePrefsStore::Failure failure{};
    EXPECT_FALSE(SqlitePrefsStore::Open(moved, &error, {}, &failure));
    EXPECT_EQ(failure, SqlitePrefsStore::Failure::Newer) << error;
    EXPECT_EQ(ReadFile(moved), movedBytes);
}

// The copy a newer version kept beside the save is not replaced by a copy of an older save, and
// when the save is found damaged it is put back and only read.
TEST_F(SqlitePrefsStoreTest, TheCopyANewerVersionKeptIsNeverReplacedAndOnlyReadWhenPutBack) {
    fs::path path = dir / "save.db";
    const fs::path copyPath = SqlitePrefsStore::LastGoodPath(path);
    OpenOk(path)->Set("TotalCoins", 800);
    OpenOk(path);
    Exec(copyPath, "PRAGMA user_version = " + std::to_string(SqlitePrefsStore::kFormatVersion + 1));
    const std::string copyBytes = ReadFile(copyPath);
    OpenOk(path)->Set("TotalCoins", 850);  // a clean start of this version's save
    EXPECT_EQ(ReadFile(copyPath), copyBytes);

    WriteFile(path, std::string("SQLite format 3\0", 16) + std::string(4080, '\x7f'));
    auto store = OpenOk(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Get("TotalCoins"), PrefsStore::Value(int32_t{800}));
    EXPECT_EQ(store->savingProblem(), SqlitePrefsStore::kNewerSave);
    EXPECT_TRUE(fs::exists(store->movedAsideTo()));
    store->Set("TotalCoins", 900);
    store.reset();
    EXPECT_EQ(ReadFile(copyPath), copyBytes);
    EXPECT_EQ(ReadFile(path), copyBytes);
}

}  // namespace
