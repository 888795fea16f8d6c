// The drawing service a backend provides. The engine creates textures from
// decoded pictures and hands over one DrawList per frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/draw_list.hpp"

namespace tomira::platform::gfx {

// Decoded picture: tightly packed RGBA8, row-major, top row first.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  // The design resolution everything is laid out in.
  virtual int DesignWidth() const = 0;
  virtual int DesignHeight() const = 0;

  virtual TextureId CreateTexture(const Image& image) = 0;
  virtual void DestroyTexture(TextureId id) = 0;
  // Size in pixels of a texture; {0, 0} when unknown.
  virtual std::pair<int, int> TextureSize(TextureId id) const = 0;

  // Draws one frame.
  virtual void Submit(const DrawList& frame) = 0;
};

}  // namespace tomira::platform::gfx
