// Journals (-wal files) that are not the store's own: left by another store
// or another program's database beside ours. They must never be replayed
// onto our file; our own journal after a crash always is.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/log/log.hpp"
#include "platform/settings/sqlite_settings_store.hpp"
#include "platform/settings/tests/scratch_dir.hpp"
#include "platform/settings/wal_journal.hpp"

namespace tomira::platform {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<fs::path> FilesWith(const fs::path& dir, const std::string& fragment) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().find(fragment) != std::string::npos) found.push_back(entry.path());
  }
  return found;
}

// Runs `work` in a child process that then dies without closing anything,
// as a crash would: its journal stays beside the file, unmerged.
void InACrashingProcess(const std::function<void()>& work) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    work();
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

void SaveBalance(const fs::path& file, const char* balance) {
  auto* store = new SqliteSettingsStore(file);  // never closed when the process dies
  store->SetString("have_medal_num", balance);
  store->SetInt("play_bet_num", 3);
  store->Commit();
}

// The journal another program's crashed database leaves; after a
// checkpoint its transactions no longer hold the header page.
void PlainDatabaseCrash(const fs::path& file, bool checkpointed) {
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) _exit(3);
  std::string sql = "PRAGMA journal_mode = WAL; CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('7777');";
  if (checkpointed) sql += "PRAGMA wal_checkpoint(TRUNCATE);";
  sql += "INSERT INTO notes VALUES ('7777');";
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) _exit(4);
}

TEST(ForeignJournal, AnotherDatabasesJournalIsSetAsideAndOurFileOpensAsLastSavedWhole) {
  const struct {
    const char* label;
    bool ownCrashFirst;  // our own unmerged journal was there and is overwritten
    int plainDatabase;   // 0: another store; 1: another program; 2: the same, checkpointed
    const char* why;
  } cases[] = {
      {"another store's journal", false, 0, "it carries store id "},
      {"another store's journal over one of ours", true, 0, "it carries store id "},
      {"another program's journal", false, 1, "it carries no store id"},
      {"another program's journal without its header page", false, 2, "it carries no store id"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    testing::ScratchDir dir;
    const fs::path ours = dir.File("settings.db");
    const fs::path other = dir.File("other.db");
    {
      SqliteSettingsStore store(ours);
      store.SetString("have_medal_num", "5000.00");
      store.SetInt("play_bet_num", 3);
    }
    if (c.ownCrashFirst) InACrashingProcess([&] { SaveBalance(ours, "6000.00"); });
    InACrashingProcess([&] {
      if (c.plainDatabase == 0) {
        SaveBalance(other, "7777.00");
      } else {
        PlainDatabaseCrash(other, c.plainDatabase == 2);
      }
    });
    const std::string foreign = ReadBytes(other.string() + "-wal");
    ASSERT_GT(ReadWal(other.string() + "-wal")->committedFrames, 0u);
    fs::copy_file(other.string() + "-wal", ours.string() + "-wal", fs::copy_options::overwrite_existing);

    {
      ScopedLogCapture log;
      SqliteSettingsStore store(ours);
      EXPECT_FALSE(store.IsInMemory()) << log.Text();
      EXPECT_EQ(store.GetString("have_medal_num"), "5000.00");
      EXPECT_EQ(store.GetInt("play_bet_num"), 3);
      EXPECT_TRUE(log.Contains("belongs to another database (" + std::string(c.why))) << log.Text();
      EXPECT_TRUE(log.Contains("opened the file as it was last saved whole")) << log.Text();
      EXPECT_FALSE(log.Contains("damaged")) << log.Text();
      store.SetString("have_medal_num", "5100.00");
    }
    const std::vector<fs::path> aside = FilesWith(dir.Path(), ".foreign-journal-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadBytes(aside[0]) == foreign) << "the journal is kept as it was found";

    ScopedLogCapture log;
    SqliteSettingsStore reopened(ours);
    EXPECT_EQ(reopened.GetString("have_medal_num"), "5100.00");
    EXPECT_TRUE(log.Text().empty()) << log.Text();
  }
}

TEST(ForeignJournal, OurOwnJournalIsReplayedWithoutAWord) {
  const struct {
    const char* label;
    std::function<void(const fs::path& file)> before;  // done to the store before its crash
  } cases[] = {
      {"a crash after a commit", [](const fs::path&) {}},
      {"a crash of a store whose id file was lost", [](const fs::path& file) { fs::remove(file.string() + ".id"); }},
      {"a crash of a store with a damaged id file",
       [](const fs::path& file) { std::ofstream(file.string() + ".id", std::ios::trunc) << "not an id"; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    testing::ScratchDir dir;
    const fs::path file = dir.File("settings.db");
    { SqliteSettingsStore store(file); store.SetString("have_medal_num", "5000.00"); }
    c.before(file);
    // A second crash on top of the first: the replayed journal is ours again.
    InACrashingProcess([&] { SaveBalance(file, "6000.00"); });
    InACrashingProcess([&] { SaveBalance(file, "6500.00"); });
    ASSERT_TRUE(fs::exists(file.string() + "-wal"));
    {
      ScopedLogCapture log;
      SqliteSettingsStore store(file);
      EXPECT_EQ(store.GetString("have_medal_num"), "6500.00");
      EXPECT_TRUE(log.Text().empty()) << log.Text();
    }
    EXPECT_TRUE(FilesWith(dir.Path(), ".foreign-journal-").empty());
    EXPECT_TRUE(fs::exists(file.string() + ".id")) << "the id is kept again";
  }
}

TEST(ForeignJournal, TheStoreIdIsKeptBesideTheFileAndInsideEveryTransaction) {
  testing::ScratchDir dir;
  const fs::path file = dir.File("settings.db");
  InACrashingProcess([&] {
    auto* store = new SqliteSettingsStore(file);
    for (int frame = 0; frame < 3; ++frame) {
      store->SetInt("frame", frame);
      store->Commit();
    }
  });
  std::string kept = ReadBytes(file.string() + ".id");
  ASSERT_EQ(kept.size(), 9u);
  const std::optional<WalSummary> wal = ReadWal(file.string() + "-wal");
  ASSERT_TRUE(wal && wal->applicationId);
  EXPECT_EQ(static_cast<std::uint32_t>(*wal->applicationId), std::stoul(kept, nullptr, 16));
  // One store's id is not another's.
  testing::ScratchDir other;
  { SqliteSettingsStore store(other.File("settings.db")); }
  EXPECT_NE(ReadBytes(other.File("settings.db.id")), kept);
}

}  // namespace
}  // namespace tomira::platform
