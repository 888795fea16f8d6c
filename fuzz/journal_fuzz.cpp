// Journals beside the settings file: any bytes as "<file>-wal" next to a
// store's file. Judging the journal never crashes, and whatever it holds,
// the store opens with the file's values or, if it was replayed, its own.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "fuzz_check.hpp"
#include "platform/log/log.hpp"
#include "platform/settings/sqlite_settings_store.hpp"
#include "platform/settings/wal_journal.hpp"

namespace {

namespace fs = std::filesystem;

// A closed store with a balance, made once; each input starts from a copy.
// Removed when the process ends.
class Template {
 public:
  Template() : dir_(fs::temp_directory_path() / ("tomira-fuzz-journal-" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "template");
    tomira::platform::SqliteSettingsStore store(dir_ / "template" / "settings.db");
    store.SetString("have_medal_num", "5000.00");
  }
  ~Template() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  Template(const Template&) = delete;
  Template& operator=(const Template&) = delete;
  const fs::path& Dir() const { return dir_; }

 private:
  fs::path dir_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (tomira::platform::SetLogSink([](std::string_view) {}), true);
  (void)quiet;
  static const Template base;
  const fs::path work = base.Dir() / "work";
  fs::remove_all(work);
  fs::copy(base.Dir() / "template", work);
  const fs::path file = work / "settings.db";
  {
    std::ofstream wal(file.string() + "-wal", std::ios::binary | std::ios::trunc);
    wal.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  (void)tomira::platform::ReadWal(file.string() + "-wal");
  tomira::platform::SqliteSettingsStore store(file);
  const auto balance = store.GetString("have_medal_num");
  // Only a journal of ours could change what the file holds, and no input carries our id.
  FUZZ_CHECK(!store.IsInMemory() && balance == "5000.00");
  return 0;
}
