// The disk store: durability across reopen and crash, damaged files,
// foreign rows, and the fallbacks when the file cannot be used.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/log/log.hpp"
#include "platform/settings/sqlite_settings_store.hpp"
#include "platform/settings/tests/failing_vfs.hpp"
#include "platform/settings/tests/scratch_dir.hpp"

namespace tomira::platform {
namespace {

namespace fs = std::filesystem;

// A file that is missing or cannot be opened reads as an empty string, not as an error.
std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The match also finds a journal renamed along with its database, so one damaged store can give
// two entries. Directory order is unspecified; a caller that cares must sort.
std::vector<fs::path> AsideFiles(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().find(".damaged-") != std::string::npos) found.push_back(entry.path());
  }
  return found;
}

// Runs SQL on the file directly, as a foreign program would.
void RawSql(const fs::path& file, const std::string& sql) {
  // The fatal assertions here return from this helper only, so the calling test carries on after a
  // failure.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // The message is copied before SQLite's buffer is freed, and the connection is closed before the
  // result is checked, so failing SQL does not leave the file open for the rest of the test.
  const std::string message = error != nullptr ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

// A store with enough rows to span many pages, closed cleanly.
void MakeGoodStore(const fs::path& file) {
  // 2000 values of 40 characters are 80,000 bytes before any overhead, well over the 16,384 that
  // the overwritten-page case requires. The store closes when this function returns, which
  // releases its lock before a caller damages the file.
  SqliteSettingsStore store(file);
  ASSERT_FALSE(store.IsInMemory());
  for (int i = 0; i < 2000; ++i) store.SetString("key" + std::to_string(i), std::string(40, 'v'));
  store.Commit();
}

TEST(SqliteSettingsStore, CommittedValuesSurviveReopen) {
  testing::ScratchDir dir;
  const fs::path file = dir.File("settings.db");
  {
    SqliteSettingsStore store(file);
    EXPECT_FALSE(store.IsInMemory());
    store.SetInt("bet", 11);
    store.SetFloat("volume", 0.25f);
    store.SetString("balance", "1234.57");
    // This key would break the table if keys were pasted into the SQL text, and its value checks
    // that non-ASCII text comes back unchanged.
    store.SetString("'; DROP TABLE settings; --", "ユーザー");
    store.SetInt("deleted", 1);
    store.Commit();
    // The row is already in the file by now, so the second commit has to remove it there, not just
    // drop a pending write.
    store.DeleteKey("deleted");
    store.Commit();
  }
  SqliteSettingsStore store(file);
  EXPECT_EQ(store.GetInt("bet"), 11);
  EXPECT_EQ(store.GetFloat("volume"), 0.25f);
  EXPECT_EQ(store.GetString("balance"), "1234.57");
  EXPECT_EQ(store.GetString("'; DROP TABLE settings; --"), "ユーザー");
  EXPECT_FALSE(store.HasKey("deleted"));
}

TEST(SqliteSettingsStore, CleanShutdownCommitsThePendingFrame) {
  testing::ScratchDir dir;
  const fs::path file = dir.File("settings.db");
  {
    SqliteSettingsStore store(file);
    store.SetInt("committed", 1);
    store.Commit();
    // No Commit follows: this value reaches the file only through the destructor.
    store.SetInt("pending", 2);
  }
  SqliteSettingsStore store(file);
  EXPECT_EQ(store.GetInt("committed"), 1);
  EXPECT_EQ(store.GetInt("pending"), 2);
}

TEST(SqliteSettingsStore, FileIsInWalMode) {
  testing::ScratchDir dir;
  const fs::path file = dir.File("settings.db");
  { SqliteSettingsStore store(file); }
  // WAL mode is recorded in the database file itself, so a plain connection can report it. The
  // store above is closed first because it holds the file exclusively.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

int CountOf(const std::string& text, std::string_view fragment) {
  int n = 0;
  // The search resumes one character after each match begins, so overlapping matches count too:
  // "aa" occurs twice in "aaa".
  for (std::size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
  return n;
}

// A disk that fails for many frames: each commit fails, the writes stay
// readable and pending, the log says it once, and the first frame that can
// save writes everything, deletions included.
TEST(SqliteSettingsStore, FailedCommitsKeepTheWritesAndRetryUntilSaved) {
  for (const int code : {SQLITE_FULL, SQLITE_IOERR_WRITE}) {
    SCOPED_TRACE(code);
    testing::ScratchDir dir;
    const fs::path file = dir.File("settings.db");
    {
      SqliteSettingsStore store(file, testing::FailingVfs::Name());
      ASSERT_FALSE(store.IsInMemory());
      store.SetString("balance", "1000.00");
      store.SetInt("sequence", 1);
      // Saved while the disk still works, so the later deletion concerns a real row and must
      // itself survive the failed commits.
      store.SetInt("gone", 7);
      ASSERT_TRUE(store.Commit());

      ScopedLogCapture log;
      {
        testing::ScopedWriteFailure disk(code);
        for (int frame = 0; frame < 600; ++frame) {
          // The last frame is 599, which leaves 970 - 599 = 371, the balance expected below and
          // again after reopening.
          store.SetString("balance", std::to_string(970 - frame) + ".00");
          store.SetInt("sequence", 2);
          store.DeleteKey("gone");
          EXPECT_FALSE(store.Commit());
          EXPECT_TRUE(store.SavingFails());
        }
        // Shows that the commits failed because the VFS refused writes and not for some other
        // reason; it also resets the shared counter for the next code.
        EXPECT_GT(testing::FailingVfs::TakeRefusedWrites(), 0);
        EXPECT_EQ(store.GetString("balance"), "371.00");
        EXPECT_FALSE(store.HasKey("gone"));
      }
      // 600 failed commits must still give a single log entry, or a full disk would flood the log
      // frame by frame.
      EXPECT_EQ(CountOf(log.Text(), "cannot save"), 1) << log.Text();
      EXPECT_TRUE(log.Contains("retried")) << log.Text();
      EXPECT_FALSE(log.Contains("works again"));

      // Nothing new was written since the disk recovered, so this commit succeeds by saving what
      // the failed ones kept. The next one has nothing left to report and must not log the
      // recovery again.
      EXPECT_TRUE(store.Commit());
      EXPECT_FALSE(store.SavingFails());
      EXPECT_EQ(CountOf(log.Text(), "works again"), 1) << log.Text();
      EXPECT_TRUE(store.Commit());
      EXPECT_EQ(CountOf(log.Text(), "works again"), 1) << log.Text();
    }
    // Opened through the default VFS, after the first store has closed, so these values come from
    // the file and not from the first store's memory.
    SqliteSettingsStore reopened(file);
    EXPECT_EQ(reopened.GetString("balance"), "371.00");
    EXPECT_EQ(reopened.GetInt("sequence"), 2);
    EXPECT_FALSE(reopened.HasKey("gone"));
  }
}

// Writes that never reach the disk leave the last commit whole, a DeleteAll
// among them included; the loss at exit is logged.
TEST(SqliteSettingsStore, WritesThatCouldNotBeSavedLeaveTheLastCommit) {
  testing::ScratchDir dir;
  const fs::path file = dir.File("settings.db");
  // Declared outside the block so that it still captures what the store logs while it is being
  // destroyed.
  ScopedLogCapture log;
  {
    SqliteSettingsStore store(file, testing::FailingVfs::Name());
    for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(i), std::string(60, 'k'));
    store.SetString("balance", "1000.00");
    ASSERT_TRUE(store.Commit());
    // Switched on by hand because it has to outlast the store: the destructor's last attempt must
    // fail as well. It is switched off again after the block, since the setting is global and
    // would reach later tests in this process.
    testing::FailingVfs::FailWrites(true);
    store.DeleteAll();
    store.SetString("balance", "5.00");
    for (int i = 0; i < 3000; ++i) store.SetString("new" + std::to_string(i), std::string(60, 'n'));
    EXPECT_FALSE(store.Commit());
  }  // the store closes on the failing disk
  testing::FailingVfs::FailWrites(false);
  // One balance and 3000 new keys make 3001. The DeleteAll and the 301 saved rows it clears are
  // not part of the count.
  EXPECT_TRUE(log.Contains("3001 unsaved changes")) << log.Text();
  SqliteSettingsStore reopened(file);
  EXPECT_FALSE(reopened.IsInMemory());
  // The old balance and the old keys are back, so neither the DeleteAll nor the writes after it
  // reached the file in part.
  EXPECT_EQ(reopened.GetString("balance"), "1000.00");
  EXPECT_EQ(reopened.GetString("key299"), std::string(60, 'k'));
  EXPECT_FALSE(reopened.HasKey("new0"));
}

// Frame 1 is committed, frame 2 is written (large enough to spill pages into
// the WAL) but not committed when the process is killed.
TEST(SqliteSettingsStore, KilledProcessLeavesTheLastCommitWhole) {
  testing::ScratchDir dir;
  const fs::path file = dir.File("settings.db");
  constexpr int kFrame1Keys = 200;
  constexpr int kFrame2Keys = 40000;

  // The pipe lets the child say that it has finished frame 2. Without it the kill could land
  // before the first commit, and the test would prove nothing.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    // The store is opened after the fork, in the child, because an SQLite connection must not be
    // carried across one.
    auto* store = new SqliteSettingsStore(file);  // never destroyed: the process dies
    for (int i = 0; i < kFrame1Keys; ++i) store->SetInt("frame1_" + std::to_string(i), i);
    store->SetString("balance", "1000.00");
    store->SetInt("sequence", 1);
    store->Commit();

    store->SetString("balance", "970.00");
    store->SetInt("sequence", 2);
    // Part of the uncommitted frame, so the deletion must be undone along with the other writes.
    store->DeleteKey("frame1_0");
    for (int i = 0; i < kFrame2Keys; ++i) store->SetString("frame2_" + std::to_string(i), std::string(100, 'z'));
    const char signal = 'x';
    // _exit skips the test framework's cleanup, which belongs to the parent. The parent sees the
    // failure as a missing byte.
    if (write(ready[1], &signal, 1) != 1) _exit(2);
    // pause() returns after a handled signal, so the loop keeps the child alive until it is
    // killed.
    for (;;) pause();
  }
  // With the parent's copy of the write end closed, a child that dies early makes the read below
  // return 0 instead of blocking forever.
  close(ready[1]);
  char signal = 0;
  ASSERT_EQ(read(ready[0], &signal, 1), 1);
  close(ready[0]);
  // SIGKILL cannot be caught, so no destructor runs and nothing pending is committed on the way
  // out.
  ASSERT_EQ(kill(child, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
  EXPECT_TRUE(fs::exists(file.string() + "-wal")) << "the crash should leave a WAL to recover";

  ScopedLogCapture log;
  SqliteSettingsStore store(file);
  EXPECT_FALSE(store.IsInMemory());
  // Recovering from a crash is normal work and must not be treated as damage.
  EXPECT_TRUE(AsideFiles(dir.Path()).empty()) << log.Text();
  EXPECT_EQ(store.GetString("balance"), "1000.00");
  EXPECT_EQ(store.GetInt("sequence"), 1);
  // Starts at 0 on purpose: frame1_0 was deleted in the frame that never committed, so it has to
  // be present again.
  for (int i = 0; i < kFrame1Keys; ++i) EXPECT_EQ(store.GetInt("frame1_" + std::to_string(i)), i);
  // A sample of the first, second, middle and last keys, indexes 0, 1, 20000 and 39999.
  for (int i : {0, 1, kFrame2Keys / 2, kFrame2Keys - 1}) EXPECT_FALSE(store.HasKey("frame2_" + std::to_string(i)));
}

TEST(SqliteSettingsStore, DamagedFilesAreSetAsideAndAFreshStoreStarts) {
  const struct {
    const char* label;
    std::function<void(const fs::path& file)> damage;
  } cases[] = {
      {"garbage bytes",
       [](const fs::path& file) {
         std::string bytes = ReadBytes(file);
         // A repeatable pattern, starting 7, 138, 13, that overwrites the SQLite header along with
         // the rest.
         for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131 + 7) & 0xff);
         WriteBytes(file, bytes);
       }},
      {"garbage with its wal",
       [](const fs::path& file) {
         WriteBytes(file, std::string(8192, '\x5a'));
         // The only case that supplies a journal itself; it has to be moved aside together with
         // its database.
         WriteBytes(file.string() + "-wal", std::string(5000, '\x33'));
       }},
      {"truncated", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 3); }},
      {"truncated inside the header", [](const fs::path& file) { fs::resize_file(file, 50); }},
      {"a text file", [](const fs::path& file) { WriteBytes(file, "balance=1000\nbet=3\n"); }},
      {"a page overwritten",
       [](const fs::path& file) {
         std::string bytes = ReadBytes(file);
         ASSERT_GT(bytes.size(), 4096u * 4);
         // Overwrites bytes 8192 to 12287, the third 4096-byte block. The header in the first
         // block stays intact, so the file still looks like a database and the damage shows only
         // when its contents are checked.
         for (std::size_t i = 4096 * 2; i < 4096 * 3; ++i) bytes[i] = '\xa5';
         WriteBytes(file, bytes);
       }},
      {"a database of another layout",
       [](const fs::path& file) {
         // The result is a sound SQLite file, but its settings table has the columns name and data
         // instead of key, type and value.
         fs::remove(file);
         RawSql(file, "CREATE TABLE settings (name TEXT, data BLOB); INSERT INTO settings VALUES ('a', x'00');");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    testing::ScratchDir dir;
    const fs::path file = dir.File("settings.db");
    MakeGoodStore(file);
    c.damage(file);
    // Copied before the store opens, because the files set aside are compared with these bytes to
    // show that nothing altered them.
    const std::string damagedBytes = ReadBytes(file);
    const bool hadWal = fs::exists(file.string() + "-wal");
    const std::string damagedWal = hadWal ? ReadBytes(file.string() + "-wal") : "";

    {
      ScopedLogCapture log;
      SqliteSettingsStore store(file);
      EXPECT_FALSE(store.IsInMemory()) << log.Text();
      EXPECT_TRUE(log.Contains("is damaged")) << log.Text();
      EXPECT_FALSE(store.HasKey("key0"));
      store.SetString("balance", "1000.00");
      store.Commit();
    }

    std::vector<fs::path> aside = AsideFiles(dir.Path());
    // A name sorts before the same name with "-wal" added, so the database comes first and its
    // journal second.
    std::sort(aside.begin(), aside.end());
    ASSERT_EQ(aside.size(), hadWal ? 2u : 1u);
    EXPECT_TRUE(ReadBytes(aside[0]) == damagedBytes) << "the damaged file is kept as it was";
    if (hadWal) {
      EXPECT_EQ(aside[1].string(), aside[0].string() + "-wal");
      EXPECT_TRUE(ReadBytes(aside[1]) == damagedWal);
    }

    ScopedLogCapture log;
    // The replacement must itself be a healthy file: it keeps the new value and is not set aside
    // on the next open.
    SqliteSettingsStore reopened(file);
    EXPECT_EQ(reopened.GetString("balance"), "1000.00");
    EXPECT_FALSE(log.Contains("damaged")) << log.Text();
  }
}

TEST(SqliteSettingsStore, HealthyOddFilesAreKept) {
  const struct {
    const char* label;
    std::function<void(const fs::path& file)> make;
  } cases[] = {
      {"an empty file", [](const fs::path& file) { WriteBytes(file, ""); }},
      {"a database with other tables",
       [](const fs::path& file) { RawSql(file, "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('hi');"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    testing::ScratchDir dir;
    const fs::path file = dir.File("settings.db");
    c.make(file);
    ScopedLogCapture log;
    {
      // SQLite takes a zero-length file as a new database, and a foreign table does not clash with
      // the store's own, so both files are used in place. Compare the damaged case whose settings
      // table has other columns.
      SqliteSettingsStore store(file);
      EXPECT_FALSE(store.IsInMemory());
      store.SetInt("bet", 3);
    }
    // An empty log rules out both a damage report and a fall back to memory.
    EXPECT_TRUE(log.Text().empty()) << log.Text();
    EXPECT_TRUE(AsideFiles(dir.Path()).empty());
    SqliteSettingsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("bet"), 3);
  }
}

// Rows written by something else: the type column must agree with the value.
TEST(SqliteSettingsStore, ForeignRowsThatDoNotDecodeGiveNothing) {
  testing::ScratchDir dir;
  const fs::path file = dir.File("settings.db");
  { SqliteSettingsStore store(file); }
  // The first seven rows fail to decode: some hold another storage class than their type asks for,
  // one has an unknown type, 5000000000 exceeds the int maximum of 2147483647, and 1e300 exceeds
  // the float maximum of about 3.4e38.
  RawSql(file,
         "INSERT INTO settings VALUES ('int as text', 1, '12');"
         "INSERT INTO settings VALUES ('int too big', 1, 5000000000);"
         "INSERT INTO settings VALUES ('float as text', 2, '0.5');"
         "INSERT INTO settings VALUES ('float too big', 2, 1e300);"
         "INSERT INTO settings VALUES ('string as blob', 3, x'41');"
         "INSERT INTO settings VALUES ('null value', 3, NULL);"
         "INSERT INTO settings VALUES ('unknown type', 9, 1);"
         "INSERT INTO settings VALUES ('float as integer', 2, 3);");
  SqliteSettingsStore store(file);
  for (const char* key : {"int as text", "int too big", "float as text", "float too big", "string as blob",
                          "null value", "unknown type"}) {
    SCOPED_TRACE(key);
    // The row still counts as present although no getter returns a value, so HasKey does not
    // promise that a read will succeed.
    EXPECT_TRUE(store.HasKey(key));
    EXPECT_EQ(store.GetInt(key), std::nullopt);
    EXPECT_EQ(store.GetFloat(key), std::nullopt);
    EXPECT_EQ(store.GetString(key), std::nullopt);
  }
  // A whole number stored as an integer is accepted for a float row: 3 reads as 3.0f.
  EXPECT_EQ(store.GetFloat("float as integer"), 3.0f);
}

TEST(SqliteSettingsStore, UnusableFileFallsBackToMemory) {
  testing::ScratchDir dir;
  // A regular file stands where the folder should be. Unlike a permission bit, this stops the open
  // even when the tests run as root.
  WriteBytes(dir.File("not-a-folder"), "x");
  const fs::path file = dir.File("not-a-folder") / "settings.db";
  ScopedLogCapture log;
  SqliteSettingsStore store(file);
  EXPECT_TRUE(store.IsInMemory());
  EXPECT_TRUE(log.Contains("kept in memory only")) << log.Text();
  store.SetInt("bet", 4);
  store.Commit();
  // Reads and writes go on working for the session even though nothing is saved.
  EXPECT_EQ(store.GetInt("bet"), 4);
  EXPECT_EQ(ReadBytes(dir.File("not-a-folder")), "x");
}

TEST(SqliteSettingsStore, SecondCopyOnTheSameFileRunsInMemory) {
  testing::ScratchDir dir;
  const fs::path file = dir.File("settings.db");
  // Stays open to the end of the test, so its exclusive lock is what the second store runs into.
  SqliteSettingsStore first(file);
  first.SetInt("balance", 1);
  first.Commit();
  {
    ScopedLogCapture log;
    SqliteSettingsStore second(file);
    EXPECT_TRUE(second.IsInMemory());
    EXPECT_TRUE(log.Contains("kept in memory only")) << log.Text();
    // A locked file must not be taken for a damaged one, or the running copy's database would be
    // renamed while in use.
    EXPECT_FALSE(log.Contains("damaged")) << log.Text();
    second.SetInt("balance", 2);
    second.Commit();
  }
  EXPECT_TRUE(AsideFiles(dir.Path()).empty());
  first.SetInt("bet", 5);
  first.Commit();
  // Still 1: the second store's value of 2 stayed in its own memory, and the first can go on
  // saving.
  EXPECT_EQ(first.GetInt("balance"), 1);
  EXPECT_EQ(first.GetInt("bet"), 5);
}

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  // A null value unsets the variable. The old value is copied because setenv may invalidate the
  // pointer from getenv; the name is not copied and must outlive this object, as the literals used
  // here do.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // An old value that was empty is put back as empty; a variable that was not set is removed
    // again.
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DefaultSettingsPath, UsesTheUsersDataFolderAndCreatesIt) {
  testing::ScratchDir dir;
  // Named strings, so that the pointers placed in the table stay valid for the whole loop.
  const std::string xdg = (dir.Path() / "xdg").string();
  const std::string home = (dir.Path() / "home").string();
  const struct {
    const char* label;
    const char* xdg;
    fs::path expected;
  } cases[] = {
      {"XDG_DATA_HOME set", xdg.c_str(), dir.Path() / "xdg" / "tomira" / "settings.db"},
      {"XDG_DATA_HOME unset", nullptr, dir.Path() / "home" / ".local" / "share" / "tomira" / "settings.db"},
      {"XDG_DATA_HOME empty", "", dir.Path() / "home" / ".local" / "share" / "tomira" / "settings.db"},
      {"XDG_DATA_HOME relative", "relative/data", dir.Path() / "home" / ".local" / "share" / "tomira" / "settings.db"},
  };
  // HOME points into the scratch folder, so the cases that fall back never touch the real user's
  // data. That folder does not exist yet, so several levels must be created.
  ScopedEnv homeEnv("HOME", home.c_str());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Restored at the end of each round, so no case sees the setting of the one before.
    ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdg);
    const fs::path path = DefaultSettingsPath();
    EXPECT_EQ(path, c.expected);
    EXPECT_TRUE(fs::is_directory(path.parent_path()));
  }
}

TEST(DefaultSettingsPath, NoUsableFolderGivesAnEmptyPath) {
  ScopedEnv homeEnv("HOME", nullptr);
  ScopedEnv xdgEnv("XDG_DATA_HOME", nullptr);
  ScopedLogCapture log;
  EXPECT_TRUE(DefaultSettingsPath().empty());
  EXPECT_FALSE(log.Text().empty());
  // An empty path selects the in-memory store, so a session without a usable folder still has
  // working settings.
  SqliteSettingsStore store(DefaultSettingsPath());
  EXPECT_TRUE(store.IsInMemory());
}

}  // namespace
}  // namespace tomira::platform
