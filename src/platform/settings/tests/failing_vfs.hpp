// A SQLite VFS for tests that passes everything to the default one, except
// that writes to files fail while failures are switched on: a disk that is
// full, or breaks, for as long as a test wants.
//
//   SqliteSettingsStore store(file, testing::FailingVfs::Name());
//   testing::FailingVfs::FailWrites(true);   // every write answers "disk full"
#pragma once

#include <sqlite3.h>

namespace tomira::platform::testing {

class FailingVfs {
 public:
  // Registers the VFS on first use; the name to open files with.
  static const char* Name();
  // While on, writes and truncations fail with `code` (and nothing is written).
  static void FailWrites(bool on, int code = SQLITE_FULL);
  // Writes refused since the last call.
  static int TakeRefusedWrites();
};

// Switches write failures on for one scope.
class ScopedWriteFailure {
 public:
  explicit ScopedWriteFailure(int code = SQLITE_FULL) { FailingVfs::FailWrites(true, code); }
  ~ScopedWriteFailure() { FailingVfs::FailWrites(false); }
  ScopedWriteFailure(const ScopedWriteFailure&) = delete;
  ScopedWriteFailure& operator=(const ScopedWriteFailure&) = delete;
};

}  // namespace tomira::platform::testing
