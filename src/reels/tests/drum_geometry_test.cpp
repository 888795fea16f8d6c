#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "platform/log/log.hpp"
#include "reels/drum_geometry.hpp"
#include "reels/reel_stage.hpp"

namespace tomira::reels {
namespace {

int OneFrame(const std::string&, const std::string&) { return 1; }

// A camera 1000 units in front of the drum looking at it: screen x, y and
// the clip w that a perspective divide used.
std::optional<platform::Vec4> Look(int reel, platform::Vec3 p) {
  const float w = (1000.0f - p.z) / 1000.0f;
  if (w <= 0.0f) return std::nullopt;
  return platform::Vec4{568.0f + (static_cast<float>(reel) * 200.0f + p.x) / w, 320.0f - p.y / w, 0.0f, w};
}

class DrumGeometryTest : public ::testing::Test {
 protected:
  const platform::Sprite* Sprite(const std::string& name) {
    // Blurred pictures on their own page, to see the switch.
    auto [it, added] = sprites.try_emplace(name);
    if (added) {
      it->second.texture = name.find("blur") != std::string::npos ? 2 : 1;
      if (const auto page = pages.find(name); page != pages.end()) it->second.texture = page->second;
      it->second.uv = {0.0f, 0.0f, 1.0f, 1.0f};
      it->second.path = name;
    }
    return &it->second;
  }
  std::vector<platform::gfx::TrianglesCommand> Build(int reel) {
    std::vector<platform::gfx::TrianglesCommand> out;
    BuildReelDrum(stage.machine, stage.zgr, reel, 1.0f, DrumGeometry{}, [this](const std::string& n) { return Sprite(n); },
                  Look, out);
    return out;
  }
  std::map<std::string, platform::Sprite> sprites;
  std::map<std::string, platform::gfx::TextureId> pages;  // pictures put on pages of their own
  platform::ScopedLogCapture log;
  RecordingReelSound sound;
  ReelStage stage{sound, OneFrame};
};

std::size_t Quads(const std::vector<platform::gfx::TrianglesCommand>& commands) {
  std::size_t n = 0;
  for (const auto& c : commands) {
    EXPECT_EQ(c.vertices.size() % 6, 0u);
    n += c.vertices.size() / 6;
  }
  return n;
}

TEST_F(DrumGeometryTest, TheFrontPiecesAreDrawnCentreOnThePayRow) {
  stage.machine.Start({5, 5, 5, 5, 5});
  const auto commands = Build(0);
  // Cells 0..10 and -1..-5 around the front: 11 pieces within 87 degrees.
  EXPECT_EQ(Quads(commands), 11u);
  ASSERT_EQ(commands.size(), 1u);
  // The centre piece's quad straddles the pay row (y 320) and is the tallest.
  float tallest = 0.0f, tallestMid = 0.0f;
  for (std::size_t q = 0; q < commands[0].vertices.size(); q += 6) {
    const auto& v = commands[0].vertices;
    const float hgt = v[q + 4].y - v[q].y;
    if (hgt > tallest) {
      tallest = hgt;
      tallestMid = (v[q + 4].y + v[q].y) / 2.0f;
    }
    EXPECT_GT(v[q].w, 0.0f);
  }
  EXPECT_NEAR(tallestMid, 320.0f, 0.5f);
}

TEST_F(DrumGeometryTest, TheBonusPictureSpansThreeCellsAndFastReelsShowTheBlurredSet) {
  stage.machine.Start({19, 19, 19, 19, 19});
  // 11 front pieces, the bonus picture on 19 in three parts over 18..20.
  EXPECT_EQ(Quads(Build(0)), 13u);
  SpinPlan plan;
  plan.reelStopPos = {3, 3, 3, 3, 3};
  plan.kariStopIdx = plan.reelStopPos;
  ASSERT_TRUE(stage.StartRotate(plan));
  for (int t = 0; t < 30; ++t) stage.Tick(1.0f / 60.0f);
  ASSERT_TRUE(stage.zgr.BluredReel(0));
  const auto moving = Build(0);
  ASSERT_FALSE(moving.empty());
  // The symbols show their blurred set (the blanks have only one).
  std::size_t blurred = 0;
  for (const auto& c : moving) blurred += c.texture == 2u ? c.vertices.size() / 6 : 0;
  EXPECT_GE(blurred, 4u);
}

// The roof and base cells lay blank paper under the bonus picture; whatever
// pages the packer gave the paper and the lit picture, the picture goes on top.
TEST_F(DrumGeometryTest, TheBonusPictureIsDrawnOverTheRoofAndBasePaperOnAnyPage) {
  const std::string blank = "AnimationTextures/blank/blank/blank_0000";
  const std::string rainbow = "AnimationTextures/zu_bonus/zu_bonus_flash_big_rain_bloom/zu_bonus_flash_big_rain_bloom_0000";
  struct Case {
    platform::gfx::TextureId blankPage, bonusPage;
  };
  for (const Case c : {Case{4, 1}, Case{1, 4}, Case{1, 1}, Case{3, 5}}) {
    sprites.clear();
    pages = {{blank, c.blankPage}, {rainbow, c.bonusPage}};
    // The two pictures told apart by where their u starts.
    Sprite(blank);
    Sprite(rainbow);
    sprites[blank].uv.x = 0.25f;
    sprites[rainbow].uv.x = 0.5f;
    for (int stop : {18, 19, 20}) {
      SCOPED_TRACE(testing::Message() << "blank page " << c.blankPage << ", bonus page " << c.bonusPage << ", stop "
                                      << stop);
      stage.machine.Start({stop, stop, stop, stop, stop});
      stage.zgr.DoAnimationDesignatedZgrKind(SYMBOL_TYPE::BONUS_CENTER, ANIMATION_KIND::RAINBOW);
      stage.zgr.Update(0.0f);
      std::size_t order = 0, lastPaper = 0, firstRainbow = SIZE_MAX, rainbowQuads = 0;
      for (const auto& command : Build(0)) {
        for (std::size_t q = 0; q < command.vertices.size(); q += 6, ++order) {
          if (command.vertices[q].u == 0.25f) lastPaper = order;
          if (command.vertices[q].u == 0.5f) {
            firstRainbow = std::min(firstRainbow, order);
            ++rainbowQuads;
          }
        }
      }
      EXPECT_EQ(rainbowQuads, 3u);
      EXPECT_GT(firstRainbow, lastPaper);
    }
  }
}

}  // namespace
}  // namespace tomira::reels
