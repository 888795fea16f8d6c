// Pictures loaded by resource path. PNG files are decoded (stb_image) into
// gfx::Image and turned into renderer textures once; a Sprite names a
// texture and the rectangle of it to draw. A missing or broken picture gives
// a visible placeholder texture and one log line per path, never a failure.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gfx/renderer.hpp"
#include "platform/resource/resources.hpp"

namespace tomira::platform {

struct Sprite {
  gfx::TextureId texture = gfx::kNoTexture;
  gfx::Rect uv{0.0f, 0.0f, 1.0f, 1.0f};  // part of the texture, 0..1
  float width = 0.0f;                     // pixels
  float height = 0.0f;
  std::string path;  // resource path it came from ("" when made in code)
  bool placeholder = false;
  bool Valid() const { return texture != gfx::kNoTexture; }
  friend bool operator==(const Sprite&, const Sprite&) = default;
};

// Decodes PNG (or any format stb_image reads) into RGBA8.
std::optional<gfx::Image> DecodePicture(const Bytes& bytes, std::string& error);

class PictureCache {
 public:
  PictureCache(gfx::Renderer& renderer, const ResourceProvider* resources);
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // Tries `path`, then `path` + ".png".
  Sprite Load(std::string_view path);
  bool IsLoaded(std::string_view path) const { return cache_.find(path) != cache_.end(); }
  gfx::Renderer& Renderer() { return renderer_; }

 private:
  Sprite Placeholder(std::string_view path);

  gfx::Renderer& renderer_;
  const ResourceProvider* resources_;
  std::map<std::string, Sprite, std::less<>> cache_;
  gfx::TextureId placeholderTexture_ = gfx::kNoTexture;
};

}  // namespace tomira::platform
