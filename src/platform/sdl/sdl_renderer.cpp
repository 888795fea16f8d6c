/*
 * Turns a list of draw commands in design coordinates into SDL calls, on the screen or in render
 * targets. Submit is the frame's path: it maps the design onto the output with a letterbox, runs
 * the commands in list order, adds a soft glow right after the last glowing one, serves a waiting
 * capture and presents. Texture ids lead through one table to pictures and targets alike, while
 * glyph pages are uploaded when they change. The drawing methods set their own clip and blend
 * mode, so none may count on the state an earlier one left.
 */
#include "platform/sdl/sdl_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "platform/log/log.hpp"
#include "platform/sdl/image_io.hpp"
#include "platform/sdl/perspective_split.hpp"
#include "platform/sdl/uv_wrap.hpp"

namespace tomira::platform::sdl {
namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(const gfx::Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
SDL_BlendMode ToSdl(gfx::BlendMode m) {
  switch (m) {
    case gfx::BlendMode::Alpha: return SDL_BLENDMODE_BLEND;
    case gfx::BlendMode::Multiply: return SDL_BLENDMODE_MUL;
    case gfx::BlendMode::Additive:
    case gfx::BlendMode::Screen: return SDL_BLENDMODE_ADD;  // SDL has no screen blend: the nearest light-adding one
  }
  return SDL_BLENDMODE_BLEND;
}

// Gives source + destination * (1 - source alpha) for colour and alpha alike. Half-covered white
// is stored as 0.5 with alpha 0.5; over black it stays 0.5, where the ordinary blend would
// multiply by alpha again and give 0.25.
SDL_BlendMode PremultipliedAlpha() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

float GlowOf(const gfx::DrawCommand& command) {
  if (const auto* t = std::get_if<gfx::TrianglesCommand>(&command)) return t->glow;
  if (const auto* t = std::get_if<gfx::TextCommand>(&command)) return t->glow;
  return 0.0f;
}

gfx::Color Brighter(gfx::Color c, float gain) {
  return {std::min(c.r * gain, 1.0f), std::min(c.g * gain, 1.0f), std::min(c.b * gain, 1.0f), c.a};
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer, const gfx::Image& image) {
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, image.rgba.data(), image.width * 4);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, text::TextSystem& text, RendererConfig config)
    : renderer_(renderer), text_(text), config_(config) {}

// The SDL_Renderer is not destroyed here, yet it must still exist, because SDL frees a renderer's
// textures along with it and these calls would then touch freed ones.
SdlRenderer::~SdlRenderer() {
  for (auto& [id, t] : textures_) SDL_DestroyTexture(t.texture);
  if (glowTexture_) SDL_DestroyTexture(glowTexture_);
  for (AtlasTexture& a : atlas_) if (a.texture) SDL_DestroyTexture(a.texture);
}

gfx::TextureId SdlRenderer::CreateTexture(const gfx::Image& image) {
  // SDL_UpdateTexture reads height rows of width * 4 bytes without knowing the vector's length, so
  // a short buffer has to be turned away here; a 100x50 picture needs 20000 bytes.
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
    Log("renderer: refusing an empty or short picture");
    return gfx::kNoTexture;
  }
  gfx::Image bled = image;
  BleedTransparentEdges(bled);
  SDL_Texture* t = MakeTexture(renderer_, bled);
  if (!t) {
    Log(std::string("renderer: cannot create a texture: ") + SDL_GetError());
    return gfx::kNoTexture;
  }
  // Pictures and render targets draw ids from the same counter, which is not wound back, so a
  // stale id finds nothing instead of another picture.
  const gfx::TextureId id = nextId_++;
  textures_[id] = {t, image.width, image.height};
  return id;
}

void SdlRenderer::DestroyTexture(gfx::TextureId id) {
  if (auto it = textures_.find(id); it != textures_.end()) {
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
  }
}

gfx::TextureId SdlRenderer::CreateRenderTarget(int width, int height) {
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
    Log("renderer: cannot make a render target of " + std::to_string(width) + "x" + std::to_string(height));
    return gfx::kNoTexture;
  }
  if (!SDL_RenderTargetSupported(renderer_)) {
    Log("renderer: this SDL renderer cannot draw into a render target");
    return gfx::kNoTexture;
  }
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!t) {
    Log(std::string("renderer: cannot make a render target: ") + SDL_GetError());
    return gfx::kNoTexture;
  }
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  // A new target starts transparent, as on the GPU.
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, t);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  SDL_SetRenderTarget(renderer_, previous);
  const gfx::TextureId id = nextId_++;
  // The last flag lets SwitchTarget draw into the texture and makes DrawTriangles treat its pixels
  // as premultiplied.
  textures_[id] = {t, width, height, true};
  return id;
}

std::pair<int, int> SdlRenderer::TextureSize(gfx::TextureId id) const {
  const auto it = textures_.find(id);
  return it == textures_.end() ? std::pair{0, 0} : std::pair{it->second.width, it->second.height};
}

SDL_Texture* SdlRenderer::Find(gfx::TextureId id) const {
  const auto it = textures_.find(id);
  return it == textures_.end() ? nullptr : it->second.texture;
}

Letterbox SdlRenderer::CurrentLetterbox() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return ComputeLetterbox(config_.designWidth, config_.designHeight, w, h);
}

void SdlRenderer::SetClip(const std::optional<gfx::Rect>& clip, const Letterbox& box) {
  // Nothing ever draws into the bars.
  gfx::Rect area = box.Picture();
  if (clip) {
    const gfx::Rect c = box.ToOutput(*clip);
    const float x0 = std::max(area.x, c.x), y0 = std::max(area.y, c.y);
    const float x1 = std::min(area.x + area.w, c.x + c.w), y1 = std::min(area.y + area.h, c.y + c.h);
    area = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  // Rounds outwards so that partly covered edge pixels are kept: 10.4 to 15.6 becomes 10 to 16,
  // six pixels wide.
  const SDL_Rect r{static_cast<int>(std::floor(area.x)), static_cast<int>(std::floor(area.y)),
                   static_cast<int>(std::ceil(area.x + area.w) - std::floor(area.x)),
                   static_cast<int>(std::ceil(area.y + area.h) - std::floor(area.y))};
  SDL_RenderSetClipRect(renderer_, &r);
}

// Fills a rectangle instead of calling SDL_RenderClear, which ignores the clip and would wipe the
// bars and any other viewport too. With blending off the colour replaces the pixels, alpha
// included.
void SdlRenderer::DrawClear(const gfx::ClearCommand& c, const Letterbox& box) {
  SetClip(c.viewport, box);
  const gfx::Rect r = box.ToOutput(c.viewport);
  const SDL_FRect fr{r.x, r.y, r.w, r.h};
  const SDL_Color col = ToSdl(c.color);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
  SDL_RenderFillRectF(renderer_, &fr);
}

// The triangles pass through up to three stages, each reading the last one's output: perspective
// splitting, cutting at texture repeats, then mapping into output pixels. The spans point into the
// command or the scratch vectors, so nothing may refill split_ or wrapped_ before the vertices are
// copied out.
void SdlRenderer::DrawTriangles(const gfx::TrianglesCommand& c, const Letterbox& box) {
  if (c.vertices.size() < 3) return;
  SDL_Texture* texture = nullptr;
  bool premultiply = false;
  if (c.texture != gfx::kNoTexture) {
    const auto it = textures_.find(c.texture);
    if (it == textures_.end()) return;  // destroyed or never made: draw nothing rather than a white shape
    texture = it->second.texture;
    // What was drawn into a target is premultiplied already: covering with
    // it must not multiply by its alpha again, where SDL allows saying so.
    if (it->second.target && c.blend == gfx::BlendMode::Alpha && premultipliedSupported_) {
      // SDL returns an error when the backend cannot do a custom blend. The answer is remembered,
      // so later draws go straight to the plain alpha blend.
      premultiply = SDL_SetTextureBlendMode(texture, PremultipliedAlpha()) == 0;
      premultipliedSupported_ = premultiply;
    }
    if (!premultiply) SDL_SetTextureBlendMode(texture, ToSdl(c.blend));
  }
  // SDL_RenderGeometry takes the blend mode from the texture when there is one and from the
  // renderer when there is none, so both are set.
  SDL_SetRenderDrawBlendMode(renderer_, ToSdl(c.blend));
  SetClip(c.clip, box);
  // SDL samples only inside 0..1: a scrolled or tiled texture is cut into tiles first.
  std::span<const gfx::Vertex> input(c.vertices.data(), c.vertices.size() - c.vertices.size() % 3);
  // SDL interpolates texture coordinates linearly across the flat triangle, which bends a picture
  // seen in perspective. Splitting comes first so that the repeat test sees the pieces actually
  // drawn.
  if (NeedsPerspectiveSplit(input)) {
    split_.clear();
    AppendPerspectiveTriangles(input, 6, split_);
    input = split_;
  }
  const bool outside = texture != nullptr && std::any_of(input.begin(), input.end(), [](const gfx::Vertex& v) {
                         return v.u < 0.0f || v.u > 1.0f || v.v < 0.0f || v.v > 1.0f;
                       });
  std::span<const gfx::Vertex> source = input;
  if (outside) {
    wrapped_.clear();
    // The call must stay on the left: with warnedWrap_ tested first, && would skip it once the
    // warning had been given, and wrapped_ would stay empty.
    if (!AppendWrappedTriangles(input, wrapped_) && !warnedWrap_) {
      warnedWrap_ = true;
      Log("renderer: a texture repeats more than " + std::to_string(kMaxTilesPerTriangle) + " times in one triangle; clamping it");
    }
    source = wrapped_;
  }
  const std::size_t count = source.size();
  vertices_.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const gfx::Vertex& v = source[i];
    vertices_[i].position = {box.ToOutputX(v.x), box.ToOutputY(v.y)};
    // The premultiplied blend does not apply the source's alpha, so the tint carries it: white at
    // alpha 0.5 goes in as (0.5, 0.5, 0.5, 0.5) and fades the target's picture by half.
    vertices_[i].color = premultiply ? ToSdl(gfx::Color{v.color.r * v.color.a, v.color.g * v.color.a, v.color.b * v.color.a, v.color.a})
                                     : ToSdl(v.color);
    vertices_[i].tex_coord = {std::clamp(v.u, 0.0f, 1.0f), std::clamp(v.v, 0.0f, 1.0f)};
  }
  if (SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(count), nullptr, 0) != 0 && !warnedGeometry_) {
    warnedGeometry_ = true;
    Log(std::string("renderer: triangles not drawn: ") + SDL_GetError());
  }
}

// Brings one glyph page's texture up to date, or returns null for a page outside the atlas or a
// failed creation. Pixels are uploaded on a version mismatch. Zero marks a stale texture, which
// works only while the atlas gives its pages other versions.
SDL_Texture* SdlRenderer::AtlasPage(int page) {
  const text::GlyphAtlas& atlas = text_.Atlas();
  if (atlas.Generation() != atlasGeneration_) {
    for (AtlasTexture& a : atlas_) a.version = 0;  // every page was redrawn from scratch
    atlasGeneration_ = atlas.Generation();
  }
  if (page < 0 || static_cast<std::size_t>(page) >= atlas.Pages().size()) return nullptr;
  // Has to come before the reference below is taken, since growing the vector can move its
  // elements.
  if (atlas_.size() < atlas.Pages().size()) atlas_.resize(atlas.Pages().size());
  const text::AtlasPage& source = atlas.Pages()[static_cast<std::size_t>(page)];
  AtlasTexture& a = atlas_[static_cast<std::size_t>(page)];
  if (!a.texture) {
    a.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, source.image.width, source.image.height);
    if (!a.texture) return nullptr;
    SDL_SetTextureBlendMode(a.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(a.texture, SDL_ScaleModeLinear);
    a.version = 0;
  }
  if (a.version != source.version) {
    SDL_UpdateTexture(a.texture, nullptr, source.image.rgba.data(), source.image.width * 4);
    a.version = source.version;
  }
  return a.texture;
}

// Joins neighbouring quads with the same atlas page or sprite texture into one draw call. Runs are
// not sorted, so overlapping glyphs keep their order: pages 0, 0, 1, 0 give three calls. A run
// whose texture cannot be had is left out and the rest still draws.
void SdlRenderer::DrawText(const gfx::TextCommand& c, const Letterbox& box) {
  text_.BuildQuads(c, box.scale, quads_);
  const std::vector<text::TextQuad>& quads = quads_;
  if (quads.empty()) return;
  SetClip(c.clip, box);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  std::size_t i = 0;
  while (i < quads.size()) {
    const bool sprite = quads[i].sprite;
    const int page = quads[i].page;
    const gfx::TextureId texture = quads[i].texture;
    vertices_.clear();
    indices_.clear();
    std::size_t j = i;
    for (; j < quads.size() && quads[j].sprite == sprite && (sprite ? quads[j].texture == texture : quads[j].page == page); ++j) {
      const text::TextQuad& q = quads[j];
      const SDL_Color col = ToSdl(q.color), bottom = ToSdl(q.bottomColor);
      const float x0 = box.ToOutputX(q.dst.x), y0 = box.ToOutputY(q.dst.y);
      const float x1 = box.ToOutputX(q.dst.x + q.dst.w), y1 = box.ToOutputY(q.dst.y + q.dst.h);
      const int base = static_cast<int>(vertices_.size());
      vertices_.push_back({{x0, y0}, col, {q.uv.x, q.uv.y}});
      vertices_.push_back({{x1, y0}, col, {q.uv.x + q.uv.w, q.uv.y}});
      vertices_.push_back({{x1, y1}, bottom, {q.uv.x + q.uv.w, q.uv.y + q.uv.h}});
      vertices_.push_back({{x0, y1}, bottom, {q.uv.x, q.uv.y + q.uv.h}});
      indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    SDL_Texture* t = sprite ? Find(texture) : AtlasPage(page);
    if (t) {
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_RenderGeometry(renderer_, t, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                         static_cast<int>(indices_.size()));
    }
    i = j;
  }
}

// Returns true when drawing goes to the screen, and sets box to match the bound target, since
// later commands are placed with it. An unknown id, a plain picture or a failed switch falls back
// to the screen, so commands meant for the target then show there.
bool SdlRenderer::SwitchTarget(const gfx::TargetCommand& c, const Letterbox& screen, Letterbox& box) {
  const auto it = c.target != gfx::kNoTexture ? textures_.find(c.target) : textures_.end();
  if (it == textures_.end() || !it->second.target) {
    if (c.target != gfx::kNoTexture && !warnedTarget_) {
      warnedTarget_ = true;
      Log("renderer: drawing into something that is not a render target; drawing on the screen instead");
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    box = screen;
    return true;
  }
  const Texture& t = it->second;
  if (SDL_SetRenderTarget(renderer_, t.texture) != 0) {
    Log(std::string("renderer: cannot draw into a render target: ") + SDL_GetError());
    SDL_SetRenderTarget(renderer_, nullptr);
    box = screen;
    return true;
  }
  box = ComputeLetterbox(config_.designWidth, config_.designHeight, t.width, t.height);
  if (c.clear) {
    const SDL_Color col = ToSdl(*c.clear);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
    SDL_RenderClear(renderer_);
  }
  return false;
}

// On true the small glow texture is bound and emptied; on false the screen is still the target and
// the frame goes on without glow. A 1920x1080 design shown 1920 wide gives 240 by 135. The texture
// is kept between frames until that size changes.
bool SdlRenderer::BeginGlow(const Letterbox& screen) {
  // An eighth of the picture: enlarging it back with linear filtering is
  // the softening.
  // Its shape is the design's, so the design fills it with no bars.
  const gfx::Rect picture = screen.Picture();
  const int w = std::max(1, static_cast<int>(std::lround(picture.w / 8.0f)));
  const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * static_cast<float>(config_.designHeight) /
                                                         static_cast<float>(config_.designWidth))));
  if (glowTexture_ && (glowWidth_ != w || glowHeight_ != h)) {
    SDL_DestroyTexture(glowTexture_);
    glowTexture_ = nullptr;
  }
  if (!glowTexture_) {
    if (!SDL_RenderTargetSupported(renderer_)) return false;
    glowTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!glowTexture_) {
      Log(std::string("renderer: no glow: ") + SDL_GetError());
      return false;
    }
    SDL_SetTextureScaleMode(glowTexture_, SDL_ScaleModeLinear);
    glowWidth_ = w;
    glowHeight_ = h;
  }
  if (SDL_SetRenderTarget(renderer_, glowTexture_) != 0) return false;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  hasGlowBounds_ = false;
  return true;
}

// Keeps the smallest rectangle, in design units, around what was added. The first one is taken
// whole, so no leftover value widens it. Points at (10, 20) and (30, 5) give x 10, y 5, width 20,
// height 15.
void SdlRenderer::GrowGlowBounds(const gfx::Rect& r) {
  if (!hasGlowBounds_) {
    glowBounds_ = r;
    hasGlowBounds_ = true;
    return;
  }
  const float x0 = std::min(glowBounds_.x, r.x), y0 = std::min(glowBounds_.y, r.y);
  const float x1 = std::max(glowBounds_.x + glowBounds_.w, r.x + r.w), y1 = std::max(glowBounds_.y + glowBounds_.h, r.y + r.h);
  glowBounds_ = {x0, y0, x1 - x0, y1 - y0};
}

// Draws a brightened copy of one command through the same methods as the screen, so clipping and
// blending match. The frame's command is const, hence the copy, made into members whose storage is
// used again. The bounds ignore the clip, which can only make them larger than needed.
void SdlRenderer::DrawGlowCopy(const gfx::DrawCommand& command, const Letterbox& small) {
  const float gain = GlowOf(command);
  if (gain <= 0.0f) return;
  if (const auto* tris = std::get_if<gfx::TrianglesCommand>(&command)) {
    for (const gfx::Vertex& v : tris->vertices) GrowGlowBounds({v.x, v.y, 0.0f, 0.0f});
    glowTriangles_.texture = tris->texture;
    glowTriangles_.blend = tris->blend;
    glowTriangles_.clip = tris->clip;
    glowTriangles_.vertices.assign(tris->vertices.begin(), tris->vertices.end());
    for (gfx::Vertex& v : glowTriangles_.vertices) v.color = Brighter(v.color, gain);
    DrawTriangles(glowTriangles_, small);
  } else if (const auto* text = std::get_if<gfx::TextCommand>(&command)) {
    // Text can reach past its box by about a line.
    GrowGlowBounds({text->box.x - text->fontSize, text->box.y - text->fontSize, text->box.w + 2.0f * text->fontSize,
                    text->box.h + 2.0f * text->fontSize});
    glowText_ = *text;
    glowText_.color = Brighter(text->color, gain);
    DrawText(glowText_, small);
  }
}

void SdlRenderer::CompositeGlow(const Letterbox& screen) {
  SDL_SetRenderTarget(renderer_, nullptr);
  SetClip(std::nullopt, screen);
  SDL_SetTextureBlendMode(glowTexture_, SDL_BLENDMODE_ADD);
  const Letterbox small = ComputeLetterbox(config_.designWidth, config_.designHeight, glowWidth_, glowHeight_);
  const gfx::Rect drawn = small.Picture();
  const int sx0 = static_cast<int>(std::lround(drawn.x)), sy0 = static_cast<int>(std::lround(drawn.y));
  const int sx1 = sx0 + std::max(1, static_cast<int>(std::lround(drawn.w)));
  const int sy1 = sy0 + std::max(1, static_cast<int>(std::lround(drawn.h)));
  // Only around what glows (two texels of margin for the spread), so a
  // glowing title does not cost nine copies of the whole screen.
  const int x0 = std::max(sx0, static_cast<int>(std::floor(small.ToOutputX(glowBounds_.x))) - 2);
  const int y0 = std::max(sy0, static_cast<int>(std::floor(small.ToOutputY(glowBounds_.y))) - 2);
  const int x1 = std::min(sx1, static_cast<int>(std::ceil(small.ToOutputX(glowBounds_.x + glowBounds_.w))) + 2);
  const int y1 = std::min(sy1, static_cast<int>(std::ceil(small.ToOutputY(glowBounds_.y + glowBounds_.h))) + 2);
  if (x1 <= x0 || y1 <= y0) return;
  // Glow from 800 to 1000 across, at an eighth of the size, covers texels 100 to 125, and 98 to
  // 127 with the margin. At 8 screen pixels a texel the centre copy then starts 784 pixels from
  // the picture's left edge.
  const SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
  const gfx::Rect picture = screen.Picture();
  const float stepX = picture.w / static_cast<float>(sx1 - sx0), stepY = picture.h / static_cast<float>(sy1 - sy0);
  const float left = picture.x + static_cast<float>(x0 - sx0) * stepX, top = picture.y + static_cast<float>(y0 - sy0) * stepY;
  // Nine enlarged copies around the centre, one small texel apart: a
  // cheap spread where SDL has no blur (and the software renderer does
  // not even filter).
  SDL_SetTextureAlphaMod(glowTexture_, 64);
  // Each copy adds 64/255, about a quarter, so where all nine overlap they give about 2.26 times
  // the small picture's light, cut off at full brightness.
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const SDL_FRect dst{left + static_cast<float>(dx) * stepX, top + static_cast<float>(dy) * stepY,
                          static_cast<float>(src.w) * stepX, static_cast<float>(src.h) * stepY};
      SDL_RenderCopyF(renderer_, glowTexture_, &src, &dst);
    }
  }
  SDL_SetTextureAlphaMod(glowTexture_, 255);
}

// Commands before the split are walked twice when something glows, once at full size and once as
// glow copies. The clear at the top covers the whole output and so colours the bars, which the
// clip keeps later screen drawing out of.
void SdlRenderer::Submit(const gfx::DrawList& frame) {
  const Letterbox screen = CurrentLetterbox();
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  const SDL_Color bar = ToSdl(config_.barColor);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, bar.r, bar.g, bar.b, 255);
  SDL_RenderClear(renderer_);
  // Only what lands on the screen glows, and the glow goes on right after
  // the last of it, so what is drawn later covers it.
  std::size_t split = frame.items.size();
  bool glows = false;
  // In a list of background, glowing title and menu the split is 2, so the menu is drawn after the
  // glow and can cover it.
  if (config_.glow) {
    bool onScreen = true;
    for (std::size_t i = 0; i < frame.items.size(); ++i) {
      const gfx::DrawCommand& command = frame.items[i].command;
      if (const auto* target = std::get_if<gfx::TargetCommand>(&command)) {
        const auto it = textures_.find(target->target);
        // Follows SwitchTarget's fallback: an id that is unknown or no render target counts as the
        // screen.
        onScreen = it == textures_.end() || !it->second.target;
      } else if (onScreen && GlowOf(command) > 0.0f) {
        split = i + 1;
        glows = true;
      }
    }
  }
  // Carried across both draw calls. With glow, the split comes right after a command on the
  // screen, so box equals screen when the glow pass hands the target back.
  Letterbox box = screen;
  const auto draw = [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      const gfx::DrawCommand& command = frame.items[i].command;
      if (const auto* target = std::get_if<gfx::TargetCommand>(&command)) SwitchTarget(*target, screen, box);
      else if (const auto* clear = std::get_if<gfx::ClearCommand>(&command)) DrawClear(*clear, box);
      else if (const auto* tris = std::get_if<gfx::TrianglesCommand>(&command)) DrawTriangles(*tris, box);
      else if (const auto* text = std::get_if<gfx::TextCommand>(&command)) DrawText(*text, box);
    }
  };
  draw(0, split);
  if (glows && BeginGlow(screen)) {
    const Letterbox small = ComputeLetterbox(config_.designWidth, config_.designHeight, glowWidth_, glowHeight_);
    bool onScreen = true;
    for (std::size_t i = 0; i < split; ++i) {
      const gfx::DrawCommand& command = frame.items[i].command;
      if (const auto* target = std::get_if<gfx::TargetCommand>(&command)) {
        const auto it = textures_.find(target->target);
        onScreen = it == textures_.end() || !it->second.target;
      } else if (onScreen) {
        DrawGlowCopy(command, small);
      }
    }
    // Stays unset when the glowing commands had no vertices; the reset below then still takes the
    // glow texture off.
    if (hasGlowBounds_) CompositeGlow(screen);
    SDL_SetRenderTarget(renderer_, nullptr);
  }
  draw(split, frame.items.size());
  // A list may end inside a render target, and SDL reads pixels from whichever target is bound, so
  // the capture needs the screen back first.
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Has to happen before the present, after which the back buffer's contents are undefined. The
  // request is dropped even when reading or saving fails, so a bad path is not tried again every
  // frame.
  if (capturePath_) {
    std::string error;
    const std::optional<gfx::Image> pixels = ReadPixels();
    if (!pixels) Log(std::string("capture: cannot read the frame: ") + SDL_GetError());
    else if (!SavePng(*pixels, *capturePath_, error)) Log("capture: " + error);
    capturePath_.reset();
  }
  if (config_.present) SDL_RenderPresent(renderer_);
}

// Only notes the path; the file is written near the end of the next Submit. A second request
// before then replaces the first, and true does not mean that a file was saved.
bool SdlRenderer::RequestCapture(const std::string& path) {
  capturePath_ = path;
  return true;
}

// Reads the whole output, bars included, as tightly packed RGBA rows. Submit calls it with the
// screen bound; an output without area gives no image.
std::optional<gfx::Image> SdlRenderer::ReadPixels() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return std::nullopt;
  gfx::Image image;
  image.width = w;
  image.height = h;
  image.rgba.resize(static_cast<std::size_t>(w) * h * 4);
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), w * 4) != 0) return std::nullopt;
  return image;
}

}  // namespace tomira::platform::sdl
