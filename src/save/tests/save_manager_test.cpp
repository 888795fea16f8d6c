// SaveManager: defaults, the amount encoding, per-mode keys and damaged values.
#include "save/save_manager.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <algorithm>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "platform/log/log.hpp"
#include "platform/settings/memory_settings_store.hpp"
#include "platform/settings/sqlite_settings_store.hpp"

namespace tomira {
namespace {

using Mode = SaveManager::GAMEPLAY_MODE_TYPE;
using Sequence = SaveManager::GAME_SAVE_SEQUENCE;

// GoogleTest builds a new fixture for each TEST_F, so a test starts with an empty store and a
// manager that has logged nothing. Tests use save_ for the typed operations and go straight to
// store_ to plant raw values or to see exactly what was written.
class SaveManagerTest : public ::testing::Test {
 protected:
  // Must stay declared before save_: members are initialised in declaration order, and save_ binds
  // a reference to this store.
  platform::MemorySettingsStore store_;
  SaveManager save_{store_};
};

// LoadLoginDeviceID is left out on purpose: it saves the ID it makes, so calling it here would
// break the empty-store check at the end.
TEST_F(SaveManagerTest, FirstRunReadsDefaultsAndWritesNothing) {
  // Capturing starts before the first load, so a complaint from any read below reaches the final
  // log check.
  platform::ScopedLogCapture log;
  EXPECT_EQ(save_.LoadHaveMedalNum(), 1000.0);
  EXPECT_FALSE(save_.IsMedalSaveExist());
  EXPECT_FALSE(save_.IsSaveExist());
  EXPECT_EQ(save_.LoadPlayBetNum(), 0);
  for (int reel = 0; reel < 5; ++reel) EXPECT_EQ(save_.LoadReelPosition(reel), 0) << reel;
  EXPECT_EQ(save_.LoadSpinType(), 0);
  EXPECT_EQ(save_.LoadLanguageType(), static_cast<int>(SaveManager::LANGUAGE_TYPE::JAPANESE));
  EXPECT_FALSE(save_.IsLanguageTypeSeted());
  EXPECT_EQ(save_.LoadBgmVolume(), 1.0f);
  EXPECT_EQ(save_.LoadSeVolume(), 1.0f);
  EXPECT_EQ(save_.LoadGameSequence(), Sequence::SEQUENCE_1);
  EXPECT_EQ(save_.LoadGamePlayMode(), Mode::OFFLINE);
  EXPECT_EQ(save_.LoadGetPayCount(), 0.0);
  EXPECT_EQ(save_.LoadGetMedalCount(), 0.0);
  EXPECT_EQ(save_.LoadUseMedalCount(), 0.0);
  EXPECT_EQ(save_.LoadFreeSpinDuringGetMedalSum(), 0.0);
  EXPECT_EQ(save_.LoadFreeSpinDuringGetPaySum(), 0.0);
  EXPECT_EQ(save_.LoadCurrentFreeSpinBonusPay(), 0.0);
  EXPECT_EQ(save_.LoadFreeSpinGameNum(), 0);
  EXPECT_EQ(save_.LoadShatekiGameDefNum(), 0);
  EXPECT_EQ(save_.LoadShatekiGameRemainNum(), 0);
  EXPECT_EQ(save_.LoadBnsNum(), 0);
  EXPECT_FALSE(save_.LoadFreeSpinBegin());
  EXPECT_FALSE(save_.LoadFreeSpinAdd());
  for (int slot = 0; slot < SaveManager::BONUS_SLOT_NUM; ++slot) EXPECT_FALSE(save_.LoadFreeSpinBonusState(slot));
  EXPECT_EQ(save_.LoadGetDateTimeNow(), std::nullopt);
  EXPECT_EQ(save_.LoadUserId(), std::nullopt);
  EXPECT_FALSE(save_.IsUserIdSaveExist());
  // This load returns a plain string, not an optional, so a missing key comes back as the earliest
  // date text instead of as "no value".
  EXPECT_EQ(save_.LoadTomiraCollectionShowAbout(), "0001-01-01T00:00:00");
  // The two illustration flags have opposite defaults: a missing "has" key reads true, while a
  // missing "showed" key reads false.
  EXPECT_TRUE(save_.LoadTomiraCollectionHasIllust(3));
  EXPECT_FALSE(save_.LoadTomiraCollectionShowedIllust(3));

  EXPECT_EQ(store_.Size(), 0u) << "reading defaults must not write them";
  EXPECT_TRUE(log.Text().empty()) << "missing keys are normal, not worth a log line: " << log.Text();
}

// 0.125 is exact in binary and so a true tie; rounding half to even would give "0.12". 2.675 must
// give "2.68" although its double is slightly smaller, so rounding the exact binary value, as
// printf does, is not enough. Results that round to zero carry no minus sign, and NaN and infinity
// become "0.00". 5e12 comes out in full because the cap belongs to the individual saves, not to
// the formatter.
TEST(SaveManagerAmount, FormatsTwoDecimalsRoundingHalvesAwayFromZero) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {1234.567, "1234.57"},
      {1000.0, "1000.00"},
      {0.0, "0.00"},
      {-0.0, "0.00"},
      {0.1 + 0.2, "0.30"},
      {0.125, "0.13"},
      {-0.125, "-0.13"},
      {0.375, "0.38"},
      {2.5, "2.50"},
      {0.005, "0.01"},
      {2.675, "2.68"},  // its double lies just below the half cent
      {1.004999, "1.00"},
      {-0.004, "0.00"},
      {-12.5, "-12.50"},
      {999999999999.99, "999999999999.99"},
      {5e12, "5000000000000.00"},
      {std::numeric_limits<double>::quiet_NaN(), "0.00"},
      {std::numeric_limits<double>::infinity(), "0.00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SaveManager::FormatAmount(c.value), c.text) << c.value;
  }
}

// The largest double has 309 digits before the point, so the formatter needs that much room.
// Multiplying it by 100 to round to cents would overflow to infinity, which must not end up as the
// "0.00" written for non-finite input.
TEST(SaveManagerAmount, HugeValuesStillFormatAsNumbers) {
  for (double value : {1e100, -1e200, std::numeric_limits<double>::max()}) {
    const std::string text = SaveManager::FormatAmount(value);
    // Has to be an ASSERT: with a shorter text, size() - 3 would wrap around and substr would
    // throw.
    ASSERT_GT(text.size(), 3u);
    EXPECT_EQ(text.substr(text.size() - 3), ".00");
    // These doubles have no fractional part, so the text loses nothing and must parse back to the
    // identical value. It also shows that ParseAmount accepts numbers beyond doubleMax; the range
    // check happens in the loads.
    EXPECT_EQ(SaveManager::ParseAmount(text), value) << text.substr(0, 20);
  }
}

// One leading sign and surrounding blanks are accepted. Exponents, hex, "inf" and "nan" are
// refused although strtod would take them, and trailing characters reject the whole text instead
// of yielding the leading number. Empty text is not a number here; the keys that read it as zero
// handle that themselves.
TEST(SaveManagerAmount, ParsesOnlyPlainDecimalText) {
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"1000.00", 1000.0},
      {"1234.57", 1234.57},
      {"-0.13", -0.13},
      {"+3", 3.0},
      {" 12.5\t", 12.5},
      {"7", 7.0},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"abc", std::nullopt},
      {"12,5", std::nullopt},
      {"1,000.00", std::nullopt},
      {"12.5x", std::nullopt},
      {"1e5", std::nullopt},
      {"0x10", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"--1", std::nullopt},
      {"+-1", std::nullopt},
      {"++1", std::nullopt},
      {"-+1", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SaveManager::ParseAmount(c.text), c.value) << '"' << c.text << '"';
  }
}

// Every amount key with its encoding rules.
struct AmountKey {
  const char* label;
  std::string_view key;
  // Member pointers let one loop run the same checks over every row, so a new amount key needs
  // just a new row in the table.
  void (SaveManager::*save)(double);
  double (SaveManager::*load)() const;
  // True when the save writes 999999999999.99 for larger amounts; false when it writes the amount
  // in full, which then fails the range check on load.
  bool capped;
  // True when a stored empty string is a legal zero that is read without a log line; false when it
  // counts as undecodable.
  bool emptyIsZero;
  // The key's default, returned for a missing key and also for text that does not decode or is out
  // of range.
  double missing;
};

// The balance and roulette prize keys are per mode and stand here in their offline form. That
// matches because the tests using this table leave the play mode unset, which reads as OFFLINE.
const AmountKey kAmountKeys[] = {
    {"balance", SaveManager::SAVE_KEY_HAVE_MEDAL_NUM, &SaveManager::SaveHaveMedalNum, &SaveManager::LoadHaveMedalNum,
     true, true, 1000.0},
    {"spin pay", SaveManager::SAVE_KEY_GET_PAY_COUNT, &SaveManager::SaveGetPayCount, &SaveManager::LoadGetPayCount,
     false, false, 0.0},
    {"win", SaveManager::SAVE_KEY_GET_MEDAL_NUM, &SaveManager::SaveGetMedalCount, &SaveManager::LoadGetMedalCount,
     false, false, 0.0},
    {"bet cost", SaveManager::SAVE_KEY_USE_MEDAL_NUM, &SaveManager::SaveUseMedalCount,
     &SaveManager::LoadUseMedalCount, false, false, 0.0},
    {"series medal sum", SaveManager::SAVE_KEY_FREE_SPIN_DURING_GET_SUM, &SaveManager::SaveFreeSpinDuringGetMedalSum,
     &SaveManager::LoadFreeSpinDuringGetMedalSum, true, true, 0.0},
    {"series pay sum", SaveManager::SAVE_KEY_FREE_SPIN_DURING_GET_PAY_SUM, &SaveManager::SaveFreeSpinDuringGetPaySum,
     &SaveManager::LoadFreeSpinDuringGetPaySum, true, true, 0.0},
    {"roulette prize sum", SaveManager::SAVE_KEY_CURRENT_BONUS_PAY, &SaveManager::SaveFreeSpinBonusPay,
     &SaveManager::LoadCurrentFreeSpinBonusPay, false, false, 0.0},
};

// Saving does not check the range, but loading does. An uncapped key given 5e12 stores
// "5000000000000.00" and then reads as 0.0, while a capped key stores and reads 999999999999.99.
// Saving -0.125 as the balance stores "-0.13", which reads back as 1000.0.
TEST_F(SaveManagerTest, AmountKeysStoreTextAndReadItBack) {
  // `loaded` empty: the text lies outside 0..doubleMax and reads as the default.
  const struct {
    double saved;
    const char* cappedText;
    const char* uncappedText;
    std::optional<double> cappedLoaded;
    std::optional<double> uncappedLoaded;
  } values[] = {
      {1234.567, "1234.57", "1234.57", 1234.57, 1234.57},
      {0.125, "0.13", "0.13", 0.13, 0.13},
      {-0.125, "-0.13", "-0.13", std::nullopt, std::nullopt},
      {5e12, "999999999999.99", "5000000000000.00", 999999999999.99, std::nullopt},
      {999999999999.99, "999999999999.99", "999999999999.99", 999999999999.99, 999999999999.99},
      {1e15, "999999999999.99", "1000000000000000.00", 999999999999.99, std::nullopt},
  };
  for (const AmountKey& k : kAmountKeys) {
    for (const auto& v : values) {
      SCOPED_TRACE(std::string(k.label) + " " + std::to_string(v.saved));
      (save_.*k.save)(v.saved);
      // Compares the raw text because a round trip through save and load would not notice a change
      // of the stored format.
      EXPECT_EQ(store_.GetString(k.key), k.capped ? v.cappedText : v.uncappedText);
      EXPECT_EQ((save_.*k.load)(), (k.capped ? v.cappedLoaded : v.uncappedLoaded).value_or(k.missing));
    }
  }
}

// Values no build of the game writes: each reads as its key's default (or a
// volume clamped into 0..1), and is logged once, cut short, not per read.
TEST_F(SaveManagerTest, ForeignValuesReadSafelyAndAreLoggedOnce) {
  const struct {
    const char* label;
    // Writes straight to the store, since the point is values that did not come through a
    // SaveManager save.
    std::function<void(platform::SettingsStore&)> write;
    // Returns double so that amounts, counts and volumes fit in one table; the small whole numbers
    // expected here are exact in a double.
    std::function<double(const SaveManager&)> load;
    double expected;
  } cases[] = {
      {"double sign", [](auto& s) { s.SetString("have_medal_num", "+-1"); },
       [](const SaveManager& m) { return m.LoadHaveMedalNum(); }, 1000.0},
      {"far above the ceiling", [](auto& s) { s.SetString("have_medal_num", "99999999999999999999999"); },
       [](const SaveManager& m) { return m.LoadHaveMedalNum(); }, 1000.0},
      {"negative balance", [](auto& s) { s.SetString("have_medal_num", "-50.00"); },
       [](const SaveManager& m) { return m.LoadHaveMedalNum(); }, 1000.0},
      {"negative series sum", [](auto& s) { s.SetString("free_Spin_During_Get_Medal_Sum", "-5.00"); },
       [](const SaveManager& m) { return m.LoadFreeSpinDuringGetMedalSum(); }, 0.0},
      {"endless free spins", [](auto& s) { s.SetInt("free_spin_game_num", std::numeric_limits<int>::max()); },
       [](const SaveManager& m) { return m.LoadFreeSpinGameNum(); }, 0.0},
      {"negative free spins", [](auto& s) { s.SetInt("free_spin_game_num", -3); },
       [](const SaveManager& m) { return m.LoadFreeSpinGameNum(); }, 0.0},
      {"shots awarded", [](auto& s) { s.SetInt("get_shateki_count", 1 << 30); },
       [](const SaveManager& m) { return m.LoadShatekiGameDefNum(); }, 0.0},
      {"shots made", [](auto& s) { s.SetInt("get_shateki_remain_count", -1); },
       [](const SaveManager& m) { return m.LoadShatekiGameRemainNum(); }, 0.0},
      {"negative volume", [](auto& s) { s.SetFloat("se_volume", -0.5f); },
       [](const SaveManager& m) { return m.LoadSeVolume(); }, 0.0},
      {"loud volume", [](auto& s) { s.SetFloat("bgm_volume", 40.0f); },
       [](const SaveManager& m) { return m.LoadBgmVolume(); }, 1.0},
      {"a megabyte of text", [](auto& s) { s.SetString("get_pay_count", std::string(1 << 20, '7') + "x"); },
       [](const SaveManager& m) { return m.LoadGetPayCount(); }, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Clears the store but not save_'s record of logged complaints. Three cases in a row damage
    // have_medal_num and each still expects a line, so that record has to compare the complaint
    // and not just the key.
    store_.DeleteAll();
    c.write(store_);
    platform::ScopedLogCapture log;
    // Three reads of an unchanged bad value must add up to a single log line.
    for (int read = 0; read < 3; ++read) EXPECT_EQ(c.load(save_), c.expected);
    EXPECT_EQ(std::count(log.Text().begin(), log.Text().end(), '\n'), 1) << log.Text();
    // The last case stores 1048576 digits and an "x". The limit leaves room for the key and
    // message around the shortened value, but fails if the whole text is logged.
    EXPECT_LT(log.Text().size(), 300u) << log.Text().substr(0, 300);
  }
}

// Legal extremes still read as written.
TEST_F(SaveManagerTest, CountsAtTheEdgeOfTheirRangeReadAsWritten) {
  platform::ScopedLogCapture log;
  // 100 and 10 equal MAX_FREE_SPINS_LEFT and MAX_SHOTS, so both upper limits are inclusive;
  // lowering either constant makes this test fail.
  save_.SaveFreeSpinGameNum(100);
  EXPECT_EQ(save_.LoadFreeSpinGameNum(), 100);
  save_.SaveShatekiGameDefNum(10);
  EXPECT_EQ(save_.LoadShatekiGameDefNum(), 10);
  save_.SaveShatekiGameRemainNum(10);
  EXPECT_EQ(save_.LoadShatekiGameRemainNum(), 10);
  save_.SaveSeVolume(0.0f);
  EXPECT_EQ(save_.LoadSeVolume(), 0.0f);
  // Zero is a legal balance. If it were taken for a missing value, a player who had lost
  // everything would come back with 1000 medals.
  save_.SaveHaveMedalNum(0.0);
  EXPECT_EQ(save_.LoadHaveMedalNum(), 0.0);
  EXPECT_TRUE(log.Text().empty()) << log.Text();
}

TEST_F(SaveManagerTest, EmptyTextReadsAsZeroOnlyOnTheBalanceAndSeriesSums) {
  for (const AmountKey& k : kAmountKeys) {
    SCOPED_TRACE(k.label);
    store_.SetString(k.key, "");
    platform::ScopedLogCapture log;
    // For the balance this separates the two outcomes, 0.0 against a default of 1000.0. The other
    // keys default to 0.0, so there the value alone cannot show which path was taken.
    EXPECT_EQ((save_.*k.load)(), k.emptyIsZero ? 0.0 : k.missing);
    // This tells the paths apart for the remaining keys: an accepted empty text is silent, a
    // rejected one is logged.
    EXPECT_EQ(log.Text().empty(), k.emptyIsZero) << log.Text();
  }
}

TEST_F(SaveManagerTest, UndecodableAmountsReadAsDefaultAndStayStored) {
  const struct {
    const char* label;
    std::function<void(platform::SettingsStore&, std::string_view)> write;
  } damage[] = {
      {"letters", [](platform::SettingsStore& s, std::string_view key) { s.SetString(key, "abc"); }},
      {"decimal comma", [](platform::SettingsStore& s, std::string_view key) { s.SetString(key, "12,5"); }},
      {"an int", [](platform::SettingsStore& s, std::string_view key) { s.SetInt(key, 500); }},
      {"a float", [](platform::SettingsStore& s, std::string_view key) { s.SetFloat(key, 2.5f); }},
  };
  for (const AmountKey& k : kAmountKeys) {
    for (const auto& d : damage) {
      SCOPED_TRACE(std::string(k.label) + ", " + d.label);
      store_.DeleteAll();
      d.write(store_, k.key);
      // Both getters are sampled because the damage may be text or a number. Comparing before with
      // after works without relying on what a getter returns for a value of another type.
      const std::optional<std::string> before = store_.GetString(k.key);
      const std::optional<int> beforeInt = store_.GetInt(k.key);
      platform::ScopedLogCapture log;
      EXPECT_EQ((save_.*k.load)(), k.missing);
      // The same manager meets four kinds of damage on one key in turn, and each of them has to be
      // reported anew.
      EXPECT_TRUE(log.Contains(std::string(k.key))) << log.Text();
      EXPECT_EQ(store_.GetString(k.key), before) << "the bad value stays until overwritten";
      EXPECT_EQ(store_.GetInt(k.key), beforeInt);

      (save_.*k.save)(42.0);
      // The save must replace the bad value whatever its type was, so a damaged key recovers with
      // the next normal write.
      EXPECT_EQ((save_.*k.load)(), 42.0);
    }
  }
}

// The good and bad lists sit on both sides of each limit: bet index 0 to 14, reel cell 0 to 21,
// bonus cells 0 to 10. For the sequence 8 is the last valid value, so the enum's MAX of 9 is
// itself rejected.
TEST_F(SaveManagerTest, OutOfRangeOrMistypedIntsReadAsDefault) {
  const struct {
    const char* label;
    std::string key;
    std::function<int(const SaveManager&)> load;
    std::vector<int> good;
    std::vector<int> bad;
  } cases[] = {
      {"bet index", "play_bet_num", [](const SaveManager& s) { return s.LoadPlayBetNum(); }, {0, 7, 14}, {-1, 15, 999}},
      {"reel 1", "reel_position_00", [](const SaveManager& s) { return s.LoadReelPosition(0); }, {0, 21}, {-1, 22}},
      {"reel 5", "reel_position_04", [](const SaveManager& s) { return s.LoadReelPosition(4); }, {0, 13, 21},
       {-5, 22, 1000}},
      {"sequence", "game_sequence", [](const SaveManager& s) { return static_cast<int>(s.LoadGameSequence()); },
       {0, 4, 8}, {-1, 9, 100}},
      {"spin type", "spin_mode", [](const SaveManager& s) { return s.LoadSpinType(); }, {0, 1}, {-1, 2}},
      {"language", "language_type", [](const SaveManager& s) { return s.LoadLanguageType(); }, {0, 1}, {2, -1}},
      {"bonus cells", "key_bns_count", [](const SaveManager& s) { return s.LoadBnsNum(); }, {0, 10}, {-1, 11}},
      {"play mode", "gameplay_mode", [](const SaveManager& s) { return static_cast<int>(s.LoadGamePlayMode()); },
       {0, 1}, {2, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    for (int v : c.good) {
      store_.SetInt(c.key, v);
      platform::ScopedLogCapture log;
      EXPECT_EQ(c.load(save_), v);
      // Needed for the value 0, which equals the default: the silent log is what shows it was
      // accepted and not replaced.
      EXPECT_TRUE(log.Text().empty()) << log.Text();
    }
    for (int v : c.bad) {
      store_.SetInt(c.key, v);
      platform::ScopedLogCapture log;
      EXPECT_EQ(c.load(save_), 0) << v;
      // A different bad value under the same key is a new complaint, so each one in the list must
      // be logged.
      EXPECT_TRUE(log.Contains(c.key)) << log.Text();
      EXPECT_EQ(store_.GetInt(c.key), v) << "the bad value stays until overwritten";
    }
    // As a number, 3 would be in range for the bet index, reels, sequence and bonus cells. Reading
    // 0 there shows that text is not converted to an int.
    store_.SetString(c.key, "3");
    platform::ScopedLogCapture log;
    EXPECT_EQ(c.load(save_), 0);
    EXPECT_TRUE(log.Contains(c.key)) << log.Text();
    // Leaves the store empty for the next row, so no row depends on what an earlier one planted.
    store_.DeleteKey(c.key);
  }
}

// A test for "not zero" would wrongly accept 2 and -1, and a lenient conversion would accept the
// text or float form of one.
TEST_F(SaveManagerTest, BoolsAreTrueOnlyForAStoredOne) {
  const struct {
    const char* label;
    std::function<void(platform::SettingsStore&, const std::string&)> write;
    bool expected;
  } cases[] = {
      {"1", [](platform::SettingsStore& s, const std::string& k) { s.SetInt(k, 1); }, true},
      {"0", [](platform::SettingsStore& s, const std::string& k) { s.SetInt(k, 0); }, false},
      {"2", [](platform::SettingsStore& s, const std::string& k) { s.SetInt(k, 2); }, false},
      {"-1", [](platform::SettingsStore& s, const std::string& k) { s.SetInt(k, -1); }, false},
      {"text 1", [](platform::SettingsStore& s, const std::string& k) { s.SetString(k, "1"); }, false},
      {"float 1", [](platform::SettingsStore& s, const std::string& k) { s.SetFloat(k, 1.0f); }, false},
  };
  const struct {
    std::string key;
    std::function<bool(const SaveManager&)> load;
  } keys[] = {
      {"free_spin_begin", [](const SaveManager& s) { return s.LoadFreeSpinBegin(); }},
      {"free_spin_add", [](const SaveManager& s) { return s.LoadFreeSpinAdd(); }},
      {"free_spin_bonus_kind_7", [](const SaveManager& s) { return s.LoadFreeSpinBonusState(7); }},
      {"tomira_collection:showed_illust:12", [](const SaveManager& s) { return s.LoadTomiraCollectionShowedIllust(12); }},
  };
  for (const auto& k : keys) {
    for (const auto& c : cases) {
      SCOPED_TRACE(k.key + " = " + c.label);
      // Writes over the previous row's value, which may have had another type, so the key moves
      // from int to text to float.
      c.write(store_, k.key);
      EXPECT_EQ(k.load(save_), c.expected);
    }
  }
  // free_spin_begin still holds the float from the last row, so this save also has to change the
  // stored type back to int.
  save_.SaveFreeSpinBegin(true);
  save_.SaveFreeSpinAdd(false);
  save_.SaveTomiraCollectionShowedIllust(12, true);
  EXPECT_EQ(store_.GetInt("free_spin_begin"), 1);
  // False is stored as an explicit 0; the key is not removed.
  EXPECT_EQ(store_.GetInt("free_spin_add"), 0);
  EXPECT_TRUE(save_.LoadTomiraCollectionShowedIllust(12));
}

// A value kept once per play mode: how to write it, how to read it, the
// offline key it lives under.
struct PerModeValue {
  const char* label;
  std::string offlineKey;
  std::function<void(SaveManager&)> write;
  // The value written must differ from the key's default, for example 77.5 against 1000 or cell 19
  // against 0. Otherwise the check that the other mode does not see it could not pass.
  std::function<bool(const SaveManager&)> readsWritten;
};

// Returns 24 entries: four single values, five reels and fifteen roulette slots.
std::vector<PerModeValue> PerModeValues() {
  std::vector<PerModeValue> values = {
      {"balance", "have_medal_num", [](SaveManager& s) { s.SaveHaveMedalNum(77.5); },
       [](const SaveManager& s) { return s.LoadHaveMedalNum() == 77.5; }},
      {"bet", "play_bet_num", [](SaveManager& s) { s.SavePlayBetNum(9); },
       [](const SaveManager& s) { return s.LoadPlayBetNum() == 9; }},
      {"roulette prize sum", "free_spin_current_bonus_pay", [](SaveManager& s) { s.SaveFreeSpinBonusPay(80); },
       [](const SaveManager& s) { return s.LoadCurrentFreeSpinBonusPay() == 80; }},
      {"time bonus date", "date_time_now", [](SaveManager& s) { s.SaveGetDateTimeNow("2026-12-23T10:00:00"); },
       [](const SaveManager& s) { return s.LoadGetDateTimeNow() == "2026-12-23T10:00:00"; }},
  };
  // The lambdas capture reel by value because they run after this loop has ended; a reference
  // would dangle.
  for (int reel = 0; reel < 5; ++reel) {
    values.push_back({"reel position", "reel_position_0" + std::to_string(reel),
                      [reel](SaveManager& s) { s.SaveReelPosition(reel, 19); },
                      [reel](const SaveManager& s) { return s.LoadReelPosition(reel) == 19; }});
  }
  // The slot number belongs to the offline key, so the online suffix follows it: slot 14 becomes
  // "free_spin_bonus_kind_14_online".
  for (int slot = 0; slot < SaveManager::BONUS_SLOT_NUM; ++slot) {
    values.push_back({"roulette pick", "free_spin_bonus_kind_" + std::to_string(slot),
                      [slot](SaveManager& s) { s.SaveFreeSpinBonusState(slot); },
                      [slot](const SaveManager& s) { return s.LoadFreeSpinBonusState(slot); }});
  }
  return values;
}

TEST_F(SaveManagerTest, PerModeValuesUseTheOnlineKeysInOnlineMode) {
  for (const PerModeValue& v : PerModeValues()) {
    SCOPED_TRACE(v.offlineKey);
    // This also removes the stored play mode, so the mode has to be set after it.
    store_.DeleteAll();
    save_.SaveGamePlayMode(Mode::ONLINE);
    v.write(save_);
    EXPECT_TRUE(store_.HasKey(v.offlineKey + "_online"));
    EXPECT_FALSE(store_.HasKey(v.offlineKey));
    EXPECT_TRUE(v.readsWritten(save_));

    // The same manager object is kept across the switch, so this fails if it remembers the mode
    // instead of reading it again on each access.
    save_.SaveGamePlayMode(Mode::OFFLINE);
    // Just the online key exists at this point, so the offline read has to fall back to its
    // default.
    EXPECT_FALSE(v.readsWritten(save_)) << "offline mode must not see the online value";
    v.write(save_);
    EXPECT_TRUE(store_.HasKey(v.offlineKey));
    EXPECT_TRUE(v.readsWritten(save_));
  }
}

// Everything is saved in online mode and read back in offline mode. The numbers differ from the
// defaults, so a load that looked under a per-mode key would return the default and fail.
TEST_F(SaveManagerTest, SharedValuesIgnoreThePlayMode) {
  save_.SaveGamePlayMode(Mode::ONLINE);
  save_.SaveGetPayCount(50);
  save_.SaveGetMedalCount(12);
  save_.SaveUseMedalCount(30);
  save_.SaveFreeSpinDuringGetMedalSum(100);
  save_.SaveFreeSpinDuringGetPaySum(200);
  save_.SaveFreeSpinGameNum(7);
  save_.SaveShatekiGameDefNum(2);
  save_.SaveShatekiGameRemainNum(1);
  save_.SaveFreeSpinBegin(true);
  save_.SaveFreeSpinAdd(true);
  save_.SaveSpinType(1);
  save_.SaveGameSequence(Sequence::SEQUENCE_6);
  save_.SaveBnsNum(5);
  save_.SaveLanguageType(1);
  save_.SaveBgmVolume(0.5f);
  save_.SaveSeVolume(0.25f);
  save_.SaveUserId("player-1");
  save_.SaveBeforeClientVersion(SaveManager::CLIENT_VERSION);
  save_.SaveTomiraCollectionShowAbout("2026-12-24T00:00:00");

  for (std::string_view key :
       {SaveManager::SAVE_KEY_GET_PAY_COUNT, SaveManager::SAVE_KEY_GET_MEDAL_NUM, SaveManager::SAVE_KEY_USE_MEDAL_NUM,
        SaveManager::SAVE_KEY_FREE_SPIN_DURING_GET_SUM, SaveManager::SAVE_KEY_FREE_SPIN_DURING_GET_PAY_SUM,
        SaveManager::SAVE_KEY_FREE_SPIN_GAME_NUM, SaveManager::SAVE_KEY_GET_SHATEKI_COUNT,
        SaveManager::SAVE_KEY_GET_SHATEKI_REMAIN_COUNT, SaveManager::SAVE_KEY_FREE_SPIN_BEGIN,
        SaveManager::SAVE_KEY_FREE_SPIN_ADD, SaveManager::SAVE_KEY_SPIN_MODE, SaveManager::SAVE_KEY_GAME_SEQUENCE,
        SaveManager::SAVE_KEY_BNS_COUNT, SaveManager::SAVE_KEY_LANGUAGE_TYPE, SaveManager::SAVE_KEY_BGM_VOLUME,
        SaveManager::SAVE_KEY_SE_VOLUME, SaveManager::SAVE_KEY_USER_ID, SaveManager::SAVE_KEY_BEFORE_CLIENT_VERSION,
        SaveManager::SAVE_KEY_TOMIRA_COLLECTION_SHOW_ABOUT}) {
    EXPECT_TRUE(store_.HasKey(key)) << key;
    EXPECT_FALSE(store_.HasKey(std::string(key) + "_online")) << key;
  }
  // 19 shared keys and the play mode itself.
  EXPECT_EQ(store_.Size(), 20u);
  save_.SaveGamePlayMode(Mode::OFFLINE);
  EXPECT_EQ(save_.LoadGetPayCount(), 50);
  EXPECT_EQ(save_.LoadGetMedalCount(), 12);
  EXPECT_EQ(save_.LoadUseMedalCount(), 30);
  EXPECT_EQ(save_.LoadFreeSpinDuringGetMedalSum(), 100);
  EXPECT_EQ(save_.LoadFreeSpinDuringGetPaySum(), 200);
  EXPECT_EQ(save_.LoadFreeSpinGameNum(), 7);
  EXPECT_EQ(save_.LoadShatekiGameDefNum(), 2);
  EXPECT_EQ(save_.LoadShatekiGameRemainNum(), 1);
  EXPECT_TRUE(save_.LoadFreeSpinBegin());
  EXPECT_TRUE(save_.LoadFreeSpinAdd());
  EXPECT_EQ(save_.LoadSpinType(), 1);
  EXPECT_EQ(save_.LoadGameSequence(), Sequence::SEQUENCE_6);
  EXPECT_EQ(save_.LoadBnsNum(), 5);
  EXPECT_EQ(save_.LoadLanguageType(), 1);
  EXPECT_EQ(save_.LoadBgmVolume(), 0.5f);
  EXPECT_EQ(save_.LoadSeVolume(), 0.25f);
  EXPECT_EQ(save_.LoadUserId(), "player-1");
  // SaveManager has a save but no load for this value, so the store is read directly.
  EXPECT_EQ(store_.GetInt("before_client_version"), 1080);
  EXPECT_EQ(save_.LoadTomiraCollectionShowAbout(), "2026-12-24T00:00:00");
}

// The picks overlap at slots 0 and 14 and differ at 5 and 3. The shared slots show that deleting
// offline picks spares the online ones, and slot 3 shows that nothing leaks from one mode to the
// other.
TEST_F(SaveManagerTest, DeletingPicksTouchesOnlyTheCurrentMode) {
  save_.SaveGamePlayMode(Mode::ONLINE);
  for (int slot : {0, 5, 14}) save_.SaveFreeSpinBonusState(slot);
  save_.SaveGamePlayMode(Mode::OFFLINE);
  for (int slot : {0, 3, 14}) save_.SaveFreeSpinBonusState(slot);

  // Has to clear the whole range, including slots 0 and 14 at its two ends.
  save_.DeleteFreeSpinBonusState();
  for (int slot = 0; slot < SaveManager::BONUS_SLOT_NUM; ++slot) {
    EXPECT_FALSE(save_.LoadFreeSpinBonusState(slot)) << slot;
  }
  save_.SaveGamePlayMode(Mode::ONLINE);
  for (int slot = 0; slot < SaveManager::BONUS_SLOT_NUM; ++slot) {
    // Requires an exact match: online slots 0, 5 and 14 are still set and the other twelve are
    // not.
    EXPECT_EQ(save_.LoadFreeSpinBonusState(slot), slot == 0 || slot == 5 || slot == 14) << slot;
  }
}

TEST_F(SaveManagerTest, DeletesRemoveTheirKeys) {
  save_.SaveGetMedalCount(1);
  save_.SaveUseMedalCount(2);
  save_.SaveFreeSpinDuringGetMedalSum(3);
  save_.SaveFreeSpinDuringGetPaySum(4);
  save_.SaveFreeSpinBonusPay(5);
  save_.SaveUserId("u");
  save_.SaveHaveMedalNum(6);
  save_.DeleteGetMedalCount();
  save_.DeleteUseMedalCount();
  save_.DeletFreeSpinDuringGetMedalSum();
  save_.DeletFreeSpinDuringGetPaySum();
  save_.DeleteFreeSpinBonusPay();
  save_.DeleteUserId();
  // Seven values were saved and six deleted, so the balance is what remains. The play mode was not
  // saved here and adds no key.
  EXPECT_EQ(store_.Size(), 1u);
  EXPECT_TRUE(save_.IsMedalSaveExist());
  save_.DeleteAllKey();
  EXPECT_EQ(store_.Size(), 0u);
  EXPECT_EQ(save_.LoadHaveMedalNum(), 1000.0);
}

// -1 and 15 lie just outside the slots, -1 and 5 just outside the reels. The cell number 3 is
// legal, so it is the reel index that gets the save dropped.
TEST_F(SaveManagerTest, OutOfRangeSlotsAndReelsAreIgnored) {
  for (int slot : {-1, SaveManager::BONUS_SLOT_NUM}) {
    save_.SaveFreeSpinBonusState(slot);
    EXPECT_FALSE(save_.LoadFreeSpinBonusState(slot));
  }
  for (int reel : {-1, 5}) {
    save_.SaveReelPosition(reel, 3);
    EXPECT_EQ(save_.LoadReelPosition(reel), 0);
  }
  // Catches a save that builds a key from the bad index, such as "free_spin_bonus_kind_15" or
  // "reel_position_05".
  EXPECT_EQ(store_.Size(), 0u);
}

// Checks the text form: 32 lower-case hex digits in groups of 8-4-4-4-12, joined by four dashes.
// Version and variant digits are not examined.
bool IsGuid(const std::string& id) {
  if (id.size() != 36) return false;
  for (std::size_t i = 0; i < id.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    // Rejects both a missing dash at one of the four positions and a dash anywhere else.
    if (dash != (id[i] == '-')) return false;
    if (!dash && !((id[i] >= '0' && id[i] <= '9') || (id[i] >= 'a' && id[i] <= 'f'))) return false;
  }
  return true;
}

TEST_F(SaveManagerTest, DeviceIdIsMadeOnceAndKept) {
  const std::string id = save_.LoadLoginDeviceID();
  EXPECT_TRUE(IsGuid(id)) << id;
  // The first load must have saved the very ID it returned, or the next start would produce a
  // different one.
  EXPECT_EQ(store_.GetString("login_device_id"), id);
  EXPECT_EQ(save_.LoadLoginDeviceID(), id);
  EXPECT_EQ(save_.LoadLoginDeviceID(), id);

  // A second empty store stands for another installation.
  platform::MemorySettingsStore other;
  EXPECT_NE(SaveManager(other).LoadLoginDeviceID(), id) << "ids are random per install";
}

// Unlike other bad values, which stay until a later save, a damaged ID is overwritten by the load
// itself. The second load must then return the replacement and not make another.
TEST_F(SaveManagerTest, DamagedDeviceIdIsReplacedOnce) {
  store_.SetInt("login_device_id", 5);
  platform::ScopedLogCapture log;
  const std::string id = save_.LoadLoginDeviceID();
  EXPECT_TRUE(IsGuid(id)) << id;
  EXPECT_TRUE(log.Contains("login_device_id")) << log.Text();
  EXPECT_EQ(save_.LoadLoginDeviceID(), id);
}

TEST(SaveManagerOnDisk, ValuesRoundTripThroughTheSqliteStore) {
  // The process ID in the name keeps test processes running at the same time out of each other's
  // directory.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tomira-save-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "settings.db";
  std::string deviceId;
  {
    // The block ends the life of this store before the file is opened again, so the second half
    // reads what reached the disk and not what was still in memory.
    platform::SqliteSettingsStore store(file);
    // An in-memory store would carry nothing into the second block, so continuing would only
    // produce misleading failures.
    ASSERT_FALSE(store.IsInMemory());
    SaveManager save(store);
    save.SaveHaveMedalNum(1234.567);
    save.SavePlayBetNum(11);
    save.SaveReelPosition(2, 19);
    save.SaveFreeSpinBonusState(4);
    save.SaveBgmVolume(0.75f);
    save.SaveGameSequence(Sequence::SEQUENCE_4);
    deviceId = save.LoadLoginDeviceID();
    // Planted through the store because SaveGetPayCount writes '.' as the decimal point and cannot
    // produce this text.
    store.SetString(SaveManager::SAVE_KEY_GET_PAY_COUNT, "12,5");
    // The second block relies on these values being in the file, so they are committed while the
    // store is still open.
    store.Commit();
  }
  {
    platform::SqliteSettingsStore store(file);
    SaveManager save(store);
    EXPECT_EQ(store.GetString("have_medal_num"), "1234.57");
    // The third decimal was lost on saving: 1234.567 became "1234.57", and that is what a
    // restarted game sees.
    EXPECT_EQ(save.LoadHaveMedalNum(), 1234.57);
    EXPECT_EQ(save.LoadPlayBetNum(), 11);
    EXPECT_EQ(save.LoadReelPosition(2), 19);
    EXPECT_TRUE(save.LoadFreeSpinBonusState(4));
    EXPECT_EQ(save.LoadBgmVolume(), 0.75f);
    EXPECT_EQ(save.LoadGameSequence(), Sequence::SEQUENCE_4);
    EXPECT_EQ(save.LoadLoginDeviceID(), deviceId);
    platform::ScopedLogCapture log;
    // The manager in this block is new and has logged nothing, so damage that survived the restart
    // is reported again.
    EXPECT_EQ(save.LoadGetPayCount(), 0.0);
    EXPECT_TRUE(log.Contains("get_pay_count")) << log.Text();
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tomira
