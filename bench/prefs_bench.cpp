// The cost of a saved-state write next to a bare prepared SQLite upsert on the same kind of file,
// in the same run (the machines are shared, so only the ratio means anything), and of a read.
#include "bench/Table.h"
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/services/SqlitePrefsStore.h"

namespace fs = std::filesystem;

namespace {

fs::path FreshFile(const char* name) {
    fs::path dir = fs::temp_directory_path() / ("pulpwheel-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path p = dir / name;
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(fs::path(p) += suffix);
    return p;
}

// What the store does per write, with nothing around it: WAL, synchronous=NORMAL, one upsert.
void BM_BareUpsert(benchmark::State& state) {
    fs::path p = FreshFile("bare.db");
    sqlite3* db = nullptr;
    sqlite3_open(p.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* up = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                       -1, &up, nullptr);
    const std::string key = "coins";
    int i = 0;
    for (auto _ : state) {
        sqlite3_bind_text(up, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(up, 2, ++i);
        if (sqlite3_step(up) != SQLITE_DONE) state.SkipWithError("upsert failed");
        sqlite3_reset(up);
    }
    sqlite3_finalize(up);
    sqlite3_close(db);
}
BENCHMARK(BM_BareUpsert);

void BM_StoreWrite(benchmark::State& state) {
    auto store = engine::SqlitePrefsStore::Open(FreshFile("store.db"));
    int32_t i = 0;
    for (auto _ : state) store->Set("coins", ++i);  // a new value every time: always a real write
}
BENCHMARK(BM_StoreWrite);

void BM_StoreUnchangedWrite(benchmark::State& state) {
    auto store = engine::SqlitePrefsStore::Open(FreshFile("same.db"));
    store->Set("coins", 7);
    for (auto _ : state) store->Set("coins", 7);
}
BENCHMARK(BM_StoreUnchangedWrite);

void BM_StoreRead(benchmark::State& state) {
    auto store = engine::SqlitePrefsStore::Open(FreshFile("read.db"));
    for (int k = 0; k < 200; ++k) store->Set("key" + std::to_string(k), k);  // a save of a realistic size
    const std::string key = "key123";
    for (auto _ : state) benchmark::DoNotOptimize(store->Get(key));
}
BENCHMARK(BM_StoreRead);

}  // namespace

BENCH_COMPARE("saved-state write", "BM_StoreWrite", "BM_BareUpsert", bench::AtMost, 1.5);
BENCH_COMPARE("saved-state write of an unchanged value", "BM_StoreUnchangedWrite", "BM_BareUpsert", bench::AtMost, 1.5);

PULPWHEEL_BENCH_MAIN()
