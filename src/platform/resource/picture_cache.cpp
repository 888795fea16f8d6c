/*
 * Decodes PNG files into RGBA images and keeps the resulting textures for reuse by path. Load
 * looks among atlas frames, then in cache_, and then reads and decodes the file. When that fails
 * it hands out a placeholder sprite, so callers get something to draw either way. Placeholders
 * share one texture, which is why the code that destroys textures checks the placeholder flag
 * first.
 */
#include "platform/resource/picture_cache.hpp"

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/log/log.hpp"

// PNG only: the game ships no other picture format, and every decoder left
// out is one less way for a bad file to hurt.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#define STBI_ONLY_PNG
// Must be defined before the include, since stb_image reads it there; kMaxPictureSide takes the
// same value.
#define STBI_MAX_DIMENSIONS 8192
#include <stb/stb_image.h>

namespace tomira::platform {
namespace {

// The largest picture accepted: 8192 on a side and 32 M pixels (128 MiB as
// RGBA; a full-screen picture is 2272 x 1280, an atlas page 2048 square).
constexpr int kMaxPictureSide = STBI_MAX_DIMENSIONS;
// A picture of 8192 x 4096 just fits, while 8192 x 8192 passes the side limit but fails this one.
constexpr std::int64_t kMaxPicturePixels = std::int64_t{8192} * 4096;

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// PNG stores numbers with the high byte first: 00 00 00 0D is 13. Each byte is widened before its
// shift, because shifting a promoted int left by 24 could overflow.
std::uint32_t BigEndian32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Walks the chunks up to the end chunk; a file cut short has none, or a chunk
// that runs past its end.
bool PngIsWhole(const Bytes& bytes) {
  // The caller has already checked that the signature is there, so at starts no further than the
  // end of the data.
  std::size_t at = sizeof kPngSignature;
  // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, so 12 bytes is the
  // smallest. The length check below keeps at within the data, so this unsigned subtraction cannot
  // wrap.
  while (bytes.size() - at >= 12) {
    const std::uint32_t length = BigEndian32(&bytes[at]);
    if (length > bytes.size() - at - 12) return false;
    const bool end = std::memcmp(&bytes[at + 4], "IEND", 4) == 0;
    // A first chunk with 13 data bytes moves at from 8 to 33. Checksums are not compared here.
    at += 12 + std::size_t{length};
    if (end) return true;
  }
  return false;
}

}  // namespace

// Runs the cheap checks first and decodes pixels last. On failure it returns nothing and puts the
// reason in error.
std::optional<gfx::Image> DecodePicture(const Bytes& bytes, std::string& error) {
  // stb_image takes the length as an int, so a larger file could not be passed on correctly.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
    error = "empty or oversized file";
    return std::nullopt;
  }
  if (bytes.size() < sizeof kPngSignature || std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) != 0) {
    error = "not a PNG picture";
    return std::nullopt;
  }
  if (!PngIsWhole(bytes)) {
    error = "truncated PNG picture";
    return std::nullopt;
  }
  // The size comes first, so a huge claimed size costs no memory.
  int w = 0, h = 0, channels = 0;
  if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels) == 0) {
    error = stbi_failure_reason() != nullptr ? stbi_failure_reason() : "undecodable picture";
    return std::nullopt;
  }
  // The product is formed in 64 bits, before any pixel memory is requested.
  if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide ||
      std::int64_t{w} * std::int64_t{h} > kMaxPicturePixels) {
    error = "picture of " + std::to_string(w) + " x " + std::to_string(h) + " is larger than allowed (" +
            std::to_string(kMaxPictureSide) + " on a side, " + std::to_string(kMaxPicturePixels) + " pixels)";
    return std::nullopt;
  }
  // The final 4 asks for RGBA whatever the file holds; channels receives the file's own count and
  // is not used afterwards.
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (pixels == nullptr) {
    error = stbi_failure_reason() != nullptr ? stbi_failure_reason() : "undecodable picture";
    return std::nullopt;
  }
  gfx::Image image;
  image.width = w;
  image.height = h;
  // The pixels are copied because stb_image's buffer has to be released with stbi_image_free.
  image.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(pixels);
  return image;
}

// The destructor calls the renderer, so the renderer must outlive the cache. resources may be
// null, in which case no file is read and Load falls back to placeholders.
PictureCache::PictureCache(gfx::Renderer& renderer, const ResourceProvider* resources)
    : renderer_(renderer), resources_(resources) {}

PictureCache::~PictureCache() {
  for (const auto& [path, sprite] : cache_) {
    // Placeholder entries hold the shared texture, which is destroyed once at the end and not once
    // for each entry.
    if (!sprite.placeholder) renderer_.DestroyTexture(sprite.texture);
  }
  for (const auto& [path, atlas] : atlases_) {
    for (const gfx::TextureId page : atlas.pages) renderer_.DestroyTexture(page);
  }
  if (placeholderTexture_ != gfx::kNoTexture) renderer_.DestroyTexture(placeholderTexture_);
}

// The result is cached under the path exactly as given, so "a" and "a.png" are separate entries
// and Unload needs the same spelling.
Sprite PictureCache::Load(std::string_view path) {
  if (const auto frame = frames_.find(path); frame != frames_.end()) return frame->second;
  if (const auto it = cache_.find(path); it != cache_.end()) return it->second;
  std::optional<Bytes> bytes;
  if (resources_ != nullptr) {
    bytes = resources_->Read(path);
    // The path is tried as written first, so the extension may be left out.
    if (!bytes) bytes = resources_->Read(std::string(path) + ".png");
  }
  if (!bytes) {
    Log("Picture not found: " + std::string(path));
    // Placeholder caches the failure too, so a missing picture is read and logged once, not on
    // each request.
    return Placeholder(path);
  }
  std::string error;
  std::optional<gfx::Image> image = DecodePicture(*bytes, error);
  if (!image) {
    Log("Picture unreadable: " + std::string(path) + " (" + error + ")");
    return Placeholder(path);
  }
  Sprite sprite;
  sprite.texture = renderer_.CreateTexture(*image);
  sprite.width = static_cast<float>(image->width);
  sprite.height = static_cast<float>(image->height);
  sprite.path = std::string(path);
  cache_.emplace(std::string(path), sprite);
  return sprite;
}

// Also forgets a cached failure, so the next Load tries the file again. Atlas frames are not
// touched; they go with UnloadAtlas.
void PictureCache::Unload(std::string_view path) {
  const auto it = cache_.find(path);
  if (it == cache_.end()) return;
  if (!it->second.placeholder) renderer_.DestroyTexture(it->second.texture);
  cache_.erase(it);
}

Sprite PictureCache::Placeholder(std::string_view path) {
  // The shared texture is made on the first failure and kept until the cache is destroyed.
  if (placeholderTexture_ == gfx::kNoTexture) {
    // A 2x2 magenta and black check: obvious on screen, harmless to draw.
    gfx::Image image;
    image.width = image.height = 2;
    const std::uint8_t px[16] = {255, 0, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 0, 255, 255};
    image.rgba.assign(px, px + 16);
    placeholderTexture_ = renderer_.CreateTexture(image);
  }
  Sprite sprite;
  sprite.texture = placeholderTexture_;
  // The sprite reports 64 x 64, not the texture's real 2 x 2, so it is large enough to notice.
  sprite.width = sprite.height = 64.0f;
  sprite.path = std::string(path);
  sprite.placeholder = true;
  cache_.emplace(std::string(path), sprite);
  return sprite;
}

}  // namespace tomira::platform
