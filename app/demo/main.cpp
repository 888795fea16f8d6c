// tomira-demo: the demo scene (assets/scenes/demo.json) in a window, with sound.
//
//   tomira-demo [--frames N] [--capture FILE] [--click X,Y,FRAME] [--window WxH]
//               [--sdl] [--software] [--font PATH] [--assets DIR] [--wav PATH]
//
// It draws with the GPU renderer; --sdl draws with SDL's renderer instead
// (the fallback), --software with SDL's software renderer.
// With --frames the demo steps N frames of 1/60 s as fast as it can (for
// tests), --capture writes the last frame to FILE in the data folder,
// --click taps at design pixel X,Y on frame FRAME, --wav mixes the sound
// into a WAV file instead of playing it.
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "demo_components.hpp"
#include "platform/log/log.hpp"
#include "platform/sdl/sdl_app.hpp"

#ifndef TOMIRA_DEMO_ASSETS
// Used when the build sets no assets folder; --assets overrides either value.
#define TOMIRA_DEMO_ASSETS "assets"
#endif

namespace {

using namespace tomira;
using platform::Log;

struct Options {
  int frames = 0;  // 0: run until closed
  std::string capture;
  std::optional<platform::input::PointerEvent> click;
  int clickFrame = 0;
  int windowWidth = 0, windowHeight = 0;
  bool software = false;
  bool sdl = false;
  std::string font;
  std::string assets = TOMIRA_DEMO_ASSETS;
  std::string wav;
};

// All or nothing: one bad part empties the result, so callers need only check the size. "800x600"
// split at 'x' gives 800 and 600, while "800xabc" gives nothing.
std::vector<float> Numbers(std::string_view text, char separator) {
  std::vector<float> out;
  while (!text.empty()) {
    const std::size_t cut = text.find(separator);
    const std::string_view part = text.substr(0, cut);
    float v = 0.0f;
    const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
    // The number must use up its whole part, so "12a" is refused instead of being read as 12.
    if (ec != std::errc{} || ptr != part.data() + part.size()) return {};
    out.push_back(v);
    if (cut == std::string_view::npos) break;
    text.remove_prefix(cut + 1);
  }
  return out;
}

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    const std::string_view value = hasValue ? argv[i + 1] : "";
    if (arg == "--software" || arg == "--sdl") {
      (arg == "--sdl" ? o.sdl : o.software) = true;
      continue;
    }
    if (!hasValue) return false;
    ++i;
    if (arg == "--frames") {
      const auto n = Numbers(value, ',');
      if (n.size() != 1 || n[0] < 1) return false;
      o.frames = static_cast<int>(n[0]);
    } else if (arg == "--capture") {
      o.capture = value;
    } else if (arg == "--click") {
      const auto n = Numbers(value, ',');
      if (n.size() != 3) return false;
      o.click = platform::input::PointerEvent{0, platform::input::PointerPhase::Began, n[0], n[1]};
      o.clickFrame = static_cast<int>(n[2]);
    } else if (arg == "--window") {
      const auto n = Numbers(value, 'x');
      if (n.size() != 2 || n[0] < 1 || n[1] < 1) return false;
      o.windowWidth = static_cast<int>(n[0]);
      o.windowHeight = static_cast<int>(n[1]);
    } else if (arg == "--font") {
      o.font = value;
    } else if (arg == "--assets") {
      o.assets = value;
    } else if (arg == "--wav") {
      o.wav = value;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fprintf(stderr, "usage: tomira-demo [--frames N] [--capture FILE] [--click X,Y,FRAME] [--window WxH] [--sdl] [--software] "
                         "[--font PATH] [--assets DIR] [--wav PATH]\n");
    return 2;
  }

  platform::sdl::SdlAppConfig config;
  config.window.title = "Tomira's Festival Slots - demo";
  config.window.designWidth = demo::layout::kDesignWidth;
  config.window.designHeight = demo::layout::kDesignHeight;
  config.window.windowWidth = options.windowWidth;
  config.window.windowHeight = options.windowHeight;
  config.window.softwareRenderer = options.software;
  config.window.gpu = !options.sdl && !options.software;
  config.window.text.fontPath = options.font;
  config.assets = options.assets;
  config.registerComponents = demo::RegisterDemoComponents;
  config.openAudioDevice = options.wav.empty();
  config.keepMixedAudio = !options.wav.empty();
  if (options.frames > 0) config.fixedDeltaTime = 1.0 / 60.0;
  std::string error;
  auto app = platform::sdl::SdlApp::Open(config, error);
  if (!app) {
    std::fprintf(stderr, "tomira-demo: %s\n", error.c_str());
    return 1;
  }
  demo::PrepareDemoSound(app->Sound(), "festival_loop.ogg");
  app->GetWorld().LoadScene("demo");

  while (app->Running() && (options.frames == 0 || app->FramesRun() < options.frames)) {
    const int n = app->FramesRun();
    std::vector<platform::input::InputEvent> scripted;
    if (options.click && n == options.clickFrame) {
      scripted.emplace_back(*options.click);
      platform::input::PointerEvent release = *options.click;
      release.phase = platform::input::PointerPhase::Ended;
      scripted.emplace_back(release);
    }
    if (n == options.frames - 1 && !options.capture.empty()) {
      const std::string path = app->Window().CaptureScreen(options.capture);
      if (!path.empty()) std::printf("capture: %s\n", path.c_str());
    }
    app->StepFrame(std::move(scripted));
  }
  if (!options.wav.empty()) {
    if (!app->MixedAudio()->WriteWav(options.wav, error)) {
      Log("demo: " + error);
      return 3;
    }
    std::printf("sound: %s\n", options.wav.c_str());
  }
  return 0;
}
