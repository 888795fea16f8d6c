// tomira-sim reels: plays one spin's act script on the real reel machine,
// headless, and reports where every reel came to rest.
#pragma once

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "commands.hpp"
#include "reels/reel_machine_types.hpp"

namespace tomira::sim {

struct ReelsOptions {
  std::array<int, 5> stops{};
  std::optional<std::array<int, 5>> kari;  // provisional cells; default one past each stop
  ZENZENHAN_REEL_ACT_TABLE_KIND zenzenhan = ZENZENHAN_REEL_ACT_TABLE_KIND::NONE;
  ZENHANKOUHAN_REEL_ACT_TABLE_KIND zenhankouhan = ZENHANKOUHAN_REEL_ACT_TABLE_KIND::NONE;
  ZENHAN_REEL_ACT_TABLE_KIND zenhan = ZENHAN_REEL_ACT_TABLE_KIND::NONE_ACT;
  KOUHAN_REEL_ACT_TABLE_KIND kouhan = KOUHAN_REEL_ACT_TABLE_KIND::NORMAL_STOP;
  double fps = 60.0;
  bool jitter = false;
  int scale = 1;
  std::optional<double> skipAt;  // seconds of script time
  bool quickSpin = false;
  bool freeSpin = false;
  bool json = false;
  unsigned seed = 1;
};

std::optional<ReelsOptions> ParseReelsOptions(const std::vector<std::string_view>& args, std::string& error);

int RunReels(Args args, std::ostream& out, std::ostream& err);

}  // namespace tomira::sim
