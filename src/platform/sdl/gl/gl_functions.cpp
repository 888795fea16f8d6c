/*
 * Fills the function table by asking SDL for each listed entry point, stopping at the first one
 * the driver lacks.
 */
#include "platform/sdl/gl/gl_functions.hpp"

#include <SDL.h>

namespace tomira::platform::sdl::gl {

bool Functions::Load(std::string& error) {
// The # operator makes a string of the name, so Clear is looked up as glClear.
#define TOMIRA_GL_LOAD(type, name)                                          \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));        \
  if (name == nullptr) {                                                    \
    error = "the GL driver has no gl" #name;                                \
    return false;                                                           \
  }
  TOMIRA_GL_FUNCTIONS(TOMIRA_GL_LOAD)
#undef TOMIRA_GL_LOAD
  return true;
}

}  // namespace tomira::platform::sdl::gl
