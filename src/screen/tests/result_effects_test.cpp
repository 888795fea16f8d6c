// What a big win adds around its count-up: the titles' in and out
// animations, the white flash of each new title, and the music lowered
// while the fanfare plays and raised again when it ends.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "outcome/lottery_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/headless/headless_runner.hpp"
#include "platform/resource/resources.hpp"
#include "platform/scene/node.hpp"
#include "platform/sound/audio_source.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/graphic.hpp"
#include "screen/lottery_manager_component.hpp"
#include "screen/reel_roll.hpp"
#include "screen/slot_screen.hpp"
#include "screen/sound_manager.hpp"

namespace tomira {
namespace {

// A file that cannot be opened gives an empty string with no error here, so a wrong path can only
// show up when the scene is loaded.
std::string SceneText() {
  std::ifstream in(SLOT_SCENE_FILE);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ResultEffects, ABigWinFlashesAtEachTitleDipsTheMusicForTheFanfareAndAnimatesItsTitles) {
  platform::DirectoryResources resources(SLOT_BUNDLE_DIR);
  platform::HeadlessRunner run(
      platform::HeadlessConfig{.designWidth = 1136, .designHeight = 640, .resources = &resources, .mixAudio = true});
  RegisterSlotScreenComponents(run.GetWorld().Registry());
  ASSERT_TRUE(run.LoadSceneText(SceneText(), kSlotSceneName));
  platform::World& w = run.GetWorld();
  w.Find("System/LotteryManager")->GetComponent<LotteryManagerComponent>()->Save().SaveHaveMedalNum(100.0);
  run.StepFrames(3);
  ReelRoll& roll = *w.Find("System")->GetComponent<ReelRoll>();
  SoundManager& sound = *w.Find("System/SoundManager")->GetComponent<SoundManager>();
  platform::AudioSource* bgm = sound.audioSource[static_cast<std::size_t>(AUDIO_SOURCES::BGM)];
  ASSERT_NE(bgm, nullptr);
  // Taken from the running screen before the result starts, so the later volume checks are
  // relative to it.
  const float full = bgm->volume;
  ASSERT_GT(full, 0.0f);
  ResultPresentation& result = roll.Result();
  platform::Node* big = w.Find("Result_Canvas/Titles/BigWin");
  ASSERT_NE(big->GetComponent<platform::Animator>(), nullptr);

  roll.Flags() = ResultFlags{};
  // A pay of 700 is enough for two titles, big and then mega, which the flash count below relies
  // on.
  const platform::TaskHandle task = roll.StartTask(result.PlayResultAnimation(700, {}, 0, false, &roll.Flags()));
  float brightest = 0.0f, bigScale = 0.0f;
  int flashesSeen = 0;
  bool wasBright = false, dipSeen = false, dipEndedWithFanfare = false, fadingOutSeen = false;
  // The cap only keeps a stuck task from hanging the test; the check after the loop tells whether
  // the task really ended.
  for (int frame = 0; frame < 3000 && roll.IsTaskRunning(task); ++frame) {
    // Read before the step, so that a change during the step shows up as an edge.
    const bool dipped = result.MusicDipped();
    run.Step();
    const float flash = result.FlashAmount();
    brightest = std::max(brightest, flash);
    // Counts rises through 0.3, not bright frames: a flash lasting several frames counts once, and
    // the next one counts only after the value has dropped to 0.3 or below.
    if (flash > 0.3f && !wasBright) ++flashesSeen;
    wasBright = flash > 0.3f;
    if (big->ActiveSelf()) bigScale = std::max(bigScale, big->transform.scale.x);
    if (result.MusicDipped()) {
      dipSeen = true;
      // The dip is a quarter of the normal volume.
      EXPECT_NEAR(bgm->volume, 0.25f * full, 1e-4f);
    }
    // Only an end of the dip while the result still runs counts; one that came with the end of the
    // task would not show that the fanfare ended it.
    if (dipped && !result.MusicDipped() && roll.IsTaskRunning(task)) {
      // The win fanfares are routed to GAME_NAVIGATION_1, so a silent channel here means the
      // fanfare is over.
      dipEndedWithFanfare = !sound.PlaySoundSource(AUDIO_SOURCES::GAME_NAVIGATION_1);
      EXPECT_NEAR(bgm->volume, full, 1e-4f) << "the music comes back when the fanfare ends";
    }
    platform::Node* mega = w.Find("Result_Canvas/Titles/MegaWin");
    // The mega title is the last one for this pay. Still active in the line stage but with its
    // alpha below 0.9, it must be fading out.
    if (mega->ActiveSelf() && roll.Flags().lineStage) {
      if (const auto* g = mega->GetComponent<platform::Image>(); g != nullptr && g->color.a < 0.9f) fadingOutSeen = true;
    }
  }
  EXPECT_FALSE(roll.IsTaskRunning(task));
  EXPECT_EQ(flashesSeen, 2) << "big, then mega";
  // The brightest flash belongs to the second title, hence index 1.
  EXPECT_NEAR(brightest, ResultPresentation::kFlashPeaks[1], 0.05f);
  EXPECT_EQ(result.FlashAmount(), 0.0f);
  // Sampled only while the title is active, so its scale before it appears does not count.
  EXPECT_GT(bigScale, 1.2f) << "the title comes in from large";
  EXPECT_TRUE(dipSeen);
  EXPECT_TRUE(dipEndedWithFanfare);
  EXPECT_TRUE(fadingOutSeen) << "the last title leaves with its out-animation";
  EXPECT_FALSE(result.AnyTitleShown());
  EXPECT_NEAR(bgm->volume, full, 1e-4f);
}

}  // namespace
}  // namespace tomira
