/*
 * Judges a captured frame by averaging or counting pixels inside fixed rectangles given in design
 * pixels. Sampler passes each rectangle through the letterbox worked out from the image's size, so
 * the same numbers serve frames of other sizes and shapes. CheckDemoFrame adds a line for each
 * mismatch and goes on, so one run reports them together; a frame too small to sample ends the
 * check at once.
 */
#include "demo_checks.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>

#include "demo_layout.hpp"
#include "platform/sdl/letterbox.hpp"

namespace tomira::demo {
namespace {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

class Sampler {
 public:
  // Keeps a reference to the image, so the image must outlive the sampler.
  explicit Sampler(const platform::gfx::Image& img)
      : img_(img), box_(platform::sdl::ComputeLetterbox(layout::kDesignWidth, layout::kDesignHeight, img.width, img.height)) {}

  // Points outside the image read the nearest edge pixel. The image must not be empty, since a
  // clamp with an upper bound of -1 is undefined. Pixels take four bytes, row by row: in an
  // 852-wide frame (10, 2) starts at byte (2 * 852 + 10) * 4 = 6856.
  Rgb Pixel(int x, int y) const {
    x = std::clamp(x, 0, img_.width - 1);
    y = std::clamp(y, 0, img_.height - 1);
    const std::uint8_t* p = img_.rgba.data() + (static_cast<std::size_t>(y) * img_.width + x) * 4;
    return {p[0], p[1], p[2]};
  }

  // Calls `f` for every output pixel inside a design rectangle.
  void ForEach(const platform::gfx::Rect& design, const std::function<void(Rgb)>& f) const {
    // Both ends are cut to whole pixels and the end is left out: x 123.75 with width 18 covers
    // columns 123 to 140.
    const platform::gfx::Rect r = box_.ToOutput(design);
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) f(Pixel(x, y));
  }

  Rgb Average(const platform::gfx::Rect& design) const {
    long r = 0, g = 0, b = 0, n = 0;
    ForEach(design, [&](Rgb c) { r += c.r; g += c.g; b += c.b; ++n; });
    // A rectangle that covers no pixel gives black instead of a division by zero.
    if (n == 0) return {};
    return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
  }

  double Fraction(const platform::gfx::Rect& design, const std::function<bool(Rgb)>& pred) const {
    long hit = 0, n = 0;
    ForEach(design, [&](Rgb c) { hit += pred(c) ? 1 : 0; ++n; });
    return n ? static_cast<double>(hit) / static_cast<double>(n) : 0.0;
  }

  const platform::sdl::Letterbox& Box() const { return box_; }

 private:
  const platform::gfx::Image& img_;
  platform::sdl::Letterbox box_;
};

Rgb ToRgb(const platform::gfx::Color& c) {
  return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255))};
}

bool Near(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string Describe(Rgb c) {
  char text[48];
  std::snprintf(text, sizeof text, "(%d,%d,%d)", c.r, c.g, c.b);
  return text;
}

}  // namespace

std::vector<std::string> CheckDemoFrame(const platform::gfx::Image& frame, const DemoExpectations& expect) {
  std::vector<std::string> fail;
  if (frame.width < 100 || frame.height < 100) return {"frame too small: " + std::to_string(frame.width) + "x" + std::to_string(frame.height)};
  const Sampler s(frame);
  const Rgb background = ToRgb(layout::kBackground);
  const Rgb panel = ToRgb(layout::kDrumPanel);

  if (const Rgb c = s.Average({20, 300, 20, 20}); !Near(c, background, 10)) fail.push_back("background is " + Describe(c));

  const Rgb lantern = s.Average({165, 310, 24, 24});
  if (!(lantern.r > 170 && lantern.g < 100 && lantern.b < 100)) fail.push_back("lantern centre is not red but " + Describe(lantern));

  if (const Rgb c = s.Average({366, 156, 12, 12}); !Near(c, panel, 10)) fail.push_back("drum panel corner is " + Describe(c));
  const Rgb front = s.Average({700, 340, 60, 20});
  // No particular colour is asked of the front cell: it must differ from panel and background and
  // have a channel of at least 100.
  if (Near(front, panel, 20) || Near(front, background, 20) || std::max({front.r, front.g, front.b}) < 100)
    fail.push_back("drum front is not a lit cell: " + Describe(front));
  // Cells of several colours across the reels.
  std::set<int> hues;
  s.ForEach({380, 170, 700, 360}, [&](Rgb c) {
    const int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    // Greys and dark pixels are skipped; the rest get a code from which channels lead by more than
    // 30. Red (200,40,40) gives 1, yellow (220,200,40) gives 2, green (40,200,60) gives 2 | 8 =
    // 10. The set then holds one entry per family, however many pixels share it.
    if (hi > 90 && hi - lo > 60) hues.insert((c.r > c.g + 30 ? 1 : 0) | (c.g > c.b + 30 ? 2 : 0) | (c.b > c.r + 30 ? 4 : 0) | (c.g > c.r + 30 ? 8 : 0));
  });
  if (hues.size() < 3) fail.push_back("drum shows only " + std::to_string(hues.size()) + " colour families");
  if (const Rgb c = s.Average({366, 532, 12, 12}); !Near(c, panel, 10)) fail.push_back("drum panel's lower corner is " + Describe(c));

  const auto white = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; };
  const auto gold = [](Rgb c) { return c.r > 200 && c.g > 140 && c.b < 120; };
  // The lower bound catches a missing title, the upper one a region filled solid.
  if (const double f = s.Fraction(layout::kEnglishTitle, white); f < 0.03 || f > 0.6)
    fail.push_back("English title covers " + std::to_string(f * 100) + "% white");
  if (const double f = s.Fraction(layout::kJapaneseTitle, gold); f < 0.03 || f > 0.6)
    fail.push_back("Japanese title covers " + std::to_string(f * 100) + "% gold");
  if (const double f = s.Fraction(layout::kParagraph, white); f < 0.02 || f > 0.6)
    fail.push_back("story text covers " + std::to_string(f * 100) + "% white");
  const auto red = [](Rgb c) { return c.r > 170 && c.g < 90 && c.b < 90; };
  if (s.Fraction(layout::kParagraph, red) < 0.002) fail.push_back("no inline lantern in the story text");

  const platform::sdl::Letterbox& box = s.Box();
  // Thinner bars are skipped, so the sample, half way into the bar, stays at least two pixels from
  // the picture.
  if (box.offsetX >= 4.0f) {
    if (const Rgb c = s.Pixel(static_cast<int>(box.offsetX / 2), frame.height / 2); !Near(c, {0, 0, 0}, 2))
      fail.push_back("left bar is " + Describe(c));
  }
  if (box.offsetY >= 4.0f) {
    if (const Rgb c = s.Pixel(frame.width / 2, static_cast<int>(box.offsetY / 2)); !Near(c, {0, 0, 0}, 2))
      fail.push_back("top bar is " + Describe(c));
  }

  if (expect.sparksAt) {
    const auto [x, y] = *expect.sparksAt;
    const auto bright = [&](Rgb c) { return !Near(c, background, 30); };
    // The square reaches 100 design pixels each way from the tap, and a pixel counts as lit when a
    // channel is more than 30 off the background.
    if (const double f = s.Fraction({x - 100, y - 100, 200, 200}, bright); f < 0.03)
      fail.push_back("no fireworks around the tap (" + std::to_string(f * 100) + "% lit)");
  }
  return fail;
}

}  // namespace tomira::demo
