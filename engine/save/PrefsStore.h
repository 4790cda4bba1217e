#pragma once
// The player's save data: a typed key-value store in one SQLite file.
//
// File format (other tools read it, so it changes only with a new user_version and a migration):
//   CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT;
//   typeof(value) is the store type: integer, real or text.  PRAGMA user_version = 1.
//
// Durability: WAL journal with synchronous=NORMAL. Every write is its own transaction and reaches the WAL
// before the setter returns, so a process killed at any moment (crash, SIGKILL, the phone reclaiming the app)
// loses no committed write. What NORMAL gives up against FULL is the fsync per commit: a power cut or an OS
// crash may lose the writes made since the latest checkpoint, but never leaves a damaged file. A save store
// writes on every coin, so one fsync per write would cost far more than that rare loss is worth. For the same
// reason the automatic checkpoint is set high (4096 pages of log) and Flush() does the checkpoint instead:
// the app calls it when it goes to the background or quits, so a power cut can take at most the writes of the
// current stretch of play. Writes that only make sense together (a flag and the coins it stands for) go in
// one Batch, which reaches the file whole or not at all.
//
// Reads come from an in-memory mirror loaded at open; writes go to the file at once and then to the mirror.
// The values are read again once the open holds the write lock, so a change another program committed while
// the open waited for that lock is not overwritten by what was read before. After the open the mirror assumes
// this store is the file's only writer: other programs may read the file at any time, but changes they write
// are seen at the next open.
//
// Nothing here fails the game. A missing file becomes a fresh store. A file that is not a database, fails the
// quick integrity check, or holds a prefs table of another layout is moved aside to
// "<path>.corrupt-<YYYYMMDD-HHMMSS>" (with its -wal, -shm and any -journal) and a fresh store takes its
// place. A file locked by another program beyond the busy timeout, or one we cannot write (a read-only
// folder, a full disk), gives a memory-only store for the session and leaves the file untouched; its values
// are still read (through a read-only connection when the writable one cannot even read), and so are those of
// a file from a newer game (a higher user_version). Each of these gives exactly one error line in the log. A
// write that fails later (disk full, a lock held too long) also gives one error line; the store then keeps
// the rest of the session in memory.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/save/PrefEntry.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tc {

namespace detail {
struct SqliteCloser {
  void operator()(sqlite3* db) const;
};
struct SqliteFinalizer {
  void operator()(sqlite3_stmt* statement) const;
};
}  // namespace detail

class PrefsStore {
 public:
  // The save format this build writes.
  static constexpr int kSchemaVersion = 1;
  // How long an open or a write waits for another program's lock, in ms.
  static constexpr int kBusyTimeoutMs = 2000;

  // Creates folders and the file as needed. Never throws and never returns null.
  static std::unique_ptr<PrefsStore> Open(const std::string& path);
  static std::unique_ptr<PrefsStore> OpenInMemory();
  // Reads the file's values and changes nothing on disk: no folder, file, companion file, lock, version stamp
  // or move aside. The store is memory-only. A file that cannot be read (missing, damaged, not readable)
  // gives one error line and an empty store whose ReadFailed() is true.
  static std::unique_ptr<PrefsStore> OpenReadOnly(const std::string& path);

  // A group of writes that reaches the file together or not at all: a kill, a crash or a refused write before
  // the outermost group ends leaves the file as it was when that group began. Groups nest; only the outermost
  // one commits. Reads inside a group see its writes. If the file refuses the group, the session keeps its
  // writes in memory like any refused write; a group left by an exception takes its writes back from the
  // mirror too, and so does the outermost group around it.
  class Batch {
   public:
    explicit Batch(PrefsStore& store);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    PrefsStore& store_;
    int exceptionsAtStart_;
  };

  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // A getter on a key that holds another store type returns the default. So does GetInt on an integer outside
  // the 32-bit range (only another tool can write one).
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

  void SetInt(std::string_view key, int value);
  // NaN has no stored form (SQLite turns it into NULL): it is refused with an error line and the key keeps
  // its value. Infinities are stored as they are.
  void SetFloat(std::string_view key, float value);
  // Text that is not valid UTF-8 (in the value or the key) is refused with an error line, like NaN: SQLite
  // would store it, and other tools could then not read the file.
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  std::optional<PrefType> TypeOf(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Sorted by key (byte order).
  std::vector<PrefEntry> List() const;
  // The stored value, or null when the key is absent; valid until the next write.
  const PrefValue* Find(std::string_view key) const;

  // Says once per key and session that the key holds a value the game cannot read as `expected` ("an int"),
  // so the game reads its default instead and leaves the value as it is.
  void ReportForeign(std::string_view key, std::string_view expected) const;

  // Checkpoints the WAL so that the main file holds every write. A failure loses nothing (the WAL still holds
  // it) and is logged as a warning.
  void Flush();

  // False for a memory-only store: made so, or fallen back to after an error.
  bool IsPersistent() const { return db_ != nullptr; }
  // True when OpenReadOnly() could not read the file.
  bool ReadFailed() const { return readFailed_; }
  // The file this store was asked to open; empty for OpenInMemory().
  const std::string& Path() const { return path_; }

 private:
  using Statement = std::unique_ptr<sqlite3_stmt, detail::SqliteFinalizer>;

  PrefsStore() = default;

  // Checks, migrates and loads the file; it fills these members.
  friend class PrefsStoreOpener;

  using Mirror = std::map<std::string, PrefValue, std::less<>>;

  void Write(std::string_view key, PrefValue value);
  void BeginBatch();
  // commit false: the outermost group's writes leave the file and the mirror.
  void EndBatch(bool commit);
  // Runs a statement of the batch's own (BEGIN, COMMIT, ROLLBACK); SQLITE_OK or the failure.
  int Exec(const char* sql);
  // Logs the failed write and turns the store memory-only.
  void Refused(int rc);
  // Steps a bound write statement; on failure logs one line and turns the store memory-only.
  void RunWrite(sqlite3_stmt* statement);
  // Closes the file; the mirror keeps serving the session.
  void DropFile();

  std::string path_;
  std::unique_ptr<sqlite3, detail::SqliteCloser> db_;
  Statement upsert_;
  Statement deleteOne_;
  Statement deleteAll_;
  Mirror mirror_;
  bool readFailed_ = false;
  int batchDepth_ = 0;
  bool batchAbandoned_ = false;                          // an inner group was left by an exception
  Mirror mirrorBeforeBatch_;                             // what an abandoned group goes back to
  mutable std::set<std::string, std::less<>> reported_;  // keys ReportForeign has named
};

}  // namespace tc
