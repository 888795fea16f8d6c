// tomira: the game. Opens the window, boots the boot scene (beside the
// program), fetches the five scene bundles and goes on to the slot screen.
//
//   tomira [--frames N] [--capture FILE] [--until-scene NAME] [--base URL] [--window WxH] [--hidden]
//   tomira --headless --data-dir DIR --spins N [--speed x1|x2|quick] [--bet-index I] [--seed S] [--json]
//
// --frames steps N frames of 1/60 s as fast as it can and stops (tests);
// --capture writes the last of those frames to FILE in the data folder;
// --until-scene stops once that scene is shown and prints how long it took;
// --base fetches the bundles from another address for this run (the
// setting "asset_bundle_base_address" does it for good).
// --headless plays N spins with no window (see headless_play.hpp).
#include <algorithm>
#include <chrono>
#include <charconv>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game_setup.hpp"
#include "headless_play.hpp"
#include "platform/bundle/asset_bundle_manager.hpp"
#include "platform/bundle/bundle_service.hpp"
#include "platform/log/log.hpp"
#include "platform/net/http_client.hpp"
#include "platform/sdl/sdl_app.hpp"

namespace {

using namespace tomira;

struct Options {
  int frames = 0;
  std::string capture;
  std::string untilScene;
  std::string base;
  int windowWidth = 0, windowHeight = 0;
  bool hidden = false;
};

bool ParseInt(std::string_view text, int& out) {
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc{} && ptr == text.data() + text.size() && out > 0;
}

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--hidden") {
      o.hidden = true;
      continue;
    }
    if (i + 1 >= argc) return false;
    const std::string_view value = argv[++i];
    if (arg == "--frames") {
      if (!ParseInt(value, o.frames)) return false;
    } else if (arg == "--capture") {
      o.capture = value;
    } else if (arg == "--until-scene") {
      o.untilScene = value;
    } else if (arg == "--base") {
      o.base = value;
    } else if (arg == "--window") {
      const std::size_t x = value.find('x');
      if (x == std::string_view::npos || !ParseInt(value.substr(0, x), o.windowWidth) ||
          !ParseInt(value.substr(x + 1), o.windowHeight)) {
        return false;
      }
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  if (const auto it = std::find(args.begin(), args.end(), "--headless"); it != args.end()) {
    args.erase(it);
    return game::RunHeadless(args, game::ProgramFolder());
  }
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: tomira [--frames N] [--capture FILE] [--until-scene NAME] [--base URL] [--window WxH] [--hidden]\n");
    return 2;
  }
  const auto started = std::chrono::steady_clock::now();
  const std::filesystem::path folder = game::ProgramFolder();

  // Declared before the app so they outlive its last frame.
  platform::net::HttpClient http;
  platform::bundle::BundleFiles bundleFiles;
  std::unique_ptr<platform::bundle::AssetBundleManager> bundles;

  platform::sdl::SdlAppConfig config;
  config.window.title = "Tomira's Festival Slots";
  config.window.designWidth = 1136;  // the slot screen is landscape
  config.window.designHeight = 640;
  config.window.windowWidth = options.windowWidth;
  config.window.windowHeight = options.windowHeight;
  config.window.hidden = options.hidden;
  config.assets = folder / "assets";
  config.frontResources = &bundleFiles;
  config.registerComponents = game::RegisterGameComponents;
  if (options.frames > 0) config.fixedDeltaTime = 1.0 / 60.0;
  std::string error;
  auto app = platform::sdl::SdlApp::Open(config, error);
  if (!app) {
    std::fprintf(stderr, "tomira: %s\n", error.c_str());
    return 1;
  }
  platform::World& world = app->GetWorld();
  const std::string dataFolder = world.Services().DataFolder();
  const std::filesystem::path cache =
      dataFolder.empty() ? std::filesystem::temp_directory_path() / "tomira-bundles" : std::filesystem::path(dataFolder) / "AssetBundles";
  bundles = std::make_unique<platform::bundle::AssetBundleManager>(http, bundleFiles, cache);
  const std::string base =
      options.base.empty() ? game::BundleBaseAddress(world.Settings(), game::LocalBundleAddress(folder)) : options.base;
  platform::Log("game: bundles from " + base);
  platform::bundle::BundleService::Install(app->GetEngine(), http, *bundles, base);
  world.LoadScene(game::kBootScene);

  while (app->Running() && (options.frames == 0 || app->FramesRun() < options.frames)) {
    if (app->FramesRun() == options.frames - 1 && !options.capture.empty()) {
      const std::string path = app->Window().CaptureScreen(options.capture);
      if (!path.empty()) std::printf("capture: %s\n", path.c_str());
    }
    app->StepFrame();
    if (!options.untilScene.empty() && world.SceneName() == options.untilScene) {
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      std::printf("reached %s after %.3f s (%d frames)\n", options.untilScene.c_str(), seconds, app->FramesRun());
      return 0;
    }
  }
  return options.untilScene.empty() ? 0 : 3;
}
