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

  // An off-screen picture (covering the design area at this pixel size)
  // that a TargetCommand draws into and that then draws as a texture.
  // kNoTexture, with a log line, when the backend cannot make one.
  virtual TextureId CreateRenderTarget(int width, int height) {
    (void)width;
    (void)height;
    return kNoTexture;
  }

  // The next Submit also writes its finished frame to `path` as a PNG,
  // under a temporary name that is then renamed. False when this renderer
  // cannot capture.
  virtual bool RequestCapture(const std::string& path) {
    (void)path;
    return false;
  }

  // Draw calls the last Submit made (0 when the backend does not count).
  virtual int LastDrawCalls() const { return 0; }
};

}  // namespace tomira::platform::gfx
