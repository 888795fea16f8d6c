// The settings store on disk: one SQLite database file in WAL mode.
//
// Every key is one row (key, type, value), so a key holds exactly one typed
// value. Writes are kept in memory until Commit(), which saves all of them
// in one transaction, so the writes of one frame reach the disk together or
// not at all; reads on this store always see every write made.
//
// A commit that fails (disk full, I/O error) rolls its transaction back but
// keeps the unsaved writes, and every later commit tries them again until
// one succeeds. The first failure of a spell and the recovery are logged,
// once each; SavingFails() tells the game in between.
//
// Opening never fails: a damaged file (not a database, truncated, failing
// its integrity check, or of a foreign layout) is renamed to
// "<file>.damaged-<UTC time>" together with its -wal/-shm files and a fresh
// store starts in its place. If no file can be opened at all (read-only or
// missing folder, another running copy of the game holding the lock), the
// store runs in memory for this session. Both cases are logged.
//
// A journal ("<file>-wal") left by another database would be replayed onto
// ours page by page, silently mixing its values into our file. So each store
// has an id, kept in the file's header (its application id, written again by
// every commit, so every transaction of ours carries it in the journal) and
// beside the file in "<file>.id". Before SQLite sees a journal, the id its
// transactions carry is read from it: another id, or none, sets the journal
// aside as "<file>.foreign-journal-<UTC time>-wal" (logged), and the store
// opens the file as it was last saved whole. Our own journal (after a crash)
// always carries our id and is replayed as usual.
//
// The destructor commits what is pending: a clean shutdown keeps the writes
// made after the last commit point. A crash keeps the last commit.
//
// Reads are answered from a copy of the rows kept in memory (loaded at open,
// updated by every write), so a frame's many reads cost no SQL; the file is
// locked exclusively, so nothing else can change it underneath.
//
// One thread only (the engine's main thread). Nothing here throws.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "platform/settings/settings_store.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace tomira::platform {

// "$XDG_DATA_HOME/tomira/settings.db", else "~/.local/share/tomira/settings.db";
// the folder is created. Empty when neither variable gives an absolute folder.
std::filesystem::path DefaultSettingsPath();

class SqliteSettingsStore final : public SettingsStore {
 public:
  // An empty path gives an in-memory store. `vfs` names a registered SQLite
  // VFS to open the file through (empty: the default one).
  explicit SqliteSettingsStore(std::filesystem::path path, std::string vfs = {});
  ~SqliteSettingsStore() override;

  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;

  std::optional<int> GetInt(std::string_view key) const override;
  std::optional<float> GetFloat(std::string_view key) const override;
  std::optional<std::string> GetString(std::string_view key) const override;

  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  bool Commit() override;
  bool SavingFails() const override { return savingFails_; }

  // True when the store could not use its file and keeps nothing after exit.
  bool IsInMemory() const { return inMemory_; }
  const std::filesystem::path& Path() const { return path_; }

 private:
  enum class OpenResult { kOk, kDamaged, kUnavailable };

  OpenResult Open(const std::string& target, std::string& why);
  void Close();
  void OpenInMemory();
  bool MoveAside(std::string& asideName) const;
  // True (with the reason) when the journal beside the file is not ours.
  bool ForeignJournal(std::string& why) const;
  bool MoveJournalAside(std::string& asideName) const;
  // The id every commit writes: the one kept beside the file, else the
  // file's own (a new one when it has none), then kept beside it.
  std::int32_t SettleStoreId();

  // A row as read: its type and its value, or nothing when the stored value
  // does not decode as that type (foreign data).
  struct Row {
    int type = 0;
    std::variant<std::monostate, int, float, std::string> value;
  };

  // Reads every row into rows_ (after opening).
  void LoadRows();
  // True when `key` already holds exactly this row.
  bool Holds(std::string_view key, const Row& row) const;
  // Records a write for reads at once and for the next commit.
  void Put(std::string_view key, Row row);
  // Saves every pending write in one transaction; false (rolled back, with
  // the reason in `why`) when that failed.
  bool WritePending(std::string& why);
  bool WriteRow(const std::string& key, const std::optional<Row>& row);
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, Row, KeyHash, std::equal_to<>> rows_;
  // Writes not yet saved, by key; no value means the key was deleted.
  // `clearAll_`: a DeleteAll comes before them.
  std::unordered_map<std::string, std::optional<Row>, KeyHash, std::equal_to<>> pending_;
  bool clearAll_ = false;

  std::filesystem::path path_;
  bool inMemory_ = false;
  std::string vfs_;
  bool savingFails_ = false;

  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  // Writes the store id again in each commit (null when unstamped).
  sqlite3_stmt* stampId_ = nullptr;
};

}  // namespace tomira::platform
