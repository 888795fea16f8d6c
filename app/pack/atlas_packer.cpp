/*
 * Places pictures on as few pages as the rectangle packer manages and records where each one went.
 * PackAtlas checks every input first, then fills one page per round and carries what did not fit
 * into the next round. Each placed picture is copied, has its transparent pixels coloured, and is
 * drawn with its edge repeated into the padding. The index of the input travels with its
 * rectangle, so the table keeps the input order whatever page or place a picture gets.
 */
#include "atlas_packer.hpp"

#include <algorithm>
#include <cstdint>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

namespace tomira::pack {
namespace {

using platform::gfx::Image;

// The smallest power of two not below `v`: 33 gives 64, 32 stays 32, and 1 or less gives 1.
int NextPowerOfTwo(int v) {
  int p = 1;
  while (p < v) p *= 2;
  return p;
}

// Copies `src` to (x, y) of `page` with `pad` pixels of clamped edge around it.
void Blit(const Image& src, Image& page, int x, int y, int pad) {
  // The loops run over the padding too, and clamping the source position repeats the nearest edge
  // pixel there. With pad 2, columns -2 and -1 both read column 0. The caller must leave `pad`
  // pixels free on every side of (x, y), as nothing here checks the page's bounds.
  for (int dy = -pad; dy < src.height + pad; ++dy) {
    const int sy = std::clamp(dy, 0, src.height - 1);
    for (int dx = -pad; dx < src.width + pad; ++dx) {
      const int sx = std::clamp(dx, 0, src.width - 1);
      const std::size_t from = (static_cast<std::size_t>(sy) * static_cast<std::size_t>(src.width) + static_cast<std::size_t>(sx)) * 4;
      const std::size_t to = (static_cast<std::size_t>(y + dy) * static_cast<std::size_t>(page.width) + static_cast<std::size_t>(x + dx)) * 4;
      std::copy_n(src.rgba.begin() + static_cast<std::ptrdiff_t>(from), 4, page.rgba.begin() + static_cast<std::ptrdiff_t>(to));
    }
  }
}

}  // namespace

// Works inwards from the visible pixels, one ring per pass. A pixel takes the average colour of
// those of its eight neighbours that already have one, and its alpha is not touched. A picture
// with no visible pixel stays as it is.
void BleedTransparentColour(Image& image) {
  const int w = image.width, h = image.height;
  const auto at = [&](int x, int y) { return (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4; };
  // known: has a colour (visible, or filled by an earlier pass).
  std::vector<std::uint8_t> known(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  std::vector<int> todo;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool visible = image.rgba[at(x, y) + 3] != 0;
      known[static_cast<std::size_t>(y * w + x)] = visible ? 1 : 0;
      if (!visible) todo.push_back(y * w + x);
    }
  }
  // A few rings are enough: only pixels near visible ones are ever sampled.
  for (int pass = 0; pass < 8 && !todo.empty(); ++pass) {
    std::vector<int> filled, rest;
    for (const int i : todo) {
      const int x = i % w, y = i / w;
      int r = 0, g = 0, b = 0, n = 0;
      for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny) {
        for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx) {
          if (known[static_cast<std::size_t>(ny * w + nx)] == 0) continue;
          const std::size_t p = at(nx, ny);
          r += image.rgba[p];
          g += image.rgba[p + 1];
          b += image.rgba[p + 2];
          ++n;
        }
      }
      // No neighbour has a colour yet, so the pixel waits for a later pass, when the ring may have
      // reached it.
      if (n == 0) {
        rest.push_back(i);
        continue;
      }
      const std::size_t p = at(x, y);
      // Whole-number average: neighbours with red 255 and 0 give 127.
      image.rgba[p] = static_cast<std::uint8_t>(r / n);
      image.rgba[p + 1] = static_cast<std::uint8_t>(g / n);
      image.rgba[p + 2] = static_cast<std::uint8_t>(b / n);
      filled.push_back(i);
    }
    // Nothing was within reach in this pass, so no later pass could find anything either.
    if (filled.empty()) break;
    // Marked only after the whole pass, so pixels filled in it do not feed each other and the
    // result does not depend on the scan order.
    for (const int i : filled) known[static_cast<std::size_t>(i)] = 1;
    todo = std::move(rest);
  }
}

std::optional<PackedAtlas> PackAtlas(const std::vector<PackInput>& inputs, const PackOptions& options,
                                     std::string& error) {
  if (options.pageSize < 16 || options.pageSize > 16384 || options.padding < 0 || options.padding > 64) {
    error = "page size must be 16..16384 and padding 0..64";
    return std::nullopt;
  }
  const int pad = options.padding;
  for (const PackInput& in : inputs) {
    // Blit and the bleeding index the pixels by width and height alone, so the buffer must hold
    // exactly four bytes for each pixel.
    if (in.image.width <= 0 || in.image.height <= 0 ||
        in.image.rgba.size() != static_cast<std::size_t>(in.image.width) * static_cast<std::size_t>(in.image.height) * 4) {
      error = in.name + ": not a picture";
      return std::nullopt;
    }
    // The padding counts on both sides: with padding 2, a width of 28 just fills a page of 32,
    // while 30 needs 34 and is refused.
    if (in.image.width + 2 * pad > options.pageSize || in.image.height + 2 * pad > options.pageSize) {
      error = in.name + " (" + std::to_string(in.image.width) + "x" + std::to_string(in.image.height) +
              ") does not fit a page of " + std::to_string(options.pageSize);
      return std::nullopt;
    }
  }
  PackedAtlas out;
  out.table.frames.resize(inputs.size());
  std::vector<int> waiting(inputs.size());
  for (std::size_t i = 0; i < inputs.size(); ++i) waiting[i] = static_cast<int>(i);
  // One node per pixel of page width lets stb_rect_pack work with exact widths instead of rounding
  // them up. The nodes are set up afresh for each page.
  std::vector<stbrp_node> nodes(static_cast<std::size_t>(options.pageSize));
  while (!waiting.empty()) {
    stbrp_context ctx;
    stbrp_init_target(&ctx, options.pageSize, options.pageSize, nodes.data(), static_cast<int>(nodes.size()));
    std::vector<stbrp_rect> rects(waiting.size());
    for (std::size_t k = 0; k < waiting.size(); ++k) {
      const Image& img = inputs[static_cast<std::size_t>(waiting[k])].image;
      // The id carries the input's index, because from the second page on the position in `rects`
      // no longer matches it. The packer fills in the last three values.
      rects[k] = stbrp_rect{waiting[k], img.width + 2 * pad, img.height + 2 * pad, 0, 0, 0};
    }
    stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size()));
    const int page = static_cast<int>(out.pages.size());
    int usedW = 1, usedH = 1;
    std::vector<int> rest;
    for (const stbrp_rect& r : rects) {
      if (r.was_packed == 0) {
        rest.push_back(r.id);
        continue;
      }
      usedW = std::max(usedW, r.x + r.w);
      usedH = std::max(usedH, r.y + r.h);
    }
    if (rest.size() == waiting.size()) {  // cannot happen after the size check, but never loop forever
      error = "pictures do not fit on a page";
      return std::nullopt;
    }
    // A page is only as large as it needs to be (in powers of two).
    Image pageImage;
    // The cap matters when the page size is no power of two: with 1000 allowed and 600 used, 1024
    // is cut to 1000, which still holds everything placed.
    pageImage.width = std::min(options.pageSize, NextPowerOfTwo(usedW));
    pageImage.height = std::min(options.pageSize, NextPowerOfTwo(usedH));
    pageImage.rgba.assign(static_cast<std::size_t>(pageImage.width) * static_cast<std::size_t>(pageImage.height) * 4, 0);
    for (const stbrp_rect& r : rects) {
      if (r.was_packed == 0) continue;
      const PackInput& in = inputs[static_cast<std::size_t>(r.id)];
      // The bleeding works on a copy, as the inputs are constant, and comes before Blit so that
      // the padding repeats the filled colours too.
      Image bled = in.image;
      BleedTransparentColour(bled);
      Blit(bled, pageImage, r.x + pad, r.y + pad, pad);
      // The frame describes the picture without its padding: a rectangle placed at 0 with padding
      // 2 gives a frame at 2.
      platform::AtlasFrame& f = out.table.frames[static_cast<std::size_t>(r.id)];
      f.name = in.name;
      f.page = page;
      f.x = r.x + pad;
      f.y = r.y + pad;
      f.w = in.image.width;
      f.h = in.image.height;
    }
    out.pages.push_back(std::move(pageImage));
    out.table.pages.push_back("atlas_" + std::to_string(page) + ".png");
    // At least one picture was placed in this round, so the list gets shorter each time and the
    // loop ends.
    waiting = std::move(rest);
  }
  return out;
}

}  // namespace tomira::pack
