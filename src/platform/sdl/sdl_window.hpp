// The desktop window: a portrait game at a fixed design resolution,
// letterboxed into a resizable, high-DPI aware window, F11 for fullscreen,
// vsync where the driver has it. Owns the SDL renderer, the text system and
// the gfx::Renderer the engine draws through; turns SDL events into input
// events and writes screen captures to the app's data folder.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/input/input_events.hpp"
#include "platform/sdl/input.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "platform/text/text_system.hpp"

namespace tomira::platform::sdl {

struct WindowConfig {
  std::string title = "Tomira";
  int designWidth = 1080;
  int designHeight = 1920;
  int windowWidth = 0;  // 0: fit the design into most of the screen's height
  int windowHeight = 0;
  bool vsync = true;
  bool softwareRenderer = false;  // force SDL's software renderer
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

  gfx::Renderer& Renderer() { return *renderer_; }
  SdlRenderer& Sdl() { return *renderer_; }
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

  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<text::TextSystem> text_;
  std::unique_ptr<SdlRenderer> renderer_;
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
