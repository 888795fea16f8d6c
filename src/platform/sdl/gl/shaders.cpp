/*
 * Holds the GLSL text of the sprite program and the full-target passes, and turns a vertex and
 * fragment pair into a linked program. BuildProgram adapts each source to the context, compiles
 * the vertex stage before the fragment stage, then links, and it stops at the first failure with 0
 * and a message. The three pass shaders share one vertex stage, so they differ only in their
 * fragment code. The GL context must be current during a build, and the caller owns the returned
 * program.
 */
#include "platform/sdl/gl/shaders.hpp"

#include <vector>

namespace tomira::platform::sdl::gl {

// Colour is premultiplied here, so texels must be premultiplied too for the product to stay so.
// Multiplying the position by aW cancels the later divide by w: the vertex stays in place while
// vUv and vColor are interpolated perspective-correctly.
const ShaderSource kSpriteShader{
    R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in float aW;
layout(location = 3) in vec4 aColor;
uniform vec2 uScale;
uniform vec2 uOffset;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = vec4(aColor.rgb * aColor.a, aColor.a);
  gl_Position = vec4((aPosition * uScale + uOffset) * aW, 0.0, aW);
}
)",
    R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uGain;
out vec4 oColor;
void main() { oColor = texture(uTexture, vUv) * vColor * uGain; }
)"};

namespace {

// Maps clip space to texture space: -1 becomes 0 and 1 becomes 1.
constexpr const char* kPassVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
out vec2 vUv;
void main() {
  vUv = aPosition * 0.5 + 0.5;
  gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

}  // namespace

// Brightness up to 0.02 gives black and from 0.25 passes unchanged; 0.135, halfway, is scaled by
// 0.5. Alpha is scaled along with colour, which keeps the result premultiplied.
const ShaderSource kBrightShader{kPassVertex, R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec2 uTexel;
out vec4 oColor;
void main() {
  // Four taps: the half-size source becomes quarter size without shimmer.
  vec4 c = 0.25 * (texture(uTexture, vUv + uTexel * vec2(-0.5, -0.5)) + texture(uTexture, vUv + uTexel * vec2(0.5, -0.5)) +
                   texture(uTexture, vUv + uTexel * vec2(-0.5, 0.5)) + texture(uTexture, vUv + uTexel * vec2(0.5, 0.5)));
  float bright = max(c.r, max(c.g, c.b));
  oColor = c * smoothstep(0.02, 0.25, bright);
}
)"};

// The weights add up to 1 (0.227 + 2 * 0.316 + 2 * 0.070), so blurring keeps overall brightness.
// The fractional offsets rely on linear filtering to blend two neighbouring texels per sample.
const ShaderSource kBlurShader{kPassVertex, R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec2 uTexel;
out vec4 oColor;
void main() {
  // Nine-tap Gaussian folded into five linear samples.
  vec4 c = texture(uTexture, vUv) * 0.2270270270;
  c += (texture(uTexture, vUv + uTexel * 1.3846153846) + texture(uTexture, vUv - uTexel * 1.3846153846)) * 0.3162162162;
  c += (texture(uTexture, vUv + uTexel * 3.2307692308) + texture(uTexture, vUv - uTexel * 3.2307692308)) * 0.0702702703;
  oColor = c;
}
)"};

const ShaderSource kCopyShader{kPassVertex, R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uTexture;
uniform float uGain;
out vec4 oColor;
void main() { oColor = texture(uTexture, vUv) * uGain; }
)"};

namespace {

std::string ForContext(const char* source, bool desktop) {
  std::string s = source;
  constexpr std::string_view kEs = "#version 300 es";
  // Only a version line at the very start is swapped, so each source must open with it, with no
  // newline before.
  if (desktop && s.starts_with(kEs)) s.replace(0, kEs.size(), "#version 330 core");
  return s;
}

GLuint Compile(const Functions& gl, GLenum kind, const std::string& text, std::string& error) {
  const GLuint shader = gl.CreateShader(kind);
  const char* src = text.c_str();
  gl.ShaderSource(shader, 1, &src, nullptr);
  gl.CompileShader(shader);
  GLint ok = GL_FALSE;
  gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  gl.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // At least one byte, so that log.data() is a terminated string even when the driver reports a
  // log length of 0.
  std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)), '\0');
  gl.GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader does not compile: " + log.data();
  gl.DeleteShader(shader);
  return 0;
}

}  // namespace

GLuint BuildProgram(const Functions& gl, const ShaderSource& source, bool desktop, std::string& error) {
  const GLuint vs = Compile(gl, GL_VERTEX_SHADER, ForContext(source.vertex, desktop), error);
  if (vs == 0) return 0;
  const GLuint fs = Compile(gl, GL_FRAGMENT_SHADER, ForContext(source.fragment, desktop), error);
  if (fs == 0) {
    gl.DeleteShader(vs);
    return 0;
  }
  const GLuint program = gl.CreateProgram();
  gl.AttachShader(program, vs);
  gl.AttachShader(program, fs);
  gl.LinkProgram(program);
  // Shaders still attached are only marked for deletion; GL frees them along with the program, so
  // no later cleanup is needed.
  gl.DeleteShader(vs);
  gl.DeleteShader(fs);
  GLint ok = GL_FALSE;
  gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return program;
  GLint length = 0;
  gl.GetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)), '\0');
  gl.GetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
  error = std::string("shader program does not link: ") + log.data();
  gl.DeleteProgram(program);
  return 0;
}

}  // namespace tomira::platform::sdl::gl
