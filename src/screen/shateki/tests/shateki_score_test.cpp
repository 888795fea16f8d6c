// The score numbers' pop and gatherings, on a small board of fifteen numbers.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_runner.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/world.hpp"
#include "screen/pay_count.hpp"
#include "screen/shateki/shateki_score.hpp"

namespace tomira {
namespace {

using platform::Node;
using platform::Vec3;

TEST(ShatekiPopPose, GrowsBouncesHoldsShrinksThenBobs) {
  const float b = ShatekiScoreBoard::kBig;
  struct Case {
    float at, scale, neighbour, y;
    bool front;
  };
  const Case cases[] = {
      {0.0f, 1.0f, 2.0f, 0.0f, true},          // from n, neighbours at 2 n
      {0.125f, 1.2f * b, 1.5f, 0.0f, true},    // grown; neighbours made room
      {0.1875f, 0.8f * b, 1.5f, 0.0f, true},   // first bounce down
      {0.25f, 1.1f * b, 1.5f, 0.0f, true},
      {0.3125f, 0.9f * b, 1.5f, 0.0f, true},
      {0.375f, b, 1.5f, 0.0f, true},           // settled
      {1.3f, b, 1.5f, 0.0f, true},             // held
      {1.5f, 2.0f, 2.0f, 0.0f, false},         // back to 2 n, order restored
      {1.75f, 2.0f, 2.0f, 5.0f, false},        // bobbing up
      {2.0f, 2.0f, 2.0f, 10.0f, false},
      {2.5f, 2.0f, 2.0f, 0.0f, false},         // and back
  };
  for (const Case& c : cases) {
    const PopPose p = PopPoseAt(c.at);
    EXPECT_NEAR(p.scale, c.scale, 1e-3f) << c.at;
    EXPECT_NEAR(p.neighbourScale, c.neighbour, 1e-3f) << c.at;
    EXPECT_NEAR(p.yOffset, c.y, 1e-3f) << c.at;
    EXPECT_EQ(p.inFront, c.front) << c.at;
  }
}

struct Host : platform::Component {};

struct Board {
  Board() {
    platform::World& w = run.GetWorld();
    Node& base = w.CreateNode("ScoreTextBase");
    for (int t = 0; t < 15; ++t) {
      Node& n = base.CreateChild(std::string(t + 1 < 10 ? "Text_0" : "Text_") + std::to_string(t + 1));
      n.AddComponent<PayCount>().tgtLocalScale = {0.06f, 0.06f, 1.0f};
      n.transform.position = {static_cast<float>(t) * 50.0f, 100.0f, 0.0f};
      n.transform.scale = {0.06f, 0.06f, 1.0f};
      n.SetActive(false);
    }
    Node& reset = w.CreateNode("Reset");
    reset.transform.position = {-400.0f, 250.0f, 0.0f};
    resetCount = &reset.AddComponent<PayCount>();
    host = &w.CreateNode("Host").AddComponent<Host>();
    board.Bind(*host, &base, resetCount);
    board.Reset();
  }
  Node& N(int t) { return board.Number(t)->GetNode(); }
  float Scale(int t) { return N(t).transform.scale.x / 0.06f; }

  platform::HeadlessRunner run;
  PayCount* resetCount = nullptr;
  Host* host = nullptr;
  ShatekiScoreBoard board;
};

TEST(ShatekiScoreBoard, ANewPopEndsTheBobbingOneFirst) {
  Board b;
  b.board.StartPop(3, 500);
  b.run.StepSeconds(1.8);  // number 4 is bobbing
  ASSERT_TRUE(b.board.PopRunning());
  ASSERT_GT(b.N(3).transform.position.y, 100.0f);
  b.board.StartPop(4, 20);
  // The old pop is over: number 4 of the old pop sits at 2 n on its own spot.
  EXPECT_FLOAT_EQ(b.Scale(3), 2.0f);
  EXPECT_FLOAT_EQ(b.N(3).transform.position.y, 100.0f);
  EXPECT_EQ(b.board.PoppingTarget(), 4);
  b.run.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(b.N(3).transform.position.y, 100.0f) << "only one number bobs";
  // The popping number is drawn over the others, and put back afterwards.
  EXPECT_EQ(b.N(4).SiblingIndex(), 14);
  b.board.StopPop();
  EXPECT_EQ(b.N(4).SiblingIndex(), 4);
  EXPECT_EQ(b.N(14).SiblingIndex(), 14);
  // Rows end at every fifth number: 5 starts the next row and was left alone.
  EXPECT_FLOAT_EQ(b.Scale(5), 1.0f);
}

TEST(ShatekiScoreBoard, GatheringsStopThePopAndClearTheNumbers) {
  Board b;
  for (const bool setTotal : {true, false}) {
    b.board.StartPop(7, 200);
    b.run.StepSeconds(0.2);  // mid-bounce, neighbours shrunk
    b.host->StartTask(setTotal ? b.board.SetTotal(3750.0) : b.board.GatherAll());
    EXPECT_FALSE(b.board.PopRunning());
    EXPECT_FLOAT_EQ(b.Scale(7), 2.0f);
    EXPECT_FLOAT_EQ(b.Scale(6), 2.0f);
    EXPECT_FLOAT_EQ(b.Scale(8), 2.0f);
    b.run.StepSeconds(1.3);
    for (int t = 0; t < 15; ++t) {
      EXPECT_FALSE(b.board.Shown(t)) << t;
      EXPECT_FLOAT_EQ(b.N(t).transform.position.x, static_cast<float>(t) * 50.0f) << "put back";
    }
    EXPECT_EQ(b.resetCount->GetNode().ActiveSelf(), setTotal);
    b.board.Reset();
  }
}

}  // namespace
}  // namespace tomira
