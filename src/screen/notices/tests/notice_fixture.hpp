// A small scene with every notice on its object, the reel machine and the
// binder (notice_scene.json), stepped headless.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/anim/animator.hpp"
#include "platform/headless/headless_runner.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/world.hpp"
#include "reels/reel_components.hpp"
#include "screen/notices/hanabi_anim.hpp"
#include "screen/notices/notice_binder.hpp"
#include "screen/notices/shoutou_anim.hpp"

namespace tomira::notices_test {

// The sound calls of the fireworks and the blackout, each with its game time.
class TimedSound final : public reels::ReelSound {
 public:
  // Only a reference to the clock is kept, so the clock must outlive this recorder. Calls are
  // stamped with game time, which lets a test subtract a start time read from the same clock.
  explicit TimedSound(const platform::FrameClock& clock) : clock_(clock) {}
  struct Call {
    double time;
    std::string what;
  };
  void PlayGameSound(reels::AUDIO_CLIPS clip, bool loop) override {
    // A looping call gets " loop" appended and so counts as a different text: a lookup of the bare
    // clip name does not find it.
    Add(std::string(reels::ToString(clip)) + (loop ? " loop" : ""));
  }
  void PlayReelSound(int reel, reels::AUDIO_CLIPS clip, int ch, bool) override {
    // Reels come in counted from 0 and are written counted from 1, so reel 0 on channel 3 ends in
    // "@1/3".
    Add(std::string(reels::ToString(clip)) + "@" + std::to_string(reel + 1) + "/" + std::to_string(ch));
  }
  void StopReelSound(int reel, int ch) override { Add("stop reel" + std::to_string(reel + 1) + "/" + std::to_string(ch)); }
  void StopSound(reels::AUDIO_SOURCES source) override { Add(std::string("stop ") + reels::ToString(source)); }
  void TimeSetSoundPlay(reels::AUDIO_CLIPS clip, bool, float) override { Add(std::string("later ") + reels::ToString(clip)); }
  void SetReelMoveState(int, bool) override {}
  // Only the latest volume is kept, and it leaves no entry in calls.
  void BGMVolumeChange(float volume) override { musicVolume = volume; }
  void PlayVoice(reels::SERIF_TYPE) override {}

  std::vector<double> TimesOf(const std::string& what) const {
    std::vector<double> out;
    for (const Call& c : calls) {
      // The whole text must match, suffix and reel included. Times come out in the order of the
      // calls.
      if (c.what == what) out.push_back(c.time);
    }
    return out;
  }
  bool Played(const std::string& what) const { return !TimesOf(what).empty(); }

  std::vector<Call> calls;
  float musicVolume = 1.0f;

 private:
  void Add(std::string what) { calls.push_back({clock_.Time(), std::move(what)}); }
  const platform::FrameClock& clock_;
};

inline std::string ReadText(const char* path) {
  // A file that cannot be opened gives an empty string here, not an error.
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct NoticeScene {
  explicit NoticeScene(double dt = 1.0 / 60.0)
      : run(platform::HeadlessConfig{.frameTimes = platform::FrameTimes::Fixed(dt)}), sound(run.GetWorld().Clock()) {
    reels::RegisterReelComponents(run.GetWorld().Registry());
    RegisterNoticeComponents(run.GetWorld().Registry());
    loaded = run.LoadSceneText(ReadText(NOTICE_SCENE_FILE), "notices");
    // After a failed load machine stays null and the shows have no sound, so a test must assert
    // loaded before it touches anything else.
    if (!loaded) return;
    Get<HanabiAnim>("HanabiBase")->SetSound(&sound);
    Get<ShoutouAnim>("SyoutouBase")->SetSound(&sound);
    run.Step();
    machine = Get<reels::ReelRollComponent>("System");
  }

  platform::Node* Node(const char* path) { return run.GetWorld().TryFind(path); }
  template <class T>
  T* Get(const char* path) {
    platform::Node* n = Node(path);
    return n != nullptr ? n->GetComponent<T>() : nullptr;
  }
  bool Shown(const char* path) {
    platform::Node* n = Node(path);
    // A missing node counts as not shown, so a check that something is hidden means more next to
    // one that saw the same path shown.
    return n != nullptr && n->ActiveInHierarchy();
  }
  std::string State(const char* path) {
    platform::Animator* a = Get<platform::Animator>(path);
    return a != nullptr ? a->GetCurrentAnimatorStateInfo(0).name : "";
  }
  reels::ReelMachine& Machine() { return machine->Stage()->machine; }
  static reels::SpinPlan Plan(ZENHAN_REEL_ACT_TABLE_KIND notice = ZENHAN_REEL_ACT_TABLE_KIND::NONE_ACT) {
    reels::SpinPlan plan;
    plan.reelStopPos = {3, 5, 7, 9, 11};
    // The provisional stops equal the final ones, and the five positions differ so that reels
    // cannot be mistaken for each other.
    plan.kariStopIdx = plan.reelStopPos;
    plan.zenhan = notice;
    plan.zenhanNotice = notice;
    return plan;
  }
  bool Spin(ZENHAN_REEL_ACT_TABLE_KIND notice = ZENHAN_REEL_ACT_TABLE_KIND::NONE_ACT) {
    return machine->StartRotate(Plan(notice));
  }
  bool StepUntilIdle() {
    // The bound keeps a machine that stays busy from stalling the test run; callers assert the
    // result.
    return run.StepUntil([this] { return Machine().Idle(); }, 20000);
  }

  // Must stay declared before sound, whose constructor takes the clock of this runner's world.
  platform::HeadlessRunner run;
  TimedSound sound;
  bool loaded = false;
  reels::ReelRollComponent* machine = nullptr;
};

}  // namespace tomira::notices_test
