// The run's save when it cannot be written: the player is told on screen, the waiting values are
// tried again every few seconds and catch up when there is room (or when the program holding the
// save lets go), and a run that ends behind says so in its last log line and its result.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "app/RunSave.h"
#include "engine/core/Log.h"
#include "engine/services/SaveLock.h"
#include "engine/services/SqlitePrefsStore.h"
#include "engine/ui/Toast.h"
#include "tests/engine/services/TempDir.h"
#include "tests/support/Harness.h"

namespace {

using engine::LogBuffer;
using engine::SqlitePrefsStore;
using engine::Toast;

struct FullDisk : ::testing::Test {
    test::Harness game;
    services_test::TempDir dir;
    std::string path = (dir / "save.db").string();
    app::RunSave save{path};
    std::unique_ptr<engine::PrefsStore> store = save.Open(true);
    SqlitePrefsStore* file = dynamic_cast<SqlitePrefsStore*>(store.get());

    void Fill() {
        file->LimitPages(3);
        for (int i = 0; i < 20; ++i) store->Set("k" + std::to_string(i), std::string(3000, 'x'));
    }
};

TEST_F(FullDisk, ThePlayerIsToldAndTheRunCatchesUpWhenThereIsRoom) {
    ASSERT_NE(file, nullptr);
    Fill();
    save.AfterFrame(1 / 60.f);
    ASSERT_NE(Toast::instance(), nullptr);
    EXPECT_EQ(Toast::instance()->text(), "Progress is not being saved: the disk is full");

    file->LimitPages(100000);
    save.AfterFrame(1);  // not yet time for another try
    EXPECT_GT(file->unsavedCount(), 0u);
    save.AfterFrame(app::RunSave::kRetrySeconds);
    EXPECT_EQ(file->unsavedCount(), 0u);
    EXPECT_EQ(Toast::instance()->text(), "Progress is being saved again");
    EXPECT_TRUE(save.Finish());
}

TEST_F(FullDisk, ARunThatEndsBehindSaysSoLast) {
    ASSERT_NE(file, nullptr);
    Fill();
    EXPECT_FALSE(save.Finish());
    ASSERT_FALSE(LogBuffer::Lines().empty());
    const std::string last = LogBuffer::Lines().back();
    EXPECT_NE(last.find("Progress was not saved"), std::string::npos) << last;
    EXPECT_NE(last.find("the disk is full"), std::string::npos) << last;
}

// The value a second connection reads from the file itself (a missing key reads -1).
int StoredInt(const std::string& path, const char* key) {
    sqlite3* db = nullptr;
    int value = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(s, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(s) == SQLITE_ROW) value = sqlite3_column_int(s, 0);
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return value;
}

// A save of 900 coins that this run cannot write when it starts; the run reads it and tells the
// player why nothing is being saved.
struct UnwritableSave : ::testing::Test {
    test::Harness game;
    services_test::TempDir dir;
    const std::string path = (dir / "save.db").string();
    std::unique_ptr<app::RunSave> save;
    std::unique_ptr<engine::PrefsStore> store;

    sqlite3* other = nullptr;  // another program holding the save

    void SetUp() override { SqlitePrefsStore::Open(path)->Set("TotalCoins", 900); }
    void TearDown() override { LetGo(); }
    void Hold() {
        ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT * FROM prefs", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void LetGo() {
        if (other) sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        other = nullptr;
    }
    void Start(const std::string& reason) {
        save = std::make_unique<app::RunSave>(path);
        store = save->Open(true);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->Get("TotalCoins"), engine::PrefsStore::Value(int32_t{900}));
        save->AfterFrame(1 / 60.f);
        ASSERT_NE(Toast::instance(), nullptr);
        EXPECT_EQ(Toast::instance()->text(), "Progress is not being saved: " + reason);
    }
};

// A save another program holds when the run starts: once it lets go, the next retry opens the save
// for writing (also when the run has changed nothing yet), and from then on every change reaches
// the file as it is made.
TEST_F(UnwritableSave, OneHeldByAnotherProgramIsOpenedForWritingOnceARetrySucceeds) {
    Hold();
    Start("the save can only be read");

    LetGo();
    save->AfterFrame(app::RunSave::kRetrySeconds);
    EXPECT_EQ(save->problem(), "");
    EXPECT_EQ(Toast::instance()->text(), "Progress is being saved again");
    store->Set("TotalCoins", 1100);
    EXPECT_EQ(StoredInt(path, "TotalCoins"), 1100);  // in the file now, not only at the end
    EXPECT_TRUE(save->Finish());
}

// A run that could make no lock file at its start takes the lock before it opens the save for
// writing; while a copy started meanwhile holds it, this run writes nothing, and it catches up once
// that copy quits.
TEST_F(UnwritableSave, OneOpenedWithNoLockIsNotWrittenWhileACopyStartedMeanwhileHoldsIt) {
    const std::string lock = engine::SaveLock::LockPathFor(path).string();
    std::filesystem::create_symlink("nowhere", lock);  // no lock file can be made there
    Hold();
    Start("the save can only be read");
    std::filesystem::remove(lock);
    {
        engine::SaveLock second(path);
        ASSERT_EQ(second.state(), engine::SaveLock::State::Held);
        LetGo();
        store->Set("TotalCoins", 1100);
        save->AfterFrame(app::RunSave::kRetrySeconds);
        EXPECT_EQ(StoredInt(path, "TotalCoins"), 900);
        EXPECT_EQ(Toast::instance()->text(), "Progress is not being saved: another copy of the game is using the save");
    }
    save->AfterFrame(app::RunSave::kRetrySeconds);
    EXPECT_EQ(StoredInt(path, "TotalCoins"), 1100);
    EXPECT_EQ(Toast::instance()->text(), "Progress is being saved again");
    EXPECT_TRUE(save->Finish());
}

// A save a newer version wrote is played but never written, and the run says at its end that its
// changes were not saved.
TEST_F(UnwritableSave, OneFromANewerVersionIsPlayedButNotWrittenAndTheRunSaysSo) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    Start("the save is from a newer version of the game");

    store->Set("TotalCoins", 1100);
    save->AfterFrame(app::RunSave::kRetrySeconds);
    EXPECT_EQ(StoredInt(path, "TotalCoins"), 900);
    EXPECT_FALSE(save->Finish());
    const std::string last = LogBuffer::Lines().back();
    EXPECT_NE(last.find("Progress was not saved: 1 changed values"), std::string::npos) << last;
    EXPECT_NE(last.find("newer version"), std::string::npos) << last;
}

}  // namespace
