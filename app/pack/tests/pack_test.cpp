/*
 * Checks the packer on pictures made in memory, then the whole command on real files in a scratch
 * folder. The packer tests look at the page's pixels and at the distances between frames, as well
 * as at overflow and refusal. The command tests write PNG files, run the command through a small
 * wrapper that catches its messages, and load the result with the engine's own picture cache, so
 * that writer and reader are held to the same format.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <stb/stb_image_write.h>

#include "atlas_packer.hpp"
#include "pack_command.hpp"
#include "platform/headless/headless_renderer.hpp"
#include "platform/resource/picture_cache.hpp"
#include "platform/settings/tests/scratch_dir.hpp"

namespace tomira::pack {
namespace {

using platform::gfx::Image;

Image Solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
  Image image;
  image.width = w;
  image.height = h;
  for (int i = 0; i < w * h; ++i) image.rgba.insert(image.rgba.end(), {r, g, b, a});
  return image;
}

// Returns the four channels together, so one comparison covers colour and alpha. The position must
// lie inside the image.
std::array<std::uint8_t, 4> Pixel(const Image& image, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
  return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

TEST(AtlasPacker, FramesKeepTheirPixelsApartWithExtrudedEdges) {
  std::vector<PackInput> inputs = {{"red", Solid(10, 6, 255, 0, 0)}, {"green", Solid(7, 12, 0, 255, 0)},
                                   {"blue", Solid(16, 16, 0, 0, 255)}, {"half", Solid(4, 4, 9, 9, 9, 0)}};
  // "half": its left column visible yellow, the rest fully transparent.
  for (int y = 0; y < 4; ++y) {
    // A row is 4 pixels of 4 bytes, so y * 16 is the start of row y and only its first pixel is
    // overwritten.
    std::copy_n(std::array<std::uint8_t, 4>{255, 255, 0, 255}.begin(), 4, inputs[3].image.rgba.begin() + y * 16);
  }
  std::string error;
  const auto atlas = PackAtlas(inputs, {.pageSize = 64, .padding = 2}, error);
  ASSERT_TRUE(atlas.has_value()) << error;
  ASSERT_EQ(atlas->pages.size(), 1u);
  const Image& page = atlas->pages[0];
  const auto& frames = atlas->table.frames;
  ASSERT_EQ(frames.size(), inputs.size());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const auto& f = frames[i];
    EXPECT_EQ(f.name, inputs[i].name) << "the table keeps the input order";
    EXPECT_EQ(f.w, inputs[i].image.width);
    // The frame's own position excludes the padding, so there must be room for two pixels before
    // it and, below, after it.
    ASSERT_GE(f.x, 2);
    ASSERT_GE(f.y, 2);
    ASSERT_LE(f.x + f.w + 2, page.width);
    ASSERT_LE(f.y + f.h + 2, page.height);
    for (std::size_t k = 0; k < frames.size(); ++k) {
      if (k == i) continue;
      const auto& o = frames[k];
      // Two frames each bring a ring of 2 pixels, so 4 must lie between them on at least one axis.
      const bool apart = f.x + f.w + 4 <= o.x || o.x + o.w + 4 <= f.x || f.y + f.h + 4 <= o.y || o.y + o.h + 4 <= f.y;
      EXPECT_TRUE(apart) << f.name << " and " << o.name << " (padding included)";
    }
    // The first three pictures have a single colour, so any pixel of theirs can stand for the
    // whole; "half" has two and is checked separately below.
    if (i < 3) {
      // Every pixel of the frame and its two-pixel ring is the frame's colour.
      const auto c = Pixel(inputs[i].image, 0, 0);
      for (int y = f.y - 2; y < f.y + f.h + 2; ++y) {
        for (int x = f.x - 2; x < f.x + f.w + 2; ++x) ASSERT_EQ(Pixel(page, x, y), c) << f.name << " at " << x << "," << y;
      }
    }
  }
  // Transparent pixels take the colour of their visible neighbours.
  const auto& half = frames[3];
  // Column 1 was transparent black-grey (9, 9, 9) and touches the yellow column: it takes the
  // yellow but keeps alpha 0.
  EXPECT_EQ(Pixel(page, half.x + 1, half.y), (std::array<std::uint8_t, 4>{255, 255, 0, 0}));
  // The padding to the left repeats the visible column 0, alpha included, so it is opaque.
  EXPECT_EQ(Pixel(page, half.x - 1, half.y), (std::array<std::uint8_t, 4>{255, 255, 0, 255}));
}

TEST(AtlasPacker, OverflowGoesToFurtherPagesAndOversizeIsRefused) {
  std::vector<PackInput> inputs;
  // With padding each picture takes 24 pixels, and two side by side would need 48 of the 32 there
  // are.
  for (int i = 0; i < 5; ++i) inputs.push_back({"f" + std::to_string(i), Solid(20, 20, 1, 2, 3)});
  std::string error;
  const auto atlas = PackAtlas(inputs, {.pageSize = 32, .padding = 2}, error);
  ASSERT_TRUE(atlas.has_value()) << error;
  EXPECT_EQ(atlas->pages.size(), 5u) << "one 24-pixel cell per 32-pixel page";
  EXPECT_EQ(atlas->table.pages.back(), "atlas_4.png");
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(atlas->table.frames[i].page, static_cast<int>(i));

  // 30 wide is less than the page, but 30 + 4 = 34 is not, so the padding alone causes the
  // refusal.
  EXPECT_FALSE(PackAtlas({{"huge", Solid(30, 10, 0, 0, 0)}}, {.pageSize = 32, .padding = 2}, error).has_value());
  EXPECT_NE(error.find("huge"), std::string::npos);
  EXPECT_FALSE(PackAtlas(inputs, {.pageSize = 64, .padding = -1}, error).has_value());
  // No pictures is not an error: the result exists and has no pages.
  const auto none = PackAtlas({}, {}, error);
  ASSERT_TRUE(none.has_value());
  EXPECT_TRUE(none->pages.empty());
}

// Creates the parent folders too, so tests can name nested files directly. It returns void because
// ASSERT_NE may only be used in such a function.
void WritePng(const std::filesystem::path& path, const Image& image) {
  std::filesystem::create_directories(path.parent_path());
  ASSERT_NE(stbi_write_png(path.string().c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4), 0);
}

// Runs the command in this process and keeps its messages off the console; the error text is
// handed out only to callers that ask for it.
int Pack(std::vector<std::string> args, std::string* errText = nullptr) {
  std::ostringstream out, err;
  const int rc = RunPackCommand(args, out, err);
  if (errText != nullptr) *errText = err.str();
  return rc;
}

TEST(PackCommand, PacksAFolderThatTheEngineThenReadsByName) {
  platform::testing::ScratchDir dir;
  const auto in = dir.File("in"), out = dir.File("out");
  WritePng(in / "coin/coin_1.png", Solid(8, 8, 255, 0, 0));
  WritePng(in / "coin/coin_2.png", Solid(8, 8, 0, 255, 0));
  // The number 10 tells natural order from plain text order, which would put coin_10 before
  // coin_2.
  WritePng(in / "coin/coin_10.png", Solid(8, 8, 0, 0, 255));
  WritePng(in / "logo.png", Solid(28, 16, 9, 9, 9));
  // Were this file not skipped for its extension, decoding it would fail and the command would
  // return 1.
  std::ofstream(in / "notes.txt") << "not a picture";
  // With padding the three coins take 12x12 each and the logo 32x20, together 432 + 640 = 1072
  // pixels. A 32x32 page has 1024, so a second page is certain.
  ASSERT_EQ(Pack({in.string(), out.string(), "--page-size", "32", "--padding", "2"}), 0);
  EXPECT_TRUE(std::filesystem::exists(out / "atlas_1.png")) << "more than one page's area of pictures";

  platform::HeadlessRenderer renderer;
  const platform::DirectoryResources files(out);
  platform::PictureCache pictures(renderer, &files);
  ASSERT_TRUE(pictures.LoadAtlas("atlas.json"));
  std::vector<std::string> names;
  for (const auto& s : pictures.FlipBook("coin/")) names.push_back(s.path);
  EXPECT_EQ(names, (std::vector<std::string>{"coin/coin_1", "coin/coin_2", "coin/coin_10"}));
  const platform::Sprite logo = pictures.Load("logo");
  EXPECT_FALSE(logo.placeholder);
  // The engine sees the picture's own width of 28, not the 32 it takes up with padding.
  EXPECT_EQ(logo.width, 28.0f);

  // A run with larger pages leaves no stale page behind.
  ASSERT_EQ(Pack({in.string(), out.string(), "--page-size", "256"}), 0);
  EXPECT_TRUE(std::filesystem::exists(out / "atlas_0.png"));
  EXPECT_FALSE(std::filesystem::exists(out / "atlas_1.png"));
}

TEST(PackCommand, BadUsageAndBadInputAreReported) {
  platform::testing::ScratchDir dir;
  std::string err;
  EXPECT_EQ(Pack({dir.Path().string()}, &err), 2);
  EXPECT_NE(err.find("usage"), std::string::npos);
  // These three fail while the arguments are read, so the folders "a" and "b" need not exist.
  EXPECT_EQ(Pack({"a", "b", "--page-size"}), 2);
  EXPECT_EQ(Pack({"a", "b", "--page-size", "12x"}), 2);
  EXPECT_EQ(Pack({"a", "b", "--frobnicate"}), 2);
  // The usage is right here and the folder is what is missing, hence 1 and not 2.
  EXPECT_EQ(Pack({(dir.Path() / "absent").string(), dir.File("out").string()}), 1);
  std::filesystem::create_directories(dir.File("in"));
  // The extension gets the file into the list and its content then fails to decode, so the message
  // has to name it.
  std::ofstream(dir.File("in/broken.png")) << "not really a png";
  EXPECT_EQ(Pack({dir.File("in").string(), dir.File("out").string()}, &err), 1);
  EXPECT_NE(err.find("broken.png"), std::string::npos);
}

}  // namespace
}  // namespace tomira::pack
