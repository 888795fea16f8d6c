// FinishFreeSpin: the end-of-free-spins screen, "TOMIRA CHANCE". Four bars
// (no jackpot, mini, big, giga) with the jackpot amounts of the bet; a
// light runs over them until the player presses stop, slows down for 8 to
// 11 steps and lands on the jackpot the lottery drew; the result blinks and
// the total is shown.
//
// The roulette's steps follow a schedule in game time, not the frames, so
// it looks the same at any frame rate.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/scene/component.hpp"
#include "platform/ui/graphic.hpp"
#include "screen/freespin/freespin_common.hpp"

namespace tomira::platform {
class AudioSource;
class Node;
class Text;
}  // namespace tomira::platform

namespace tomira {
class LotteryManagerComponent;
class SoundManager;
}  // namespace tomira

namespace tomira::freespin {

class FinishFreeSpin : public platform::Component {
 public:
  static constexpr double kFastStepSeconds = 0.075;
  static constexpr double kSlowStepSeconds = 0.125;
  static constexpr int kMinSlowSteps = 8;
  static constexpr const char* kBarNames[kJackpotKinds] = {"Bar_non", "Bar_mini", "Bar_big", "Bar_giga"};
  static constexpr const char* kMedalLabel = "TEO";
  inline static const std::array<std::string, kJackpotKinds> JackpotTitles{"TOMIRA CHANCE", "MINI JACKPOT",
                                                                         "BIG JACKPOT", "GIGA JACKPOT"};

  // ---- configured in the scene ----
  platform::Ref<platform::Node> tomiraChanceObj;  // the bars are found below it by name
  platform::Ref<platform::Node> totalScoreObjBase;
  platform::Ref<platform::Text> totalScoreText;
  platform::Ref<platform::Text> chanceGameResultText;
  platform::Ref<platform::AudioSource> voicePlayer;
  std::vector<std::string> voice;  // opening, roulette start, jackpot won
  platform::Ref<platform::Node> RouletteStopButton;
  platform::Ref<platform::Node> shareButton;
  platform::Ref<platform::Node> loopParticle;
  std::vector<platform::Ref<platform::Node>> ketteiEffect;  // one per bar
  platform::Ref<platform::Node> tomiraChanceResultEffect;
  platform::Ref<platform::Image> bg;  // the panel's background, white when fully shown

  void Awake() override;
  void Start() override;

  void Show();
  void Hide();
  // The stop control's press: acts once, only while the light runs fast.
  void StopRoulette();
  bool isShowResult() const { return ShowResult; }
  bool isShowFinished() const { return ShowFinished; }
  void InvisibleBG();
  // A drawn jackpot kind outside 0..3 reads as none, with a log line.
  static int ReadJackpotResult(int raw);

  // What a test or the screen reads.
  int Position() const { return position_; }
  int SlowSteps() const { return slowSteps_; }
  bool RouletteNow() const { return rouletteNow; }
  bool FastPhase() const { return rouletteNow && !rouletteStop; }
  bool BarLit(int bar) const;
  int JPResult = 0;
  bool ShowFinished = true;
  bool ShowResult = false;

 private:
  struct Tinted {
    platform::Ref<platform::Graphic> graphic;
    platform::gfx::Color configured;
  };

  platform::Task Run();
  platform::Task RouletteMove();
  platform::Task FlashResult();
  platform::Task Fade(float duration, bool fadeIn, bool withBackground);
  platform::Task WaitVoice();
  void FindParts();
  void CoverAll();
  void Light(int bar);
  void ApplyFade(float value, bool withBackground);
  void PlayVoice(int index);
  void WriteAmounts();
  double LineBet() const;

  platform::Ref<LotteryManagerComponent> lotmanager_;
  platform::Ref<SoundManager> soundManager_;
  std::array<platform::Ref<platform::Node>, kJackpotKinds> bars_;
  std::array<platform::Ref<platform::Node>, kJackpotKinds> barMaskBase_;
  std::vector<Tinted> tinted_;  // bars, amounts, labels, ropes, standards, frame
  Tinted bg_;
  platform::TaskHandle run_;
  int position_ = 0;
  int slowSteps_ = 0;
  double stoppedAt_ = 0.0;  // game time of the stop press
  bool rouletteNow = false;
  bool rouletteStop = false;
  bool resultFlashNow = false;
  bool tomiraChanceFadeNow = false;
  bool found_ = false;
};

}  // namespace tomira::freespin
