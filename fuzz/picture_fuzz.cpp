// Picture decoding: any bytes either decode to a picture within the size
// limits or are refused with a reason.
#include <cstdint>
#include <string>

#include "fuzz_check.hpp"
#include "platform/resource/picture_cache.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const tomira::platform::Bytes bytes(data, data + size);
  std::string error;
  const auto image = tomira::platform::DecodePicture(bytes, error);
  if (!image) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  FUZZ_CHECK(image->width >= 1 && image->width <= 8192 && image->height >= 1 && image->height <= 8192);
  FUZZ_CHECK(image->rgba.size() == static_cast<std::size_t>(image->width) * image->height * 4);
  return 0;
}
