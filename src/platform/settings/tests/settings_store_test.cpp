// The behaviour every settings store shares, run against each backend.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/settings/memory_settings_store.hpp"
#include "platform/settings/sqlite_settings_store.hpp"
#include "platform/settings/tests/scratch_dir.hpp"

namespace tomira::platform {
namespace {

// One entry of the parameter list. The name ends up in the test's name, so GoogleTest needs it
// unique and made of letters, digits and underscores only. The factory receives the test's folder
// even when the backend has no use for a file.
struct Backend {
  std::string name;
  std::function<std::unique_ptr<SettingsStore>(const std::filesystem::path& dir)> make;
};

std::string BackendName(const ::testing::TestParamInfo<Backend>& info) { return info.param.name; }

// The member order matters: the folder is declared first, so it exists when the factory runs, and
// the store is destroyed first, so its file is closed before the folder is removed.
class SettingsStoreTest : public ::testing::TestWithParam<Backend> {
 protected:
  SettingsStoreTest() : store_(GetParam().make(dir_.Path())) {}

  testing::ScratchDir dir_;
  std::unique_ptr<SettingsStore> store_;
};

// The value a key holds, seen through all three typed reads.
struct Seen {
  std::optional<int> i;
  std::optional<float> f;
  std::optional<std::string> s;
  // Compares all three reads at once, so a value that also shows up under a second type fails just
  // like a missing one. Floats are compared exactly, without tolerance.
  bool operator==(const Seen&) const = default;
};

Seen Read(const SettingsStore& store, std::string_view key) {
  return {store.GetInt(key), store.GetFloat(key), store.GetString(key)};
}

// The cases with two writes change the type of one key. After SetInt 7 and SetString "7" the
// expected result is {nothing, nothing, "7"}: the old int must be gone, and the text must not be
// read as a number.
TEST_P(SettingsStoreTest, EachValueReadsBackOnlyAsItsOwnType) {
  const struct {
    const char* label;
    std::function<void(SettingsStore&)> write;
    Seen expected;
  } cases[] = {
      {"int", [](SettingsStore& s) { s.SetInt("k", 42); }, {42, std::nullopt, std::nullopt}},
      {"int min", [](SettingsStore& s) { s.SetInt("k", INT_MIN); }, {INT_MIN, std::nullopt, std::nullopt}},
      {"int max", [](SettingsStore& s) { s.SetInt("k", INT_MAX); }, {INT_MAX, std::nullopt, std::nullopt}},
      {"int zero", [](SettingsStore& s) { s.SetInt("k", 0); }, {0, std::nullopt, std::nullopt}},
      {"float", [](SettingsStore& s) { s.SetFloat("k", 0.3f); }, {std::nullopt, 0.3f, std::nullopt}},
      {"float whole", [](SettingsStore& s) { s.SetFloat("k", 2.0f); }, {std::nullopt, 2.0f, std::nullopt}},
      {"float tiny", [](SettingsStore& s) { s.SetFloat("k", std::numeric_limits<float>::denorm_min()); },
       {std::nullopt, std::numeric_limits<float>::denorm_min(), std::nullopt}},
      {"float max", [](SettingsStore& s) { s.SetFloat("k", -std::numeric_limits<float>::max()); },
       {std::nullopt, -std::numeric_limits<float>::max(), std::nullopt}},
      {"string", [](SettingsStore& s) { s.SetString("k", "1000.00"); }, {std::nullopt, std::nullopt, "1000.00"}},
      {"empty string", [](SettingsStore& s) { s.SetString("k", ""); }, {std::nullopt, std::nullopt, ""}},
      {"int then string", [](SettingsStore& s) { s.SetInt("k", 7); s.SetString("k", "7"); },
       {std::nullopt, std::nullopt, "7"}},
      {"string then float", [](SettingsStore& s) { s.SetString("k", "x"); s.SetFloat("k", 1.5f); },
       {std::nullopt, 1.5f, std::nullopt}},
      {"float then int", [](SettingsStore& s) { s.SetFloat("k", 1.5f); s.SetInt("k", 1); },
       {1, std::nullopt, std::nullopt}},
      {"overwritten int", [](SettingsStore& s) { s.SetInt("k", 1); s.SetInt("k", 2); },
       {2, std::nullopt, std::nullopt}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The cases share one store and the key "k", so each has to start empty. Otherwise a write
    // that did nothing could pass HasKey on the row left by the case before.
    store_->DeleteAll();
    c.write(*store_);
    EXPECT_TRUE(store_->HasKey("k"));
    EXPECT_EQ(Read(*store_, "k"), c.expected);
    EXPECT_FALSE(store_->HasKey("K")) << "keys are case-sensitive";
  }
}

TEST_P(SettingsStoreTest, MissingKeysGiveNothing) {
  EXPECT_FALSE(store_->HasKey("absent"));
  EXPECT_EQ(Read(*store_, "absent"), Seen{});
  store_->DeleteKey("absent");  // deleting nothing is harmless
  EXPECT_FALSE(store_->HasKey("absent"));
}

TEST_P(SettingsStoreTest, DeleteKeyRemovesOnlyThatKey) {
  store_->SetInt("a", 1);
  store_->SetString("b", "two");
  // The key "ab" starts with the deleted key "a", so a delete that matched by prefix would be
  // caught here.
  store_->SetFloat("ab", 3.0f);
  store_->DeleteKey("a");
  EXPECT_FALSE(store_->HasKey("a"));
  EXPECT_EQ(Read(*store_, "a"), Seen{});
  EXPECT_EQ(store_->GetString("b"), "two");
  EXPECT_EQ(store_->GetFloat("ab"), 3.0f);

  store_->SetInt("a", 5);  // a deleted key can be written again
  EXPECT_EQ(store_->GetInt("a"), 5);
}

TEST_P(SettingsStoreTest, DeleteAllEmptiesTheStoreAndItStaysUsable) {
  for (int i = 0; i < 20; ++i) store_->SetInt("key" + std::to_string(i), i);
  store_->Commit();
  // One key stays uncommitted, so DeleteAll has to clear the committed rows and the open frame
  // alike.
  store_->SetString("uncommitted", "x");
  store_->DeleteAll();
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(store_->HasKey("key" + std::to_string(i)));
  EXPECT_FALSE(store_->HasKey("uncommitted"));
  store_->SetInt("after", 1);
  store_->Commit();
  EXPECT_EQ(store_->GetInt("after"), 1);
}

TEST_P(SettingsStoreTest, ReadsSeeWritesBeforeTheCommit) {
  store_->SetInt("n", 1);
  EXPECT_EQ(store_->GetInt("n"), 1);
  store_->SetInt("n", 2);
  // Deletes a key that was never written while a frame is open; the pending value of "n" must not
  // be disturbed.
  store_->DeleteKey("gone");
  EXPECT_EQ(store_->GetInt("n"), 2);
  store_->Commit();
  EXPECT_EQ(store_->GetInt("n"), 2);
  store_->Commit();  // a commit with nothing pending is harmless
  EXPECT_EQ(store_->GetInt("n"), 2);
}

TEST_P(SettingsStoreTest, AwkwardKeysAndTextsRoundTripUnchanged) {
  const std::vector<std::string> texts = {
      "",
      "'",
      "\"",
      "'; DROP TABLE settings; --",
      "a'b\"c;d",
      "%_*?",
      "\\0 not a NUL",
      "line\nbreak\ttab",
      "お祭り・トミラ",
      "¥1,000　全角",
      "🎆🎇",
      std::string(100000, 'x'),
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 40));
    store_->SetString(text, text);
    // The suffix gives each text a second key of another type, e.g. "'" and "'#int". If quoting or
    // wildcards leaked into the lookup, one would disturb the other.
    store_->SetInt(text + "#int", 9);
    store_->Commit();
    EXPECT_TRUE(store_->HasKey(text));
    EXPECT_EQ(store_->GetString(text), text);
    EXPECT_EQ(store_->GetInt(text + "#int"), 9);
  }
  // Nothing else was touched: every key is still there.
  for (const std::string& text : texts) EXPECT_EQ(store_->GetString(text), text);
}

// Runs every TEST_P above once per backend, under names such as
// "Backends/SettingsStoreTest.MissingKeysGiveNothing/Sqlite". ScratchDir turns those slashes into
// underscores to get a single folder name. A new backend needs only another entry here to be held
// to the same behaviour.
INSTANTIATE_TEST_SUITE_P(
    Backends, SettingsStoreTest,
    ::testing::Values(
        Backend{"Memory", [](const std::filesystem::path&) { return std::make_unique<MemorySettingsStore>(); }},
        Backend{"Sqlite",
                [](const std::filesystem::path& dir) {
                  return std::make_unique<SqliteSettingsStore>(dir / "settings.db");
                }},
        Backend{"SqliteInMemory",
                [](const std::filesystem::path&) { return std::make_unique<SqliteSettingsStore>(""); }}),
    BackendName);

}  // namespace
}  // namespace tomira::platform
