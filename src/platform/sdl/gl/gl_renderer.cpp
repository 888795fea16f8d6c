/*
 * Draws a frame's command list with OpenGL and can read the result back. Submit drives it: Batch
 * turns commands into vertices and runs, Upload sends the vertices, DrawRuns replays the runs,
 * GlowPass adds light part way through, and a multisampled frame is resolved and copied to the
 * window before the swap. The member screen_ names the framebuffer that stands for the screen in
 * this frame, 0 being the window itself. Glow and multisampling are optional: when one cannot be
 * set up, its broken flag is set and drawing goes on without it.
 */
#include "platform/sdl/gl/gl_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/log/log.hpp"
#include "platform/sdl/gl/shaders.hpp"
#include "platform/sdl/image_io.hpp"

namespace tomira::platform::sdl::gl {
namespace {

// Straight RGBA to premultiplied, so filtering and blending never pull in
// the colour of invisible pixels.
void Premultiply(const std::uint8_t* in, std::size_t pixels, std::vector<std::uint8_t>& out) {
  // The output is resized, not appended to, so one scratch vector can serve pictures of different
  // sizes.
  out.resize(pixels * 4);
  for (std::size_t i = 0; i < pixels; ++i) {
    const unsigned a = in[i * 4 + 3];
    // Adding 127 before dividing rounds to nearest: 200 at alpha 128 gives (25600 + 127) / 255 =
    // 100, and 255 at alpha 255 stays 255.
    for (int c = 0; c < 3; ++c) out[i * 4 + c] = static_cast<std::uint8_t>((in[i * 4 + c] * a + 127) / 255);
    out[i * 4 + 3] = static_cast<std::uint8_t>(a);
  }
}

gfx::Rect Intersect(const gfx::Rect& a, const gfx::Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  // Rectangles that do not overlap would give a negative size, which is clamped to 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

GlRenderer::GlRenderer(const Context& context, text::TextSystem& text, GlRendererConfig config)
    : context_(context), text_(text), config_(config) {}

std::unique_ptr<GlRenderer> GlRenderer::Create(const Context& context, text::TextSystem& text, GlRendererConfig config,
                                               std::string& error) {
  // Init loads the GL functions and creates objects, and both need this context to be current.
  context.MakeCurrent();
  std::unique_ptr<GlRenderer> r(new GlRenderer(context, text, config));
  // On failure the unique_ptr runs the destructor, which frees whatever Init had already made.
  if (!r->Init(error)) return nullptr;
  return r;
}

bool GlRenderer::Init(std::string& error) {
  if (!gl_.Load(error)) return false;
  const bool desktop = context_.Desktop();
  sprite_ = BuildProgram(gl_, kSpriteShader, desktop, error);
  if (sprite_ == 0) return false;
  // Each glow program is built only if the one before it succeeded, so copy_ being 0 stands for a
  // failure of any of the three and error still holds the first reason. That is not fatal: the
  // message is logged and cleared, and Init goes on. The multisampling path also needs copy_ and
  // is skipped without it.
  bright_ = BuildProgram(gl_, kBrightShader, desktop, error);
  blur_ = bright_ != 0 ? BuildProgram(gl_, kBlurShader, desktop, error) : 0;
  copy_ = blur_ != 0 ? BuildProgram(gl_, kCopyShader, desktop, error) : 0;
  if (copy_ == 0) {
    Log("renderer: no glow (" + error + ")");
    error.clear();
    glowBroken_ = true;
  }
  spriteScale_ = gl_.GetUniformLocation(sprite_, "uScale");
  spriteOffset_ = gl_.GetUniformLocation(sprite_, "uOffset");
  spriteGain_ = gl_.GetUniformLocation(sprite_, "uGain");
  // The samplers read texture unit 0, the unit Submit makes active. Uniform1i acts on the program
  // in use, hence the UseProgram before it.
  for (GLuint p : {sprite_, bright_, blur_, copy_}) {
    if (p == 0) continue;
    gl_.UseProgram(p);
    gl_.Uniform1i(gl_.GetUniformLocation(p, "uTexture"), 0);
  }

  // The vertex array remembers the buffer that is bound when each attribute pointer is set, so the
  // buffer must be bound first. Upload may later give that buffer a new store without setting the
  // layout up again. The offsets follow StreamVertex, so a changed field there has to be matched
  // here.
  gl_.GenVertexArrays(1, &streamArray_);
  gl_.GenBuffers(1, &streamBuffer_);
  gl_.BindVertexArray(streamArray_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
  const auto stride = static_cast<GLsizei>(sizeof(StreamVertex));
  gl_.EnableVertexAttribArray(kAttribPosition);
  gl_.VertexAttribPointer(kAttribPosition, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(StreamVertex, x)));
  gl_.EnableVertexAttribArray(kAttribUv);
  gl_.VertexAttribPointer(kAttribUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(StreamVertex, u)));
  gl_.EnableVertexAttribArray(kAttribW);
  gl_.VertexAttribPointer(kAttribW, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(StreamVertex, w)));
  gl_.EnableVertexAttribArray(kAttribColor);
  // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
  gl_.VertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(StreamVertex, r)));

  // Two triangles that cover the whole clip space from -1 to 1; Pass draws these six vertices and
  // lets the viewport decide where they land.
  const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
  gl_.GenVertexArrays(1, &passArray_);
  gl_.GenBuffers(1, &passBuffer_);
  gl_.BindVertexArray(passArray_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, passBuffer_);
  gl_.BufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
  gl_.EnableVertexAttribArray(kAttribPosition);
  gl_.VertexAttribPointer(kAttribPosition, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  gl_.BindVertexArray(0);

  // Shapes without a texture sample this single white pixel, so they go through the same shader
  // and only their tint shows. Resolve returns it for kNoTexture.
  const std::uint8_t white[4] = {255, 255, 255, 255};
  gl_.GenTextures(1, &white_);
  gl_.BindTexture(GL_TEXTURE_2D, white_);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps, and a texture without them would count as
  // incomplete.
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);

  // One check covers the setup calls above, since GL keeps an error until it is asked for.
  if (const GLenum e = gl_.GetError(); e != GL_NO_ERROR) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", e);
    error = std::string("the GL driver failed while setting up (error ") + code + ")";
    return false;
  }
  const auto str = [this](GLenum name) {
    const GLubyte* s = gl_.GetString(name);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  GLint maxSamples = 0;
  gl_.GetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // The wish is capped by the driver: asking for 8 where GL_MAX_SAMPLES is 4 gives 4.
  samples_ = std::min(config_.samples, static_cast<int>(maxSamples));
  if (config_.samples > 0 && samples_ < 2) {
    Log("renderer: the driver offers no multisampling; edges will not be smoothed");
    msaaBroken_ = true;
  }
  description_ = str(GL_VERSION) + " (" + str(GL_RENDERER) + ")";
  if (!msaaBroken_ && samples_ > 0) description_ += ", " + std::to_string(samples_) + "x multisampling";
  return true;
}

// Picks the framebuffer this frame is drawn into. The member screen_ falls back to 0, the window,
// and becomes msaa_ only when both the resolve texture and the multisampled buffer exist at the
// output size. It runs each frame, so a resized window gets new storage, and a failure sets
// msaaBroken_ so that it is not tried and logged again.
void GlRenderer::EnsureMultisampling(int width, int height) {
  screen_ = 0;
  if (msaaBroken_ || samples_ < 2 || copy_ == 0) return;
  // The window's own format may differ from ours, and a multisampled blit
  // needs equal formats: resolve into a texture, then copy it over.
  if (!EnsureSurface(resolved_, width, height)) {
    msaaBroken_ = true;
    Log("renderer: no multisampling; edges will not be smoothed");
    return;
  }
  if (msaa_.framebuffer == 0 || msaa_.width != width || msaa_.height != height) {
    if (msaa_.framebuffer == 0) {
      // In msaa_ the texture field holds a renderbuffer name, which must be freed with
      // DeleteRenderbuffers rather than DeleteTextures.
      gl_.GenRenderbuffers(1, &msaa_.texture);
      gl_.GenFramebuffers(1, &msaa_.framebuffer);
    }
    msaa_.width = width;
    msaa_.height = height;
    gl_.BindRenderbuffer(GL_RENDERBUFFER, msaa_.texture);
    // Gives the same renderbuffer new storage at the new size; the names are kept over a resize.
    gl_.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, msaa_.framebuffer);
    gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaa_.texture);
    const GLenum status = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE || gl_.GetError() != GL_NO_ERROR) {
      char code[16];
      std::snprintf(code, sizeof code, "0x%04x", status);
      Log("renderer: no " + std::to_string(samples_) + "x multisampling (framebuffer status " + code +
          "); edges will not be smoothed");
      gl_.DeleteRenderbuffers(1, &msaa_.texture);
      gl_.DeleteFramebuffers(1, &msaa_.framebuffer);
      msaa_ = Surface{};
      msaaBroken_ = true;
      return;
    }
  }
  screen_ = msaa_.framebuffer;
}

// Runs after a failed Init too, when the function pointers may still be null, so names are checked
// before the delete functions are called. The Context has to outlive the renderer, because it is
// made current here.
GlRenderer::~GlRenderer() {
  context_.MakeCurrent();
  for (auto& [id, t] : textures_) {
    gl_.DeleteTextures(1, &t.name);
    if (t.framebuffer) gl_.DeleteFramebuffers(1, &t.framebuffer);
  }
  for (PageTexture& p : pages_) if (p.name) gl_.DeleteTextures(1, &p.name);
  if (msaa_.texture) gl_.DeleteRenderbuffers(1, &msaa_.texture);
  if (msaa_.framebuffer) gl_.DeleteFramebuffers(1, &msaa_.framebuffer);
  for (Surface* s : {&glowSource_, &glowA_, &glowB_, &resolved_}) {
    if (s->texture) gl_.DeleteTextures(1, &s->texture);
    if (s->framebuffer) gl_.DeleteFramebuffers(1, &s->framebuffer);
  }
  if (white_) gl_.DeleteTextures(1, &white_);
  if (streamBuffer_) gl_.DeleteBuffers(1, &streamBuffer_);
  if (passBuffer_) gl_.DeleteBuffers(1, &passBuffer_);
  if (streamArray_) gl_.DeleteVertexArrays(1, &streamArray_);
  if (passArray_) gl_.DeleteVertexArrays(1, &passArray_);
  for (GLuint p : {sprite_, bright_, blur_, copy_}) if (p) gl_.DeleteProgram(p);
}

// --- textures ---------------------------------------------------------------

gfx::TextureId GlRenderer::CreateTexture(const gfx::Image& image) {
  // The product is computed in size_t so that a large picture does not overflow int before the
  // comparison. A buffer longer than needed is accepted.
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
    Log("renderer: refusing an empty or short picture");
    return gfx::kNoTexture;
  }
  context_.MakeCurrent();
  Premultiply(image.rgba.data(), static_cast<std::size_t>(image.width) * image.height, scratch_);
  Texture t;
  t.width = image.width;
  t.height = image.height;
  gl_.GenTextures(1, &t.name);
  gl_.BindTexture(GL_TEXTURE_2D, t.name);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, scratch_.data());
  // The mipmaps are built from premultiplied pixels, so smaller levels do not pick up colour from
  // transparent ones. The minifying filter below relies on them being there.
  gl_.GenerateMipmap(GL_TEXTURE_2D);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Scrolled and tiled materials repeat.
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  if (const GLenum e = gl_.GetError(); e != GL_NO_ERROR) {
    Log("renderer: cannot create a " + std::to_string(image.width) + "x" + std::to_string(image.height) + " texture (GL error " +
        std::to_string(e) + ")");
    gl_.DeleteTextures(1, &t.name);
    return gfx::kNoTexture;
  }
  // An id is taken once the upload has succeeded, and ids count up instead of being reused, so a
  // stale id finds nothing rather than another picture.
  const gfx::TextureId id = nextId_++;
  textures_[id] = t;
  return id;
}

gfx::TextureId GlRenderer::CreateRenderTarget(int width, int height) {
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
    Log("renderer: cannot make a render target of " + std::to_string(width) + "x" + std::to_string(height));
    return gfx::kNoTexture;
  }
  context_.MakeCurrent();
  Surface s;
  // EnsureSurface has already logged the reason and freed its objects when it fails.
  if (!EnsureSurface(s, width, height)) return gfx::kNoTexture;
  const gfx::TextureId id = nextId_++;
  // The map entry takes over both GL names; DestroyTexture or the destructor frees them. A
  // non-zero framebuffer is what marks an entry as a render target.
  textures_[id] = Texture{s.texture, width, height, s.framebuffer};
  return id;
}

// Makes a texture with a framebuffer around it, or gives an existing one new storage when the size
// differs; an equal size returns at once. On failure both objects are deleted and s is emptied, so
// a later call starts afresh. When it does any work it leaves framebuffer 0 bound, so callers must
// bind their own target afterwards.
bool GlRenderer::EnsureSurface(Surface& s, int width, int height) {
  if (s.texture != 0 && s.width == width && s.height == height) return true;
  if (s.texture == 0) {
    gl_.GenTextures(1, &s.texture);
    gl_.GenFramebuffers(1, &s.framebuffer);
  }
  s.width = width;
  s.height = height;
  gl_.BindTexture(GL_TEXTURE_2D, s.texture);
  // Storage without pixels: the contents are undefined until something clears or draws over them.
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
  gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.texture, 0);
  const GLenum status = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE || gl_.GetError() != GL_NO_ERROR) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", status);
    Log("renderer: cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " render target (framebuffer status " +
        code + ")");
    gl_.DeleteTextures(1, &s.texture);
    gl_.DeleteFramebuffers(1, &s.framebuffer);
    s = Surface{};
    return false;
  }
  return true;
}

// Unknown ids are ignored. The framebuffer is deleted as well when the entry is a render target.
void GlRenderer::DestroyTexture(gfx::TextureId id) {
  const auto it = textures_.find(id);
  if (it == textures_.end()) return;
  context_.MakeCurrent();
  gl_.DeleteTextures(1, &it->second.name);
  if (it->second.framebuffer) gl_.DeleteFramebuffers(1, &it->second.framebuffer);
  textures_.erase(it);
}

std::pair<int, int> GlRenderer::TextureSize(gfx::TextureId id) const {
  const auto it = textures_.find(id);
  return it == textures_.end() ? std::pair{0, 0} : std::pair{it->second.width, it->second.height};
}

// Gives 0 for an id that is not in the map, which Batch takes as a sign to skip the shape;
// kNoTexture is different and means plain white.
GLuint GlRenderer::Resolve(gfx::TextureId id) const {
  if (id == gfx::kNoTexture) return white_;
  const auto it = textures_.find(id);
  return it == textures_.end() ? 0 : it->second.name;
}

// Returns the GL texture for an atlas page, bringing it up to date first. A page is uploaded again
// only when its version differs from the one last sent, so text that adds no glyphs costs no
// upload. Setting a version to 0 forces an upload as long as the atlas page's own version is not
// 0. An index outside the atlas gives 0.
GLuint GlRenderer::Page(int page) {
  const text::GlyphAtlas& atlas = text_.Atlas();
  if (atlas.Generation() != atlasGeneration_) {
    for (PageTexture& p : pages_) p.version = 0;  // every page was redrawn from scratch
    atlasGeneration_ = atlas.Generation();
  }
  if (page < 0 || static_cast<std::size_t>(page) >= atlas.Pages().size()) return 0;
  if (pages_.size() < atlas.Pages().size()) pages_.resize(atlas.Pages().size());
  const text::AtlasPage& source = atlas.Pages()[static_cast<std::size_t>(page)];
  PageTexture& p = pages_[static_cast<std::size_t>(page)];
  if (p.name == 0) {
    gl_.GenTextures(1, &p.name);
    gl_.BindTexture(GL_TEXTURE_2D, p.name);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    p.version = 0;
  }
  if (p.version != source.version) {
    // The whole page is sent, not just the changed part, after conversion in the shared scratch
    // buffer.
    Premultiply(source.image.rgba.data(), static_cast<std::size_t>(source.image.width) * source.image.height, scratch_);
    gl_.BindTexture(GL_TEXTURE_2D, p.name);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, source.image.width, source.image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   scratch_.data());
    p.version = source.version;
  }
  return p.name;
}

// --- frame ------------------------------------------------------------------

Letterbox GlRenderer::CurrentLetterbox() const {
  int w = 0, h = 0;
  // This is the size in pixels, which on a high-DPI display exceeds the window size in points:
  // 1280x720 points at 2x gives 2560x1440.
  SDL_GL_GetDrawableSize(context_.Window(), &w, &h);
  return ComputeLetterbox(config_.designWidth, config_.designHeight, w, h);
}

// Translates the command list into batcher runs without drawing anything. Texture ids become GL
// names here, and atlas pages are uploaded on the way, so the textures are ready before DrawRuns
// starts. Commands keep their order, which decides what covers what.
void GlRenderer::Batch(const gfx::DrawList& frame, const Letterbox& box) {
  batcher_.Begin();
  for (const gfx::DrawItem& item : frame.items) {
    if (const auto* clear = std::get_if<gfx::ClearCommand>(&item.command)) {
      batcher_.AddClear(clear->viewport, clear->color);
    } else if (const auto* tris = std::get_if<gfx::TrianglesCommand>(&item.command)) {
      const GLuint texture = Resolve(tris->texture);
      if (texture == 0) continue;  // destroyed or never made: nothing rather than a white shape
      batcher_.AddTriangles(tris->vertices, texture, tris->blend, tris->clip, tris->glow);
    } else if (const auto* text = std::get_if<gfx::TextCommand>(&item.command)) {
      // The letterbox scale is passed along so that the quads suit the size at which the text
      // appears in the output. quads_ is a member that is reused from one command to the next.
      text_.BuildQuads(*text, box.scale, quads_);
      for (const text::TextQuad& q : quads_) {
        // A quad shows either an inline picture, looked up by id, or a glyph from an atlas page.
        const GLuint texture = q.sprite ? Resolve(q.texture) : Page(q.page);
        if (texture != 0) batcher_.AddQuad(q.dst, q.uv, q.color, texture, gfx::BlendMode::Alpha, text->clip, text->glow, &q.bottomColor);
      }
    } else if (const auto* target = std::get_if<gfx::TargetCommand>(&item.command)) {
      const auto it = textures_.find(target->target);
      if (target->target != gfx::kNoTexture && (it == textures_.end() || it->second.framebuffer == 0)) {
        batcher_.AddTarget(gfx::kNoTexture, std::nullopt);  // not a target: keep drawing on the screen
        continue;
      }
      batcher_.AddTarget(target->target, target->clear);
    }
  }
}

void GlRenderer::Upload() {
  const auto& v = batcher_.Vertices();
  const std::size_t bytes = v.size() * sizeof(StreamVertex);
  gl_.BindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
  // Capacity at least doubles when it must grow, so a slowly growing frame does not change it each
  // time: with 48000 bytes held and 60000 needed it becomes 96000.
  if (bytes > streamCapacity_) streamCapacity_ = std::max(bytes, streamCapacity_ * 2);
  // A fresh store each frame: the driver need not wait for last frame's draws.
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(streamCapacity_), nullptr, GL_STREAM_DRAW);
  if (bytes > 0) gl_.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), v.data());
}

// Binds a framebuffer and sets the sprite shader's scale and offset, which take design pixels to
// clip space. For the screen y is flipped: with height 1080, scaleY 1 and offsetY 0 the scale is
// -2/1080 and the offset 1, so design y 0 lands at 1, the top, and 1080 at -1. With topRowFirst y
// is not flipped, so the picture's top row becomes row 0 of the texture.
void GlRenderer::Use(const Mapping& m, GLuint framebuffer) {
  gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  gl_.Viewport(0, 0, m.width, m.height);
  gl_.UseProgram(sprite_);
  const float w = static_cast<float>(m.width), h = static_cast<float>(m.height);
  if (m.topRowFirst) {
    gl_.Uniform2f(spriteScale_, 2.0f * m.scaleX / w, 2.0f * m.scaleY / h);
    gl_.Uniform2f(spriteOffset_, 2.0f * m.offsetX / w - 1.0f, 2.0f * m.offsetY / h - 1.0f);
  } else {
    gl_.Uniform2f(spriteScale_, 2.0f * m.scaleX / w, -2.0f * m.scaleY / h);
    gl_.Uniform2f(spriteOffset_, 2.0f * m.offsetX / w - 1.0f, 1.0f - 2.0f * m.offsetY / h);
  }
}

void GlRenderer::Scissor(const Mapping& m, const std::optional<gfx::Rect>& design) {
  // Drawing is always held inside the mapping's area, which keeps it off the letterbox bars; a
  // clip can only narrow that.
  gfx::Rect r = m.area;
  if (design) r = Intersect(r, {m.offsetX + design->x * m.scaleX, m.offsetY + design->y * m.scaleY, design->w * m.scaleX,
                                design->h * m.scaleY});
  // Edges round outwards so that partly covered pixels are kept. With a height of 100, y 10.4 and
  // h 20.2 give y0 10 and y1 31, and counted from the bottom the box starts at 100 - 31 = 69 and
  // is 21 high.
  const int x0 = static_cast<int>(std::floor(r.x)), x1 = static_cast<int>(std::ceil(r.x + r.w));
  const int y0 = static_cast<int>(std::floor(r.y)), y1 = static_cast<int>(std::ceil(r.y + r.h));
  const int glY = m.topRowFirst ? y0 : m.height - y1;
  gl_.Scissor(x0, glY, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

void GlRenderer::Blend(gfx::BlendMode mode) {
  // Sources are premultiplied; the alpha channel always composes "over".
  switch (mode) {
    case gfx::BlendMode::Alpha: gl_.BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
    // This mode and the two below use GL_ZERO, GL_ONE for alpha, which leaves the destination's
    // alpha as it was.
    case gfx::BlendMode::Additive: gl_.BlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE); break;
    // Transparent parts leave the picture alone: a source of 0.5 at alpha 0.5 is premultiplied to
    // 0.25, and over 0.8 it gives 0.25 * 0.8 + 0.8 * 0.5 = 0.6, halfway between 0.8 and the full
    // product 0.4.
    case gfx::BlendMode::Multiply: gl_.BlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE); break;
    // Source plus what is left of the destination: 0.5 over 0.6 gives 0.5 + 0.6 * 0.5 = 0.8, so
    // the result does not pass 1.
    case gfx::BlendMode::Screen: gl_.BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_COLOR, GL_ZERO, GL_ONE); break;
  }
}

// Replays the runs from begin up to, but not including, end. It assumes that the first of them
// draws on the screen, that the stream array is bound and that scissor test and blending are on.
void GlRenderer::DrawRuns(const Mapping& screen, std::size_t begin, std::size_t end) {
  Mapping current = screen;
  Use(current, screen_);
  // GlowPass changes the gain of the same program, so it is set back to 1 for normal drawing.
  gl_.Uniform1f(spriteGain_, 1.0f);
  const std::vector<Run>& runs = batcher_.Runs();
  for (std::size_t i = begin; i < end; ++i) {
    const Run& run = runs[i];
    switch (run.kind) {
      case Run::Kind::Draw:
        Blend(run.blend);
        Scissor(current, run.clip);
        gl_.BindTexture(GL_TEXTURE_2D, run.texture);
        gl_.DrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
        ++drawCalls_;
        break;
      case Run::Kind::Clear:
        // glClear ignores the viewport but respects the scissor box, so the box is what limits the
        // clear to its rectangle.
        Scissor(current, run.clip);
        gl_.ClearColor(run.color.r, run.color.g, run.color.b, run.color.a);
        gl_.Clear(GL_COLOR_BUFFER_BIT);
        break;
      case Run::Kind::Target: {
        if (run.target == gfx::kNoTexture) {
          current = screen;
          Use(current, screen_);
          break;
        }
        // The lookup cannot fail: Batch let through only ids that exist and have a framebuffer, in
        // this same Submit.
        const Texture& t = textures_.at(run.target);
        // The design area is stretched over the whole target: a design width of 1920 on a target
        // 960 wide gives a scaleX of 0.5. Top row first matches uploaded pictures, so a target can
        // be sampled like one of them.
        current = Mapping{static_cast<float>(t.width) / static_cast<float>(config_.designWidth),
                          static_cast<float>(t.height) / static_cast<float>(config_.designHeight), 0.0f, 0.0f, t.width, t.height,
                          true, gfx::Rect{0, 0, static_cast<float>(t.width), static_cast<float>(t.height)}};
        Use(current, t.framebuffer);
        if (run.clearTarget) {
          Scissor(current, std::nullopt);
          // Targets hold premultiplied colour, so red at alpha 0.5 is cleared to (0.5, 0, 0, 0.5).
          gl_.ClearColor(run.color.r * run.color.a, run.color.g * run.color.a, run.color.b * run.color.a, run.color.a);
          gl_.Clear(GL_COLOR_BUFFER_BIT);
        }
        break;
      }
    }
  }
  // If the last run left a target bound, the screen is bound again for what follows.
  if (current.width != screen.width || current.height != screen.height || current.topRowFirst) Use(screen, screen_);
}

// Runs one full-area shader pass from texture into whatever framebuffer and viewport the caller
// has bound, with the caller's blend state. It leaves passArray_ bound, so streamArray_ must be
// bound again before more runs are drawn.
void GlRenderer::Pass(GLuint program, GLuint texture, float texelX, float texelY, float gain) {
  gl_.UseProgram(program);
  // A location of -1 means the program does not use that uniform, which lets one function serve
  // the bright, blur and copy programs.
  if (const GLint t = gl_.GetUniformLocation(program, "uTexel"); t >= 0) gl_.Uniform2f(t, texelX, texelY);
  if (const GLint g = gl_.GetUniformLocation(program, "uGain"); g >= 0) gl_.Uniform1f(g, gain);
  gl_.BindTexture(GL_TEXTURE_2D, texture);
  gl_.BindVertexArray(passArray_);
  gl_.DrawArrays(GL_TRIANGLES, 0, 6);
  ++drawCalls_;
}

// Draws the glowing runs again into a small surface, filters and blurs them, and adds the result
// over the picture. It reuses the vertices already uploaded for the frame. On return scissor test
// is off, and Submit switches it on again.
void GlRenderer::GlowPass(const Letterbox& box) {
  const gfx::Rect picture = box.Picture();
  // A picture of 1920x1080 gives a source of 960x540 and blur surfaces of 480x270. The lower bound
  // of 1 keeps a tiny window from asking for an empty texture.
  const int sw = std::max(1, static_cast<int>(picture.w) / 2), sh = std::max(1, static_cast<int>(picture.h) / 2);
  const int qw = std::max(1, sw / 2), qh = std::max(1, sh / 2);
  if (!EnsureSurface(glowSource_, sw, sh) || !EnsureSurface(glowA_, qw, qh) || !EnsureSurface(glowB_, qw, qh)) {
    Log("renderer: glow switched off");
    glowBroken_ = true;
    return;
  }
  // What glows, drawn again at half size with its strength as gain.
  const Mapping source{static_cast<float>(sw) / static_cast<float>(config_.designWidth),
                       static_cast<float>(sh) / static_cast<float>(config_.designHeight), 0.0f, 0.0f, sw, sh, false,
                       gfx::Rect{0, 0, static_cast<float>(sw), static_cast<float>(sh)}};
  Use(source, glowSource_.framebuffer);
  // The clear must reach the whole surface, and the scissor box is still the one from the last
  // run.
  gl_.Disable(GL_SCISSOR_TEST);
  gl_.ClearColor(0, 0, 0, 0);
  gl_.Clear(GL_COLOR_BUFFER_BIT);
  gl_.Enable(GL_SCISSOR_TEST);
  gl_.BindVertexArray(streamArray_);
  bool onScreen = true;
  for (const Run& run : batcher_.Runs()) {
    // Runs drawn into a render target are skipped, so the target has to be followed through the
    // list just as Submit does.
    if (run.kind == Run::Kind::Target) onScreen = run.target == gfx::kNoTexture;
    if (run.kind != Run::Kind::Draw || run.glow <= 0.0f || !onScreen) continue;
    // The surface starts black, so alpha-blended shapes are added up as light instead of covering
    // one another.
    Blend(run.blend == gfx::BlendMode::Alpha ? gfx::BlendMode::Additive : run.blend);
    gl_.Uniform1f(spriteGain_, run.glow);
    Scissor(source, run.clip);
    gl_.BindTexture(GL_TEXTURE_2D, run.texture);
    gl_.DrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    ++drawCalls_;
  }
  gl_.Disable(GL_SCISSOR_TEST);
  // The filter passes replace the old contents of their surface and must not blend with them.
  gl_.Disable(GL_BLEND);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, glowA_.framebuffer);
  gl_.Viewport(0, 0, qw, qh);
  Pass(bright_, glowSource_.texture, 1.0f / static_cast<float>(sw), 1.0f / static_cast<float>(sh), 1.0f);
  // The blur goes sideways from A to B and then up and down from B to A, because a texture must
  // not be read while it is being drawn into. The result ends in A.
  gl_.BindFramebuffer(GL_FRAMEBUFFER, glowB_.framebuffer);
  Pass(blur_, glowA_.texture, 1.0f / static_cast<float>(qw), 0.0f, 1.0f);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, glowA_.framebuffer);
  Pass(blur_, glowB_.texture, 0.0f, 1.0f / static_cast<float>(qh), 1.0f);
  // Light added over the picture area.
  gl_.BindFramebuffer(GL_FRAMEBUFFER, screen_);
  // GL counts the viewport from the bottom edge, so the picture's lower edge is measured from
  // there.
  const int glY = box.outputHeight - static_cast<int>(std::lround(picture.y + picture.h));
  gl_.Viewport(static_cast<int>(std::lround(picture.x)), glY, static_cast<int>(std::lround(picture.w)),
               static_cast<int>(std::lround(picture.h)));
  gl_.Enable(GL_BLEND);
  Blend(gfx::BlendMode::Additive);
  Pass(copy_, glowA_.texture, 0.0f, 0.0f, 1.0f);
  gl_.BindVertexArray(streamArray_);
}

// Draws one frame from start to finish. The order matters: batching gives the vertices to upload,
// and EnsureMultisampling sets screen_ and may change the framebuffer binding, so it comes before
// the first bind.
void GlRenderer::Submit(const gfx::DrawList& frame) {
  context_.MakeCurrent();
  drawCalls_ = 0;
  const Letterbox box = CurrentLetterbox();
  Batch(frame, box);
  gl_.BindVertexArray(streamArray_);
  Upload();
  EnsureMultisampling(box.outputWidth, box.outputHeight);

  gl_.BindFramebuffer(GL_FRAMEBUFFER, screen_);
  gl_.Disable(GL_SCISSOR_TEST);
  gl_.Disable(GL_DEPTH_TEST);
  gl_.Disable(GL_CULL_FACE);
  gl_.Viewport(0, 0, box.outputWidth, box.outputHeight);
  // Clears the whole output, bars included, which is why scissor test is off until afterwards.
  gl_.ClearColor(config_.barColor.r, config_.barColor.g, config_.barColor.b, 1.0f);
  gl_.Clear(GL_COLOR_BUFFER_BIT);
  gl_.Enable(GL_SCISSOR_TEST);
  gl_.Enable(GL_BLEND);
  gl_.ActiveTexture(GL_TEXTURE0);
  const Mapping screen{box.scale, box.scale, box.offsetX, box.offsetY, box.outputWidth, box.outputHeight, false, box.Picture()};
  // The glow goes on right after the last thing that glows, so what is
  // drawn later (the UI over a lamp) covers it rather than being lit.
  const std::vector<Run>& runs = batcher_.Runs();
  const bool glow = batcher_.HasGlow() && !glowBroken_;
  // Index one past the last glowing run on the screen. With three runs whose glow is 0, 0.8 and 0
  // it becomes 2: runs 0 and 1 are drawn, the glow is added, then run 2. Since the run before the
  // split is on the screen, the second DrawRuns can start there too.
  std::size_t split = runs.size();
  if (glow) {
    bool onScreen = true;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      if (runs[i].kind == Run::Kind::Target) onScreen = runs[i].target == gfx::kNoTexture;
      if (runs[i].kind == Run::Kind::Draw && runs[i].glow > 0.0f && onScreen) split = i + 1;
    }
  }
  DrawRuns(screen, 0, split);
  if (glow) {
    GlowPass(box);
    gl_.Enable(GL_SCISSOR_TEST);
    gl_.Enable(GL_BLEND);
  }
  if (split < runs.size()) DrawRuns(screen, split, runs.size());
  // Blits and draws both respect the scissor box, which would cut the copy down to the last run's
  // clip.
  gl_.Disable(GL_SCISSOR_TEST);
  if (screen_ != 0) {
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, screen_);
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.framebuffer);
    // Resolving a multisampled buffer needs source and destination rectangles of equal size, so
    // nothing is scaled here.
    gl_.BlitFramebuffer(0, 0, box.outputWidth, box.outputHeight, 0, 0, box.outputWidth, box.outputHeight, GL_COLOR_BUFFER_BIT,
                        GL_NEAREST);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl_.Viewport(0, 0, box.outputWidth, box.outputHeight);
    // The copy must replace the window's pixels, not blend with what the back buffer holds.
    gl_.Disable(GL_BLEND);
    Pass(copy_, resolved_.texture, 0.0f, 0.0f, 1.0f);
    gl_.BindVertexArray(streamArray_);
  }
  // Capturing comes before the swap, because the back buffer's contents are undefined after it.
  if (capturePath_) {
    Capture(*capturePath_);
    capturePath_.reset();
  }
  if (config_.present) SDL_GL_SwapWindow(context_.Window());
}

// --- reading back -----------------------------------------------------------

bool GlRenderer::RequestCapture(const std::string& path) {
  // Nothing is read yet: the next Submit writes the file. A second request before then replaces
  // the first, and true says only that the request was taken.
  capturePath_ = path;
  return true;
}

void GlRenderer::Capture(const std::string& path) {
  const std::optional<gfx::Image> pixels = ReadPixels();
  std::string error;
  if (!pixels) Log("capture: cannot read the frame back");
  else if (!SavePng(*pixels, path, error)) Log("capture: " + error);
}

std::optional<gfx::Image> GlRenderer::ReadPixels() {
  context_.MakeCurrent();
  const Letterbox box = CurrentLetterbox();
  gfx::Image image;
  image.width = box.outputWidth;
  image.height = box.outputHeight;
  image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  // Empties the queue of older errors so that the check below speaks for this read alone.
  while (gl_.GetError() != GL_NO_ERROR) {
  }
  // The resolved frame outlives the swap; the window's back buffer does not.
  const bool resolved = screen_ != 0 && resolved_.width == image.width && resolved_.height == image.height;
  // If the window was resized since the last Submit, the resolved texture has the old size and the
  // window is read instead.
  gl_.BindFramebuffer(GL_FRAMEBUFFER, resolved ? resolved_.framebuffer : 0);
  gl_.ReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (const GLenum e = gl_.GetError(); e != GL_NO_ERROR) {
    Log("renderer: cannot read the frame back (GL error " + std::to_string(e) + ")");
    return std::nullopt;
  }
  // GL's rows run bottom up.
  const std::size_t row = static_cast<std::size_t>(image.width) * 4;
  // Swaps rows from the outside in: with 5 rows, 0 and 1 trade places with 4 and 3, and row 2
  // stays.
  for (int y = 0; y < image.height / 2; ++y)
    std::swap_ranges(image.rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
                     image.rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                     image.rgba.begin() + static_cast<std::ptrdiff_t>((image.height - 1 - y) * row));
  // The frame is handed out as opaque, whatever alpha the blending left behind.
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

std::optional<gfx::Image> GlRenderer::ReadTarget(gfx::TextureId target) {
  const auto it = textures_.find(target);
  // Ordinary pictures have no framebuffer to read from and give nullopt, as unknown ids do.
  if (it == textures_.end() || it->second.framebuffer == 0) return std::nullopt;
  context_.MakeCurrent();
  gfx::Image image;
  image.width = it->second.width;
  image.height = it->second.height;
  image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, it->second.framebuffer);
  // Unlike ReadPixels this keeps the alpha channel, and the colours come back premultiplied as the
  // target stores them.
  gl_.ReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (gl_.GetError() != GL_NO_ERROR) return std::nullopt;
  return image;  // targets already keep the top row first
}

}  // namespace tomira::platform::sdl::gl
