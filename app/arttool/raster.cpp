/*
 * Implements the picture operations on float pixels with straight alpha. Pictures enter through
 * LoadPng as 8-bit data scaled to 0..1 and leave through SavePng, which clamps and rounds them
 * back. Operations that average or stack pixels weight colour by alpha and divide it out again, so
 * the hidden colour of transparent pixels does not leak into visible ones. BoxLine is the shared
 * core of both blurs, and the hue turn also serves HueColour. Functions that return a Raster leave
 * their inputs alone, while the others edit in place.
 */
#include "raster.hpp"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace tomira::arttool {

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// One box pass along a line of n values with stride, edges held.
void BoxLine(const float* in, float* out, int n, int stride, int r) {
  // Keeps a running sum, so the cost per value does not grow with r. The input must be a different
  // buffer from the output, because values behind the current position are read again when they
  // leave the window.
  if (n <= 0) return;
  const float inv = 1.0f / static_cast<float>(2 * r + 1);
  auto at = [&](int i) { return in[static_cast<std::ptrdiff_t>(std::clamp(i, 0, n - 1)) * stride]; };
  float sum = 0;
  for (int i = -r; i <= r; ++i) sum += at(i);
  for (int i = 0; i < n; ++i) {
    out[static_cast<std::ptrdiff_t>(i) * stride] = sum * inv;
    // Slides the window by one. With r = 1 and input 3, 0, 0 the sums are 6, 3 and 0, so the
    // output is 2, 1, 0.
    sum += at(i + r + 1) - at(i - r);
  }
}

}  // namespace

bool LoadPng(const std::string& path, Raster& out, std::string& error) {
  int w = 0, h = 0, channels = 0;
  // Asking for 4 channels makes stb_image expand grey and RGB files, with alpha 255 where the file
  // has none, so the loop below can rely on four bytes per pixel.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (data == nullptr) {
    error = path + ": " + (stbi_failure_reason() != nullptr ? stbi_failure_reason() : "unreadable");
    return false;
  }
  out = Raster(w, h);
  for (std::size_t i = 0; i < out.px.size(); ++i) {
    out.px[i] = {data[4 * i] / 255.0f, data[4 * i + 1] / 255.0f, data[4 * i + 2] / 255.0f, data[4 * i + 3] / 255.0f};
  }
  stbi_image_free(data);
  return true;
}

bool SavePng(const std::string& path, const Raster& image, std::string& error) {
  // Opaque pictures are written without alpha: a quarter smaller.
  const bool opaque = std::all_of(image.px.begin(), image.px.end(), [](const Rgba& p) { return p.a >= 0.999f; });
  const int channels = opaque ? 3 : 4;
  std::vector<unsigned char> bytes(image.px.size() * channels);
  for (std::size_t i = 0; i < image.px.size(); ++i) {
    const Rgba& p = image.px[i];
    unsigned char* o = &bytes[channels * i];
    // Clamping comes before the cast because colours outside 0..1 would not fit a byte.
    o[0] = static_cast<unsigned char>(std::lround(Clamp01(p.r) * 255.0f));
    o[1] = static_cast<unsigned char>(std::lround(Clamp01(p.g) * 255.0f));
    o[2] = static_cast<unsigned char>(std::lround(Clamp01(p.b) * 255.0f));
    if (!opaque) o[3] = static_cast<unsigned char>(std::lround(Clamp01(p.a) * 255.0f));
  }
  if (stbi_write_png(path.c_str(), image.width, image.height, channels, bytes.data(), image.width * channels) == 0) {
    error = path + ": cannot write";
    return false;
  }
  return true;
}

Raster Over(const Raster& bottom, const Raster& top) {
  Raster out = bottom;
  // Straight alpha needs the division by the joint alpha. White at 0.5 over black at 0.5 gives
  // alpha 0.75 and a colour of 0.5 / 0.75, about 0.67. Where both are transparent the divisor
  // would be zero, so the pixel is cleared instead.
  for (std::size_t i = 0; i < out.px.size() && i < top.px.size(); ++i) {
    const Rgba& t = top.px[i];
    const Rgba& b = bottom.px[i];
    const float a = t.a + b.a * (1.0f - t.a);
    if (a <= 0.0f) {
      out.px[i] = {};
      continue;
    }
    auto mix = [&](float tc, float bc) { return (tc * t.a + bc * b.a * (1.0f - t.a)) / a; };
    out.px[i] = {mix(t.r, b.r), mix(t.g, b.g), mix(t.b, b.b), a};
  }
  return out;
}

Raster StackTile(const Raster& tile, int height) {
  Raster out(tile.width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < tile.width; ++x) out.At(x, y) = tile.At(x, y % tile.height);
  }
  return out;
}

std::vector<float> BlurredAlpha(const Raster& image, int radius) {
  const int w = image.width, h = image.height;
  std::vector<float> a(image.px.size()), tmp(image.px.size());
  for (std::size_t i = 0; i < a.size(); ++i) a[i] = image.px[i].a;
  // Each pass uses half the radius: 22 gives boxes of 23 pixels, and three passes spread the shape
  // by up to 33. The minimum of 1 means that even radius 0 blurs a little.
  const int r = std::max(1, radius / 2);
  for (int pass = 0; pass < 3; ++pass) {
    // Rows go from a to tmp and columns from tmp back to a, so each pass ends with its result in
    // a.
    for (int y = 0; y < h; ++y) BoxLine(&a[static_cast<std::size_t>(y) * w], &tmp[static_cast<std::size_t>(y) * w], w, 1, r);
    for (int x = 0; x < w; ++x) BoxLine(&tmp[x], &a[x], h, w, r);
  }
  return a;
}

Raster Glow(const Raster& shape, Rgba colour, int radius, float strength) {
  const std::vector<float> a = BlurredAlpha(shape, radius);
  Raster out(shape.width, shape.height);
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The colour is the same everywhere and the shape lives in alpha alone; the alpha of colour
    // itself is not used. A strength above 1 widens the solid part: a blurred 0.3 at strength 3
    // becomes 0.9.
    out.px[i] = {colour.r, colour.g, colour.b, Clamp01(a[i] * strength)};
  }
  return out;
}

void Whiten(Raster& image, float t) {
  for (Rgba& p : image.px) {
    p.r += (1.0f - p.r) * t;
    p.g += (1.0f - p.g) * t;
    p.b += (1.0f - p.b) * t;
  }
}

void Dim(Raster& image, float factor) {
  for (Rgba& p : image.px) {
    p.r *= factor;
    p.g *= factor;
    p.b *= factor;
  }
}

void Brighten(Raster& image, float lift, float gain) {
  for (Rgba& p : image.px) {
    // The lift also raises black, which a gain alone would leave at 0. For 0.5 with lift 0.1 and
    // gain 1.05 the result is 0.55 * 1.05, about 0.58.
    p.r = Clamp01((p.r + (1.0f - p.r) * lift) * gain);
    p.g = Clamp01((p.g + (1.0f - p.g) * lift) * gain);
    p.b = Clamp01((p.b + (1.0f - p.b) * lift) * gain);
  }
}

void TurnHue(Raster& image, float degrees, float saturate) {
  // Rotation about the grey axis in YIQ space.
  const float rad = degrees * 3.14159265f / 180.0f;
  // Folding the saturation into the rotation scales only i and q. Greys have both at zero, so they
  // keep their value at any angle.
  const float c = std::cos(rad) * saturate, s = std::sin(rad) * saturate;
  for (Rgba& p : image.px) {
    const float y = 0.299f * p.r + 0.587f * p.g + 0.114f * p.b;
    const float i = 0.596f * p.r - 0.274f * p.g - 0.322f * p.b;
    const float q = 0.211f * p.r - 0.523f * p.g + 0.312f * p.b;
    const float i2 = i * c - q * s, q2 = i * s + q * c;
    p.r = Clamp01(y + 0.956f * i2 + 0.621f * q2);
    p.g = Clamp01(y - 0.272f * i2 - 0.647f * q2);
    p.b = Clamp01(y - 1.106f * i2 + 1.703f * q2);
  }
}

Raster BlendRows(const Raster& image, const Raster& effect, const std::vector<float>& rowWeight) {
  Raster out = image;
  for (int y = 0; y < image.height; ++y) {
    // The weights are indexed by row, so the vector needs at least image.height entries, and
    // effect must cover the picture's size.
    const float t = Clamp01(rowWeight[static_cast<std::size_t>(y)]);
    for (int x = 0; x < image.width; ++x) {
      const Rgba& a = image.At(x, y);
      const Rgba& b = effect.At(x, y);
      out.At(x, y) = {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
  }
  return out;
}

Raster BlurVertical(const Raster& image, int radius) {
  const int w = image.width, h = image.height;
  const std::size_t n = image.px.size();
  // Blur premultiplied colour so transparent pixels do not darken edges.
  std::array<std::vector<float>, 4> ch;
  for (auto& c : ch) c.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Rgba& p = image.px[i];
    ch[0][i] = p.r * p.a;
    ch[1][i] = p.g * p.a;
    ch[2][i] = p.b * p.a;
    ch[3][i] = p.a;
  }
  std::vector<float> tmp(n);
  for (auto& c : ch) {
    for (int pass = 0; pass < 2; ++pass) {
      for (int x = 0; x < w; ++x) BoxLine(&c[x], &tmp[x], h, w, radius);
      // After the swap the channel holds the blurred values, ready as input for the second pass
      // and as the final result after it.
      c.swap(tmp);
    }
  }
  Raster out(w, h);
  for (std::size_t i = 0; i < n; ++i) {
    const float a = ch[3][i];
    // Dividing by a near-zero alpha would blow up the colour, so almost empty pixels become fully
    // clear.
    out.px[i] = a > 1e-5f ? Rgba{ch[0][i] / a, ch[1][i] / a, ch[2][i] / a, a} : Rgba{};
  }
  return out;
}

Raster FitInto(const Raster& image, int w, int h) {
  // The 1.0 in the minimum prevents enlarging. A 400x200 picture in a 100x100 box gets scale 0.25
  // and becomes 100x50, each output pixel averaging 4x4 source pixels.
  const double scale = std::min({1.0, static_cast<double>(w) / image.width, static_cast<double>(h) / image.height});
  const int ow = std::max(1, static_cast<int>(image.width * scale));
  const int oh = std::max(1, static_cast<int>(image.height * scale));
  Raster out(ow, oh);
  for (int y = 0; y < oh; ++y) {
    // The span covers at least one source row. At scale 0.25, output row 3 reads rows 12 to 15.
    const int y0 = static_cast<int>(y / scale), y1 = std::max(y0 + 1, static_cast<int>((y + 1) / scale));
    for (int x = 0; x < ow; ++x) {
      const int x0 = static_cast<int>(x / scale), x1 = std::max(x0 + 1, static_cast<int>((x + 1) / scale));
      Rgba sum;
      float count = 0;
      for (int sy = y0; sy < std::min(y1, image.height); ++sy) {
        for (int sx = x0; sx < std::min(x1, image.width); ++sx) {
          const Rgba& p = image.At(sx, sy);
          sum.r += p.r * p.a;
          sum.g += p.g * p.a;
          sum.b += p.b * p.a;
          sum.a += p.a;
          count += 1;
        }
      }
      // Colour is averaged by alpha weight, but alpha is the plain mean over all pixels in the
      // block, so edges stay soft.
      out.At(x, y) = sum.a > 0 ? Rgba{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / count} : Rgba{};
    }
  }
  return out;
}

void Paste(Raster& dst, const Raster& src, int x, int y) {
  for (int sy = 0; sy < src.height; ++sy) {
    for (int sx = 0; sx < src.width; ++sx) {
      const int dx = x + sx, dy = y + sy;
      // Parts that fall outside the target are dropped, so x and y may be negative.
      if (dx < 0 || dy < 0 || dx >= dst.width || dy >= dst.height) continue;
      const Rgba& t = src.At(sx, sy);
      Rgba& b = dst.At(dx, dy);
      const float a = t.a + b.a * (1.0f - t.a);
      if (a <= 0) continue;
      auto mix = [&](float tc, float bc) { return (tc * t.a + bc * b.a * (1.0f - t.a)) / a; };
      b = {mix(t.r, b.r), mix(t.g, b.g), mix(t.b, b.b), a};
    }
  }
}

Rgba HueColour(float degrees) {
  Raster one(1, 1);
  // Starts from a soft red at 0 degrees. Half a turn gives about 0, 0.70, 0.70, a teal, with red
  // clamped at zero.
  one.px[0] = {1.0f, 0.25f, 0.25f, 1.0f};
  TurnHue(one, degrees, 1.0f);
  return one.px[0];
}

}  // namespace tomira::arttool
