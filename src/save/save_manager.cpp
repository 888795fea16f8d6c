/*
 * Keeps the game's state in a settings store, one key per value. Loads use the Reader from In() to
 * check type and range, so a missing or damaged value becomes a default instead of reaching the
 * game. Bet, balance, bonus state, bonus pay, date text and reel positions have keys per play
 * mode; the mode is read from the store at each such call, so SaveGamePlayMode must come before
 * saves meant for that mode. Amounts are stored as text with two decimals. Loads share
 * reportedKeys_, which keeps a repeated bad value from filling the log.
 */
#include "save/save_manager.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "platform/log/log.hpp"

namespace tomira {
namespace {

using Mode = SaveManager::GAMEPLAY_MODE_TYPE;

// The earliest date, as the collection's about screen stores day texts.
constexpr std::string_view kEarliestDay = "0001-01-01T00:00:00";

// Limits for the checks on load. Reels, bet steps and cells are counts, so the highest valid index
// is one less (bet 14, cell 21); the shot and free-spin limits are themselves valid values.
constexpr int kReels = 5;
constexpr int kBetSteps = 15;
constexpr int kCells = 22;
constexpr int kMaxShots = SaveManager::MAX_SHOTS;
constexpr int kMaxFreeSpinsLeft = SaveManager::MAX_FREE_SPINS_LEFT;

// Key texts of both modes, built once (the roulette picks are hot).
struct ModeKeys {
  std::array<std::string, SaveManager::BONUS_SLOT_NUM> bonusState;
  std::array<std::string, kReels> reelPosition;
  std::string playBet, haveMedal, currentBonusPay, dateTimeNow;

  // A numbered key is base text, then number, then mode suffix. Changing that order would change
  // the keys, and values already stored would no longer be found.
  explicit ModeKeys(std::string_view suffix) {
    for (int i = 0; i < SaveManager::BONUS_SLOT_NUM; ++i) {
      bonusState[i] = std::string(SaveManager::SAVE_KEY_FREE_SPIN_BONUS_STATE) + std::to_string(i) + std::string(suffix);
    }
    for (int i = 0; i < kReels; ++i) {
      reelPosition[i] = std::string(SaveManager::SAVE_KEY_REEL_POSITION) + std::to_string(i) + std::string(suffix);
    }
    playBet = std::string(SaveManager::SAVE_KEY_PLAY_BET_NUM) + std::string(suffix);
    haveMedal = std::string(SaveManager::SAVE_KEY_HAVE_MEDAL_NUM) + std::string(suffix);
    currentBonusPay = std::string(SaveManager::SAVE_KEY_CURRENT_BONUS_PAY) + std::string(suffix);
    dateTimeNow = std::string(SaveManager::SAVE_KEY_GET_DATE_TIME_NOW) + std::string(suffix);
  }
};

// The two sets are built on first use and live until the program ends, so the returned reference
// stays valid. A mode other than ONLINE gets the offline keys.
const ModeKeys& KeysFor(Mode mode) {
  static const ModeKeys offline("");
  static const ModeKeys online(SaveManager::KEY_ONLINE_STRING_ADD);
  return mode == Mode::ONLINE ? online : offline;
}

// Outside text is cut before it reaches the log: a foreign value may be huge.
std::string Shown(std::string_view text) {
  constexpr std::size_t kShown = 80;
  if (text.size() <= kShown) return "\"" + std::string(text) + "\"";
  return "\"" + std::string(text.substr(0, kShown)) + "\"... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace

// Reads typed values for the accessors; a bad value is logged once per key
// and value, not on every read.
class SaveManager::Reader {
 public:
  // Holds references only, so the store and the map must outlive it. The map is changed even by
  // the const read methods.
  Reader(const platform::SettingsStore& store, std::unordered_map<std::string, std::string>& reported)
      : store_(store), reported_(reported) {}

  // An int key whose value must lie in [lo, hi]; anything else reads as `def`.
  int Int(std::string_view key, int def, int lo, int hi) const {
    // A missing key is normal, as on a first start, and gives the default without a log line.
    if (!store_.HasKey(key)) return def;
    const std::optional<int> v = store_.GetInt(key);
    if (!v) return Bad(key, "does not hold an integer", def);
    // Out of range gives the default, not the nearest limit: with a range of 0 to 14, a stored 15
    // reads as 0 if that is the default.
    if (*v < lo || *v > hi) return Bad(key, "holds " + std::to_string(*v) + ", out of range", def);
    return Good(key, *v);
  }

  // Only a stored 1 is true. A missing key, another type or a number such as 2 reads as false, and
  // nothing is logged.
  bool Bool(std::string_view key) const {
    const std::optional<int> v = store_.GetInt(key);
    return v && *v == 1;
  }

  // A float key clamped to [lo, hi]; not a number reads as `def`.
  float Float(std::string_view key, float def, float lo, float hi) const {
    if (!store_.HasKey(key)) return def;
    const std::optional<float> v = store_.GetFloat(key);
    // NaN must be caught before the range test: it compares false with both limits and would pass
    // as a good value.
    if (!v || !std::isfinite(*v)) return Bad(key, "does not hold a number", def);
    if (*v < lo || *v > hi) {
      // Unlike Int, the nearest limit is used: 1.5 in the range 0 to 1 reads as 1, and the log
      // names that value instead of the default.
      const float clamped = std::clamp(*v, lo, hi);
      return Bad(key, "holds " + std::to_string(*v) + ", out of range", clamped, "using " + std::to_string(clamped));
    }
    return Good(key, *v);
  }

  // Gives nullopt both for a missing key and for a value that is not a text; only the second is
  // logged.
  std::optional<std::string> String(std::string_view key) const {
    if (!store_.HasKey(key)) return std::nullopt;
    std::optional<std::string> v = store_.GetString(key);
    // v is empty here, so passing it as the fallback returns nullopt.
    if (!v) return Bad(key, "does not hold a text", v);
    return Good(key, std::move(v));
  }

  // An amount in [0, doubleMax]; nothing we write lies outside it.
  // `emptyIsZero`: the balance and the two series sums read an empty text as 0.
  double Amount(std::string_view key, double def, bool emptyIsZero) const {
    if (!store_.HasKey(key)) return def;
    const std::optional<std::string> text = store_.GetString(key);
    if (!text) return Bad(key, "does not hold a text", def);
    // Must come before ParseAmount, which rejects empty text; otherwise an empty balance would
    // read as the default instead of 0.
    if (text->empty() && emptyIsZero) return 0.0;
    const std::optional<double> v = SaveManager::ParseAmount(*text);
    if (!v) return Bad(key, "holds " + Shown(*text) + ", not a number", def);
    // The upper limit itself is allowed, since SaveAmount stores capped values as exactly that.
    if (*v < 0.0 || *v > SaveManager::doubleMax) return Bad(key, "holds " + Shown(*text) + ", out of range", def);
    return Good(key, *v);
  }

 private:
  // A key that reads well again is forgotten, so a later bad value is logged.
  template <typename T>
  T Good(std::string_view key, T value) const {
    // With nothing reported, the usual case, this avoids building a string for the lookup on each
    // good read.
    if (!reported_.empty()) {
      if (const auto it = reported_.find(std::string(key)); it != reported_.end()) reported_.erase(it);
    }
    return value;
  }

  template <typename T>
  T Bad(std::string_view key, const std::string& why, T fallback, const std::string& action = "using its default") const {
    // try_emplace leaves an existing entry alone, so fresh means the key had no report yet. The
    // reason text can hold the value: "holds 15, out of range" is logged once however often it is
    // read, while a change to 16 gives a new line.
    auto [it, fresh] = reported_.try_emplace(std::string(key), why);
    if (fresh || it->second != why) {
      it->second = why;
      platform::Log("SaveManager: \"" + std::string(key) + "\" " + why + "; " + action);
    }
    // The stored value is left as it is; only the caller sees the fallback.
    return fallback;
  }

  const platform::SettingsStore& store_;
  std::unordered_map<std::string, std::string>& reported_;
};

namespace {

// With capped, larger values and plus infinity are stored as doubleMax. Without it, infinity
// reaches FormatAmount and becomes "0.00". NaN becomes "0.00" either way, as it fails the
// comparison.
void SaveAmount(platform::SettingsStore& store, std::string_view key, double value, bool capped) {
  if (capped && value >= SaveManager::doubleMax) value = SaveManager::doubleMax;
  store.SetString(key, SaveManager::FormatAmount(value));
}

}  // namespace

// Made anew for each read and cheap to make. What must last between reads, the reported keys,
// lives in the manager.
SaveManager::Reader SaveManager::In() const { return Reader(store_, reportedKeys_); }

std::string SaveManager::FormatAmount(double value) {
  if (!std::isfinite(value)) value = 0.0;
  // Half cents round away from zero. A value counts as a half cent when it
  // is one to the double's precision (0.125 exactly, or 2.675, whose double
  // lies just below); every other value rounds to its nearest cent.
  const double scaled = value * 200.0;
  // Scaled by 200, a half cent is an odd whole number: 2.675 gives 535, and (535 + 1) / 200 is
  // 2.68. The remainder is tested against 0, not 1, because fmod keeps the sign: -0.125 gives -25,
  // remainder -1, and ends as -0.13. The 9.0e15 limit stays below 2^53, past which doubles cannot
  // hold every whole number and adding 1 may have no effect.
  if (std::abs(scaled) < 9.0e15 && std::trunc(scaled) == scaled && std::fmod(scaled, 2.0) != 0.0) {
    value = (scaled + (value > 0 ? 1.0 : -1.0)) / 200.0;
  }
  // Room for the largest double in fixed notation (309 digits).
  char buf[320];
  // to_chars ignores the locale, so the decimal sign is always a point and ParseAmount can read
  // the text on any system.
  const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 2);
  if (result.ec != std::errc{}) return "0.00";
  std::string text(buf, result.ptr);
  // A small negative value such as -0.001 rounds to "-0.00"; the sign is dropped so that zero has
  // one form.
  if (text == "-0.00") text = "0.00";
  return text;
}

// Reads a plain decimal number with optional spaces or tabs around it. Anything else gives
// nullopt, so the caller can tell bad text from a real 0.
std::optional<double> SaveManager::ParseAmount(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  // from_chars accepts a leading '-' but not a '+', so the plus is removed by hand.
  if (text.front() == '+') {
    text.remove_prefix(1);
    // One sign at most: from_chars would take the '-' of "+-1".
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) return std::nullopt;
  }
  double value = 0.0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  // The whole text must be used up: "12.5x" stops at the x, and "1e5" stops at the e because only
  // fixed notation is allowed. from_chars also accepts "inf" and "nan", hence the last test.
  if (result.ec != std::errc{} || result.ptr != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// ---- play mode -------------------------------------------------------------

void SaveManager::SaveGamePlayMode(GAMEPLAY_MODE_TYPE mode) {
  store_.SetInt(SAVE_KEY_GAMEPLAY_MODE_TYPE, static_cast<int>(mode));
}

// A missing or bad mode reads as 0. The result picks the key set for the calls that use KeysFor,
// so a mode change takes effect at the next call, and no values are carried over from one mode to
// the other.
SaveManager::GAMEPLAY_MODE_TYPE SaveManager::LoadGamePlayMode() const {
  return static_cast<GAMEPLAY_MODE_TYPE>(In().Int(SAVE_KEY_GAMEPLAY_MODE_TYPE, 0, 0, 1));
}

// ---- bet and balance -------------------------------------------------------

void SaveManager::SavePlayBetNum(int index) { store_.SetInt(KeysFor(LoadGamePlayMode()).playBet, index); }
int SaveManager::LoadPlayBetNum() const {
  return In().Int(KeysFor(LoadGamePlayMode()).playBet, 0, 0, kBetSteps - 1);
}

// Capped at doubleMax; a larger text would be refused on load and the balance would fall back to
// its default.
void SaveManager::SaveHaveMedalNum(double medals) {
  SaveAmount(store_, KeysFor(LoadGamePlayMode()).haveMedal, medals, true);
}
// A missing key gives the starting balance, while an empty text gives 0.
double SaveManager::LoadHaveMedalNum() const {
  return In().Amount(KeysFor(LoadGamePlayMode()).haveMedal, DEFAULT_HAVE_MEDAL_NUM, true);
}
// Tests only that the key is there, so it is true even when the value cannot be read.
bool SaveManager::IsMedalSaveExist() const { return store_.HasKey(KeysFor(LoadGamePlayMode()).haveMedal); }
// The balance of the current mode stands for the whole save.
bool SaveManager::IsSaveExist() const { return IsMedalSaveExist(); }

// ---- one spin's result -----------------------------------------------------

void SaveManager::SaveGetPayCount(double pay) { SaveAmount(store_, SAVE_KEY_GET_PAY_COUNT, pay, false); }
// One key serves both modes here, so a mode change does not separate this value.
double SaveManager::LoadGetPayCount() const { return In().Amount(SAVE_KEY_GET_PAY_COUNT, 0.0, false); }

void SaveManager::SaveGetMedalCount(double medals) { SaveAmount(store_, SAVE_KEY_GET_MEDAL_NUM, medals, false); }
double SaveManager::LoadGetMedalCount() const { return In().Amount(SAVE_KEY_GET_MEDAL_NUM, 0.0, false); }
// After this the load gives 0, as for a count that was never saved.
void SaveManager::DeleteGetMedalCount() { store_.DeleteKey(SAVE_KEY_GET_MEDAL_NUM); }

void SaveManager::SaveUseMedalCount(double medals) { SaveAmount(store_, SAVE_KEY_USE_MEDAL_NUM, medals, false); }
double SaveManager::LoadUseMedalCount() const { return In().Amount(SAVE_KEY_USE_MEDAL_NUM, 0.0, false); }
void SaveManager::DeleteUseMedalCount() { store_.DeleteKey(SAVE_KEY_USE_MEDAL_NUM); }

void SaveManager::SaveShatekiGameDefNum(int shots) { store_.SetInt(SAVE_KEY_GET_SHATEKI_COUNT, shots); }
// The save stores the number unchecked; one above the limit reads back as 0, not as the limit.
int SaveManager::LoadShatekiGameDefNum() const { return In().Int(SAVE_KEY_GET_SHATEKI_COUNT, 0, 0, kMaxShots); }
void SaveManager::SaveShatekiGameRemainNum(int shots) { store_.SetInt(SAVE_KEY_GET_SHATEKI_REMAIN_COUNT, shots); }
int SaveManager::LoadShatekiGameRemainNum() const { return In().Int(SAVE_KEY_GET_SHATEKI_REMAIN_COUNT, 0, 0, kMaxShots); }

// ---- free-spin series ------------------------------------------------------

void SaveManager::SaveFreeSpinBegin(bool begin) { store_.SetInt(SAVE_KEY_FREE_SPIN_BEGIN, begin ? 1 : 0); }
bool SaveManager::LoadFreeSpinBegin() const { return In().Bool(SAVE_KEY_FREE_SPIN_BEGIN); }
void SaveManager::SaveFreeSpinAdd(bool add) { store_.SetInt(SAVE_KEY_FREE_SPIN_ADD, add ? 1 : 0); }
bool SaveManager::LoadFreeSpinAdd() const { return In().Bool(SAVE_KEY_FREE_SPIN_ADD); }
void SaveManager::SaveFreeSpinGameNum(int left) { store_.SetInt(SAVE_KEY_FREE_SPIN_GAME_NUM, left); }
int SaveManager::LoadFreeSpinGameNum() const { return In().Int(SAVE_KEY_FREE_SPIN_GAME_NUM, 0, 0, kMaxFreeSpinsLeft); }

// The series sum grows from spin to spin, so it is capped like the balance; the amounts of a
// single spin are not.
void SaveManager::SaveFreeSpinDuringGetMedalSum(double medals) {
  SaveAmount(store_, SAVE_KEY_FREE_SPIN_DURING_GET_SUM, medals, true);
}
double SaveManager::LoadFreeSpinDuringGetMedalSum() const {
  return In().Amount(SAVE_KEY_FREE_SPIN_DURING_GET_SUM, 0.0, true);
}
void SaveManager::DeletFreeSpinDuringGetMedalSum() { store_.DeleteKey(SAVE_KEY_FREE_SPIN_DURING_GET_SUM); }

void SaveManager::SaveFreeSpinDuringGetPaySum(double pay) {
  SaveAmount(store_, SAVE_KEY_FREE_SPIN_DURING_GET_PAY_SUM, pay, true);
}
double SaveManager::LoadFreeSpinDuringGetPaySum() const {
  return In().Amount(SAVE_KEY_FREE_SPIN_DURING_GET_PAY_SUM, 0.0, true);
}
void SaveManager::DeletFreeSpinDuringGetPaySum() { store_.DeleteKey(SAVE_KEY_FREE_SPIN_DURING_GET_PAY_SUM); }

void SaveManager::SaveFreeSpinBonusState(int slot) {
  // The slot indexes a fixed array of keys, so a number outside it is ignored here and reads as
  // false in the load.
  if (slot < 0 || slot >= BONUS_SLOT_NUM) return;
  // A slot is only ever set here; clearing goes through DeleteFreeSpinBonusState, which clears all
  // slots of the current mode at once.
  store_.SetInt(KeysFor(LoadGamePlayMode()).bonusState[slot], 1);
}
bool SaveManager::LoadFreeSpinBonusState(int slot) const {
  if (slot < 0 || slot >= BONUS_SLOT_NUM) return false;
  return In().Bool(KeysFor(LoadGamePlayMode()).bonusState[slot]);
}
void SaveManager::DeleteFreeSpinBonusState() {
  for (const std::string& key : KeysFor(LoadGamePlayMode()).bonusState) store_.DeleteKey(key);
}

void SaveManager::SaveFreeSpinBonusPay(double pay) {
  SaveAmount(store_, KeysFor(LoadGamePlayMode()).currentBonusPay, pay, false);
}
double SaveManager::LoadCurrentFreeSpinBonusPay() const {
  return In().Amount(KeysFor(LoadGamePlayMode()).currentBonusPay, 0.0, false);
}
void SaveManager::DeleteFreeSpinBonusPay() { store_.DeleteKey(KeysFor(LoadGamePlayMode()).currentBonusPay); }

// ---- time bonus ------------------------------------------------------------

void SaveManager::SaveGetDateTimeNow(std::string_view when) {
  // The text is stored as given and not checked as a date.
  store_.SetString(KeysFor(LoadGamePlayMode()).dateTimeNow, when);
}
std::optional<std::string> SaveManager::LoadGetDateTimeNow() const {
  return In().String(KeysFor(LoadGamePlayMode()).dateTimeNow);
}

// ---- spin kind, sequence, reels ----------------------------------------------

void SaveManager::SaveSpinType(int spinState) { store_.SetInt(SAVE_KEY_SPIN_MODE, spinState); }
int SaveManager::LoadSpinType() const { return In().Int(SAVE_KEY_SPIN_MODE, 0, 0, 1); }

void SaveManager::SaveGameSequence(GAME_SAVE_SEQUENCE sequence) {
  store_.SetInt(SAVE_KEY_GAME_SEQUENCE, static_cast<int>(sequence));
}
// MAX marks the end of the enum and is not a sequence, so the highest value accepted is one below
// it. An unknown number reads as sequence 0.
SaveManager::GAME_SAVE_SEQUENCE SaveManager::LoadGameSequence() const {
  return static_cast<GAME_SAVE_SEQUENCE>(
      In().Int(SAVE_KEY_GAME_SEQUENCE, 0, 0, static_cast<int>(GAME_SAVE_SEQUENCE::MAX) - 1));
}

void SaveManager::SaveReelPosition(int reel, int cell) {
  // Guards the key array only; the cell is checked on load, where 22 or more reads as cell 0.
  if (reel < 0 || reel >= kReels) return;
  store_.SetInt(KeysFor(LoadGamePlayMode()).reelPosition[reel], cell);
}
int SaveManager::LoadReelPosition(int reel) const {
  if (reel < 0 || reel >= kReels) return 0;
  return In().Int(KeysFor(LoadGamePlayMode()).reelPosition[reel], 0, 0, kCells - 1);
}

void SaveManager::SaveBnsNum(int bonusCells) { store_.SetInt(SAVE_KEY_BNS_COUNT, bonusCells); }
int SaveManager::LoadBnsNum() const { return In().Int(SAVE_KEY_BNS_COUNT, 0, 0, 10); }

// ---- settings --------------------------------------------------------------

void SaveManager::SaveLanguageType(int language) { store_.SetInt(SAVE_KEY_LANGUAGE_TYPE, language); }
int SaveManager::LoadLanguageType() const { return In().Int(SAVE_KEY_LANGUAGE_TYPE, 0, 0, 1); }
// Tells a stored language 0 from no choice yet, as LoadLanguageType returns 0 for both.
bool SaveManager::IsLanguageTypeSeted() const { return store_.HasKey(SAVE_KEY_LANGUAGE_TYPE); }

void SaveManager::SaveBgmVolume(float volume) { store_.SetFloat(SAVE_KEY_BGM_VOLUME, volume); }
// Full volume until one is saved. Values outside 0 to 1 are pulled to the nearest limit on load.
float SaveManager::LoadBgmVolume() const { return In().Float(SAVE_KEY_BGM_VOLUME, 1.0f, 0.0f, 1.0f); }
void SaveManager::SaveSeVolume(float volume) { store_.SetFloat(SAVE_KEY_SE_VOLUME, volume); }
float SaveManager::LoadSeVolume() const { return In().Float(SAVE_KEY_SE_VOLUME, 1.0f, 0.0f, 1.0f); }

// ---- identity ----------------------------------------------------------------

void SaveManager::SaveUserId(std::string_view id) { store_.SetString(SAVE_KEY_USER_ID, id); }
std::optional<std::string> SaveManager::LoadUserId() const { return In().String(SAVE_KEY_USER_ID); }
bool SaveManager::IsUserIdSaveExist() const { return store_.HasKey(SAVE_KEY_USER_ID); }
void SaveManager::DeleteUserId() { store_.DeleteKey(SAVE_KEY_USER_ID); }

// Returns the stored id or makes and stores a new one, so repeated calls give the same id. It is
// not const because it may write.
std::string SaveManager::LoadLoginDeviceID() {
  // 16 bytes make 32 hex digits, and four dashes bring that to 36. Only the length is checked, not
  // the characters.
  if (std::optional<std::string> id = store_.GetString(SAVE_KEY_LOGIN_DEVICE_ID); id && id->size() == 36) {
    return *id;
  }
  // A missing key is a normal first call and is not logged; a text of the wrong length, or another
  // type, is.
  if (store_.HasKey(SAVE_KEY_LOGIN_DEVICE_ID)) {
    platform::Log("SaveManager: \"" + std::string(SAVE_KEY_LOGIN_DEVICE_ID) + "\" is not a device id; making a new one");
  }
  // A random (version 4) GUID.
  std::random_device device;
  std::array<unsigned char, 16> bytes{};
  // Each draw gives 32 bits, split into four bytes with the lowest first, so four draws fill the
  // array.
  for (std::size_t i = 0; i < bytes.size(); i += 4) {
    const unsigned int word = device();
    for (std::size_t j = 0; j < 4; ++j) bytes[i + j] = static_cast<unsigned char>(word >> (8 * j));
  }
  // The upper half of byte 6 holds the version: 0xA7 becomes 0x47.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
  // The top two bits of byte 8 mark the variant and must be 10: 0xF3 becomes 0xB3.
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
  std::string id;
  static constexpr char kHex[] = "0123456789abcdef";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Dashes before bytes 4, 6, 8 and 10 give the usual groups of 8, 4, 4, 4 and 12 digits.
    if (i == 4 || i == 6 || i == 8 || i == 10) id.push_back('-');
    id.push_back(kHex[bytes[i] >> 4]);
    id.push_back(kHex[bytes[i] & 0x0F]);
  }
  // Stored before it is returned, or the next call would make a different id.
  store_.SetString(SAVE_KEY_LOGIN_DEVICE_ID, id);
  return id;
}

void SaveManager::SaveBeforeClientVersion(int version) { store_.SetInt(SAVE_KEY_BEFORE_CLIENT_VERSION, version); }

// ---- collection --------------------------------------------------------------

void SaveManager::SaveTomiraCollectionShowAbout(std::string_view day) {
  store_.SetString(SAVE_KEY_TOMIRA_COLLECTION_SHOW_ABOUT, day);
}
std::string SaveManager::LoadTomiraCollectionShowAbout() const {
  // The earliest day stands in both for a missing key and for a value that is not a text.
  return In().String(SAVE_KEY_TOMIRA_COLLECTION_SHOW_ABOUT).value_or(std::string(kEarliestDay));
}

// Each illustration has its own key, the base text followed by its number; the number is not
// checked.
void SaveManager::SaveTomiraCollectionHasIllust(int number, bool has) {
  store_.SetInt(std::string(SAVE_KEY_TOMIRA_COLLECTION_HAS_ILLUST) + std::to_string(number), has ? 1 : 0);
}
// Every illustration counts as owned; the stored flags are kept but not consulted.
bool SaveManager::LoadTomiraCollectionHasIllust(int /*number*/) const { return true; }

void SaveManager::SaveTomiraCollectionShowedIllust(int number, bool showed) {
  store_.SetInt(std::string(SAVE_KEY_TOMIRA_COLLECTION_SHOWED_ILLUST) + std::to_string(number), showed ? 1 : 0);
}
// An illustration with no stored flag reads as not yet shown, without a log line.
bool SaveManager::LoadTomiraCollectionShowedIllust(int number) const {
  return In().Bool(std::string(SAVE_KEY_TOMIRA_COLLECTION_SHOWED_ILLUST) + std::to_string(number));
}

// Clears the whole store: both modes, the settings, the user id and the device id. The next
// LoadLoginDeviceID then makes a new id.
void SaveManager::DeleteAllKey() { store_.DeleteAll(); }

}  // namespace tomira
