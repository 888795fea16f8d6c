// The settings store on disk: one SQLite database file in WAL mode.
//
// Every key is one row (key, type, value), so a key holds exactly one typed
// value. Writes open a transaction lazily; Commit() ends it, so the writes of
// one frame reach the disk together or not at all, and reads on this store
// always see the writes of the current frame.
//
// Opening never fails: a damaged file (not a database, truncated, failing
// its integrity check, or of a foreign layout) is renamed to
// "<file>.damaged-<UTC time>" together with its -wal/-shm files and a fresh
// store starts in its place. If no file can be opened at all (read-only or
// missing folder, another running copy of the game holding the lock), the
// store runs in memory for this session. Both cases are logged.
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
  // An empty path gives an in-memory store.
  explicit SqliteSettingsStore(std::filesystem::path path);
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
  void Commit() override;

  // True when the store could not use its file and keeps nothing after exit.
  bool IsInMemory() const { return inMemory_; }
  const std::filesystem::path& Path() const { return path_; }

 private:
  enum class OpenResult { kOk, kDamaged, kUnavailable };

  OpenResult Open(const std::string& target, std::string& why);
  void Close();
  void OpenInMemory();
  bool MoveAside(std::string& asideName) const;

  bool BeginIfNeeded();
  bool Step(sqlite3_stmt* stmt, std::string_view what);
  void ReportWriteFailure(std::string_view what);
  // Opens the frame transaction and binds key and type; null on failure.
  sqlite3_stmt* StartPut(std::string_view key, int type);
  // True when `key` already holds exactly this typed value.
  template <typename T>
  bool Holds(std::string_view key, int type, const T& value) const;
  // Reads every row into rows_ (after opening, and after a lost frame).
  void LoadRows();
  // Keeps rows_ as the file will be: a write that did not reach the frame
  // transaction is not mirrored, unless there is no database at all.
  bool Mirrors(bool written) const { return written || db_ == nullptr; }

  // A row as read: its type and its value, or nothing when the stored value
  // does not decode as that type (foreign data).
  struct Row {
    int type = 0;
    std::variant<std::monostate, int, float, std::string> value;
  };
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, Row, KeyHash, std::equal_to<>> rows_;

  std::filesystem::path path_;
  bool inMemory_ = false;
  bool writeFailing_ = false;
  bool frameLost_ = false;

  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace tomira::platform
