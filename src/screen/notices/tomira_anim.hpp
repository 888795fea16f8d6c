// TomiraAnim ("TomiraBase"): the heroine's notice. She dances one of five
// patterns while the reels spin (the drum joins her for two of them) and
// leaves when the spin's reel acts are over; during free spins she stays in
// her free-spin pose. Her voices queue one at a time: a new one replaces a
// pending one and waits behind one that plays.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "reels/reel_act_block.hpp"

namespace tomira::platform {
class Animator;
class AudioSource;
class ComponentRegistry;
class Node;
}  // namespace tomira::platform

namespace tomira {

class TomiraAnim : public platform::Component {
 public:
  enum class TOMIRA_PAT : int { FREESPIN = 0, ENSHUTU_1 = 1, ENSHUTU_2 = 2, ENSHUTU_3 = 3, ENSHUTU_4 = 4, ENSHUTU_5 = 5, MAX };
  static constexpr std::array<const char*, 6> tomiratype{"Freespin", "Yokoku_1", "Yokoku_2",
                                                         "Yokoku_3", "Yokoku_4", "Yokoku_5"};
  // How long she may wait for the reel acts to end before she leaves anyway.
  static constexpr double kHendoWaitLimit = 60.0;

  // Configured in the scene.
  platform::Ref<platform::AudioSource> voicePlayer;
  std::vector<std::string> voice;  // one clip per TOMIRA_PAT
  std::string mikoshiStartVoice;
  platform::Ref<platform::Node> Tomira;
  platform::Ref<platform::Node> taiko;
  platform::Ref<platform::Node> tomiraBoneBase;

  bool HendoEndo = true;  // no reel act runs
  bool isActive = false;

  void Start() override;

  void PlayTomiraAnim(TOMIRA_PAT pat);
  void SetHendoProgress(reels::REEL_ACT_BLOCK cp) { HendoEndo = cp == reels::REEL_ACT_BLOCK::NONE; }
  // The free-spin pose, kept until DeactivateTomiraAnimObj.
  void FreeSpinInTomiraCall();
  void DeactivateTomiraAnimObj();

  bool VoicePending() const { return IsTaskRunning(waitSerif_); }

 private:
  platform::Task EndWatch(platform::Ref<platform::Node> object);
  platform::Task QueueVoice(int pat);
  void Fire(platform::Node* object, const char* trigger);

  bool freeSpinPose_ = false;  // from FreeSpinInTomiraCall to DeactivateTomiraAnimObj
  platform::TaskHandle waitSerif_;
  std::vector<platform::TaskHandle> watches_;
};

void RegisterTomiraAnim(platform::ComponentRegistry& registry);

}  // namespace tomira
