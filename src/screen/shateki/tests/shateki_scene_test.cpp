// The shooting stall played through the real slot scene and its baked
// bundle, headless: the game flow, the saved shots, the targets across
// games, the voices and the taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "outcome/lottery_manager.hpp"
#include "outcome/machine.hpp"
#include "platform/anim/animator.hpp"
#include "platform/headless/headless_runner.hpp"
#include "platform/log/log.hpp"
#include "platform/resource/resources.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/world.hpp"
#include "platform/sound/audio_source.hpp"
#include "platform/ui/graphic.hpp"
#include "screen/lottery_manager_component.hpp"
#include "screen/pay_count.hpp"
#include "screen/shateki/shateki_aim.hpp"
#include "screen/shateki/shateki_game_manager.hpp"
#include "screen/slot_screen.hpp"

#ifndef SLOT_BUNDLE_DIR
#define SLOT_BUNDLE_DIR "assets/abscenegamemain"
#endif
#ifndef SLOT_SCENE_FILE
#define SLOT_SCENE_FILE "scenes/GameMainScene.json"
#endif

namespace tomira {
namespace {

using platform::HeadlessConfig;
using platform::HeadlessRunner;
using platform::Node;
using Seq = SaveManager::GAME_SAVE_SEQUENCE;

std::string SceneText() {
  std::ifstream in(SLOT_SCENE_FILE);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string CatPath(int t) {
  return std::string("ShatekiPack/ShatekiBase/shateki_cat/shateki_cat_") + (t + 1 < 10 ? "0" : "") + std::to_string(t + 1);
}

// The slot scene with the stall, seeded draws, sound mixed so voices play
// for their real length.
struct Stall {
  explicit Stall(double fps = 60.0, const std::string& scene = SceneText())
      : resources(SLOT_BUNDLE_DIR),
        run(HeadlessConfig{.designWidth = 1136, .designHeight = 640, .frameTimes = platform::FrameTimes::Fixed(1.0 / fps),
                           .resources = &resources, .settings = &store, .mixAudio = true}) {
    RegisterSlotScreenComponents(run.GetWorld().Registry());
    EXPECT_TRUE(run.LoadSceneText(scene, kSlotSceneName));
    platform::World& w = run.GetWorld();
    lottery = w.Find("System/LotteryManager")->GetComponent<LotteryManagerComponent>();
    manager = w.Find("ShatekiPackManager")->GetComponent<ShatekiGameManager>();
    voice = w.Find("ShatekiPackManager")->GetComponent<platform::AudioSource>();
    lottery->SetLots(LotteryManager::Lot(11), LotteryManager::Lot(1011));
    run.StepFrames(3);
  }
  SaveManager& Save() { return lottery->Save(); }
  Node* Find(const std::string& path) { return run.GetWorld().TryFind(path); }
  bool Showing(const std::string& path) {
    Node* n = Find(path);
    return n != nullptr && n->ActiveInHierarchy();
  }
  float CatTilt(int t) { return Find(CatPath(t))->transform.rotation.x; }

  void Start(int selections, int shotsMade = 0) {
    Save().SaveShatekiGameDefNum(selections);
    Save().SaveShatekiGameRemainNum(shotsMade);
    Save().SaveGameSequence(Seq::SEQUENCE_3);
    manager->StartShatekiGame(*lottery);
  }

  // Plays a started game to its end as a player tapping through it would:
  // next whenever it shows (after a short look), a shot when the stall waits.
  // `each` runs after every frame.
  template <class F>
  bool Play(F&& each, int maxFrames = 20000) {
    int shown = 0;
    for (int f = 0; f < maxFrames; ++f) {
      if (manager->FinishShatekiGame()) return true;
      if (Showing("ShatekiPack/Canvas/NextButton")) {
        if (++shown > 20) {
          manager->TouchNextButton();
          shown = 0;
        }
      } else {
        shown = 0;
      }
      if (Showing("ShatekiPack/Canvas/TextMessage")) manager->TouchToShoot();
      run.Step();
      each();
    }
    return false;
  }
  bool Play() {
    return Play([] {});
  }

  platform::DirectoryResources resources;
  platform::MemorySettingsStore store;
  HeadlessRunner run;
  LotteryManagerComponent* lottery = nullptr;
  ShatekiGameManager* manager = nullptr;
  platform::AudioSource* voice = nullptr;
};

// Three selections: the count reads 3, 2, 1; every shot's draw, sequence and
// shots made land in the same frame; the last one saves sequence 5 and 0.
TEST(ShatekiScene, ThreeSelectionsCountDownAndSaveEachShotInOneFrame) {
  Stall s;
  s.Start(3);
  std::vector<int> shown;
  std::vector<int> shotsSaved;
  bool wasActive = false, sawActive = false, sawInactiveAgain = false;
  double pay = s.Save().LoadCurrentFreeSpinBonusPay();
  int made = s.Save().LoadShatekiGameRemainNum();
  ASSERT_TRUE(s.Play([&] {
    if (s.Showing("ShatekiPack/Canvas/SelectText") && (shown.empty() || shown.back() != s.manager->RemainingShown())) {
      shown.push_back(s.manager->RemainingShown());
    }
    const double payNow = s.Save().LoadCurrentFreeSpinBonusPay();
    const int madeNow = s.Save().LoadShatekiGameRemainNum();
    if (payNow != pay) {
      // The prize and the record of the shot, never one without the other.
      ASSERT_NE(madeNow, made) << "bonus pay moved without the shot being saved";
      shotsSaved.push_back(madeNow);
      const Seq expected = madeNow == 0 ? Seq::SEQUENCE_5 : Seq::SEQUENCE_4;
      EXPECT_EQ(s.Save().LoadGameSequence(), expected);
    } else {
      ASSERT_EQ(madeNow, made) << "a shot saved without its prize";
    }
    pay = payNow;
    made = madeNow;
    if (s.manager->ActivatedShateki()) sawActive = true;
    if (wasActive && !s.manager->ActivatedShateki()) sawInactiveAgain = true;
    wasActive = s.manager->ActivatedShateki();
  }));
  EXPECT_EQ(shown, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(shotsSaved, (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(s.Save().LoadGameSequence(), Seq::SEQUENCE_5);
  EXPECT_EQ(s.Save().LoadShatekiGameRemainNum(), 0);
  EXPECT_TRUE(sawActive && sawInactiveAgain);
  EXPECT_FALSE(s.Showing("ShatekiPack/Canvas")) << "the stall is put away at the end";
  EXPECT_TRUE(s.Showing("Camera_Objects")) << "the slot is back";
}

// A saved count at or past the selections (a damaged or foreign value)
// ends the shots at once: nothing drawn, nothing paid, sequence 5.
TEST(ShatekiScene, SavedShotsAtOrAboveTheSelectionsEndTheGameAtOnce) {
  for (const int saved : {3, 5}) {
    Stall s;
    s.Save().SaveFreeSpinBonusPay(120.0);
    s.Start(3, saved);
    bool aimed = false;
    ASSERT_TRUE(s.Play([&] { aimed = aimed || s.manager->rotateNow; })) << saved;
    EXPECT_FALSE(aimed) << saved;
    EXPECT_DOUBLE_EQ(s.Save().LoadCurrentFreeSpinBonusPay(), 120.0) << saved;
    EXPECT_EQ(s.Save().LoadGameSequence(), Seq::SEQUENCE_5) << saved;
    EXPECT_EQ(s.Save().LoadShatekiGameRemainNum(), 0) << saved;
    for (int t = 0; t < 15; ++t) EXPECT_FALSE(s.Save().LoadFreeSpinBonusState(t));
  }
}

// The 1000 target has its own extra voice line; any other target does not.
TEST(ShatekiScene, TheThousandTargetPlaysTheExtraVoice) {
  for (const bool thousand : {true, false}) {
    Stall s;
    // Every target but one is down, so the one shot must hit it.
    const int only = thousand ? 0 : 4;
    for (int t = 0; t < 15; ++t) {
      if (t != only) s.Save().SaveFreeSpinBonusState(t);
    }
    s.Start(1);
    std::set<std::string> played;
    float biggest = 0.0f;
    ASSERT_TRUE(s.Play([&] {
      if (s.voice->IsPlaying()) played.insert(s.voice->clip);
      if (PayCount* number = s.manager->Scores().Number(only); number != nullptr && number->GetNode().ActiveSelf()) {
        biggest = std::max(biggest, number->GetNode().transform.scale.x);
      }
    }));
    // The number pops up to 1.2 x 4.5 of the scale the scene gives it (as
    // near as the frames come to the peak).
    const float peak = 1.2f * 4.5f * s.manager->Scores().Number(only)->tgtLocalScale.x;
    EXPECT_NEAR(biggest, peak, 0.1f * peak) << thousand;
    EXPECT_TRUE(played.count("Sounds/voice/shateki/SHATEKI_VOICE_11.wav")) << thousand;
    EXPECT_EQ(played.count("Sounds/voice/shateki/SHATEKI_VOICE_12.wav"), thousand ? 1u : 0u);
    EXPECT_GE(s.Save().LoadCurrentFreeSpinBonusPay(), CommonConstant::freeSpinBonusTable[static_cast<std::size_t>(only)]);
  }
}

// The fifteenth target falls on a game's last shot: the next game starts
// with every target standing. With shots left, they stand up before the
// next shot and the set total shows.
TEST(ShatekiScene, TheFifteenthTargetFallsAndTheStallStandsAgain) {
  Stall s;
  for (int t = 1; t < 15; ++t) s.Save().SaveFreeSpinBonusState(t);
  s.Start(1);
  bool allDownSeen = false;
  ASSERT_TRUE(s.Play([&] {
    if (!s.manager->ActivatedShateki()) return;
    bool all = true;
    for (int t = 0; t < 15; ++t) all = all && s.CatTilt(t) < -60.0f;
    allDownSeen = allDownSeen || all;
  }));
  EXPECT_TRUE(allDownSeen) << "the fifteenth fell";
  for (int t = 0; t < 15; ++t) EXPECT_FALSE(s.Save().LoadFreeSpinBonusState(t)) << "the set starts over";

  s.Start(2);
  ASSERT_TRUE(s.run.StepUntil([&] { return s.manager->ActivatedShateki(); }));
  s.run.StepFrames(2);
  for (int t = 0; t < 15; ++t) {
    EXPECT_NEAR(s.CatTilt(t), 0.0f, 1e-3f) << "target " << t << " stands";
    EXPECT_FALSE(s.manager->alreadyHit[static_cast<std::size_t>(t)]);
  }
  ASSERT_TRUE(s.Play());

  // Fourteen down and two shots: the first fells the last one standing.
  Stall again;
  for (int t = 0; t < 15; ++t) {
    if (t != 6) again.Save().SaveFreeSpinBonusState(t);
  }
  again.Start(2);
  bool checked = false;
  ASSERT_TRUE(again.Play([&] {
    if (checked || again.manager->ShotsMade() != 1 || !again.manager->rotateNow) return;
    checked = true;  // the second shot is being aimed
    int standing = 0;
    for (int t = 0; t < 15; ++t) standing += std::fabs(again.CatTilt(t)) < 1e-3f ? 1 : 0;
    EXPECT_EQ(standing, 15) << "all stood up before the next shot";
    EXPECT_TRUE(again.Showing("ShatekiPack/Canvas/ResetScoreText")) << "the set total shows";
  }));
  EXPECT_TRUE(checked);
}

// A game resumed after a restart: the shots made and the targets taken in
// the set come back from the save store.
TEST(ShatekiScene, ARestartResumesTheShotsAndTheFallenTargets) {
  Stall s;
  s.Save().SaveFreeSpinBonusState(2);
  s.Save().SaveFreeSpinBonusState(7);
  s.Start(3, 1);
  ASSERT_TRUE(s.run.StepUntil([&] { return s.manager->ActivatedShateki(); }));
  s.run.StepFrames(2);
  for (int t = 0; t < 15; ++t) {
    const bool down = t == 2 || t == 7;
    EXPECT_EQ(s.CatTilt(t) < -60.0f, down) << t;
    EXPECT_EQ(s.manager->alreadyHit[static_cast<std::size_t>(t)], down) << t;
  }
  std::vector<int> shown;
  ASSERT_TRUE(s.Play([&] {
    if (s.Showing("ShatekiPack/Canvas/SelectText") && (shown.empty() || shown.back() != s.manager->RemainingShown())) {
      shown.push_back(s.manager->RemainingShown());
    }
  }));
  EXPECT_EQ(shown, (std::vector<int>{2, 1}));
  EXPECT_EQ(s.Save().LoadGameSequence(), Seq::SEQUENCE_5);
}

// Skip ends the explanation at once: the voice stops, the game goes on to
// the shots without another tap on next.
TEST(ShatekiScene, SkipStopsTheVoiceAndGoesOn) {
  Stall s;
  s.Start(1);
  ASSERT_TRUE(s.run.StepUntil([&] { return s.manager->ShatekiSequencePlay && s.voice->IsPlaying(); }));
  s.run.StepFrames(5);
  ASSERT_TRUE(s.voice->IsPlaying());
  ASSERT_TRUE(s.run.Tap("ShatekiPack/Canvas/SkipButton"));
  EXPECT_FALSE(s.manager->ShatekiSequencePlay);
  EXPECT_FALSE(s.voice->IsPlaying()) << "the title's voice was cut off";
  // Straight on to the remaining count, without another tap.
  ASSERT_TRUE(s.run.StepUntil([&] { return s.Showing("ShatekiPack/Canvas/SelectText"); }, 600));
  EXPECT_FALSE(s.Showing("ShatekiPack/Canvas/ShatekiSetumei/Shateki_Text_Setumei_0"));
  EXPECT_FALSE(s.Showing("ShatekiPack/Canvas/ShatekiSetumei/Waku"));
  EXPECT_EQ(s.Find("ShatekiPack/ShatekiBase/ShatekiCamera")->transform.position.z, s.manager->camera_pos[1].z);
  ASSERT_TRUE(s.Play());
}

// A tap on next counts for the wait it lands in only: one made while the
// title moves up does not turn the first page.
TEST(ShatekiScene, AnEarlyTapNeverSkipsAPage) {
  Stall s;
  s.Start(1);
  const std::string title = "ShatekiPack/Canvas/ShatekiSetumei/Shateki_Text_Setumei_0";
  const std::string page1 = "ShatekiPack/Canvas/ShatekiSetumei/Shateki_Text_Setumei_1";
  ASSERT_TRUE(s.run.StepUntil([&] { return s.Showing(title); }));
  s.manager->TouchNextButton();  // ends the title voice's wait
  s.run.Step();
  s.manager->TouchNextButton();  // while the title moves: too early for the page
  ASSERT_TRUE(s.run.StepUntil([&] { return s.Showing(page1); }, 300));
  s.run.StepFrames(120);
  EXPECT_TRUE(s.Showing(page1)) << "the page waits for its own tap";
  ASSERT_TRUE(s.run.Tap("ShatekiPack/Canvas/NextButton"));
  s.run.Step();
  EXPECT_FALSE(s.Showing(page1));
  EXPECT_TRUE(s.Showing("ShatekiPack/Canvas/ShatekiSetumei/Shateki_Text_Setumei_2"));
}

// The gun turns from where it was to the target over the aim's time, the
// same at every frame rate.
TEST(ShatekiScene, TheAimEndsOnTheTargetAtEveryFrameRate) {
  for (const double fps : {30.0, 60.0, 144.0}) {
    Stall s(fps);
    for (int t = 0; t < 15; ++t) {
      if (t != 10) s.Save().SaveFreeSpinBonusState(t);
    }
    s.Start(1);
    Node* gun = s.Find("ShatekiPack/ShatekiBase/Gun");
    bool aiming = false, aimed = false;
    platform::Vec3 end{}, from{};
    ASSERT_TRUE(s.Play([&] {
      if (s.manager->rotateNow) aiming = true;
      if (aiming && !aimed && !s.manager->rotateNow) {
        aimed = true;
        end = gun->transform.rotation;
        from = gun->WorldPosition();
      }
    }));
    ASSERT_TRUE(aimed) << fps;
    const platform::Vec3 cat = s.Find(CatPath(10))->WorldPosition();
    const platform::Vec3 goal = shateki::LookEuler(from - cat);
    EXPECT_LT(shateki::AngleBetween(end, goal), 0.05f) << fps;
  }
}

// A wait on an animation that never ends gives up with a log line.
TEST(ShatekiScene, AGunAnimationThatNeverEndsDoesNotHoldTheGame) {
  Stall s;
  s.Find("ShatekiPack/ShatekiBase/Gun")->GetComponent<platform::Animator>()->controller = nullptr;
  platform::ScopedLogCapture log;
  s.Start(1);
  ASSERT_TRUE(s.Play());
  EXPECT_TRUE(log.Contains("did not end in time"));
}

// A stall file that cannot be read: logged, and the game still runs its
// flags and its shots, by itself, so the free-spin flow goes on.
TEST(ShatekiScene, AMissingStallStillPlaysTheShots) {
  std::string scene = SceneText();
  const std::string plain = "{\"type\": \"ShatekiGameManager\"}";
  ASSERT_NE(scene.find(plain), std::string::npos);
  scene.replace(scene.find(plain), plain.size(),
                "{\"type\": \"ShatekiGameManager\", \"fields\": {\"stallParts\": \"prefabs/none.json\"}}");
  platform::ScopedLogCapture log;
  Stall s(60.0, scene);
  EXPECT_TRUE(log.Contains("cannot be read"));
  s.Start(2);
  bool active = false;
  ASSERT_TRUE(s.run.StepUntil([&] {
    active = active || s.manager->ActivatedShateki();
    return s.manager->FinishShatekiGame();
  }, 6000));
  EXPECT_TRUE(active);
  EXPECT_EQ(s.Save().LoadGameSequence(), Seq::SEQUENCE_5);
  EXPECT_GT(s.Save().LoadCurrentFreeSpinBonusPay(), 0.0);
}

}  // namespace
}  // namespace tomira
