/*
 * Builds an SdlRenderer on SDL's software renderer, which draws into a surface in memory. The
 * surface, the SDL renderer and the SdlRenderer are made in that order and released in reverse.
 * The text system is only referenced, so it must outlive the canvas.
 */
#include "platform/sdl/software_canvas.hpp"

namespace tomira::platform::sdl {

std::unique_ptr<SoftwareCanvas> SoftwareCanvas::Create(int outputWidth, int outputHeight, text::TextSystem& text,
                                                       RendererConfig config, std::string& error) {
  std::unique_ptr<SoftwareCanvas> canvas(new SoftwareCanvas());
  // RGBA32 means the bytes lie in memory as R, G, B, A on any byte order.
  canvas->surface_ = SDL_CreateRGBSurfaceWithFormat(0, outputWidth, outputHeight, 32, SDL_PIXELFORMAT_RGBA32);
  if (!canvas->surface_) {
    error = std::string("cannot create a drawing surface: ") + SDL_GetError();
    return nullptr;
  }
  canvas->sdlRenderer_ = SDL_CreateSoftwareRenderer(canvas->surface_);
  if (!canvas->sdlRenderer_) {
    error = std::string("cannot create the software renderer: ") + SDL_GetError();
    return nullptr;
  }
  // Overrides the caller's setting: there is no window to show a frame in.
  config.present = false;
  canvas->renderer_ = std::make_unique<SdlRenderer>(canvas->sdlRenderer_, text, config);
  return canvas;
}

SoftwareCanvas::~SoftwareCanvas() {
  renderer_.reset();  // its textures belong to the SDL renderer
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace tomira::platform::sdl
