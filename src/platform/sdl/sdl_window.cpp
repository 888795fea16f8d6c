/*
 * Opens one window and picks what draws into it, first the GL renderer and then SDL's own, so that
 * an opened window has either gpu_ or sdl_ set, not both. Open starts SDL's video, settles a size,
 * makes the text system and tries the two paths; the destructor undoes all of it, also for a
 * window that failed half way. Events leave as input events mapped through the letterbox of the
 * renderer in use. FramePacer stands apart and spaces a loop's frames by SDL's performance
 * counter.
 */
#include "platform/sdl/sdl_window.hpp"

#include <algorithm>

#include "platform/log/log.hpp"
#include "platform/sdl/input.hpp"
#include "platform/sdl/platform_services.hpp"

namespace tomira::platform::sdl {

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowConfig& config, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no display available: ") + SDL_GetError();
    return nullptr;
  }
  // With no display SDL quietly falls back to its off-screen driver; a
  // window nobody can see is no window unless that driver was asked for.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  const bool invisible = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
  if (invisible && !(requested && SDL_strcasecmp(requested, driver) == 0)) {
    // No SdlWindow exists yet whose destructor would quit the subsystems, so this return has to
    // balance the init itself.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    error = "no display available (no X11 or Wayland display; set SDL_VIDEODRIVER=offscreen to draw off-screen)";
    return nullptr;
  }
  // From here on a failed return destroys this object, and its destructor releases whatever was
  // made and quits the subsystems.
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  int width = config.windowWidth, height = config.windowHeight;
  // One missing dimension is enough to compute both. With 1920 x 1080 usable and the 1136 x 640
  // design, the height gives 0.9 * 1080 / 640 = 1.519 and the width 1.521; the smaller wins, for a
  // window of about 1725 x 972.
  if (width <= 0 || height <= 0) {
    SDL_Rect usable{0, 0, 1280, 800};
    SDL_GetDisplayUsableBounds(0, &usable);
    const float scale = std::min(0.9f * static_cast<float>(usable.h) / static_cast<float>(config.designHeight),
                                 0.9f * static_cast<float>(usable.w) / static_cast<float>(config.designWidth));
    width = std::max(160, static_cast<int>(static_cast<float>(config.designWidth) * scale));
    height = std::max(90, static_cast<int>(static_cast<float>(config.designHeight) * scale));
  }
  w->text_ = std::make_unique<text::TextSystem>(config.text);
  // A GL failure is only logged, since the fallback may still succeed; the caller's `error` comes
  // from the SDL path alone.
  if (!(config.gpu && !config.softwareRenderer && w->OpenGpu(config, width, height)) && !w->OpenSdl(config, width, height, error))
    return nullptr;
  w->dataFolder_ = DataFolder(config.organisation, config.application);
  return w;
}

bool SdlWindow::OpenGpu(const WindowConfig& config, int width, int height) {
  // Multisampling is the renderer's own framebuffer, so the window needs none.
  gl::ContextRequest request{config.title, width, height, 0, config.vsync, config.hidden};
  std::string error;
  context_ = gl::Context::Open(request, error);
  if (!context_) {
    Log("window: " + error + "; drawing with SDL's renderer");
    return false;
  }
  gl::GlRendererConfig rc;
  rc.designWidth = config.designWidth;
  rc.designHeight = config.designHeight;
  rc.barColor = config.barColor;
  rc.samples = config.samples;
  gpu_ = gl::GlRenderer::Create(*context_, *text_, rc, error);
  if (!gpu_) {
    Log("window: the GPU renderer cannot start (" + error + "); drawing with SDL's renderer");
    context_.reset();
    return false;
  }
  window_ = context_->Window();
  vsync_ = context_->Vsync();
  return true;
}

bool SdlWindow::OpenSdl(const WindowConfig& config, int width, int height, std::string& error) {
  // SDL reads this hint when a texture is created, so it is set before the renderer can make one.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  Uint32 windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.hidden) windowFlags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, windowFlags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  Uint32 flags = config.softwareRenderer ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
  if (config.vsync && !config.softwareRenderer) flags |= SDL_RENDERER_PRESENTVSYNC;
  sdlRenderer_ = SDL_CreateRenderer(window_, -1, flags);
  if (!sdlRenderer_) {
    Log(std::string("window: no accelerated renderer (") + SDL_GetError() + "); drawing in software");
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!sdlRenderer_) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(sdlRenderer_, &info);
  // Vsync is a request the driver may not grant, and the software retry does not ask for it, so
  // the truth is read back from the renderer.
  vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  RendererConfig rc;
  rc.designWidth = config.designWidth;
  rc.designHeight = config.designHeight;
  rc.barColor = config.barColor;
  rc.present = true;
  // Nine enlarged copies per frame cost more than the whole picture in
  // software: a window drawn in software goes without glow.
  if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) {
    rc.glow = false;
    Log("window: SDL's software renderer draws no glow");
  }
  sdl_ = std::make_unique<SdlRenderer>(sdlRenderer_, *text_, rc);
  return true;
}

// The renderers go first because they draw through the SDL_Renderer or the GL context. A context
// owns its window, so window_ is destroyed here only when OpenSdl created it.
SdlWindow::~SdlWindow() {
  gpu_.reset();
  sdl_.reset();
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (context_) context_.reset();
  else if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::string SdlWindow::RendererName() const {
  if (gpu_) return "GPU: " + gpu_->Description();
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(sdlRenderer_, &info) == 0 && info.name ? info.name : "unknown";
}

int SdlWindow::RefreshRate() const {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

InputMapping SdlWindow::Mapping() const {
  InputMapping m;
  m.letterbox = gpu_ ? gpu_->CurrentLetterbox() : sdl_->CurrentLetterbox();
  SDL_GetWindowSize(window_, &m.windowWidth, &m.windowHeight);
  return m;
}

void SdlWindow::ToggleFullscreen() {
  const Uint32 flag = fullscreen_ ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (SDL_SetWindowFullscreen(window_, flag) != 0) {
    Log(std::string("window: fullscreen switch failed: ") + SDL_GetError());
    return;
  }
  // Flipped only after SDL has switched, so a failed switch leaves the flag matching the window.
  fullscreen_ = !fullscreen_;
}

void SdlWindow::PollEvents(std::vector<input::InputEvent>& out) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Ignoring key repeats makes a held F11 toggle once. The key press is still passed on to
    // TranslateEvent like any other event.
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && e.key.repeat == 0) ToggleFullscreen();
    // The mapping is taken per event: a resize changes it mid-queue.
    TranslateEvent(e, Mapping(), out);
  }
}

std::string SdlWindow::CaptureScreen(const std::string& fileName) {
  if (dataFolder_.empty()) {
    Log("capture: no data folder, nothing captured");
    return {};
  }
  // Joined without a separator, so the data folder has to end in a slash.
  std::string path = dataFolder_ + fileName;
  if (!Renderer().RequestCapture(path)) {
    Log("capture: this renderer cannot capture the screen");
    return {};
  }
  // The file does not exist yet: it is written by the next Submit.
  return path;
}

FramePacer::FramePacer(int framesPerSecond) : frequency_(SDL_GetPerformanceFrequency()), period_(0) { SetTarget(framesPerSecond); }

void FramePacer::SetTarget(int framesPerSecond) {
  // A target of 0 or less gives period 0, which makes Wait return at once and only measure time.
  period_ = framesPerSecond > 0 ? frequency_ / static_cast<Uint64>(framesPerSecond) : 0;
}

double FramePacer::Wait() {
  Uint64 now = SDL_GetPerformanceCounter();
  if (next_ == 0) next_ = now;
  next_ += period_;
  if (period_ > 0 && now < next_) {
    const Uint64 ms = (next_ - now) * 1000 / frequency_;
    // SDL_Delay may oversleep, so it stops about a millisecond short and the loop below spins to
    // the exact tick: with 10.4 ms left it sleeps 9 and spins 1.4.
    if (ms > 1) SDL_Delay(static_cast<Uint32>(ms - 1));
    while ((now = SDL_GetPerformanceCounter()) < next_) {
    }
  } else if (now > next_ + period_ * 4) {
    next_ = now;  // fell far behind: do not race to catch up
  }
  // The first call has no earlier frame to measure from and reports one nominal period, 1/60 s at
  // 60 frames per second, or 0 without a target.
  const double dt = last_ == 0 ? (period_ > 0 ? static_cast<double>(period_) / frequency_ : 0.0)
                               : static_cast<double>(now - last_) / static_cast<double>(frequency_);
  last_ = now;
  return dt;
}

}  // namespace tomira::platform::sdl
