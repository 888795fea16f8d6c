/*
 * Builds one-colour RGBA images and encodes them as PNG bytes in memory, so tests need no picture
 * files.
 */
#include "png_fixture.hpp"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace tomira::platform::testing {

gfx::Image Solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  gfx::Image image;
  image.width = w;
  image.height = h;
  for (int i = 0; i < w * h; ++i) image.rgba.insert(image.rgba.end(), {r, g, b, a});
  return image;
}

Bytes EncodePng(const gfx::Image& image) {
  Bytes out;
  // The writer passes encoded data to the callback, which appends it to `out` through the context
  // pointer. Rows are packed, hence the stride of width * 4.
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        auto* bytes = static_cast<Bytes*>(context);
        const auto* p = static_cast<const std::uint8_t*>(data);
        bytes->insert(bytes->end(), p, p + size);
      },
      &out, image.width, image.height, 4, image.rgba.data(), image.width * 4);
  return out;
}

}  // namespace tomira::platform::testing
