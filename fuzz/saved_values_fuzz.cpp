// Saved values written by something else: every accessor reads a value in
// its key's range, and the money flow run on top of them keeps the balance
// within 0 and the ceiling.
//
// Input: lines of <key byte><type byte><value text>. The key byte picks one
// of the saved keys (from ' ', so seeds stay readable), the type byte int,
// float or text ('0', '1', '2'); ints and floats are read from the value
// text, texts are stored as they are.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.hpp"
#include "outcome/lottery_manager.hpp"
#include "platform/log/log.hpp"
#include "platform/settings/memory_settings_store.hpp"
#include "save/save_manager.hpp"

namespace {

using tomira::SaveManager;

// Stands in for the screen the manager reports amounts to. It ignores them all, because the money
// flow is judged only by what ends up in the save.
class NoPanel final : public tomira::MoneyPanel {
 public:
  void PayTextUpdate(double) override {}
  void HaveMoneyTextUpdate(double) override {}
  void BetTextUpdate(double) override {}
  void TotalBetTextUpdate(double) override {}
};

// Builds the table that a line's key byte indexes. Order and length both matter: adding, removing
// or moving a key changes which key the bytes of existing seeds select.
std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  for (const std::string_view key :
       {SaveManager::SAVE_KEY_PLAY_BET_NUM, SaveManager::SAVE_KEY_HAVE_MEDAL_NUM, SaveManager::SAVE_KEY_GET_PAY_COUNT,
        SaveManager::SAVE_KEY_GET_MEDAL_NUM, SaveManager::SAVE_KEY_USE_MEDAL_NUM,
        SaveManager::SAVE_KEY_GET_SHATEKI_COUNT, SaveManager::SAVE_KEY_GET_SHATEKI_REMAIN_COUNT,
        SaveManager::SAVE_KEY_FREE_SPIN_BEGIN, SaveManager::SAVE_KEY_FREE_SPIN_ADD,
        SaveManager::SAVE_KEY_FREE_SPIN_GAME_NUM, SaveManager::SAVE_KEY_FREE_SPIN_DURING_GET_SUM,
        SaveManager::SAVE_KEY_FREE_SPIN_DURING_GET_PAY_SUM, SaveManager::SAVE_KEY_CURRENT_BONUS_PAY,
        SaveManager::SAVE_KEY_GET_DATE_TIME_NOW, SaveManager::SAVE_KEY_SPIN_MODE, SaveManager::SAVE_KEY_LANGUAGE_TYPE,
        SaveManager::SAVE_KEY_BGM_VOLUME, SaveManager::SAVE_KEY_SE_VOLUME, SaveManager::SAVE_KEY_USER_ID,
        SaveManager::SAVE_KEY_GAMEPLAY_MODE_TYPE, SaveManager::SAVE_KEY_LOGIN_DEVICE_ID,
        SaveManager::SAVE_KEY_BNS_COUNT, SaveManager::SAVE_KEY_GAME_SEQUENCE}) {
    keys.emplace_back(key);
    // Each of these names goes in twice, bare and with the online suffix, so input can reach
    // either spelling. The numbered keys below go in bare only.
    keys.push_back(std::string(key) + std::string(SaveManager::KEY_ONLINE_STRING_ADD));
  }
  for (int i = 0; i < SaveManager::BONUS_SLOT_NUM; ++i) {
    keys.push_back(std::string(SaveManager::SAVE_KEY_FREE_SPIN_BONUS_STATE) + std::to_string(i));
  }
  for (int i = 0; i < 5; ++i) keys.push_back(std::string(SaveManager::SAVE_KEY_REEL_POSITION) + std::to_string(i));
  return keys;
}

void Fill(tomira::platform::SettingsStore& store, std::string_view input) {
  static const std::vector<std::string> keys = Keys();
  while (!input.empty()) {
    // A last line without a newline still counts: substr(0, npos) takes the rest. The npos test
    // below is what ends the loop, since npos + 1 wraps to 0 and would hand back the same input
    // forever.
    const std::size_t end = input.find('\n');
    const std::string_view line = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    // Key and type bytes are both required, but the value may be empty, which stores 0, 0.0 or an
    // empty text.
    if (line.size() < 2) continue;
    // Adding 256 before subtracting keeps control bytes from wrapping below zero: byte 0 gives
    // 224, ' ' gives 256 and '!' 257, and the modulo then folds them into the table.
    const std::string& key = keys[(static_cast<unsigned char>(line[0]) + 256u - ' ') % keys.size()];
    const std::string_view value = line.substr(2);
    // '0', '1' and '2' are 48, 49 and 50, so they give 0, 1 and 2; other bytes fold onto the same
    // three types.
    switch (static_cast<unsigned char>(line[1]) % 3) {
      case 0: {
        int v = 0;
        // The result code is ignored on purpose of reaching a store call every time: "12abc"
        // stores 12, while "abc" or a number too large for int leaves v at 0.
        std::from_chars(value.data(), value.data() + value.size(), v);
        store.SetInt(key, v);
        break;
      }
      case 1: {
        float v = 0.0f;
        // from_chars also accepts "inf" and "nan", so non-finite floats are passed to the store as
        // well.
        std::from_chars(value.data(), value.data() + value.size(), v);
        store.SetFloat(key, v);
        break;
      }
      default:
        store.SetString(key, value);
    }
  }
}

// Reads through the accessors alone, so it holds them to their ranges whatever type or text was
// stored. NaN fails these checks too, as its comparisons are false.
void CheckRanges(const SaveManager& save) {
  const double balance = save.LoadHaveMedalNum();
  FUZZ_CHECK(balance >= 0.0 && balance <= SaveManager::doubleMax);
  for (const double amount : {save.LoadGetPayCount(), save.LoadGetMedalCount(), save.LoadUseMedalCount(),
                              save.LoadFreeSpinDuringGetMedalSum(), save.LoadFreeSpinDuringGetPaySum(),
                              save.LoadCurrentFreeSpinBonusPay()}) {
    FUZZ_CHECK(amount >= 0.0 && amount <= SaveManager::doubleMax);
  }
  // The bet number is an index into 15 line bets, so 14 is the last valid one.
  FUZZ_CHECK(save.LoadPlayBetNum() >= 0 && save.LoadPlayBetNum() <= 14);
  FUZZ_CHECK(save.LoadFreeSpinGameNum() >= 0 && save.LoadFreeSpinGameNum() <= SaveManager::MAX_FREE_SPINS_LEFT);
  FUZZ_CHECK(save.LoadShatekiGameDefNum() >= 0 && save.LoadShatekiGameDefNum() <= SaveManager::MAX_SHOTS);
  FUZZ_CHECK(save.LoadShatekiGameRemainNum() >= 0 && save.LoadShatekiGameRemainNum() <= SaveManager::MAX_SHOTS);
  for (const float volume : {save.LoadBgmVolume(), save.LoadSeVolume()}) FUZZ_CHECK(volume >= 0.0f && volume <= 1.0f);
  const int sequence = static_cast<int>(save.LoadGameSequence());
  // MAX is the end marker and not a sequence, hence the strict comparison.
  FUZZ_CHECK(sequence >= 0 && sequence < static_cast<int>(SaveManager::GAME_SAVE_SEQUENCE::MAX));
  for (int reel = 0; reel < 5; ++reel) FUZZ_CHECK(save.LoadReelPosition(reel) >= 0 && save.LoadReelPosition(reel) < 22);
  FUZZ_CHECK(save.LoadSpinType() == 0 || save.LoadSpinType() == 1);
  FUZZ_CHECK(save.LoadLanguageType() == 0 || save.LoadLanguageType() == 1);
  FUZZ_CHECK(save.LoadBnsNum() >= 0 && save.LoadBnsNum() <= 10);
  // These have no range to check; they only have to return.
  save.LoadGetDateTimeNow();
  save.LoadUserId();
  save.LoadTomiraCollectionShowAbout();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (tomira::platform::SetLogSink([](std::string_view) {}), true);
  (void)quiet;
  tomira::platform::MemorySettingsStore store;
  // The store is filled before the SaveManager exists, so its constructor already meets the odd
  // values.
  Fill(store, std::string_view(reinterpret_cast<const char*>(data), size));
  SaveManager save(store);
  // Ranges are checked before the money flow, which writes its own values over the injected ones.
  CheckRanges(save);

  // The money flow on top of them: a restore, spins, a shot and a jackpot.
  NoPanel panel;
  tomira::LotteryManager manager(save, panel, tomira::LotteryManager::Lot(std::uint64_t{1}),
                                 tomira::LotteryManager::Lot(std::uint64_t{2}));
  manager.FreeSpinRestart();
  for (int spin = 0; spin < 3; ++spin) {
    // CheckHaveMoney() is asked only after RollStartLot() succeeds. If either says no, the lot
    // data is deleted and the loop goes on to the next spin.
    if (manager.RollStartLot() && manager.CheckHaveMoney()) {
      manager.SpinedLotInfoUpdate();
      manager.SpinFinishedTextUpdate();
    } else {
      manager.DeleteLotData();
    }
  }
  // The bonus and jackpot are paid even when no spin went through, so a balance that starts near
  // the ceiling is pushed against it.
  manager.LotBonusPay(1);
  manager.LotJackPot();
  // The balance is read back through the save, so the check covers what the flow stored.
  const double balance = save.LoadHaveMedalNum();
  FUZZ_CHECK(std::isfinite(balance) && balance >= 0.0 && balance <= SaveManager::doubleMax);
  return 0;
}
