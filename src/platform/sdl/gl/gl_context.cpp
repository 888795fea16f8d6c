/*
 * Opens the window and its GL context by trying a short list of settings until one works. Each
 * attempt sets SDL's GL attributes, creates a window, then a context, and destroys the window
 * again if the context fails, because the window's pixel format comes from those attributes.
 * Failure reasons gather in one string that ends up in the log or in the caller's error. The first
 * success is wrapped in a Context that owns both handles.
 */
#include "platform/sdl/gl/gl_context.hpp"

#include "platform/log/log.hpp"

namespace tomira::platform::sdl::gl {
namespace {

struct Attempt {
  bool desktop;
  int samples;
};

// The reset drops what an earlier attempt set. Attributes count for windows and contexts created
// afterwards, so this runs before both.
void SetAttributes(const Attempt& a) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.desktop ? SDL_GL_CONTEXT_PROFILE_CORE : SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.desktop ? 3 : 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.samples);
}

}  // namespace

std::unique_ptr<Context> Context::Open(const ContextRequest& request, std::string& error) {
  const int samples = request.samples > 0 ? request.samples : 0;
  // Multisampling is given up before ES is: with 4 samples the order is ES 4x, ES plain, desktop
  // 4x, desktop plain.
  const Attempt attempts[] = {{false, samples}, {false, 0}, {true, samples}, {true, 0}};
  std::string reasons;
  for (const Attempt& a : attempts) {
    if (samples == 0 && a.samples != 0) continue;
    SetAttributes(a);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (request.hidden) flags |= SDL_WINDOW_HIDDEN;
    SDL_Window* window = SDL_CreateWindow(request.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          request.width, request.height, flags);
    if (!window) {
      reasons += std::string(reasons.empty() ? "" : "; ") + SDL_GetError();
      continue;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
      reasons += std::string(reasons.empty() ? "" : "; ") + SDL_GetError();
      SDL_DestroyWindow(window);
      continue;
    }
    std::unique_ptr<Context> c(new Context());
    c->window_ = window;
    c->context_ = context;
    c->desktop_ = a.desktop;
    // The driver may grant fewer samples than asked for, so the real count is read back.
    int buffers = 0, got = 0;
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers);
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &got);
    c->samples_ = buffers > 0 ? got : 0;
    if (samples > 0 && c->samples_ == 0) {
      Log("renderer: no " + std::to_string(samples) + "x multisampling" + (reasons.empty() ? "" : " (" + reasons + ")") +
          "; edges will not be smoothed");
    }
    // The interval applies to the current context, which SDL_GL_CreateContext has just set; 0
    // means it was accepted.
    c->vsync_ = request.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!request.vsync) SDL_GL_SetSwapInterval(0);
    if (a.desktop && !reasons.empty()) Log("renderer: no OpenGL ES context (" + reasons + "); using desktop GL 3.3 core");
    return c;
  }
  error = "no OpenGL ES 3.0 or GL 3.3 context: " + reasons;
  return nullptr;
}

Context::~Context() {
  // The context goes before the window it was made for.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
}

void Context::MakeCurrent() const { SDL_GL_MakeCurrent(window_, context_); }

}  // namespace tomira::platform::sdl::gl
