/*
 * Funnels the setters through Write, which sends a value to the file with a prepared statement and
 * then updates the mirror that the getters read through Find. A null db_ is the memory-only mode:
 * the same calls then touch the mirror alone. A refused write ends in DropFile, which clears db_,
 * so callers carry on without seeing an error. BeginBatch and EndBatch put a transaction around a
 * group and keep a copy of the mirror to return to.
 */
#include "engine/save/PrefsStore.h"

#include <sqlite3.h>

#include <cmath>
#include <exception>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/save/PrefsStoreOpener.h"

namespace tc {

namespace detail {
void SqliteCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SqliteFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
}  // namespace detail

namespace {

// The statements are stepped before the bound text goes away, so SQLite need not copy it.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // A null pointer would bind SQL NULL, which an empty key or value is not.
  const char* data = text.data() ? text.data() : "";
  sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::string& path) { return PrefsStoreOpener::Open(path); }

std::unique_ptr<PrefsStore> PrefsStore::OpenInMemory() {
  // The constructor is private, so make_unique cannot reach it.
  return std::unique_ptr<PrefsStore>(new PrefsStore());
}

std::unique_ptr<PrefsStore> PrefsStore::OpenReadOnly(const std::string& path) {
  return PrefsStoreOpener::OpenReadOnly(path);
}

// Members go in reverse order of declaration, so the statements are finalized before db_ closes.
PrefsStore::~PrefsStore() = default;

const PrefValue* PrefsStore::Find(std::string_view key) const {
  // The map's transparent comparator lets a string_view be looked up without building a string.
  const auto it = mirror_.find(key);
  return it == mirror_.end() ? nullptr : &it->second;
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
  const PrefValue* value = Find(key);
  const auto* stored = value ? std::get_if<std::int64_t>(value) : nullptr;
  // The range is checked before narrowing: a stored 3000000000 is above 2147483647 and gives the
  // default, not a wrapped number.
  if (!stored || *stored < std::numeric_limits<int>::min() || *stored > std::numeric_limits<int>::max()) {
    return defaultValue;
  }
  return static_cast<int>(*stored);
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  const PrefValue* value = Find(key);
  const auto* stored = value ? std::get_if<double>(value) : nullptr;
  return stored ? static_cast<float>(*stored) : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const PrefValue* value = Find(key);
  const auto* stored = value ? std::get_if<std::string>(value) : nullptr;
  return stored ? *stored : std::string(defaultValue);
}

void PrefsStore::SetInt(std::string_view key, int value) { Write(key, PrefValue(std::int64_t{value})); }

void PrefsStore::SetFloat(std::string_view key, float value) {
  if (std::isnan(value)) {
    Log::Error("save: refused to store NaN under \"", key, "\"; the key keeps its value");
    return;
  }
  // Every float fits a double exactly, so GetFloat gets back the same value.
  Write(key, PrefValue(static_cast<double>(value)));
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
  if (!IsValidUtf8(value)) {
    Log::Error("save: refused to store text that is not valid UTF-8 under \"", key,
               "\"; the key keeps its value");
    return;
  }
  Write(key, PrefValue(std::string(value)));
}

bool PrefsStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

std::optional<PrefType> PrefsStore::TypeOf(std::string_view key) const {
  const PrefValue* value = Find(key);
  if (!value) return std::nullopt;
  // Relies on the variant's alternatives standing in PrefType's order: a double has index 1, which
  // is Real.
  return static_cast<PrefType>(value->index());
}

void PrefsStore::Write(std::string_view key, PrefValue value) {
  if (!IsValidUtf8(key)) {
    Log::Error("save: refused a key that is not valid UTF-8; nothing was stored");
    return;
  }
  if (db_) {
    sqlite3_stmt* statement = upsert_.get();
    BindText(statement, 1, key);
    if (const auto* i = std::get_if<std::int64_t>(&value)) {
      sqlite3_bind_int64(statement, 2, *i);
    } else if (const auto* r = std::get_if<double>(&value)) {
      sqlite3_bind_double(statement, 2, *r);
    } else {
      BindText(statement, 2, std::get<std::string>(value));
    }
    // A failure in here finalizes the statement, so it must not be used after this call.
    RunWrite(statement);
  }
  // The session keeps the value even when the file refused it.
  const auto it = mirror_.find(key);
  if (it != mirror_.end()) {
    it->second = std::move(value);
  } else {
    mirror_.emplace(std::string(key), std::move(value));
  }
  // The game's own value now: a later foreign one would be worth a line again.
  if (const auto named = reported_.find(key); named != reported_.end()) reported_.erase(named);
}

void PrefsStore::DeleteKey(std::string_view key) {
  if (db_) {
    // Deleting an absent key still steps to SQLITE_DONE, so it does not count as a failed write.
    BindText(deleteOne_.get(), 1, key);
    RunWrite(deleteOne_.get());
  }
  const auto it = mirror_.find(key);
  if (it != mirror_.end()) mirror_.erase(it);
}

void PrefsStore::DeleteAll() {
  if (db_) RunWrite(deleteAll_.get());
  mirror_.clear();
}

std::vector<PrefEntry> PrefsStore::List() const {
  std::vector<PrefEntry> entries;
  entries.reserve(mirror_.size());
  for (const auto& [key, value] : mirror_) {
    entries.push_back({key, static_cast<PrefType>(value.index()), value});
  }
  return entries;
}

void PrefsStore::ReportForeign(std::string_view key, std::string_view expected) const {
  const PrefValue* value = Find(key);
  // An absent key is no foreign value, so it is neither logged nor marked as reported.
  if (!value || reported_.find(key) != reported_.end()) return;
  reported_.emplace(key);
  std::string held;
  if (const auto* i = std::get_if<std::int64_t>(value)) {
    held = "the integer " + std::to_string(*i);
  } else if (std::holds_alternative<double>(*value)) {
    held = "a real";
  } else {
    held = "text";
  }
  Log::Warning("save file value \"", key, "\" is ", held, ", not ", expected,
               "; the game reads its default and leaves the value as it is");
}

void PrefsStore::RunWrite(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  // Reset and clear come before the result is judged: they ready the statement for its next use
  // and drop the pointers to the caller's text, which BindText did not copy. Refused destroys the
  // statement, so it has to come last.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (rc != SQLITE_DONE) Refused(rc);
}

void PrefsStore::Refused(int rc) {
  Log::Error("cannot write to save file ", path_, " (", sqlite3_errstr(rc),
             "); changes will be kept in memory only from now on");
  DropFile();
}

int PrefsStore::Exec(const char* sql) { return sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr); }

void PrefsStore::DropFile() {
  // The statements go first because sqlite3_close_v2 keeps a connection alive until its last
  // statement is finalized.
  upsert_.reset();
  deleteOne_.reset();
  deleteAll_.reset();
  // Said out loud although closing would do the same: a group half written never reaches the file.
  if (db_ && sqlite3_get_autocommit(db_.get()) == 0) Exec("ROLLBACK");
  db_.reset();
}

// The count is compared instead of tested for zero, so a group opened in a destructor during
// unwinding can still commit: it starts at 1 and ends at 1. A group left by a new exception starts
// at 0 and ends at 1, and is abandoned.
PrefsStore::Batch::Batch(PrefsStore& store) : store_(store), exceptionsAtStart_(std::uncaught_exceptions()) {
  store_.BeginBatch();
}

PrefsStore::Batch::~Batch() { store_.EndBatch(std::uncaught_exceptions() == exceptionsAtStart_); }

void PrefsStore::BeginBatch() {
  if (batchDepth_++ > 0) return;
  batchAbandoned_ = false;
  // Copied before the db_ check, so that a memory-only store can take a group back too. The copy
  // covers the whole mirror, so its cost grows with the number of keys.
  mirrorBeforeBatch_ = mirror_;
  if (!db_) return;
  // IMMEDIATE takes the write lock now, so no write inside the group can meet a lock it would have to wait
  // for.
  if (const int rc = Exec("BEGIN IMMEDIATE"); rc != SQLITE_OK) Refused(rc);
}

void PrefsStore::EndBatch(bool commit) {
  // The flag outlives the inner group: if that one throws at depth 2 and the exception is caught
  // inside the outer one, the outer group still rolls back when the depth reaches 0.
  if (!commit) batchAbandoned_ = true;
  if (--batchDepth_ > 0) return;
  if (batchAbandoned_) {
    // The file may have been dropped in the middle of the group; the mirror is restored either
    // way.
    if (db_) Exec("ROLLBACK");
    mirror_ = std::move(mirrorBeforeBatch_);
  } else if (db_) {
    // A failed commit rolls back the file through DropFile, while the mirror keeps the group's
    // writes.
    if (const int rc = Exec("COMMIT"); rc != SQLITE_OK) Refused(rc);
  }
  mirrorBeforeBatch_.clear();
  batchAbandoned_ = false;
}

void PrefsStore::Flush() {
  // A checkpoint cannot run inside the group's transaction; the next Flush does it.
  if (!db_ || batchDepth_ > 0) return;
  // TRUNCATE also cuts the log file to zero length once its pages are in the main file.
  const int rc = sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    Log::Warning("could not checkpoint save file ", path_, " (", sqlite3_errmsg(db_.get()),
                 "); its log still holds every write");
  }
}

}  // namespace tc
