// Picture decoding takes outside bytes: only whole PNGs of a bounded size
// decode; everything else is refused with a reason, before any big memory.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/resource/picture_cache.hpp"
#include "png_fixture.hpp"

namespace tomira::platform {
namespace {

// A PNG whose header claims w x h (the pixel data stays that of a 2 x 2).
Bytes ClaimingSize(std::uint32_t w, std::uint32_t h) {
  // The width sits at bytes 16 to 19 and the height at 20 to 23, after the 8-byte signature and
  // the header chunk's length and type. Both are stored high byte first, so 64512 becomes 00 00 FC
  // 00. The chunk's checksum is left as it was.
  Bytes png = testing::EncodePng(testing::Solid(2, 2, 1, 2, 3));
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = static_cast<std::uint8_t>(w >> (24 - 8 * i));
    png[20 + i] = static_cast<std::uint8_t>(h >> (24 - 8 * i));
  }
  return png;
}

// Takes its bytes by value, so the source stays whole for later cases. `keep` must not exceed the
// size, or resize would append zeros.
Bytes Cut(Bytes bytes, std::size_t keep) {
  bytes.resize(keep);
  return bytes;
}

TEST(DecodePicture, AWholePngDecodesToItsPixels) {
  // Unequal sides and four different channel values, alpha included, expose swapped dimensions,
  // reordered channels or a lost alpha.
  const gfx::Image source = testing::Solid(3, 2, 10, 20, 30, 40);
  std::string error;
  const auto image = DecodePicture(testing::EncodePng(source), error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->width, 3);
  EXPECT_EQ(image->height, 2);
  EXPECT_EQ(image->rgba, source.rgba);

  // The widest side allowed still decodes.
  ASSERT_TRUE(DecodePicture(testing::EncodePng(testing::Solid(8192, 1, 0, 0, 0)), error)) << error;
}

TEST(DecodePicture, RefusesWhatIsNotAWholePngOfAllowedSize) {
  // The file ends with a 12-byte end chunk (length, type and checksum, no data), so cutting 12
  // bytes removes exactly that chunk and leaves the pixel data complete.
  const Bytes png = testing::EncodePng(testing::Solid(16, 16, 9, 9, 9));
  const struct {
    const char* label;
    Bytes bytes;
    const char* says;
  } cases[] = {
      {"empty", {}, "empty"},
      {"20 bytes of junk", Bytes(20, 0xA7), "not a PNG"},
      {"a JPEG header", {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0}, "not a PNG"},
      {"a GIF header", {'G', 'I', 'F', '8', '9', 'a', 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0}, "not a PNG"},
      {"a PNM header", {'P', '6', '\n', '6', '4', '5', '1', '2', ' ', '4', '1', '9', '1', '\n', '2', '5', '5', '\n'},
       "not a PNG"},
      {"the signature alone", Cut(png, 8), "truncated"},
      {"cut in half", Cut(png, png.size() / 2), "truncated"},
      {"the end chunk cut off", Cut(png, png.size() - 12), "truncated"},
      {"one byte short", Cut(png, png.size() - 1), "truncated"},
      {"claims 64512 x 4191", ClaimingSize(64512, 4191), ""},
      {"claims 8193 x 1", ClaimingSize(8193, 1), ""},
      {"claims 8192 x 8192 (over the pixel budget)", ClaimingSize(8192, 8192), "larger than allowed"},
      {"claims 0 x 5", ClaimingSize(0, 5), ""},
      {"claims 2 x 2 but its data is junk",
       [&] {
         Bytes b = png;
         // Data begins at 41: signature 8, header chunk 25, then 8 for the data chunk's length and
         // type. The last 16 bytes, its checksum and the end chunk, stay intact.
         for (std::size_t i = 41; i < b.size() - 16; ++i) b[i] = 0x5A;
         return b;
       }(),
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::string error;
    EXPECT_FALSE(DecodePicture(c.bytes, error));
    EXPECT_FALSE(error.empty());
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace tomira::platform
