/*
 * Moves pictures between disk and RGBA memory and prepares pixels for drawing. Every buffer here
 * has one layout: four bytes per pixel, rows from the top with no padding, so pixel (x, y) starts
 * at (y * width + x) * 4. Loading and saving go through a temporary SDL surface and report failure
 * by their result plus an error string. Edge bleeding works in place on an image already in
 * memory.
 */
#include "platform/sdl/image_io.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace tomira::platform::sdl {

std::optional<gfx::Image> LoadImageFile(const std::string& path, std::string& error) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    error = "cannot load picture " + path + ": " + IMG_GetError();
    return std::nullopt;
  }
  // RGBA32 means the bytes R, G, B, A in that memory order on any endianness, so the copy below
  // needs no channel swapping whatever format the file had.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    error = "cannot convert picture " + path + ": " + SDL_GetError();
    return std::nullopt;
  }
  gfx::Image image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // SDL may pad its rows, so source rows lie pitch bytes apart while the image's lie width * 4
    // apart. One block copy would skew the picture whenever the two differ.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
    std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * rgba->w * 4, row, static_cast<std::size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

bool SavePng(const gfx::Image& image, const std::string& path, std::string& error) {
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
    error = "nothing to save to " + path;
    return false;
  }
  // The surface borrows the image's pixels instead of copying them, so the image must stay alive
  // until the surface is freed. Freeing it leaves the pixels alone.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32,
                                                            image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = std::string("cannot wrap picture: ") + SDL_GetError();
    return false;
  }
  const std::string temporary = path + ".part";
  const bool saved = IMG_SavePNG(surface, temporary.c_str()) == 0;
  SDL_FreeSurface(surface);
  if (!saved) {
    error = "cannot write " + path + ": " + IMG_GetError();
    std::remove(temporary.c_str());
    return false;
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = "cannot move capture into place at " + path;
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

void BleedTransparentEdges(gfx::Image& image, int passes) {
  const int w = image.width, h = image.height;
  if (w <= 0 || h <= 0 || image.rgba.size() < static_cast<std::size_t>(w) * h * 4) return;
  // Pixels whose colour is known: visible ones, then each pass's new ones.
  std::vector<std::uint8_t> known(static_cast<std::size_t>(w) * h);
  for (std::size_t i = 0; i < known.size(); ++i) known[i] = image.rgba[i * 4 + 3] > 0;
  std::vector<std::uint8_t> next;
  for (int pass = 0; pass < passes; ++pass) {
    // New pixels are marked in next, not known, so colour spreads exactly one pixel per pass.
    // Marking them in known would let a filled pixel feed its right-hand neighbour in the same
    // scan and smear colour along the row.
    next = known;
    bool changed = false;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * w + x;
        if (known[i]) continue;
        int sum[3] = {0, 0, 0}, n = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            const std::size_t j = static_cast<std::size_t>(ny) * w + nx;
            if (!known[j]) continue;
            for (int c = 0; c < 3; ++c) sum[c] += image.rgba[j * 4 + c];
            ++n;
          }
        }
        if (n == 0) continue;
        // An integer mean of the known neighbours: reds of 200 and 101 give 301 / 2 = 150.
        for (int c = 0; c < 3; ++c) image.rgba[i * 4 + c] = static_cast<std::uint8_t>(sum[c] / n);
        next[i] = 1;
        changed = true;
      }
    }
    known.swap(next);
    // A fully opaque or fully transparent picture stops after one scan, however many passes were
    // asked for.
    if (!changed) break;
  }
}

gfx::Image PlaceholderImage(int size) {
  gfx::Image image;
  image.width = image.height = size;
  image.rgba.resize(static_cast<std::size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Squares of 8 pixels: (0, 0) sums to 0 and is magenta, (8, 0) sums to 1 and is black, (8,
      // 8) sums to 2 and is magenta again.
      const bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
      std::uint8_t* p = image.rgba.data() + (static_cast<std::size_t>(y) * size + x) * 4;
      p[0] = magenta ? 255 : 0;
      p[1] = 0;
      p[2] = magenta ? 255 : 0;
      p[3] = 255;
    }
  }
  return image;
}

}  // namespace tomira::platform::sdl
