// Every picture folder the symbol animation manager loads exists under the
// main bundle, with frames _0000, _0001, ... that decode, all of one size.
// The folder names are built here from the manager's naming rules, not read
// from the bake's own table, so a missing or misspelt folder fails.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/resource/picture_cache.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path kTextures = fs::path(TOMIRA_ASSET_ROOT) / "abscenegamemain" / "AnimationTextures";

// Symbols 0..9: BLANK, BAR_1, BAR_2, BAR_3, RED_SEVEN, BLUE_SEVEN, WILD,
// BONUS_CENTER, BONUS_UPPER, BONUS_UNDER.
const std::array<const char*, 10> kHeads = {"blank", "zu_bar1", "zu_bar2", "zu_bar3", "zu_red7",
                                            "zu_blue7", "zu_wild", "zu_bonus", "blank", "blank"};
const std::array<const char*, 7> kStems = {"", "bar1", "bar2", "bar3", "red7", "blue7", "wild"};

std::array<std::string, 10> LineSymbolFolders(int symbol, bool blurred) {
  const std::string z = std::string("zu_") + kStems[static_cast<std::size_t>(symbol)];
  std::array<std::string, 10> k;
  if (!blurred) {
    k = {z + "_half", z + "_highlight_bloom", z + "_black", z + "_softflash", z + "_flash_bloom"};
    for (int i = 5; i < 10; ++i) k[static_cast<std::size_t>(i)] = z + "_half";
  } else {
    k = {z + "_blur_half_nml", z + "_blur_highlight", z + "_blur_half_black", z + "_blur_half_softflash",
         z + "_blur_half_flash"};
    k[5] = symbol <= 3 ? z + "_blur_half_rain" : z + "_blur_half_nml";
    for (int i = 6; i < 10; ++i) k[static_cast<std::size_t>(i)] = z + "_blur_half_nml";
  }
  return k;
}

std::array<std::string, 10> BonusFolders(int mode, bool blurred) {
  const std::string b = "zu_bonus_";
  if (mode == 0 && !blurred) {
    return {b + "big", b + "highlight_bloom", b + "big_black", b + "softflash_big", b + "flash_big_bloom",
            b + "flash_big_rain_bloom", b + "flash_big_half_top_bloom", b + "flash_big_half_under_bloom",
            b + "flash_big_rain_half_top_bloom", b + "flash_big_rain_half_under_bloom"};
  }
  if (mode == 1 && !blurred) {
    const std::string red = b + "flash_big_red_bloom";
    return {red, red, b + "big_black", red, b + "red_flash_big_bloom", b + "flash_big_rain_bloom",
            b + "flash_big_red_half_top_bloom", b + "flash_big_red_half_under_bloom",
            b + "flash_big_rain_half_top_bloom", b + "flash_big_rain_half_under_bloom"};
  }
  if (mode == 0) {
    const std::string nml = b + "blur_big_nml";
    return {nml, b + "blur_highlight", b + "blur_big_black", b + "blur_big_softflash", b + "blur_big_flash",
            b + "blur_big_rain", nml, nml, nml, nml};
  }
  const std::string red = b + "blur_big_red";
  return {red, red, b + "blur_big_black", red, b + "blur_big_redflash", b + "blur_big_rain", red, red, red,
          b + "blur_big_nml"};
}

std::array<std::string, 10> Folders(int mode, bool blurred, int symbol) {
  if (symbol == 0 || symbol >= 8) {
    std::array<std::string, 10> k;
    k.fill("blank");
    return k;
  }
  return symbol == 7 ? BonusFolders(mode, blurred) : LineSymbolFolders(symbol, blurred);
}

tomira::platform::Bytes ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return tomira::platform::Bytes(std::istreambuf_iterator<char>(in), {});
}

std::string FrameName(const std::string& folder, int k) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "_%04d", k);
  return folder + digits + ".png";
}

}  // namespace

using tomira::platform::DecodePicture;

TEST(SymbolPictures, EveryFolderTheManagerNamesHasDecodableFramesOfOneSize) {
  std::set<fs::path> checked;
  for (int mode = 0; mode < 2; ++mode) {
    for (int blur = 0; blur < 2; ++blur) {
      for (int symbol = 0; symbol < 10; ++symbol) {
        for (const std::string& folder : Folders(mode, blur == 1, symbol)) {
          const fs::path dir = kTextures / kHeads[static_cast<std::size_t>(symbol)] / folder;
          if (!checked.insert(dir).second) continue;
          SCOPED_TRACE(dir.string());
          ASSERT_TRUE(fs::is_directory(dir));
          std::size_t files = 0;
          for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++files;
          ASSERT_GE(files, 1u);
          int width = -1, height = -1;
          for (std::size_t k = 0; k < files; ++k) {
            const fs::path frame = dir / FrameName(folder, static_cast<int>(k));
            ASSERT_TRUE(fs::is_regular_file(frame)) << "frames must run _0000.._" << files - 1;
            std::string error;
            const auto picture = DecodePicture(ReadAll(frame), error);
            ASSERT_TRUE(picture.has_value()) << error;
            if (width < 0) {
              width = picture->width;
              height = picture->height;
            }
            EXPECT_EQ(picture->width, width);
            EXPECT_EQ(picture->height, height);
          }
          // A cell is 150 x 110 design units at 2x; the shrine spans three cells;
          // the blurred set is drawn at half that resolution.
          const int scale = blur == 1 ? 1 : 2;
          EXPECT_EQ(width, 150 * scale);
          EXPECT_EQ(height, (symbol == 7 ? 330 : 110) * scale);
        }
      }
    }
  }
  EXPECT_GE(checked.size(), 80u);
}
