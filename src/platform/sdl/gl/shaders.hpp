// The renderer's GLSL ES 3.00 programs, and their compilation. On a desktop
// GL 3.3 core context the same sources run with the version line swapped.
#pragma once

#include <string>

#include "platform/sdl/gl/gl_functions.hpp"

namespace tomira::platform::sdl::gl {

struct ShaderSource {
  const char* vertex;
  const char* fragment;
};

// Textured, tinted triangles in design pixels (perspective-correct with w).
extern const ShaderSource kSpriteShader;
// Full-target passes of the glow: keep the bright part, blur one way, and
// put the result on the screen.
extern const ShaderSource kBrightShader;
extern const ShaderSource kBlurShader;
extern const ShaderSource kCopyShader;

// Vertex attribute slots shared by every program.
inline constexpr GLuint kAttribPosition = 0, kAttribUv = 1, kAttribW = 2, kAttribColor = 3;

// Compiles and links; 0 with the driver's message in `error` on failure.
GLuint BuildProgram(const Functions& gl, const ShaderSource& source, bool desktop, std::string& error);

}  // namespace tomira::platform::sdl::gl
