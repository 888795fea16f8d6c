// The notices in the real slot scene on the baked bundle: every object,
// picture, animation and clip they name is there, and each show plays
// through its own animations.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/anim/animator.hpp"
#include "platform/anim/particle_system.hpp"
#include "platform/headless/headless_runner.hpp"
#include "platform/log/log.hpp"
#include "platform/resource/resources.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/world.hpp"
#include "platform/sound/audio_source.hpp"
#include "platform/ui/graphic.hpp"
#include "reels/reel_components.hpp"
#include "screen/notices/cut_in_anim.hpp"
#include "screen/notices/hanabi_anim.hpp"
#include "screen/notices/mikoshi_yokoku_anim.hpp"
#include "screen/notices/shoutou_anim.hpp"
#include "screen/notices/sisimai_hendou_yokoku_anim.hpp"
#include "screen/notices/sisimai_yokogiri_anim.hpp"
#include "screen/notices/tomira_anim.hpp"
#include "screen/notices/tomira_taiko_sound.hpp"
#include "screen/slot_screen.hpp"

namespace tomira {
namespace {

// Top nodes of the notices. The picture and animator sweep covers just these subtrees, so a notice
// under another root has to be added here to be checked.
constexpr const char* kRoots[] = {"TomiraBase", "GameUI_Canvas_front/UI_waku_and_drum", "CutInBase", "SisimaiYokokuBase",
                                  "SisimaihendouBase", "HanabiBase", "SyoutouBase"};

std::string SceneText() {
  std::ifstream in(SLOT_SCENE_FILE);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct SlotNotices {
  SlotNotices()
      : resources(SLOT_BUNDLE_DIR),
        run(platform::HeadlessConfig{.designWidth = 1136, .designHeight = 640, .resources = &resources}) {
    RegisterSlotScreenComponents(run.GetWorld().Registry());
    loaded = run.LoadSceneText(SceneText(), kSlotSceneName);
    // A few frames pass before a test acts, so that the components have started and looked up
    // their parts.
    run.StepFrames(3);
    machine = run.GetWorld().Find("System")->GetComponent<reels::ReelRollComponent>();
  }
  template <class T>
  T* Get(const char* path) {
    platform::Node* n = run.GetWorld().TryFind(path);
    return n != nullptr ? n->GetComponent<T>() : nullptr;
  }
  bool Shown(const char* path) {
    platform::Node* n = run.GetWorld().TryFind(path);
    return n != nullptr && n->ActiveInHierarchy();
  }
  // Layer 0 is the body; the heroine's face plays on layer 1. A missing animator gives an empty
  // name.
  std::string State(const char* path, int layer = 0) {
    auto* a = Get<platform::Animator>(path);
    return a != nullptr ? a->GetCurrentAnimatorStateInfo(layer).name : "";
  }
  // A spin whose reel acts run long enough for any show.
  void LongSpin() {
    reels::SpinPlan plan;
    plan.reelStopPos = {1, 2, 3, 4, 5};
    plan.kariStopIdx = plan.reelStopPos;
    plan.kouhan = KOUHAN_REEL_ACT_TABLE_KIND::HIGHSPEED_KOMA_8;
    // A failed ASSERT returns from this function only, so the calling test would carry on without
    // a spin. The macro also requires the function to return void.
    ASSERT_TRUE(machine->StartRotate(plan));
  }

  // Declared first so that it already listens while the scene loads; the checks for missing parts
  // depend on messages from that time.
  platform::ScopedLogCapture log;
  // Must come before run, which is given its address and, being destroyed first, never outlives
  // it.
  platform::DirectoryResources resources;
  platform::HeadlessRunner run;
  bool loaded = false;
  reels::ReelRollComponent* machine = nullptr;
};

// Visits the node itself and then its descendants, hidden ones included, so a caller interested in
// visible images has to filter. The pointers are borrowed from the scene and hold only while its
// nodes live.
void CollectImages(platform::Node& node, std::vector<const platform::Image*>& out) {
  if (const auto* image = node.GetComponent<platform::Image>()) out.push_back(image);
  for (const auto& child : node.Children()) CollectImages(*child, out);
}

TEST(SlotSceneNotices, EveryPictureAnimationAndClipTheyNameIsThere) {
  SlotNotices s;
  ASSERT_TRUE(s.loaded);
  for (const char* root : kRoots) {
    platform::Node* node = s.run.GetWorld().TryFind(root);
    ASSERT_NE(node, nullptr) << root;
    std::vector<const platform::Image*> images;
    CollectImages(*node, images);
    for (const platform::Image* image : images) {
      // Only the image on this node is excused; images on its children are still checked.
      if (image->GetNode().Name() == "waku") continue;
      EXPECT_TRUE(image->sprite.Valid()) << image->GetNode().Path() << " has no picture";
    }
    std::vector<platform::Animator*> animators;
    node->GetComponentsInChildren(animators, true);
    for (const platform::Animator* a : animators) EXPECT_TRUE(a->controller) << a->GetNode().Path() << " has no controller";
  }
  // The capture has run since before the load, so these two cover whatever the notices reported
  // while starting.
  EXPECT_FALSE(s.log.Contains("no notice on"));
  EXPECT_FALSE(s.log.Contains("anim/notices"));
  // Every clip a notice plays is a file of the bundle.
  std::vector<std::string> clips;
  const auto add = [&clips](const std::vector<std::string>& more) { clips.insert(clips.end(), more.begin(), more.end()); };
  add(s.Get<TomiraAnim>("TomiraBase")->voice);
  clips.push_back(s.Get<TomiraAnim>("TomiraBase")->mikoshiStartVoice);
  add(s.Get<CutInAnim>("CutInBase")->voice);
  add(s.Get<SisimaiHendouYokokuAnim>("SisimaihendouBase")->se);
  add(s.Get<TomiraTaikoSound>("TomiraBase/Taiko")->clip);
  clips.push_back(s.Get<platform::AudioSource>("GameUI_Canvas_front/UI_waku_and_drum")->clip);
  // Six pattern voices, the shrine opening voice, three cut-in voices, two lion head sounds, two
  // drum clips and the frame's own clip make 15. Without the count, a list left empty in the scene
  // would pass the file check below.
  EXPECT_EQ(clips.size(), 6u + 1u + 3u + 2u + 2u + 1u);
  for (const std::string& clip : clips) {
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(SLOT_BUNDLE_DIR) / clip)) << clip;
  }
}

TEST(SlotSceneNotices, TheHeroineAndTheShrineFrameDanceTheirPatterns) {
  // Pattern 0 is her resting pose and is left out. Each pattern gets a fresh scene because she
  // ignores a new dance while one is running.
  for (int p = 1; p <= 5; ++p) {
    SlotNotices s;
    ASSERT_TRUE(s.loaded);
    s.LongSpin();
    s.Get<TomiraAnim>("TomiraBase")->PlayTomiraAnim(static_cast<TomiraAnim::TOMIRA_PAT>(p));
    // PlayTomiraAnim does not touch the shrine frame, so the test starts the frame's matching half
    // itself for patterns 2 and 4.
    if (p == 2) s.Get<MikoshiYokokuAnim>("GameUI_Canvas_front/UI_waku_and_drum")->PlayPatternSensu();
    if (p == 4) s.Get<MikoshiYokokuAnim>("GameUI_Canvas_front/UI_waku_and_drum")->PlayPatternTaiko();
    // At 0.2 s the opening part is still playing; by 1.4 s it must have passed into its loop.
    s.run.StepSeconds(0.2);
    const std::string pattern = "Yokoku_" + std::to_string(p);
    EXPECT_EQ(s.State("TomiraBase/Tomira"), pattern);
    EXPECT_EQ(s.Shown("TomiraBase/Taiko"), p == 3 || p == 4);
    if (p == 2) {
      EXPECT_EQ(s.State("GameUI_Canvas_front/UI_waku_and_drum"), "PlaySensu");
    }
    s.run.StepSeconds(1.2);
    EXPECT_EQ(s.State("TomiraBase/Tomira"), pattern + "_Loop");
    EXPECT_FALSE(s.State("TomiraBase/Tomira", 1).empty()) << "the face layer plays with the body";
    if (p == 3 || p == 4) {
      EXPECT_EQ(s.State("TomiraBase/Taiko"), pattern + "_Loop");
    }
    if (p == 2 || p == 4) {
      EXPECT_TRUE(s.Get<MikoshiYokokuAnim>("GameUI_Canvas_front/UI_waku_and_drum")->BackEffectShown());
      // This is 3.9 s after the start: the frame has returned to its idle state while the reels
      // still turn, so it ends by its own animation.
      s.run.StepSeconds(2.5);
      EXPECT_EQ(s.State("GameUI_Canvas_front/UI_waku_and_drum"), "NormalStay");
    }
    EXPECT_FALSE(s.log.Contains("has no receiver")) << pattern;
    EXPECT_FALSE(s.log.Contains("no state")) << pattern;
  }
}

// The lowest corner of a node's rectangle in the world.
float Bottom(const platform::Node& node) {
  // All four corners are compared because a turned or mirrored node can have any of them lowest. A
  // 100 x 20 rectangle turned by 90 degrees reaches 50 below its centre, not 10. The rectangle is
  // taken as centred on the node's origin.
  const platform::Vec2 half{node.transform.size.x / 2, node.transform.size.y / 2};
  float low = node.WorldMatrix().TransformPoint(platform::Vec3{-half.x, -half.y, 0}).y;
  for (const platform::Vec3 corner : {platform::Vec3{half.x, -half.y, 0}, platform::Vec3{-half.x, half.y, 0},
                                      platform::Vec3{half.x, half.y, 0}}) {
    low = std::min(low, node.WorldMatrix().TransformPoint(corner).y);
  }
  return low;
}

// She dances in front of the money panel's canvas; were she to reach it, the
// bet figures would be hidden for the whole notice.
TEST(SlotSceneNotices, TheHeroineAndHerDrumStayAboveTheMoneyPanel) {
  for (int p = 1; p <= 5; ++p) {
    SlotNotices s;
    ASSERT_TRUE(s.loaded);
    const platform::Node* panel = s.run.GetWorld().TryFind("Money_Canvas/MoneyInfoText");
    ASSERT_NE(panel, nullptr);
    const float panelTop = panel->WorldMatrix().TransformPoint(platform::Vec3{0, panel->transform.size.y / 2, 0}).y;
    s.LongSpin();
    s.Get<TomiraAnim>("TomiraBase")->PlayTomiraAnim(static_cast<TomiraAnim::TOMIRA_PAT>(p));
    // Starts well above the panel so that the first visible image replaces it; from then on where
    // names the node and frame of the lowest point, for the failure message.
    float lowest = panelTop + 1000;
    std::string where;
    // Each of the 240 frames is measured, since a dip below the panel may last only a moment
    // within a dance.
    for (int frame = 0; frame < 4 * 60; ++frame) {
      s.run.StepFrames(1);
      std::vector<const platform::Image*> images;
      CollectImages(*s.run.GetWorld().Find("TomiraBase"), images);
      for (const platform::Image* image : images) {
        // Hidden images are passed over: the drum in a pattern without it covers nothing, wherever
        // it rests.
        if (!image->GetNode().ActiveInHierarchy()) continue;
        const float bottom = Bottom(image->GetNode());
        if (bottom < lowest) {
          lowest = bottom;
          where = image->GetNode().Path() + " frame " + std::to_string(frame);
        }
      }
    }
    EXPECT_GE(lowest, panelTop) << "pattern " << p << ": " << where;
  }
}

TEST(SlotSceneNotices, CutInsLionsFireworksAndTheBlackoutRunTheirCourse) {
  SlotNotices s;
  ASSERT_TRUE(s.loaded);
  // The shows below take about 18 s in a single spin. The fireworks in particular are cleared when
  // the reels stop, so an ordinary spin would be too short.
  s.LongSpin();
  auto* cutIn = s.Get<CutInAnim>("CutInBase");
  cutIn->CutInPlay(2);
  // Seen at 1.0 s and gone by 2.5 s: the cut-in here runs longer than the 1 s clip of the small
  // test scene.
  s.run.StepSeconds(1.0);
  EXPECT_TRUE(s.Shown("CutInBase/CutIn_3"));
  s.run.StepSeconds(1.5);
  EXPECT_FALSE(s.Shown("CutInBase/CutIn_3"));

  s.Get<SisimaiYokogiriAnim>("SisimaiYokokuBase")->SisimaiMove();
  s.run.StepSeconds(1.0);
  EXPECT_TRUE(s.Shown("SisimaiYokokuBase/mini_shishi"));
  s.run.StepSeconds(2.0);
  EXPECT_FALSE(s.Shown("SisimaiYokokuBase/mini_shishi"));

  s.Get<HanabiAnim>("HanabiBase")->HanabiPlay(4, 0.25f);
  // The fifth rocket launches at 1.25 s and blooms 0.3 s later, so at 1.8 s all five blooms are
  // due. Counting live particles shows that they really emit, which an active node alone would
  // not.
  s.run.StepSeconds(1.8);
  for (int b = 1; b <= 5; ++b) {
    const std::string path = "HanabiBase/ef_peony_loop_white_" + std::to_string(b);
    EXPECT_GT(s.Get<platform::ParticleSystem>(path.c_str())->ParticleCount(), 0) << path;
  }
  // The fireworks would otherwise go on for seconds into the lion heads' turn.
  s.Get<HanabiAnim>("HanabiBase")->SkipHanabi();

  auto* heads = s.Get<SisimaiHendouYokokuAnim>("SisimaihendouBase");
  heads->Play(SisimaiHendouYokokuAnim::ChancePattern::Pattern1);
  // The bite comes at 6.4 s, so the states are read just after it and before the heads leave.
  s.run.StepSeconds(6.5);
  EXPECT_EQ(s.State("SisimaihendouBase/shishi_left"), "Bite");
  EXPECT_EQ(s.State("SisimaihendouBase/shishi_right"), "Gase");
  s.run.StepSeconds(1.0);
  EXPECT_FALSE(s.Shown("SisimaihendouBase/shishi_left"));

  s.Get<ShoutouAnim>("SyoutouBase")->ShoutouAnimationPlay();
  s.run.StepSeconds(1.0);
  EXPECT_TRUE(s.Shown("SyoutouBase/Shoutou"));
  s.run.StepSeconds(2.5);
  EXPECT_FALSE(s.Shown("SyoutouBase/Shoutou"));
  // A missed animation event or a wait that ran into its limit can still leave the right nodes
  // hidden, so the log of the whole run is searched as well.
  EXPECT_FALSE(s.log.Contains("has no receiver"));
  EXPECT_FALSE(s.log.Contains("did not end in time"));
}

}  // namespace
}  // namespace tomira
