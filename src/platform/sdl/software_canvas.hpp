// Drawing without a display or GPU: SDL's software renderer into a surface
// of a chosen size. The same DrawList as on screen, read back as pixels
// (tests, benchmarks, captures in the headless runner).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/sdl/sdl_renderer.hpp"

namespace tomira::platform::sdl {

class SoftwareCanvas {
 public:
  // Null and `error` set when SDL cannot make the surface or renderer.
  static std::unique_ptr<SoftwareCanvas> Create(int outputWidth, int outputHeight, text::TextSystem& text,
                                                RendererConfig config, std::string& error);
  ~SoftwareCanvas();
  SoftwareCanvas(const SoftwareCanvas&) = delete;
  SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

  SdlRenderer& Renderer() { return *renderer_; }
  std::optional<gfx::Image> ReadPixels() { return renderer_->ReadPixels(); }

 private:
  SoftwareCanvas() = default;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace tomira::platform::sdl
