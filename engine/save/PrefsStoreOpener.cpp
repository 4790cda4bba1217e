#include "engine/save/PrefsStoreOpener.h"

#include <sqlite3.h>

#include <cctype>
#include <exception>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/save/SaveFileAside.h"

namespace tc {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT";

// synchronous=NORMAL: see PrefsStore.h. An automatic checkpoint is an fsync of tens of ms inside whichever
// setter crosses the limit, a visible hitch on the main thread. At 4096 pages (16 MiB of log with 4 KiB
// pages, thousands of writes) it rarely comes during play; Flush() does that work when the app goes to the
// background or quits. The size limit keeps the log file from staying large after a checkpoint.
constexpr const char* kConnectionSettings =
    "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=4096; PRAGMA journal_size_limit=4194304";

constexpr const char* kMemoryOnly = "changes will be kept in memory only";

using Statement = std::unique_ptr<sqlite3_stmt, detail::SqliteFinalizer>;

Statement Prepare(sqlite3* db, const char* sql, int& rc) {
  sqlite3_stmt* raw = nullptr;
  rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  return Statement(raw);
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
              : std::string();
}

// The first column of the first row; SQLITE_OK on success.
int QueryFirst(sqlite3* db, const char* sql, std::string& text, int& number) {
  int rc = SQLITE_OK;
  Statement statement = Prepare(db, sql, rc);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(statement.get());
  if (rc == SQLITE_ROW) {
    text = ColumnText(statement.get(), 0);
    number = sqlite3_column_int(statement.get(), 0);
    return SQLITE_OK;
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// "file:<path>?immutable=1" with every byte a URI could misread percent-encoded.
std::string ImmutableUri(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || std::string_view("/-._~").find(c) != std::string_view::npos) {
      uri += c;
    } else {
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 0xF];
    }
  }
  return uri + "?immutable=1";
}

}  // namespace

std::unique_ptr<PrefsStore> PrefsStoreOpener::Open(const std::string& path) {
  auto store = std::unique_ptr<PrefsStore>(new PrefsStore());
  store->path_ = path;
  try {
    if (path.empty()) {
      Log::Error("no save file path given; ", kMemoryOnly);
      return store;
    }
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
      std::filesystem::create_directories(folder, ec);
      if (ec) {
        Log::Error("cannot create the save folder ", folder.string(), " (", ec.message(), "); ", kMemoryOnly);
        return store;
      }
    }

    PrefsStoreOpener opener(*store);
    const Attempt first = opener.TryOpen();
    switch (first.verdict) {
      case Verdict::Ready:
        return store;
      case Verdict::Unavailable:
        store->DropFile();
        if (!opener.loaded_) {
          // A file the session cannot write (a read-only folder, a full disk) may fail even the first read
          // of a writable connection; a read-only one still brings the player's progress.
          if (const Attempt read = opener.TryRead();
              read.verdict == Verdict::Ready || read.verdict == Verdict::Newer) {
            store->DropFile();
            Log::Error("cannot write to save file ", path, " (", first.reason, "); its values are read",
                       opener.logSkipped_ ? " (without the latest ones, in a log that cannot be read)" : "",
                       " but ", kMemoryOnly);
            return store;
          }
          store->DropFile();
          store->mirror_.clear();
        }
        Log::Error("cannot use save file ", path, " (", first.reason, "); ", kMemoryOnly);
        return store;
      case Verdict::Newer:
        store->DropFile();
        Log::Error("save file ", path, " was written by a newer version of the game (save format ",
                   first.fileVersion, ", this build knows ", PrefsStore::kSchemaVersion,
                   "); its values are read but ", kMemoryOnly);
        return store;
      case Verdict::Damaged:
        break;
    }

    store->DropFile();
    store->mirror_.clear();
    const AsideResult moved = MoveSaveFileAside(path);
    if (moved.asidePath.empty()) {
      Log::Error("save file ", path, " is damaged (", first.reason, ") and cannot be moved aside (",
                 moved.error, "); ", kMemoryOnly);
      return store;
    }
    if (!moved.error.empty()) {
      Log::Error("save file ", path, " is damaged (", first.reason, "); moved it to ", moved.asidePath,
                 " but ", moved.error, "; ", kMemoryOnly);
      return store;
    }
    const Attempt fresh = opener.TryOpen();
    if (fresh.verdict == Verdict::Ready) {
      Log::Error("save file ", path, " is damaged (", first.reason, "); kept it as ", moved.asidePath,
                 " and started a fresh save");
      return store;
    }
    store->DropFile();
    store->mirror_.clear();
    Log::Error("save file ", path, " is damaged (", first.reason, "); kept it as ", moved.asidePath,
               " but cannot start a fresh save (", fresh.reason, "); ", kMemoryOnly);
  } catch (const std::exception& e) {
    store->DropFile();
    Log::Error("cannot use save file ", path, " (", e.what(), "); ", kMemoryOnly);
  }
  return store;
}

std::unique_ptr<PrefsStore> PrefsStoreOpener::OpenReadOnly(const std::string& path) {
  auto store = std::unique_ptr<PrefsStore>(new PrefsStore());
  store->path_ = path;
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
    Log::Error("no save file at ", path);
    store->readFailed_ = true;
    return store;
  }
  PrefsStoreOpener opener(*store);
  const Attempt read = opener.TryRead();
  store->DropFile();
  switch (read.verdict) {
    case Verdict::Ready:
    case Verdict::Newer:
      if (opener.logSkipped_) {
        Log::Warning("save file ", path, " was read without its log, which cannot be read; the latest values",
                     " may be missing");
      }
      return store;
    case Verdict::Damaged:
      Log::Error("save file ", path, " is damaged (", read.reason, "); it is left as it is");
      break;
    case Verdict::Unavailable:
      Log::Error("cannot read save file ", path, " (", read.reason, ")");
      break;
  }
  store->mirror_.clear();
  store->readFailed_ = true;
  return store;
}

PrefsStoreOpener::Attempt PrefsStoreOpener::Failure(int rc, const std::string& what) const {
  sqlite3* db = store_.db_.get();
  const std::string detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
      return {Verdict::Damaged, "not a database"};
    case SQLITE_CORRUPT:
      return {Verdict::Damaged, detail};
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return {Verdict::Unavailable, "locked by another program"};
    default:
      return {Verdict::Unavailable, what + ": " + detail};
  }
}

PrefsStoreOpener::Attempt PrefsStoreOpener::Connect(const std::string& name, int flags) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  store_.db_.reset(raw);
  if (rc != SQLITE_OK) return Failure(rc, "cannot open it");
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, PrefsStore::kBusyTimeoutMs);
  // Until the file is known to be good, closing must not fold a log into it or delete that log: a damaged
  // file is kept aside exactly as it was found, and a newer game's file is not ours to change.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  return {};
}

PrefsStoreOpener::Attempt PrefsStoreOpener::TryOpen() {
  if (Attempt connected = Connect(store_.path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
      connected.verdict != Verdict::Ready) {
    return connected;
  }
  int fileVersion = 0;
  bool hasTable = false;
  // Read before taking the write lock, so that a session locked out still plays with its progress.
  if (Attempt read = ReadAll(fileVersion, hasTable); read.verdict != Verdict::Ready) return read;
  if (Attempt writable = MakeWritable(fileVersion); writable.verdict != Verdict::Ready) return writable;
  if (Attempt prepared = PrepareWrites(); prepared.verdict != Verdict::Ready) return prepared;
  sqlite3_db_config(store_.db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return {};
}

PrefsStoreOpener::Attempt PrefsStoreOpener::TryRead() {
  logSkipped_ = false;
  std::error_code ec;
  const std::string log = store_.path_ + "-wal";
  const bool logHoldsWrites = std::filesystem::file_size(log, ec) > 0 && !ec;
  int fileVersion = 0;
  bool hasTable = false;
  // The log's writes can only be read through its index (-shm). A read-only connection would make that file
  // when it is missing, so it is used only when the index is already there: after a crash, or while the game
  // runs.
  if (logHoldsWrites && std::filesystem::exists(store_.path_ + "-shm", ec)) {
    Attempt read = Connect(store_.path_, SQLITE_OPEN_READONLY);
    if (read.verdict == Verdict::Ready) read = ReadAll(fileVersion, hasTable);
    if (read.verdict != Verdict::Unavailable) return read;
    store_.DropFile();
  }
  logSkipped_ = logHoldsWrites;
  // immutable=1: no lock, no -wal or -shm made, nothing written, and the log ignored. Without writes in a log
  // the main file is the whole save.
  Attempt read = Connect(ImmutableUri(store_.path_), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
  if (read.verdict == Verdict::Ready) read = ReadAll(fileVersion, hasTable);
  return read;
}

PrefsStoreOpener::Attempt PrefsStoreOpener::ReadAll(int& fileVersion, bool& hasTable) {
  if (Attempt version = ReadVersion(fileVersion); version.verdict != Verdict::Ready) return version;
  if (Attempt checked = CheckIntegrity(); checked.verdict != Verdict::Ready) return checked;
  if (fileVersion > PrefsStore::kSchemaVersion) {
    // Its layout may have moved on; whatever still reads as key and value is the best this build can offer.
    if (LoadValues().verdict == Verdict::Ready) loaded_ = true;
    return {Verdict::Newer, "", fileVersion};
  }
  if (Attempt layout = CheckLayout(hasTable); layout.verdict != Verdict::Ready) return layout;
  if (hasTable) {
    if (Attempt loaded = LoadValues(); loaded.verdict != Verdict::Ready) return loaded;
  }
  loaded_ = true;
  return {};
}

PrefsStoreOpener::Attempt PrefsStoreOpener::ReadVersion(int& fileVersion) {
  std::string ignored;
  if (const int rc = QueryFirst(store_.db_.get(), "PRAGMA user_version", ignored, fileVersion);
      rc != SQLITE_OK) {
    return Failure(rc, "cannot read it");
  }
  return {};
}

PrefsStoreOpener::Attempt PrefsStoreOpener::CheckIntegrity() {
  sqlite3* db = store_.db_.get();
  int rc = SQLITE_OK;
  Statement check = Prepare(db, "PRAGMA quick_check", rc);
  if (rc != SQLITE_OK) return Failure(rc, "cannot check it");
  std::string firstProblem;
  int rows = 0;
  while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
    if (rows++ == 0) firstProblem = ColumnText(check.get(), 0);
  }
  if (rc != SQLITE_DONE) return Failure(rc, "cannot check it");
  if (rows == 1 && firstProblem == "ok") return {};
  return {Verdict::Damaged, "fails the integrity check: " + firstProblem};
}

PrefsStoreOpener::Attempt PrefsStoreOpener::CheckLayout(bool& hasTable) {
  sqlite3* db = store_.db_.get();
  const auto otherLayout = [] { return Attempt{Verdict::Damaged, "its prefs table has another layout"}; };
  int rc = SQLITE_OK;
  Statement table = Prepare(db,
                            "SELECT type, ncol, strict FROM pragma_table_list "
                            "WHERE schema = 'main' AND name = 'prefs' COLLATE NOCASE",
                            rc);
  if (rc != SQLITE_OK) return Failure(rc, "cannot read its layout");
  rc = sqlite3_step(table.get());
  if (rc == SQLITE_DONE) {
    hasTable = false;
    return {};
  }
  if (rc != SQLITE_ROW) return Failure(rc, "cannot read its layout");
  hasTable = true;
  if (ColumnText(table.get(), 0) != "table" || sqlite3_column_int(table.get(), 1) != 2 ||
      sqlite3_column_int(table.get(), 2) != 1) {
    return otherLayout();
  }

  struct Column {
    const char* name;
    const char* type;
    int primaryKey;
  };
  static constexpr Column kColumns[] = {{"key", "TEXT", 1}, {"value", "ANY", 0}};
  Statement columns = Prepare(
      db, "SELECT name, type, \"notnull\", dflt_value IS NULL, pk FROM pragma_table_info('prefs')", rc);
  if (rc != SQLITE_OK) return Failure(rc, "cannot read its layout");
  for (const Column& expected : kColumns) {
    rc = sqlite3_step(columns.get());
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? otherLayout() : Failure(rc, "cannot read its layout");
    if (!EqualsNoCase(ColumnText(columns.get(), 0), expected.name) ||
        !EqualsNoCase(ColumnText(columns.get(), 1), expected.type) ||
        sqlite3_column_int(columns.get(), 2) != 1 || sqlite3_column_int(columns.get(), 3) != 1 ||
        sqlite3_column_int(columns.get(), 4) != expected.primaryKey) {
      return otherLayout();
    }
  }
  return {};
}

PrefsStoreOpener::Attempt PrefsStoreOpener::LoadValues() {
  sqlite3* db = store_.db_.get();
  int rc = SQLITE_OK;
  Statement rows = Prepare(db, "SELECT key, value FROM prefs", rc);
  if (rc != SQLITE_OK) return Failure(rc, "cannot read its values");
  PrefsStore::Mirror values;
  int unknownType = 0;
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    std::string key = ColumnText(rows.get(), 0);
    switch (sqlite3_column_type(rows.get(), 1)) {
      case SQLITE_INTEGER:
        values[std::move(key)] = std::int64_t{sqlite3_column_int64(rows.get(), 1)};
        break;
      case SQLITE_FLOAT:
        values[std::move(key)] = sqlite3_column_double(rows.get(), 1);
        break;
      case SQLITE_TEXT:
        values[std::move(key)] = ColumnText(rows.get(), 1);
        break;
      default:
        ++unknownType;
        break;
    }
  }
  if (rc != SQLITE_DONE) return Failure(rc, "cannot read its values");
  store_.mirror_ = std::move(values);
  if (unknownType > 0 && !reportedBlobs_) {
    reportedBlobs_ = true;
    // Only another tool writes blobs; they stay in the file until a setter or a delete replaces them.
    Log::Warning("save file ", store_.path_, " holds ", unknownType,
                 " value(s) that are not integer, real or text;", " the game ignores them");
  }
  return {};
}

PrefsStoreOpener::Attempt PrefsStoreOpener::MakeWritable(int fileVersion) {
  sqlite3* db = store_.db_.get();
  std::string mode;
  int ignored = 0;
  // A file system without shared memory keeps the rollback journal; that is slower, not less safe.
  if (const int rc = QueryFirst(db, "PRAGMA journal_mode=WAL", mode, ignored); rc != SQLITE_OK) {
    return Failure(rc, "cannot set its journal");
  }
  if (const int rc = Exec(db, kConnectionSettings); rc != SQLITE_OK) return Failure(rc, "cannot set it up");

  // Taking the write lock here also tells at open, not at the first coin, whether the session can save.
  if (const int rc = Exec(db, "BEGIN IMMEDIATE"); rc != SQLITE_OK) return Failure(rc, "cannot write to it");
  const auto giveUp = [db](Attempt failed) {
    Exec(db, "ROLLBACK");
    return failed;
  };
  // The wait for the lock may have taken seconds, and another program may have committed in that time: what
  // was read before is read again now that nobody else can write, or its stale copy would overwrite theirs.
  if (Attempt version = ReadVersion(fileVersion); version.verdict != Verdict::Ready) return giveUp(version);
  if (fileVersion > PrefsStore::kSchemaVersion) {
    LoadValues();
    return giveUp({Verdict::Newer, "", fileVersion});
  }
  bool hasTable = false;
  if (Attempt layout = CheckLayout(hasTable); layout.verdict != Verdict::Ready) return giveUp(layout);
  if (!hasTable) {
    store_.mirror_.clear();
  } else if (Attempt loaded = LoadValues(); loaded.verdict != Verdict::Ready) {
    return giveUp(loaded);
  }
  // Format 0 is a file without a version: fresh, or made by a tool. Moving it to format 1 only adds the table
  // (an existing one has already passed the layout check), so no value is ever dropped.
  int rc = Exec(db, kCreateTable);
  if (rc == SQLITE_OK && fileVersion < PrefsStore::kSchemaVersion) {
    const std::string stamp = "PRAGMA user_version = " + std::to_string(PrefsStore::kSchemaVersion);
    rc = Exec(db, stamp.c_str());
  }
  if (rc == SQLITE_OK) rc = Exec(db, "COMMIT");
  if (rc != SQLITE_OK) {
    Attempt failed = Failure(rc, "cannot write to it");
    Exec(db, "ROLLBACK");
    return failed;
  }
  return {};
}

PrefsStoreOpener::Attempt PrefsStoreOpener::PrepareWrites() {
  sqlite3* db = store_.db_.get();
  int rc = SQLITE_OK;
  store_.upsert_ = Prepare(
      db,
      "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value",
      rc);
  if (rc == SQLITE_OK) store_.deleteOne_ = Prepare(db, "DELETE FROM prefs WHERE key = ?1", rc);
  if (rc == SQLITE_OK) store_.deleteAll_ = Prepare(db, "DELETE FROM prefs", rc);
  if (rc != SQLITE_OK) return Failure(rc, "cannot prepare its statements");
  return {};
}

}  // namespace tc
