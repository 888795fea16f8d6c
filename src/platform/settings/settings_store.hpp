// The persistent settings store: key to int, float or string.
//
// A key holds one value of one type; reading it as another type gives
// nothing. Writes made between two commit points form one unit: Commit()
// makes them durable together (the engine calls it at the end of every
// frame; tools without frames call it after each operation), so a crash
// leaves the state of the last commit, never half of it.
//
// A commit that fails (disk full, I/O error) keeps every unsaved write: reads
// still see them, and each later commit tries to save them all again.
// SavingFails() is true from such a failure until a commit succeeds; while
// it holds, the game starts nothing that moves money.
//
// Backends: SqliteSettingsStore (the real one, on disk) and
// MemorySettingsStore (tests and simulation).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tomira::platform {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;

  virtual std::optional<int> GetInt(std::string_view key) const = 0;
  virtual std::optional<float> GetFloat(std::string_view key) const = 0;
  virtual std::optional<std::string> GetString(std::string_view key) const = 0;

  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;

  // The commit point: everything written since the last successful commit
  // becomes durable as one unit. False when that failed; the writes are kept
  // for the next try. Always true for stores that keep nothing on disk.
  virtual bool Commit() = 0;

  // True while writes are waiting that the last commit could not save.
  virtual bool SavingFails() const { return false; }
};

}  // namespace tomira::platform
