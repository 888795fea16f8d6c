// The real slot scene played headless through whole free-spin series, for
// the series and restore tests: a copyable store, draws that can force the
// jackpot kind, and a player who presses what a series asks for.
#pragma once

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <variant>

#include "outcome/lot.hpp"
#include "outcome/lottery_manager.hpp"
#include "outcome/random.hpp"
#include "platform/headless/headless_runner.hpp"
#include "platform/resource/resources.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/world.hpp"
#include "platform/settings/settings_store.hpp"
#include "reels/reel_components.hpp"
#include "screen/freespin/finish_free_spin.hpp"
#include "screen/freespin/freespin_common.hpp"
#include "screen/freespin/free_spin_ui_controller.hpp"
#include "screen/freespin/series_player.hpp"
#include "screen/lottery_manager_component.hpp"
#include "screen/reel_roll.hpp"
#include "screen/slot_screen.hpp"
#include "shell/register_shell.hpp"

namespace tomira::freespin::testing {

inline long long Cents(double medals) { return std::llround(medals * 100.0); }

inline int CountOf(const std::string& text, const std::string& fragment) {
  int n = 0;
  for (std::size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
  return n;
}

// A store whose whole state can be copied: a copy is what a kill leaves.
class MapStore final : public platform::SettingsStore {
 public:
  void SetInt(std::string_view k, int v) override { values[std::string(k)] = v; }
  void SetFloat(std::string_view k, float v) override { values[std::string(k)] = v; }
  void SetString(std::string_view k, std::string_view v) override { values[std::string(k)] = std::string(v); }
  std::optional<int> GetInt(std::string_view k) const override { return Get<int>(k); }
  std::optional<float> GetFloat(std::string_view k) const override { return Get<float>(k); }
  std::optional<std::string> GetString(std::string_view k) const override { return Get<std::string>(k); }
  bool HasKey(std::string_view k) const override { return values.count(std::string(k)) != 0; }
  void DeleteKey(std::string_view k) override { values.erase(std::string(k)); }
  void DeleteAll() override { values.clear(); }
  bool Commit() override { return true; }

  std::map<std::string, std::variant<int, float, std::string>> values;

 private:
  template <class T>
  std::optional<T> Get(std::string_view k) const {
    const auto it = values.find(std::string(k));
    if (it == values.end() || !std::holds_alternative<T>(it->second)) return std::nullopt;
    return std::get<T>(it->second);
  }
};

// Seeded draws, with the end roulette's jackpot kind forced when `kind` is
// 0 to 3.
inline LotteryManager::Lot Draws(std::uint64_t seed, int kind = -1) {
  auto rng = std::make_shared<Xoshiro256>(seed);
  using VRN006_LotData::TableData::LOT_TABLE_LIST;
  return LotteryManager::Lot([rng, kind](LOT_TABLE_LIST table, std::uint32_t dimension, std::uint32_t total) {
    if (kind >= 0 && table == LOT_TABLE_LIST::L_D_13_1) {
      return VRN006_LotData::LotSys::DrawForOutcome(table, dimension, static_cast<std::uint32_t>(kind));
    }
    return rng->Below(total) + 1;
  });
}

inline std::string SlotSceneText(const char* path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

constexpr const char* kChance = "FreeSpinIn_Canvas/FreeSpinImages/TomiraChance";

struct SlotGame {
  SlotGame(const char* bundle, const char* scene, MapStore& s, std::uint64_t seed, int forcedJackpot = -1)
      : resources(bundle),
        store(s),
        run(platform::HeadlessConfig{.designWidth = 1136, .designHeight = 640, .resources = &resources, .settings = &store}) {
    RegisterSlotScreenComponents(run.GetWorld().Registry());
    shell::RegisterShellComponents(run.GetWorld().Registry());
    loaded = run.LoadSceneText(SlotSceneText(scene), kSlotSceneName);
    platform::World& w = run.GetWorld();
    lottery = w.Find("System/LotteryManager")->GetComponent<LotteryManagerComponent>();
    roll = w.Find("System")->GetComponent<ReelRoll>();
    machine = w.Find("System")->GetComponent<reels::ReelRollComponent>();
    finish = w.Find(std::string(kChance) + "/Roulette")->GetComponent<FinishFreeSpin>();
    screens = w.Find("FreeSpinIn_Canvas/FreeSpinImages")->GetComponent<FreeSpinUIController>();
    lottery->SetLots(Draws(seed, forcedJackpot), Draws(seed + 1000));
    run.GetWorld().Clock().SetTimeScale(4.0f);
    lastSequence = static_cast<int>(Save().LoadGameSequence());
    lastMade = Save().LoadShatekiGameRemainNum();
  }
  SaveManager& Save() { return lottery->Save(); }
  LotteryManager& Manager() { return lottery->Manager(); }
  bool InSeries() { return Save().LoadSpinType() == static_cast<int>(SPIN_STATE::FREE_SPIN); }
  // Back in the normal game with nothing running.
  bool NormalIdle() {
    return !InSeries() && !roll->Busy() && roll->Sequence() == ReelRoll::SEQUENCE_TYPE::DEFAULT &&
           machine->Stage()->machine.Idle() && Save().LoadFreeSpinGameNum() <= 0;
  }
  // Presses the roulette's stop and the end panel's close when shown; a
  // stop's credit is checked against the jackpot and the series' medals.
  void PressSeriesControls() {
    const bool stopping = finish->FastPhase();
    const double before = Save().LoadHaveMedalNum();
    const double series = Save().LoadFreeSpinDuringGetMedalSum();
    const double lineBet = LineBetOf(Save().LoadPlayBetNum());
    PressShownSeriesControl(run.GetWorld());
    if (!stopping || finish->FastPhase()) return;
    ++stops;
    jackpotKind = finish->JPResult;
    jackpotPaid = Save().LoadHaveMedalNum() - before - series;
    seriesMedals = series;
    stopCreditRight = Cents(Save().LoadHaveMedalNum()) ==
                      Cents(before) + Cents(JackpotAmount(lineBet, jackpotKind)) + Cents(series);
  }

  // One frame as a player: presses what the series asks for, steps, and
  // counts the prize shots drawn (each writes its shots made, or the end of
  // the selection, in its own frame).
  void Step() {
    PressSeriesControls();
    run.Step();
    const int sequence = static_cast<int>(Save().LoadGameSequence());
    const int made = Save().LoadShatekiGameRemainNum();
    const int four = static_cast<int>(SaveManager::GAME_SAVE_SEQUENCE::SEQUENCE_4);
    const int five = static_cast<int>(SaveManager::GAME_SAVE_SEQUENCE::SEQUENCE_5);
    if ((sequence == four && (lastSequence != four || made > lastMade)) || (sequence == five && lastSequence != five)) ++shots;
    lastSequence = sequence;
    lastMade = made;
  }

  platform::DirectoryResources resources;
  MapStore& store;
  platform::HeadlessRunner run;
  bool loaded = false;
  LotteryManagerComponent* lottery = nullptr;
  ReelRoll* roll = nullptr;
  reels::ReelRollComponent* machine = nullptr;
  FinishFreeSpin* finish = nullptr;
  FreeSpinUIController* screens = nullptr;
  int stops = 0;
  int jackpotKind = -1;
  double jackpotPaid = 0.0;
  double seriesMedals = 0.0;
  bool stopCreditRight = true;
  int shots = 0;
  int lastSequence = -1;
  int lastMade = 0;
};

}  // namespace tomira::freespin::testing
