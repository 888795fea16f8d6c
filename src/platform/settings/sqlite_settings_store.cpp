#include "platform/settings/sqlite_settings_store.hpp"

#include <sqlite3.h>

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>
#include <system_error>
#include <utility>

#include "platform/log/log.hpp"
#include "platform/settings/wal_journal.hpp"

namespace tomira::platform {
namespace {

namespace fs = std::filesystem;

// The type column: which accessor a row answers to.
constexpr int kTypeInt = 1;
constexpr int kTypeFloat = 2;
constexpr int kTypeString = 3;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value"
    ") WITHOUT ROWID";

// Resets a cached statement when a call is done with it, so no read stays
// open and no bound pointer outlives the call.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
  ~StatementUse() {
    if (stmt_ == nullptr) return;
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* stmt_;
};

void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  // Static: the text outlives every step made before the StatementUse resets it.
  sqlite3_bind_text64(stmt, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string ErrorText(sqlite3* db, int rc) {
  std::string text = sqlite3_errstr(rc);
  if (db != nullptr) {
    const char* msg = sqlite3_errmsg(db);
    if (msg != nullptr && text != msg) text += std::string(": ") + msg;
  }
  return text;
}

// Runs one statement to its end; `firstRow` gets column 0 of its first row.
int Exec(sqlite3* db, const char* sql, std::string* firstRow = nullptr) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return rc;
  }
  bool first = true;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (first && firstRow != nullptr) {
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      *firstRow = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    }
    first = false;
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Result codes that say the file itself is bad, as opposed to out of reach.
bool MeansDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || rc == SQLITE_IOERR_SHORT_READ;
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buf[32];
  const std::size_t n = std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
  return std::string(buf, n);
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

fs::path IdFile(const fs::path& db) { return db.string() + ".id"; }
fs::path WalFile(const fs::path& db) { return db.string() + "-wal"; }

std::string IdText(std::int32_t id) {
  char text[9];
  std::snprintf(text, sizeof text, "%08x", static_cast<std::uint32_t>(id));
  return text;
}

// The id kept beside the file: eight hex digits and a line end. Nothing
// when missing, zero or not in that form.
std::optional<std::int32_t> ReadKeptId(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  char text[10] = {};
  in.read(text, sizeof text);
  if (in.gcount() != 9 || text[8] != '\n') return std::nullopt;
  std::uint32_t id = 0;
  const auto [end, ec] = std::from_chars(text, text + 8, id, 16);
  if (ec != std::errc() || end != text + 8 || id == 0) return std::nullopt;
  return static_cast<std::int32_t>(id);
}

// Written under another name and renamed over, so the id is never half there.
void WriteKeptId(const fs::path& file, std::int32_t id) {
  const fs::path temp = file.string() + ".new";
  std::error_code ec;
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << IdText(id) << '\n';
    out.flush();
    if (!out) {
      out.close();
      fs::remove(temp, ec);
      return;
    }
  }
  fs::rename(temp, file, ec);
  if (ec) fs::remove(temp, ec);
}

std::int32_t NewStoreId() {
  std::uint32_t id = 0;
  try {
    std::random_device device;
    while (id == 0) id = device();
  } catch (...) {
    // No system randomness: the clock and an address still tell two stores apart.
    id = static_cast<std::uint32_t>(std::time(nullptr)) ^ static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&id));
    if (id == 0) id = 1;
  }
  return static_cast<std::int32_t>(id);
}

}  // namespace

fs::path DefaultSettingsPath() {
  fs::path base;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (xdg != nullptr && fs::path(xdg).is_absolute()) {
    base = xdg;
  } else if (home != nullptr && fs::path(home).is_absolute()) {
    base = fs::path(home) / ".local" / "share";
  } else {
    Log("settings: neither XDG_DATA_HOME nor HOME names a folder; settings will not be kept");
    return {};
  }
  const fs::path dir = base / "tomira";
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) Log("settings: cannot create \"" + dir.string() + "\": " + ec.message());
  return dir / "settings.db";
}

SqliteSettingsStore::SqliteSettingsStore(fs::path path, std::string vfs) : path_(std::move(path)), vfs_(std::move(vfs)) {
  if (path_.empty()) {
    Log("settings: no settings file given; settings are kept in memory only");
    OpenInMemory();
    return;
  }
  std::string why;
  if (ForeignJournal(why)) {
    std::string aside;
    const std::string what = "settings: the journal beside \"" + path_.string() + "\" belongs to another database (" + why + ")";
    if (!MoveJournalAside(aside)) {
      Log(what + " and cannot be moved aside; settings are kept in memory only and lost at exit");
      OpenInMemory();
      return;
    }
    Log(what + "; moved it to \"" + aside + "\" and opened the file as it was last saved whole");
  }
  OpenResult result = Open(path_.string(), why);
  if (result == OpenResult::kDamaged) {
    std::string aside;
    if (MoveAside(aside)) {
      Log("settings: \"" + path_.string() + "\" is damaged (" + why + "); moved it to \"" + aside +
          "\" and started a fresh store");
      result = Open(path_.string(), why);
    } else {
      why += "; it could not be moved aside";
      result = OpenResult::kUnavailable;
    }
  }
  if (result != OpenResult::kOk) {
    Log("settings: cannot use \"" + path_.string() + "\" (" + why +
        "); settings are kept in memory only and lost at exit");
    OpenInMemory();
  }
}

SqliteSettingsStore::~SqliteSettingsStore() {
  if (!Commit()) {
    Log("settings: " + std::to_string(pending_.size()) + " unsaved changes to \"" + path_.string() +
        "\" are lost at exit");
  }
  Close();
}

SqliteSettingsStore::OpenResult SqliteSettingsStore::Open(const std::string& target, std::string& why) {
  const bool inMemory = target == ":memory:";
  int rc = sqlite3_open_v2(target.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           inMemory || vfs_.empty() ? nullptr : vfs_.c_str());
  // Classifies a failed step: damage moves the file aside, anything else
  // (no access, locked, out of memory) leaves it alone.
  auto fail = [&](int code, std::optional<OpenResult> kind = std::nullopt) {
    why = ErrorText(db_, code);
    Close();
    return kind.value_or(MeansDamage(code) ? OpenResult::kDamaged : OpenResult::kUnavailable);
  };
  if (rc != SQLITE_OK) return fail(rc, OpenResult::kUnavailable);
  sqlite3_extended_result_codes(db_, 1);
  // Until the file has passed its checks, closing must not checkpoint or
  // delete its WAL: a damaged file is set aside exactly as it was found.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (sqlite3_db_readonly(db_, "main") == 1) {
    Close();
    why = "the file is read-only";
    return OpenResult::kUnavailable;
  }

  // Exclusive: a second running copy of the game cannot interleave its
  // frames with ours; it gets the in-memory fallback instead.
  if ((rc = Exec(db_, "PRAGMA locking_mode = EXCLUSIVE")) != SQLITE_OK) return fail(rc);
  // Checks that only read come first, so a damaged file is set aside unchanged.
  std::string check;
  if ((rc = Exec(db_, "PRAGMA quick_check", &check)) != SQLITE_OK) return fail(rc);
  if (check != "ok") {
    Close();
    why = "integrity check: " + check;
    return OpenResult::kDamaged;
  }
  std::string tables;
  rc = Exec(db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'settings'", &tables);
  if (rc != SQLITE_OK) return fail(rc);
  if (tables != "0" && (rc = Exec(db_, "SELECT key, type, value FROM settings LIMIT 0")) != SQLITE_OK) {
    // A table of that name but another layout: some other program's file.
    return fail(rc, rc == SQLITE_ERROR ? OpenResult::kDamaged : std::optional<OpenResult>());
  }

  std::string mode;
  if ((rc = Exec(db_, "PRAGMA journal_mode = WAL", &mode)) != SQLITE_OK) return fail(rc);
  if (mode != "wal" && !inMemory) {
    Log("settings: \"" + target + "\" runs in journal mode \"" + mode + "\", not WAL");
  }
  if ((rc = Exec(db_, "PRAGMA synchronous = NORMAL")) != SQLITE_OK) return fail(rc);
  // Rewriting the header page in every transaction puts our id into the
  // journal with each one: one page more per commit.
  const std::string stampSql = inMemory ? std::string() : "PRAGMA application_id = " + std::to_string(SettleStoreId());
  if ((rc = Exec(db_, kCreateTable)) != SQLITE_OK) return fail(rc);
  const struct {
    sqlite3_stmt** stmt;
    const char* sql;
  } statements[] = {
      {&begin_, "BEGIN"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&upsert_, "INSERT OR REPLACE INTO settings (key, type, value) VALUES (?1, ?2, ?3)"},
      {&delete_, "DELETE FROM settings WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM settings"},
      {&stampId_, stampSql.c_str()},
  };
  for (const auto& s : statements) {
    if (*s.sql == '\0') continue;
    rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
  }
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  LoadRows();
  return OpenResult::kOk;
}

void SqliteSettingsStore::Close() {
  for (sqlite3_stmt** stmt : {&begin_, &commit_, &rollback_, &upsert_, &delete_, &deleteAll_, &stampId_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

void SqliteSettingsStore::OpenInMemory() {
  inMemory_ = true;
  std::string why;
  if (Open(":memory:", why) != OpenResult::kOk) {
    Log("settings: even an in-memory store failed (" + why + "); nothing is kept");
  }
}

bool SqliteSettingsStore::MoveAside(std::string& asideName) const {
  const std::string stamp = UtcStamp();
  std::string base = path_.string() + ".damaged-" + stamp;
  for (int n = 2; Exists(base) || Exists(base + "-wal"); ++n) {
    base = path_.string() + ".damaged-" + stamp + "-" + std::to_string(n);
  }
  std::error_code ec;
  fs::rename(path_, base, ec);
  if (ec) return false;
  // The journal files belong to the damaged file: replayed onto a fresh
  // database they would damage it too. Empty ones (as our own failed open
  // leaves) hold nothing worth keeping.
  for (const char* suffix : {"-wal", "-shm"}) {
    const fs::path side = path_.string() + suffix;
    if (!Exists(side)) continue;
    if (fs::file_size(side, ec) == 0 && !ec) {
      fs::remove(side, ec);
    } else {
      fs::rename(side, base + suffix, ec);
    }
    if (ec) {
      fs::remove(side, ec);
      if (ec) return false;
    }
  }
  asideName = base;
  return true;
}

bool SqliteSettingsStore::ForeignJournal(std::string& why) const {
  // Without a kept id (a store from before ids, or the id file lost) a
  // journal cannot be judged and is replayed as it always was.
  const std::optional<std::int32_t> kept = ReadKeptId(IdFile(path_));
  if (!kept) return false;
  const std::optional<WalSummary> wal = ReadWal(WalFile(path_));
  // A journal with no whole transaction changes nothing when replayed.
  if (!wal || wal->committedFrames == 0 || wal->applicationId == kept) return false;
  const bool stamped = wal->applicationId && *wal->applicationId != 0;
  why = (stamped ? "it carries store id " + IdText(*wal->applicationId) : std::string("it carries no store id")) +
        ", ours is " + IdText(*kept);
  return true;
}

bool SqliteSettingsStore::MoveJournalAside(std::string& asideName) const {
  const std::string stamp = UtcStamp();
  std::string base = path_.string() + ".foreign-journal-" + stamp;
  for (int n = 2; Exists(base + "-wal"); ++n) base = path_.string() + ".foreign-journal-" + stamp + "-" + std::to_string(n);
  std::error_code ec;
  fs::rename(WalFile(path_), base + "-wal", ec);
  if (ec) return false;
  // An index left with it describes it, not our file (ours keeps none).
  const fs::path shm = path_.string() + "-shm";
  if (Exists(shm)) {
    fs::rename(shm, base + "-shm", ec);
    if (ec) fs::remove(shm, ec);
  }
  asideName = base + "-wal";
  return true;
}

std::int32_t SqliteSettingsStore::SettleStoreId() {
  const fs::path idFile = IdFile(path_);
  std::int32_t inFile = 0;
  std::string text;
  if (Exec(db_, "PRAGMA application_id", &text) == SQLITE_OK) std::from_chars(text.data(), text.data() + text.size(), inFile);
  // The kept id wins: the journal was judged against it.
  std::optional<std::int32_t> id = ReadKeptId(idFile);
  if (!id) {
    id = inFile != 0 ? inFile : NewStoreId();
    // Kept beside the file only once the journal holds nothing older, since
    // older transactions do not carry the id; else the next open tries again.
    std::string busy;
    if (Exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", &busy) == SQLITE_OK && busy == "0") WriteKeptId(idFile, *id);
  }
  // At once, so that even the transactions of this open carry it (every
  // commit writes it again anyway).
  if (*id != inFile) Exec(db_, ("PRAGMA application_id = " + std::to_string(*id)).c_str());
  return *id;
}

void SqliteSettingsStore::LoadRows() {
  rows_.clear();
  if (db_ == nullptr) return;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM settings", -1, &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    Log("settings: cannot read \"" + path_.string() + "\": " + ErrorText(db_, sqlite3_errcode(db_)));
    return;
  }
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    const unsigned char* keyText = sqlite3_column_text(stmt, 0);
    if (keyText == nullptr) continue;
    Row row;
    row.type = sqlite3_column_int(stmt, 1);
    const int column = sqlite3_column_type(stmt, 2);
    if (row.type == kTypeInt && column == SQLITE_INTEGER) {
      const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
      if (v >= INT_MIN && v <= INT_MAX) row.value = static_cast<int>(v);
    } else if (row.type == kTypeFloat && (column == SQLITE_FLOAT || column == SQLITE_INTEGER)) {
      const double v = sqlite3_column_double(stmt, 2);
      // Every float we write comes back exactly; a larger finite value is foreign.
      if (!(std::isfinite(v) && std::abs(v) > FLT_MAX)) row.value = static_cast<float>(v);
    } else if (row.type == kTypeString && column == SQLITE_TEXT) {
      const unsigned char* text = sqlite3_column_text(stmt, 2);
      const int size = sqlite3_column_bytes(stmt, 2);
      row.value = text == nullptr ? std::string()
                                  : std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
    }
    const int keySize = sqlite3_column_bytes(stmt, 0);
    rows_.insert_or_assign(std::string(reinterpret_cast<const char*>(keyText), static_cast<std::size_t>(keySize)),
                           std::move(row));
  }
  sqlite3_finalize(stmt);
}

bool SqliteSettingsStore::Holds(std::string_view key, const Row& row) const {
  const auto it = rows_.find(key);
  return it != rows_.end() && it->second.type == row.type && it->second.value == row.value;
}

void SqliteSettingsStore::Put(std::string_view key, Row row) {
  // Writing what the store already holds would cost a statement for nothing.
  if (Holds(key, row)) return;
  rows_.insert_or_assign(std::string(key), row);
  pending_.insert_or_assign(std::string(key), std::move(row));
}

void SqliteSettingsStore::SetInt(std::string_view key, int value) { Put(key, Row{kTypeInt, value}); }

void SqliteSettingsStore::SetFloat(std::string_view key, float value) { Put(key, Row{kTypeFloat, value}); }

void SqliteSettingsStore::SetString(std::string_view key, std::string_view value) {
  Put(key, Row{kTypeString, std::string(value)});
}

std::optional<int> SqliteSettingsStore::GetInt(std::string_view key) const {
  const auto it = rows_.find(key);
  if (it == rows_.end() || it->second.type != kTypeInt) return std::nullopt;
  if (const int* v = std::get_if<int>(&it->second.value)) return *v;
  return std::nullopt;
}

std::optional<float> SqliteSettingsStore::GetFloat(std::string_view key) const {
  const auto it = rows_.find(key);
  if (it == rows_.end() || it->second.type != kTypeFloat) return std::nullopt;
  if (const float* v = std::get_if<float>(&it->second.value)) return *v;
  return std::nullopt;
}

std::optional<std::string> SqliteSettingsStore::GetString(std::string_view key) const {
  const auto it = rows_.find(key);
  if (it == rows_.end() || it->second.type != kTypeString) return std::nullopt;
  if (const std::string* v = std::get_if<std::string>(&it->second.value)) return *v;
  return std::nullopt;
}

bool SqliteSettingsStore::HasKey(std::string_view key) const { return rows_.find(key) != rows_.end(); }

void SqliteSettingsStore::DeleteKey(std::string_view key) {
  const auto it = rows_.find(key);
  // A key the store does not hold needs no statement.
  if (it == rows_.end()) return;
  rows_.erase(it);
  pending_.insert_or_assign(std::string(key), std::nullopt);
}

void SqliteSettingsStore::DeleteAll() {
  rows_.clear();
  pending_.clear();
  clearAll_ = true;
}

bool SqliteSettingsStore::WriteRow(const std::string& key, const std::optional<Row>& row) {
  sqlite3_stmt* stmt = row ? upsert_ : delete_;
  StatementUse use(stmt);
  BindText(stmt, 1, key);
  if (row) {
    sqlite3_bind_int(stmt, 2, row->type);
    if (const int* i = std::get_if<int>(&row->value)) {
      sqlite3_bind_int(stmt, 3, *i);
    } else if (const float* f = std::get_if<float>(&row->value)) {
      sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
    } else if (const std::string* text = std::get_if<std::string>(&row->value)) {
      BindText(stmt, 3, *text);
    }
  }
  return sqlite3_step(stmt) == SQLITE_DONE;
}

bool SqliteSettingsStore::WritePending(std::string& why) {
  auto run = [](sqlite3_stmt* stmt) {
    StatementUse use(stmt);
    return sqlite3_step(stmt) == SQLITE_DONE;
  };
  bool ok = run(begin_);
  if (ok && stampId_ != nullptr) ok = run(stampId_);
  if (ok && clearAll_) ok = run(deleteAll_);
  for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) ok = WriteRow(it->first, it->second);
  if (ok) ok = run(commit_);
  if (ok) return true;
  why = ErrorText(db_, sqlite3_extended_errcode(db_));
  // Whatever reached the transaction is undone; the pending writes stay and
  // are written whole at the next try.
  if (sqlite3_get_autocommit(db_) == 0) run(rollback_);
  return false;
}

bool SqliteSettingsStore::Commit() {
  if (pending_.empty() && !clearAll_) return true;
  // Without a database (already logged at open) nothing can be kept.
  std::string why;
  if (db_ != nullptr && !WritePending(why)) {
    if (!savingFails_) {
      Log("settings: cannot save to \"" + path_.string() + "\" (" + why +
          "); the unsaved changes are kept and saving is retried every frame");
    }
    savingFails_ = true;
    return false;
  }
  pending_.clear();
  clearAll_ = false;
  if (savingFails_) Log("settings: saving to \"" + path_.string() + "\" works again");
  savingFails_ = false;
  return true;
}

}  // namespace tomira::platform
