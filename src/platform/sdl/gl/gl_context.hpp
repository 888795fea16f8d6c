// A window with an OpenGL context for the renderer: OpenGL ES 3.0 where the
// driver offers it, else desktop GL 3.3 core; 4x multisampling where it can
// be had, else without (logged).
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace tomira::platform::sdl::gl {

struct ContextRequest {
  std::string title;
  int width = 0, height = 0;  // window size in screen points
  int samples = 4;            // 0: no multisampling asked for
  bool vsync = true;
  bool hidden = false;
};

class Context {
 public:
  // Null with every attempt's reason in `error` when no context can be made.
  static std::unique_ptr<Context> Open(const ContextRequest& request, std::string& error);
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  SDL_Window* Window() const { return window_; }
  bool Desktop() const { return desktop_; }  // desktop GL core, not ES
  int Samples() const { return samples_; }
  bool Vsync() const { return vsync_; }
  void MakeCurrent() const;

 private:
  Context() = default;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool desktop_ = false;
  int samples_ = 0;
  bool vsync_ = false;
};

}  // namespace tomira::platform::sdl::gl
