// SaveManager: the only code that touches the settings store. One set of
// named operations per saved value, each with its key, encoding and default.
//
// Encodings: int; bool as int (true only when the key holds 1); float;
// string; and "amount": a double written as fixed-point text with exactly two
// decimals ("1000.00"), rounded half away from zero, always with '.' as the
// decimal point, read back by parsing that text. Capped amounts are written
// as 999999999999.99 at or above doubleMax. A stored value that does not
// decode (wrong type, not a number) or lies outside its key's range (amounts
// 0 to doubleMax, counts and indexes to what the game can reach) reads as the
// key's default; volumes are clamped to 0..1. Each bad value is logged once,
// its text cut to 80 characters; it stays stored until it is overwritten.
//
// Per-mode values have one key per play mode (offline key, and the same key
// followed by "_online"); the mode is read from "gameplay_mode" on every
// access.
//
// A SaveManager is bound to one store; it keeps no saved state of its own,
// only which bad values it has already logged.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/settings/settings_store.hpp"

namespace tomira {

class SaveManager {
 public:
  enum class GAMEPLAY_MODE_TYPE : int { OFFLINE = 0, ONLINE = 1 };
  enum class LANGUAGE_TYPE : int { JAPANESE = 0, ENGLISH = 1 };
  enum class GAME_SAVE_SEQUENCE : int {
    SEQUENCE_1 = 0,  // a normal spin starts that does not start free spins
    SEQUENCE_2 = 1,  // a normal spin starts that starts a free-spin series
    SEQUENCE_3 = 2,  // the result of an awarding spin is shown
    SEQUENCE_4 = 3,  // a shooting-game shot was taken and more remain
    SEQUENCE_5 = 4,  // the last shooting-game shot was taken
    SEQUENCE_6 = 5,  // a free spin starts and more remain after it
    SEQUENCE_7 = 6,  // a free spin starts that awards more free spins
    SEQUENCE_8 = 7,  // the last free spin of a series starts
    SEQUENCE_9 = 8,  // the jackpot roulette stopped, the series is settled
    MAX = 9,
  };

  static constexpr int CLIENT_VERSION = 1080;
  static constexpr double doubleMax = 999999999999.99;
  static constexpr std::string_view KEY_ONLINE_STRING_ADD = "_online";
  static constexpr int BONUS_SLOT_NUM = 15;
  static constexpr double DEFAULT_HAVE_MEDAL_NUM = 1000.0;
  // The most free spins a series can have left: 7, and 5 more per retrigger.
  // A retrigger comes about once in 35 free spins, so 100 is beyond any real
  // play; a larger saved count is foreign and must not give endless spins.
  static constexpr int MAX_FREE_SPINS_LEFT = 100;
  // Shots of one shooting game: at most 10 (ten bonus cells).
  static constexpr int MAX_SHOTS = 10;

  // Key texts (per-mode keys are given by their offline form).
  static constexpr std::string_view SAVE_KEY_PLAY_BET_NUM = "play_bet_num";  // per mode
  static constexpr std::string_view SAVE_KEY_HAVE_MEDAL_NUM = "have_medal_num";  // per mode
  static constexpr std::string_view SAVE_KEY_GET_PAY_COUNT = "get_pay_count";
  static constexpr std::string_view SAVE_KEY_GET_MEDAL_NUM = "get_medal_num";
  static constexpr std::string_view SAVE_KEY_USE_MEDAL_NUM = "use_medal_num";
  static constexpr std::string_view SAVE_KEY_GET_SHATEKI_COUNT = "get_shateki_count";
  static constexpr std::string_view SAVE_KEY_GET_SHATEKI_REMAIN_COUNT = "get_shateki_remain_count";
  static constexpr std::string_view SAVE_KEY_FREE_SPIN_BEGIN = "free_spin_begin";
  static constexpr std::string_view SAVE_KEY_FREE_SPIN_ADD = "free_spin_add";
  static constexpr std::string_view SAVE_KEY_FREE_SPIN_GAME_NUM = "free_spin_game_num";
  static constexpr std::string_view SAVE_KEY_FREE_SPIN_DURING_GET_SUM = "free_Spin_During_Get_Medal_Sum";
  static constexpr std::string_view SAVE_KEY_FREE_SPIN_DURING_GET_PAY_SUM = "free_Spin_During_Get_Pay_Sum";
  static constexpr std::string_view SAVE_KEY_FREE_SPIN_BONUS_STATE = "free_spin_bonus_kind_";  // + 0..14, per mode
  static constexpr std::string_view SAVE_KEY_CURRENT_BONUS_PAY = "free_spin_current_bonus_pay";  // per mode
  static constexpr std::string_view SAVE_KEY_GET_DATE_TIME_NOW = "date_time_now";  // per mode
  static constexpr std::string_view SAVE_KEY_SPIN_MODE = "spin_mode";
  static constexpr std::string_view SAVE_KEY_LANGUAGE_TYPE = "language_type";
  static constexpr std::string_view SAVE_KEY_BGM_VOLUME = "bgm_volume";
  static constexpr std::string_view SAVE_KEY_SE_VOLUME = "se_volume";
  static constexpr std::string_view SAVE_KEY_USER_ID = "user_id";
  static constexpr std::string_view SAVE_KEY_GAMEPLAY_MODE_TYPE = "gameplay_mode";
  static constexpr std::string_view SAVE_KEY_LOGIN_DEVICE_ID = "login_device_id";
  static constexpr std::string_view SAVE_KEY_BEFORE_CLIENT_VERSION = "before_client_version";
  static constexpr std::string_view SAVE_KEY_REEL_POSITION = "reel_position_0";  // + 0..4, per mode
  static constexpr std::string_view SAVE_KEY_BNS_COUNT = "key_bns_count";
  static constexpr std::string_view SAVE_KEY_TOMIRA_COLLECTION_SHOW_ABOUT = "tomira_collection:show_about";
  static constexpr std::string_view SAVE_KEY_TOMIRA_COLLECTION_HAS_ILLUST = "tomira_collection:has_illust:";
  static constexpr std::string_view SAVE_KEY_TOMIRA_COLLECTION_SHOWED_ILLUST = "tomira_collection:showed_illust:";
  static constexpr std::string_view SAVE_KEY_GAME_SEQUENCE = "game_sequence";

  explicit SaveManager(platform::SettingsStore& store) : store_(store) {}

  platform::SettingsStore& Store() const { return store_; }

  // True while the store holds writes it could not save (disk full, I/O
  // error); nothing that moves money may start until it clears.
  bool SavingFails() const { return store_.SavingFails(); }

  void SavePlayBetNum(int index);
  int LoadPlayBetNum() const;

  void SaveHaveMedalNum(double medals);
  double LoadHaveMedalNum() const;
  bool IsMedalSaveExist() const;
  bool IsSaveExist() const;

  void SaveGetPayCount(double pay);
  double LoadGetPayCount() const;

  void SaveGetMedalCount(double medals);
  double LoadGetMedalCount() const;
  void DeleteGetMedalCount();

  void SaveUseMedalCount(double medals);
  double LoadUseMedalCount() const;
  void DeleteUseMedalCount();

  void SaveShatekiGameDefNum(int shots);
  int LoadShatekiGameDefNum() const;
  void SaveShatekiGameRemainNum(int shots);
  int LoadShatekiGameRemainNum() const;

  void SaveFreeSpinBegin(bool begin);
  bool LoadFreeSpinBegin() const;
  void SaveFreeSpinAdd(bool add);
  bool LoadFreeSpinAdd() const;
  void SaveFreeSpinGameNum(int left);
  int LoadFreeSpinGameNum() const;

  void SaveFreeSpinDuringGetMedalSum(double medals);
  double LoadFreeSpinDuringGetMedalSum() const;
  void DeletFreeSpinDuringGetMedalSum();

  void SaveFreeSpinDuringGetPaySum(double pay);
  double LoadFreeSpinDuringGetPaySum() const;
  void DeletFreeSpinDuringGetPaySum();

  // Roulette picks: slot 0..14 of the current mode.
  void SaveFreeSpinBonusState(int slot);
  bool LoadFreeSpinBonusState(int slot) const;
  void DeleteFreeSpinBonusState();

  void SaveFreeSpinBonusPay(double pay);
  double LoadCurrentFreeSpinBonusPay() const;
  void DeleteFreeSpinBonusPay();

  void SaveGetDateTimeNow(std::string_view when);
  std::optional<std::string> LoadGetDateTimeNow() const;

  void SaveSpinType(int spinState);
  int LoadSpinType() const;

  void SaveLanguageType(int language);
  int LoadLanguageType() const;
  bool IsLanguageTypeSeted() const;

  void SaveBgmVolume(float volume);
  float LoadBgmVolume() const;
  void SaveSeVolume(float volume);
  float LoadSeVolume() const;

  void SaveUserId(std::string_view id);
  std::optional<std::string> LoadUserId() const;
  bool IsUserIdSaveExist() const;
  void DeleteUserId();

  void SaveGamePlayMode(GAMEPLAY_MODE_TYPE mode);
  GAMEPLAY_MODE_TYPE LoadGamePlayMode() const;

  // Made (a random GUID, 36 lower-case characters) and saved on first use.
  std::string LoadLoginDeviceID();

  void SaveBeforeClientVersion(int version);

  void SaveReelPosition(int reel, int cell);
  int LoadReelPosition(int reel) const;

  void SaveBnsNum(int bonusCells);
  int LoadBnsNum() const;

  void SaveTomiraCollectionShowAbout(std::string_view day);
  std::string LoadTomiraCollectionShowAbout() const;
  void SaveTomiraCollectionHasIllust(int number, bool has);
  bool LoadTomiraCollectionHasIllust(int number) const;
  void SaveTomiraCollectionShowedIllust(int number, bool showed);
  bool LoadTomiraCollectionShowedIllust(int number) const;

  void SaveGameSequence(GAME_SAVE_SEQUENCE sequence);
  GAME_SAVE_SEQUENCE LoadGameSequence() const;

  void DeleteAllKey();

  // The amount encoding, exposed for tests and tools.
  static std::string FormatAmount(double value);
  static std::optional<double> ParseAmount(std::string_view text);

 private:
  class Reader;
  Reader In() const;

  platform::SettingsStore& store_;
  // Key -> the complaint last logged for it.
  mutable std::unordered_map<std::string, std::string> reportedKeys_;
};

}  // namespace tomira
