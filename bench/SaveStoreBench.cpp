// Cost of the save store's write-through: 1,000 distinct keys written one transaction each, as a burst of
// coin, item and achievement updates would. The raw run does the same single-row transactions with plain
// SQLite calls and the store's pragmas, to show what our layer adds. Each iteration starts a new file, so
// neither run pays for a checkpoint: the store leaves those to Flush().
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/Summary.h"
#include "engine/save/PrefsStore.h"

namespace {

constexpr int kWrites = 1000;

// A temp folder for one benchmark run, removed afterwards.
class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "titancity-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  bool Ok() const { return !path_.empty(); }
  // A new file name per iteration, so each one starts from an empty table.
  std::string NextFile() { return path_ + "/save" + std::to_string(next_++) + ".db"; }

 private:
  std::string path_;
  int next_ = 0;
};

std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  keys.reserve(kWrites);
  for (int i = 0; i < kWrites; ++i) keys.push_back("TotalWatchVideoGun" + std::to_string(i));
  return keys;
}

void BM_SaveStore1kWrites(benchmark::State& state) {
  BenchFolder folder;
  if (!folder.Ok()) {
    state.SkipWithError("cannot make a temp folder");
    return;
  }
  const auto keys = Keys();
  for (auto _ : state) {
    state.PauseTiming();
    auto store = tc::PrefsStore::Open(folder.NextFile());
    state.ResumeTiming();
    for (int i = 0; i < kWrites; ++i) store->SetInt(keys[static_cast<size_t>(i)], i);
    state.PauseTiming();
    if (!store->IsPersistent()) state.SkipWithError("the store fell back to memory");
    store.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SaveStore1kWrites)->Unit(benchmark::kMillisecond);

void BM_RawSqlite1kWrites(benchmark::State& state) {
  BenchFolder folder;
  if (!folder.Ok()) {
    state.SkipWithError("cannot make a temp folder");
    return;
  }
  const auto keys = Keys();
  for (auto _ : state) {
    state.PauseTiming();
    sqlite3* db = nullptr;
    sqlite3_open(folder.NextFile().c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=4096;"
                 "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                       "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                       -1, &upsert, nullptr);
    state.ResumeTiming();
    for (int i = 0; i < kWrites; ++i) {
      const std::string& key = keys[static_cast<size_t>(i)];
      sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_int64(upsert, 2, i);
      if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError("write failed");
      sqlite3_reset(upsert);
    }
    state.PauseTiming();
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RawSqlite1kWrites)->Unit(benchmark::kMillisecond);

TC_TIME_BUDGET("save_1k_writes", "BM_SaveStore1kWrites", "ms", 50.0);

}  // namespace
