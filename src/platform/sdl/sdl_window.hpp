// The desktop window: a landscape game at a fixed design resolution,
// letterboxed into a resizable, high-DPI aware window, F11 for fullscreen,
// vsync where the driver has it. Draws through the GPU renderer (OpenGL ES 3
// or GL 3.3 core) and falls back, with a log line, to SDL's renderer when
// no GL context or shader can be made. Owns the text system and the
// gfx::Renderer the engine draws through; turns SDL events into input
// events and writes screen captures to the app's data folder.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/input/input_events.hpp"
#include "platform/sdl/gl/gl_context.hpp"
#include "platform/sdl/gl/gl_renderer.hpp"
#include "platform/sdl/input.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "platform/text/text_system.hpp"

namespace tomira::platform::sdl {

struct WindowConfig {
  std::string title = "Tomira";
  int designWidth = 1136;
  int designHeight = 640;
  int windowWidth = 0;  // 0: the largest design-shaped size in 90 % of the screen
  int windowHeight = 0;
  bool vsync = true;
  bool gpu = true;                // the GL renderer; false: SDL's renderer
  int samples = 4;                // multisampling of the GL window
  bool softwareRenderer = false;  // force SDL's software renderer (implies no GPU)
  bool hidden = false;            // no window on the desktop (tests)
  gfx::Color barColor{0.0f, 0.0f, 0.0f, 1.0f};
  // The data folder is "<XDG data>/tomira/", shared with the settings store.
  std::string organisation;
  std::string application = "tomira";
  text::TextSettings text;
};

class SdlWindow {
 public:
  // Null with `error` set when there is no display or no renderer.
  static std::unique_ptr<SdlWindow> Open(const WindowConfig& config, std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Drains SDL's queue into input events; handles F11 and window resizes itself.
  void PollEvents(std::vector<input::InputEvent>& out);

  gfx::Renderer& Renderer() { return gpu_ ? static_cast<gfx::Renderer&>(*gpu_) : *sdl_; }
  // The GL renderer, null on the SDL fallback.
  gl::GlRenderer* Gpu() { return gpu_.get(); }
  SdlRenderer* Sdl() { return sdl_.get(); }
  text::TextSystem& Text() { return *text_; }
  void ToggleFullscreen();
  bool Fullscreen() const { return fullscreen_; }
  bool VsyncOn() const { return vsync_; }
  // The refresh rate of the window's display in Hz; 0 when unknown.
  int RefreshRate() const;
  std::string RendererName() const;

  // The next drawn frame is written to the data folder under `fileName`;
  // returns the full path ("" when there is no data folder).
  std::string CaptureScreen(const std::string& fileName);
  const std::string& DataFolderPath() const { return dataFolder_; }

  InputMapping Mapping() const;

 private:
  SdlWindow() = default;

  bool OpenGpu(const WindowConfig& config, int width, int height);
  bool OpenSdl(const WindowConfig& config, int width, int height, std::string& error);

  SDL_Window* window_ = nullptr;  // the GL context's, or our own
  std::unique_ptr<gl::Context> context_;
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<text::TextSystem> text_;
  std::unique_ptr<gl::GlRenderer> gpu_;
  std::unique_ptr<SdlRenderer> sdl_;
  std::string dataFolder_;
  bool fullscreen_ = false;
  bool vsync_ = false;
};

// Keeps a loop at its target frame rate when vsync does not.
class FramePacer {
 public:
  explicit FramePacer(int framesPerSecond = 60);
  void SetTarget(int framesPerSecond);
  // Sleeps until the next frame is due; returns the seconds since the last call.
  double Wait();

 private:
  Uint64 frequency_;
  Uint64 period_;
  Uint64 next_ = 0;
  Uint64 last_ = 0;
};

}  // namespace tomira::platform::sdl
