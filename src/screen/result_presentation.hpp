// What a paying spin shows once its reels have stopped: the pay counted up
// under a growing win title with its sounds, the fanfare and voice of a big
// win, the pay and title shrinking into the corner, the coin effects, and the
// paying lines lit one after the other. The spin driver owns it and runs its
// tasks; the player cuts the count-up and the lines short through the flags.
#pragma once

#include <array>
#include <vector>

#include "outcome/lottery_pay.hpp"
#include "platform/core/math.hpp"
#include "platform/scene/ref.hpp"
#include "platform/task/task.hpp"

namespace tomira::platform {
class Animator;
class Component;
class Image;
class Node;
class ScreenEffect;
class World;
}  // namespace tomira::platform

namespace tomira::reels {
class ReelStage;
}

namespace tomira {

class PayCount;
class SoundManager;

// Win levels: 0 none, 1 big, 2 mega, 3 giga, 4 super giga.
inline constexpr std::array<double, 5> kPayAnimationThreshold{0, 100, 500, 1000, 2000};
int WinLevel(double pay);
// One frame of the count-up: the rate rises as the shown number passes the
// thresholds.
void CountUp(double& shown, double frameSeconds);

struct ResultFlags {
  bool SkipCount = false;
  bool SkipLine = false;
  bool lineStage = false;  // the count is over and the lines are shown
};

class ResultPresentation {
 public:
  static constexpr float kMoveSeconds = 0.5f;
  static constexpr float kFanfareSeconds = 2.5f;
  static constexpr float kLineSeconds = 0.75f;
  // The music dip waits at most this long (real time) for the fanfare to end.
  static constexpr double kDipTimeoutSeconds = 10.0;
  // How bright the white flash of each win title gets (big .. super giga).
  static constexpr std::array<float, 4> kFlashPeaks{0.35f, 0.5f, 0.65f, 0.8f};

  // Finds the result objects under "Result_Canvas"; missing ones are logged
  // once and their visuals skipped.
  void Find(platform::Component& owner);
  void SetSound(SoundManager* sound);
  void SetStage(reels::ReelStage* stage) { stage_ = stage; }
  platform::Ref<platform::Node> effectLoop;
  platform::Ref<platform::Node> effectKettei;

  // Hides every title, effect, the pay number and the lines.
  void AllPayLogoEffectDeactivate();

  // The whole win presentation of pay count `w` (> 0); `lines` are the
  // spin's pay entries, `bonusCount` the saved bonus count (5 or more keeps
  // the titles up for the free-spin entry).
  platform::Task PlayResultAnimation(int w, std::vector<LotteryPay::PayDats> lines, int bonusCount, bool freeSpin,
                                     ResultFlags* flags);

  // What a test or the screen reads.
  int ShownLevel() const { return shownLevel_; }
  double Shown() const { return shown_; }
  bool LinesShowing() const { return linesShowing_; }
  int CurrentLine() const { return currentLine_; }
  bool AnyTitleShown() const;
  bool MusicDipped() const;
  // The whole-screen flash's strength now (0 when there is none).
  float FlashAmount() const;

 private:
  platform::Task LineShow(std::vector<LotteryPay::PayDats> lines, int bonusCount, bool freeSpin);
  platform::Task DeleteWithAnimation();
  // The music at a quarter while the fanfare plays on its channel.
  platform::Task MusicDip();
  void EndMusicDip();
  void Flash(int level);
  void StopFlash();
  void ShowNumber(double value);
  void WinLogoAnimation(int level);
  void ShowOnlyTitle(int level);
  void PlayResultEffect(int level, bool loop);
  void SetEffect(bool counting);
  void MoveToCorner(float progress);
  void ShowLine(int lineIdx);
  void LightLine(const LotteryPay::PayDats& entry, int bonusCount, bool freeSpin);
  void ResetResultAnimation(int bonusCount, bool freeSpin);
  void Play(int clip, bool loop);

  platform::Component* owner_ = nullptr;
  platform::Ref<SoundManager> sound_;
  reels::ReelStage* stage_ = nullptr;
  platform::Ref<platform::Node> payBaseObj_;
  platform::Ref<PayCount> payCount_;
  platform::Ref<platform::Node> logoBaseObj_;
  platform::Ref<platform::Image> payLine_;
  platform::Ref<platform::ScreenEffect> flash_;
  platform::TaskHandle dipTask_;
  std::array<platform::Ref<platform::Node>, 4> titles_{};
  std::array<platform::Ref<platform::Node>, 4> effects_{};
  platform::Vec3 logoDefaultLocalPosition;
  platform::Vec3 logoDefaultLocalScale{1.0f, 1.0f, 1.0f};
  platform::Vec3 payDefaultLocalPosition;
  double shown_ = 0.0;
  int shownLevel_ = 0;
  bool linesShowing_ = false;
  bool finished_ = false;
  int currentLine_ = -1;
};

}  // namespace tomira
