/*
 * Tests the life of a singleton component inside a World and the timing of a delayed call. The
 * singleton tests ask for the instance before and after a scene clear, a destroy and a quit, and
 * also when a component was already placed by hand. The delay test starts a task on a component
 * and steps whole frames, so its result depends on the clock's time scale.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_runner.hpp"
#include "platform/scene/singleton.hpp"
#include "platform/task/delay_action.hpp"

namespace tomira::platform {
namespace {

class NetworkManager : public Singleton<NetworkManager> {};

TEST(Singleton, CreatesOnceKeepsAcrossScenesAndClearsOnDestroy) {
  HeadlessRunner run;
  World& w = run.GetWorld();
  NetworkManager* a = NetworkManager::Instance(w);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetNode().Name(), "NetworkManager (singleton)");
  EXPECT_EQ(NetworkManager::Instance(w), a);
  w.ClearScene();  // as a scene change does
  EXPECT_EQ(NetworkManager::Instance(w), a);
  // No frame is running, so the node is freed at once and a dangles from here on. b is therefore
  // checked through its node and not compared with a.
  w.Destroy(a->GetNode());
  NetworkManager* b = NetworkManager::Instance(w);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(w.TryFind("NetworkManager (singleton)"), &b->GetNode());
  // After quitting, Instance returns null even though b still exists.
  w.NotifyQuit();
  EXPECT_EQ(NetworkManager::Instance(w), nullptr);
}

TEST(Singleton, AdoptsAnExistingComponent) {
  HeadlessRunner run;
  World& w = run.GetWorld();
  auto& placed = w.CreateNode("Net").AddComponent<NetworkManager>();
  EXPECT_EQ(NetworkManager::Instance(w), &placed);
  EXPECT_EQ(w.TryFind("NetworkManager (singleton)"), nullptr);
}

TEST(DelayAction, CallsOnceAfterGameTime) {
  HeadlessRunner run;
  World& w = run.GetWorld();
  struct Host : Component {};
  auto& host = w.CreateNode("Host").AddComponent<Host>();
  int calls = 0;
  w.Clock().SetTimeScale(2.0f);
  host.StartTask(DelayAction(2.0, [&calls] { ++calls; }));
  // 59 frames at scale 2 give about 1.97 s of game time, just short of the delay.
  run.StepFrames(59);
  EXPECT_EQ(calls, 0);
  run.Step();  // 60 frames of 1/60 s at scale 2 = 2 s of game time
  EXPECT_EQ(calls, 1);
  // Another 4 s of game time, enough to show a call that repeats.
  run.StepFrames(120);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace tomira::platform
