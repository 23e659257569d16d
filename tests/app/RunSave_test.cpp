// The run's save when the disk fills: the player is told on screen, the waiting values are tried
// again every few seconds and catch up when there is room, and a run that ends behind says so in
// its last log line and its result.
#include <gtest/gtest.h>

#include "app/RunSave.h"
#include "engine/core/Log.h"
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

}  // namespace
