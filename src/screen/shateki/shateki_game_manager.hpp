// ShatekiGameManager: the shooting stall that turns prize selections into
// the free-spin bonus pay, on the root object "ShatekiPackManager"; the
// stall's objects live under the root "ShatekiPack".
//
// The free-spin screens call StartShatekiGame and watch two flags:
// ActivatedShateki() turns true half way through the opening curtain and
// false half way through the closing one; FinishShatekiGame() turns true
// once the game has fully ended. Each tap on the stall fires one shot; the
// lottery picks the target, and the shot's draw, game sequence and shots
// made are written in the same frame, so a restart resumes at the next
// shot with the knocked-down targets lying where they fell.
//
// The stall itself is a scene part of its own (`stallParts`, built as the
// root "ShatekiPack" when the manager wakes); every object the manager uses
// is found there by its fixed path unless the scene names another.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "screen/shateki/shateki_score.hpp"

namespace tomira::platform {
class Animator;
class AudioSource;
class Camera;
class ComponentRegistry;
class Node;
class Text;
}  // namespace tomira::platform

namespace tomira {

class LotteryManager;
class LotteryManagerComponent;
class PayCount;
class SaveManager;
class SoundManager;
enum class SENTENCE_KIND : int;

enum class SHATEKI_VOICE_TYPE : int { _5 = 0, _6, _7, _8, _9, _10, _11, _12, _13, _14, MAX };

class ShatekiGameManager : public platform::Component {
 public:
  static constexpr int TGT_MAX = 15;
  static constexpr int FROM = 0;
  static constexpr int TO = 1;
  static constexpr float kCurtainSeconds = 3.0f;
  static constexpr float kAimSeconds = 0.5f;
  static constexpr float kCameraMoveSeconds = 0.833f;
  static constexpr double kIdleHintSeconds = 2.0;

  enum class SETUMEI_KIND : int { TITLE = 0, S1, S2, FOOT, HEAD, S3, FREESPIN, FREESPIN_START, MAX };
  enum class FUKIDASHI_KIND : int { SETUMEI_1 = 0, SETUMEI_2, SERIF_1, SERIF_2, SERIF_3, SETUMEI_3, SETUMEI_4, MAX };

  // ---- configured in the scene ----
  // The stall's objects, built as the root "ShatekiPack" unless it exists.
  std::string stallParts = "prefabs/ShatekiPack.json";
  std::vector<std::string> Voices{
      "Sounds/voice/shateki/SHATEKI_VOICE_5.wav",  "Sounds/voice/shateki/SHATEKI_VOICE_6.wav",
      "Sounds/voice/shateki/SHATEKI_VOICE_7.wav",  "Sounds/voice/shateki/SHATEKI_VOICE_8.wav",
      "Sounds/voice/shateki/SHATEKI_VOICE_9.wav",  "Sounds/voice/shateki/SHATEKI_VOICE_10.wav",
      "Sounds/voice/shateki/SHATEKI_VOICE_11.wav", "Sounds/voice/shateki/SHATEKI_VOICE_12.wav",
      "Sounds/voice/shateki/SHATEKI_VOICE_13.wav", "Sounds/voice/shateki/SHATEKI_VOICE_14.wav"};  // SHATEKI_VOICE_TYPE order
  platform::Ref<platform::AudioSource> audioSource;  // this object's own when unset
  platform::Ref<platform::Node> GunObj;
  std::vector<platform::Vec3> sisi_pos{{-0.793f, 1.25f, 2.5f}, {2.75f, 1.25f, 2.5f}};
  std::vector<platform::Vec3> camera_pos{{0.0f, 1.425f, 3.65f}, {0.0f, 1.425f, 2.53f}};
  platform::Ref<platform::Node> shatekiPack;
  platform::Ref<platform::Node> makuBase;
  platform::Ref<platform::Node> shatekiBase;
  platform::Ref<platform::Node> makuMinisisiObj;
  platform::Ref<platform::Node> shatekiCamera;
  platform::Ref<platform::Node> hitEffect;
  platform::Ref<platform::Node> shatekiTomira;
  platform::Ref<platform::Node> textMessage;
  platform::Ref<platform::Node> ScoreEffect;
  platform::Ref<platform::Node> nextSentenceButton;
  platform::Ref<platform::Node> skipSetumeiButton;
  platform::Ref<platform::Node> shareButton;
  platform::Ref<platform::Node> setumeiWaku;
  platform::Ref<platform::Node> fukidashiObj;
  platform::Ref<platform::Node> selectTextObj;
  platform::Ref<PayCount> resetScoreText;
  platform::Ref<PayCount> bigScoreText;
  platform::Ref<PayCount> totalFreeSpinGameCountText;

  // ---- the agreed interface ----
  void StartShatekiGame(LotteryManagerComponent& lotmanager);
  bool ActivatedShateki() const { return shatekiActivate; }
  bool FinishShatekiGame() const { return finishShatekiGame; }
  void TouchToShoot() { shot = true; }
  void TouchNextButton() { nextText = true; }
  void TouchSkipButton();
  void SetScore(int count) { selectCount = count; }

  void Awake() override;
  void Start() override;

  // ---- state, read by the scene's tests ----
  int selectCount = 0;
  std::array<bool, TGT_MAX> alreadyHit{};
  bool shatekiActivate = false;
  bool finishShatekiGame = false;
  bool ShatekiSequencePlay = false;
  bool shot = false;
  bool nextText = false;
  bool makuMoveNow = false;
  bool cameraMoveNow = false;
  bool rotateNow = false;
  bool jumpNow = false;
  bool catResetNow = false;
  // Shots made in this game, counting those before a restart.
  int ShotsMade() const { return shotIndex_; }
  // The "-sr-" count the remaining-count text shows now.
  int RemainingShown() const { return remainingShown_; }
  const ShatekiScoreBoard& Scores() const { return scores_; }

 private:
  struct Target {
    platform::Ref<platform::Node> cat;
    platform::Ref<platform::Animator> catController;
    platform::Vec3 catPos;
    platform::Ref<platform::Text> smallScore;
  };

  // Setup and texts (shateki_game_manager.cpp).
  void BuildStall();
  void FindObjects();
  void ShatekiGameInitialize();
  void SetSentence(const LotteryManagerComponent* lotmanager);
  void SetTextObject(platform::Text* text, SENTENCE_KIND kind, const LotteryManagerComponent* lotmanager);
  void ShowRemaining(int remaining);
  void Show(platform::Node* node, bool on);
  void ShowSetumei(SETUMEI_KIND kind, bool on);
  void HideAllSetumei();
  void PlayVoice(SHATEKI_VOICE_TYPE voice);
  void StopVoice();
  bool VoicePlaying() const;
  double VoiceTimeout() const;
  void PlayOk();
  void HoldAnimations();
  void SetSlotCameras(bool on);
  void SetStallCamera(platform::Vec3 position);
  LotteryManager* Lottery() const;
  SaveManager* Save() const;

  // The game flow and its steps (shateki_flow.cpp).
  platform::Task GameFlow();
  platform::Task ShotLoop();
  platform::Task TakeShot(int target);
  platform::Task MakuMove(bool open);
  platform::Task Aim(int target);
  platform::Task Kick(int target);
  platform::Task StandUpTargets();
  platform::Task TurnGunBack(platform::Vec3 rotation);
  platform::Task WaitGunIntro();
  void PlaceHitEffect(int target);
  void ReknockSavedTargets();

  // The explanation sequences (shateki_setumei.cpp).
  platform::Task SetumeiB();
  platform::Task SetumeiC();
  void RunSequence(platform::Task sequence);
  void RestoreTitle();

  platform::Ref<LotteryManagerComponent> lotmanager_;
  platform::Ref<SoundManager> soundManager_;
  platform::Ref<platform::Animator> gunController_;
  platform::Ref<platform::Animator> tomiraController_;
  platform::Ref<platform::Animator> minisisiController_;
  platform::Ref<platform::Node> cameraBase_;
  platform::Ref<platform::Text> selectText_;
  std::array<Target, TGT_MAX> targets_{};
  std::vector<platform::Ref<platform::Text>> setumeiTexts_;
  std::vector<platform::Ref<platform::Text>> fukidashiTexts_;
  platform::Vec3 titlePos_;
  platform::Vec3 titleScale_{1.0f, 1.0f, 1.0f};
  platform::Vec3 gunDefaultRotation_;
  platform::Vec3 gunDefaultPosition_;
  ShatekiScoreBoard scores_;
  platform::TaskHandle flow_;
  platform::TaskHandle sequence_;
  int shotIndex_ = 0;
  int remainingShown_ = 0;
  bool found_ = false;
  // Without the stall's buttons nobody can tap: the game goes on by itself.
  bool noControls_ = false;
};

void RegisterShatekiComponents(platform::ComponentRegistry& registry);

}  // namespace tomira
