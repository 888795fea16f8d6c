/*
 * Runs headless frames and checks the geometry and text commands that images and texts draw, in
 * screen pixels with y down. The tests build a small scene, set fields on a component, step the
 * runner and read back what the node at a given path drew, so a change shows up with the next
 * step. Image tests flatten the drawn triangles into one vertex list and judge it by bounding box,
 * area and texture coordinates. The text test reads the drawn command itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/headless/headless_runner.hpp"
#include "platform/text/text_system.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/view/view.hpp"

namespace tomira::platform {
namespace {

// A 200 x 100 image in the middle of a 640 x 1136 screen: x 220..420, y 518..618.
struct ImageFixture {
  HeadlessRunner run;
  // Borrowed: the node in the runner's world owns the component, so the pointer is good for as
  // long as `run` lives.
  Image* image = nullptr;
  ImageFixture() {
    Node& canvas = run.GetWorld().CreateNode("Canvas");
    canvas.AddComponent<Canvas>();
    Node& node = canvas.CreateChild("Gauge");
    node.transform.size = {200, 100};
    image = &node.AddComponent<Image>();
    image->sprite.texture = 7;
    // With 30 pixels a side, a border of 10 is exactly a third of the picture, which the sliced
    // test relies on.
    image->sprite.width = 30;
    image->sprite.height = 30;
  }
  // Steps one frame before collecting, so fields set since the last call take effect. Vertices
  // keep draw order, which lets tests pick out single pieces by index.
  std::vector<gfx::Vertex> Vertices() {
    run.Step();
    std::vector<gfx::Vertex> out;
    for (const gfx::DrawItem* item : run.DrawnBy("Canvas/Gauge")) {
      if (const auto* t = std::get_if<gfx::TrianglesCommand>(&item->command)) out.insert(out.end(), t->vertices.begin(), t->vertices.end());
    }
    return out;
  }
};

gfx::Rect BoundsOf(const std::vector<gfx::Vertex>& v) {
  if (v.empty()) return {};
  float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
  for (const gfx::Vertex& p : v) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Sums half the cross product of two edges over a triangle list. The absolute value makes winding
// irrelevant, so both sweep directions can be compared; overlapping triangles would count twice.
float Area(const std::vector<gfx::Vertex>& v) {
  float a = 0.0f;
  for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
    a += std::abs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) - (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y)) * 0.5f;
  }
  return a;
}

TEST(Image, SlicedKeepsTheBorderAndStretchesTheMiddle) {
  ImageFixture f;
  f.image->type = ImageType::Sliced;
  f.image->sprite.border = {10, 10, 10, 10};
  const auto v = f.Vertices();
  // Nine pieces of two triangles. This must stop the test on failure, because the ranges below
  // index up to vertex 30.
  ASSERT_EQ(v.size(), 9u * 6u);
  // The top-left corner piece: 10 pixels square, a third of the picture.
  EXPECT_EQ(BoundsOf({v.begin(), v.begin() + 6}), (gfx::Rect{220, 518, 10, 10}));
  // The second vertex lies on the corner piece's right edge, so its u is 10 / 30.
  EXPECT_NEAR(v[1].u, 1.0f / 3.0f, 1e-5f);
  // The middle piece stretches to 180 x 80 over the picture's middle third.
  const std::vector<gfx::Vertex> middle(v.begin() + 24, v.begin() + 30);
  // Pieces run row by row, so the middle one is number 4 and starts at vertex 4 x 6 = 24.
  EXPECT_EQ(BoundsOf(middle), (gfx::Rect{230, 528, 180, 80}));
  EXPECT_EQ(BoundsOf(v), (gfx::Rect{220, 518, 200, 100}));

  // Borders larger than the rectangle shrink together instead of crossing.
  f.run.GetWorld().Find("Canvas/Gauge")->transform.size = {12, 100};
  // Borders of 10 + 10 exceed the width of 12, so both scale by 12 / 20 and become 6 wide.
  const auto narrow = f.Vertices();
  EXPECT_EQ(BoundsOf(narrow).w, 12.0f);
  EXPECT_NEAR(BoundsOf({narrow.begin(), narrow.begin() + 6}).w, 6.0f, 1e-4f);
}

TEST(Image, FilledShowsItsAmountFromItsOrigin) {
  struct Case {
    FillMethod method;
    int origin;
    float amount;
    gfx::Rect bounds;
  };
  // Expected bounds follow from the 200 x 100 rectangle. Horizontal from the right at 0.25 is 50
  // wide and starts at 420 - 50 = 370; vertical from the bottom at 0.3 starts at 618 - 30 = 588. A
  // clockwise quarter from the top covers the top-right quadrant, and a clockwise half from the
  // bottom covers the left half.
  for (const Case c : {Case{FillMethod::Horizontal, 0, 0.25f, {220, 518, 50, 100}},
                       Case{FillMethod::Horizontal, 1, 0.25f, {370, 518, 50, 100}},
                       Case{FillMethod::Vertical, 0, 0.3f, {220, 588, 200, 30}},
                       Case{FillMethod::Vertical, 1, 0.3f, {220, 518, 200, 30}},
                       Case{FillMethod::Radial360, 2, 0.25f, {320, 518, 100, 50}},
                       Case{FillMethod::Radial360, 0, 0.5f, {220, 518, 100, 100}}}) {
    ImageFixture f;
    f.image->type = ImageType::Filled;
    f.image->fillMethod = c.method;
    f.image->fillOrigin = c.origin;
    f.image->fillAmount = c.amount;
    const auto v = f.Vertices();
    const gfx::Rect b = BoundsOf(v);
    const std::string what = std::to_string(static_cast<int>(c.method)) + "/" + std::to_string(c.origin);
    EXPECT_NEAR(b.x, c.bounds.x, 1e-3f) << what;
    EXPECT_NEAR(b.y, c.bounds.y, 1e-3f) << what;
    EXPECT_NEAR(b.w, c.bounds.w, 1e-3f) << what;
    EXPECT_NEAR(b.h, c.bounds.h, 1e-3f) << what;
    // Texture coordinates follow the cut: the shown part of the picture, not all of it squeezed.
    for (const gfx::Vertex& p : v) {
      // A quarter filled from the right starts at x 370, so u there is 150 / 200 = 0.75.
      EXPECT_NEAR(p.u, (p.x - 220.0f) / 200.0f, 1e-4f) << what;
      EXPECT_NEAR(p.v, (p.y - 518.0f) / 100.0f, 1e-4f) << what;
    }
  }
}

TEST(Image, RadialFillSweepsTheRightShareOfTheRectangle) {
  for (const bool clockwise : {true, false}) {
    // Multiples of an eighth are where the swept share of the turn equals the share of the area,
    // given a sweep measured on a square and stretched with the rectangle. At 0.125 the hand
    // reaches the corner: a triangle of 100 x 50 / 2 = 2500, an eighth of 20000.
    for (const float amount : {0.125f, 0.25f, 0.375f, 0.5f, 0.875f, 0.0f}) {
      ImageFixture f;
      f.image->type = ImageType::Filled;
      f.image->fillMethod = FillMethod::Radial360;
      f.image->fillOrigin = 2;  // from the top
      f.image->fillClockwise = clockwise;
      f.image->fillAmount = amount;
      const auto v = f.Vertices();
      EXPECT_NEAR(Area(v), amount * 200.0f * 100.0f, 0.5f) << amount;
      for (const gfx::Vertex& p : v) {
        // Up to half a turn the sweep stays on one side of the centre line at x 320; beyond that
        // it crosses, so the side says nothing.
        if (amount <= 0.5f) {
          EXPECT_TRUE(clockwise ? p.x >= 319.999f : p.x <= 320.001f) << amount << " clockwise " << clockwise;
        }
      }
    }
  }
}

TEST(Text, ShrinksToFitItsRectangleAndPassesItsStyleOn) {
  if (!text::TextSystem().HasFont()) GTEST_SKIP() << "Noto Sans CJK is not installed";
  HeadlessRunner run;
  Node& canvas = run.GetWorld().CreateNode("Canvas");
  canvas.AddComponent<Canvas>();
  Node& node = canvas.CreateChild("Title");
  node.transform.size = {200, 60};
  auto& title = node.AddComponent<Text>();
  title.text = "FESTIVAL JACKPOT";
  title.fontSize = 48;
  // Without wrapping the text stays on one line, so its width has to be met by a smaller size.
  title.wrap = false;
  title.shrinkToFit = true;
  title.minFontSize = 12;
  title.outlineWidth = 3;
  title.shadowOffset = {2, -4};
  title.shadowColor = {0, 0, 0, 0.6f};
  title.glow = 0.8f;
  const auto drawn = [&] {
    run.Step();
    const auto items = run.DrawnBy("Canvas/Title");
    // Drawing nothing yields a default command, while a first item of another kind makes std::get
    // throw.
    return items.empty() ? gfx::TextCommand{} : std::get<gfx::TextCommand>(items.front()->command);
  };
  // Precondition: at the full size of 48 the text must overflow the 200 wide rectangle, or the
  // shrink checks would prove nothing.
  EXPECT_GT(title.Measure().width, 200.0f);
  gfx::TextCommand c = drawn();
  EXPECT_LT(c.fontSize, 48.0f);
  EXPECT_GE(c.fontSize, 12.0f);
  EXPECT_EQ(c.fontSize, title.DrawnFontSize());
  EXPECT_EQ(c.style.outlineWidth, 3.0f);
  EXPECT_EQ(c.style.shadowY, 4.0f) << "screen y runs down";
  EXPECT_EQ(c.glow, 0.8f);
  title.text = "WIN";
  // The size fitted to the longer text must not carry over once the text changes.
  EXPECT_EQ(drawn().fontSize, 48.0f) << "a short text is drawn at full size again";
}

// A picture placed in the world stands on its sprite's pivot: the point of
// the drawn quad at the pivot's fractions (from the left, from the bottom)
// is where the object is. Under a canvas the pivot is ignored.
TEST(Image, WorldPicturesStandOnTheSpritePivotAndUiImagesIgnoreIt) {
  HeadlessRunner run;
  World& w = run.GetWorld();
  Node& cam = w.CreateNode("Cam");
  cam.transform.position = {0, 0, -10};
  Camera& camera = cam.AddComponent<Camera>();
  camera.orthographic = true;
  camera.orthographicSize = 10.0f;
  Node& flag = w.CreateNode("Flag");
  flag.transform.position = {1.5f, -2.0f, 0.0f};
  flag.transform.size = {4, 2};
  Image& picture = flag.AddComponent<Image>();
  picture.sprite.texture = 7;
  Node& canvas = w.CreateNode("Canvas");
  canvas.AddComponent<Canvas>();
  Node& button = canvas.CreateChild("Button");
  button.transform.position = {30, 40, 0};
  button.transform.size = {200, 100};
  Image& ui = button.AddComponent<Image>();
  ui.sprite.texture = 8;

  auto quad = [&run](const char* path) {
    run.Step();
    std::vector<gfx::Vertex> out;
    for (const gfx::DrawItem* item : run.DrawnBy(path)) {
      if (const auto* t = std::get_if<gfx::TrianglesCommand>(&item->command)) out.insert(out.end(), t->vertices.begin(), t->vertices.end());
    }
    return out;
  };
  // Point of the quad at (fx from the left, fy from the bottom); screen y grows down.
  auto at = [](const std::vector<gfx::Vertex>& v, float fx, float fy) {
    const gfx::Rect b = BoundsOf(v);
    // fy counts from the bottom, so it is flipped: 0 gives b.y + b.h, the lower edge on screen.
    return Vec2{b.x + fx * b.w, b.y + (1.0f - fy) * b.h};
  };
  // Baselines drawn before the test sets a pivot; the last case, (0.5, 0.5), has to reproduce
  // them.
  const auto centredWorld = quad("Flag");
  const auto centredUi = quad("Canvas/Button");
  ASSERT_EQ(centredWorld.size(), 6u);
  ASSERT_EQ(centredUi.size(), 6u);
  const Vec2 origin = at(centredWorld, 0.5f, 0.5f);
  const gfx::Rect uiBounds = BoundsOf(centredUi);

  struct Case {
    float px, py;
  };
  for (const Case c : {Case{0.5f, 0.0f}, Case{0.0f, 1.0f}, Case{1.0f, 0.5f}, Case{0.25f, 0.75f}, Case{0.5f, 0.5f}}) {
    picture.sprite.pivotX = ui.sprite.pivotX = c.px;
    picture.sprite.pivotY = ui.sprite.pivotY = c.py;
    const auto v = quad("Flag");
    ASSERT_EQ(v.size(), 6u);
    // For pivot (0.5, 0) this is the middle of the bottom edge, for (0, 1) the top-left corner.
    // Whichever it is must land on the same screen point, as the object itself does not move.
    const Vec2 p = at(v, c.px, c.py);
    EXPECT_NEAR(p.x, origin.x, 1e-3f) << c.px << "," << c.py;
    EXPECT_NEAR(p.y, origin.y, 1e-3f) << c.px << "," << c.py;
    EXPECT_NEAR(BoundsOf(v).w, BoundsOf(centredWorld).w, 1e-3f) << "the size stays";
    const gfx::Rect b = BoundsOf(quad("Canvas/Button"));
    EXPECT_NEAR(b.x, uiBounds.x, 1e-3f) << "UI image, " << c.px << "," << c.py;
    EXPECT_NEAR(b.y, uiBounds.y, 1e-3f) << "UI image, " << c.px << "," << c.py;
  }
}

}  // namespace
}  // namespace tomira::platform
