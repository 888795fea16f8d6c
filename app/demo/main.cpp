// tomira-demo: the demo scene in a window, with sound.
//
//   tomira-demo [--frames N] [--capture FILE] [--click X,Y,FRAME] [--window WxH]
//               [--software] [--font PATH] [--assets DIR] [--wav PATH]
//
// With --frames the demo steps N frames of 1/60 s as fast as it can (for
// tests), --capture writes the last frame to FILE in the data folder,
// --click taps at design pixel X,Y on frame FRAME, --wav mixes the sound
// into a WAV file instead of playing it.
#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "demo_scene.hpp"
#include "platform/audio/headless_output.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/audio/synth.hpp"
#include "platform/log/log.hpp"
#include "platform/sdl/sdl_audio_device.hpp"
#include "platform/sdl/sdl_window.hpp"

#ifndef TOMIRA_DEMO_ASSETS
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
  std::string font;
  std::string assets = TOMIRA_DEMO_ASSETS;
  std::string wav;
};

std::vector<float> Numbers(std::string_view text, char separator) {
  std::vector<float> out;
  while (!text.empty()) {
    const std::size_t cut = text.find(separator);
    const std::string_view part = text.substr(0, cut);
    float v = 0.0f;
    const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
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
    if (arg == "--software") {
      o.software = true;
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

std::shared_ptr<const platform::audio::AudioClip> LoadMusic(const std::string& path, int rate) {
  std::string error;
  if (auto clip = platform::audio::LoadClipFile(path, rate, error)) return std::make_shared<const platform::audio::AudioClip>(std::move(*clip));
  Log("demo: " + error + "; playing a synthesised loop instead");
  return std::make_shared<const platform::audio::AudioClip>(platform::audio::PadClip({220.0f, 277.18f, 329.63f}, 4.0, 0.25f, rate));
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fprintf(stderr, "usage: tomira-demo [--frames N] [--capture FILE] [--click X,Y,FRAME] [--window WxH] [--software] "
                         "[--font PATH] [--assets DIR] [--wav PATH]\n");
    return 2;
  }

  platform::sdl::WindowConfig config;
  config.title = "Tomira's Festival Slots - demo";
  config.windowWidth = options.windowWidth;
  config.windowHeight = options.windowHeight;
  config.softwareRenderer = options.software;
  config.text.fontPath = options.font;
  std::string error;
  auto window = platform::sdl::SdlWindow::Open(config, error);
  if (!window) {
    std::fprintf(stderr, "tomira-demo: %s\n", error.c_str());
    return 1;
  }
  Log("demo: drawing with the " + window->RendererName() + " renderer" + (window->VsyncOn() ? ", vsync on" : ""));

  // Sound: the device when there is one, otherwise the same mixer driven silently.
  platform::audio::Mixer mixer(48000);
  std::unique_ptr<platform::sdl::SdlAudioDevice> device;
  if (options.wav.empty()) {
    device = platform::sdl::SdlAudioDevice::Open(mixer, error);
    if (!device) Log("demo: " + error + "; continuing without sound");
  }
  platform::audio::HeadlessOutput offline(mixer, !options.wav.empty());

  const int se = mixer.GroupIndex("SE");
  const int bgm = mixer.GroupIndex("BGM");
  const platform::audio::SourceId music = mixer.CreateSource(bgm);
  mixer.SetClip(music, LoadMusic(options.assets + "/festival_loop.ogg", mixer.SampleRate()));
  mixer.SetLoop(music, true);
  mixer.SetVolume(music, 0.6f);
  mixer.SetFloat("BgmVolume", -6.0f);
  mixer.SetFloat("SeVolume", 0.0f);
  mixer.Play(music);
  std::vector<std::shared_ptr<const platform::audio::AudioClip>> chimes;
  for (float note : {659.25f, 783.99f, 987.77f})
    chimes.push_back(std::make_shared<const platform::audio::AudioClip>(platform::audio::BellClip(note, 1.2, 0.5f, mixer.SampleRate())));
  std::vector<platform::audio::SourceId> effects;
  for (int i = 0; i < 4; ++i) effects.push_back(mixer.CreateSource(se));
  std::size_t nextEffect = 0;

  tomira::demo::DemoScene scene(window->Renderer(), options.assets + "/lantern.png");
  platform::sdl::FramePacer pacer(60);
  platform::gfx::DrawList frame;
  std::vector<platform::input::InputEvent> events;
  bool paused = false;
  bool running = true;
  for (int n = 0; running && (options.frames == 0 || n < options.frames); ++n) {
    events.clear();
    window->PollEvents(events);
    if (options.click && n == options.clickFrame) events.emplace_back(*options.click);
    for (const auto& e : events) {
      if (std::holds_alternative<platform::input::QuitEvent>(e) || std::holds_alternative<platform::input::BackKeyEvent>(e)) running = false;
      if (const auto* focus = std::get_if<platform::input::FocusEvent>(&e)) {
        paused = focus->paused;
        if (device) device->Pause(paused);
      }
      scene.HandleInput(e);
    }
    const double dt = options.frames > 0 ? 1.0 / 60.0 : pacer.Wait();
    if (!paused) scene.Update(dt);
    for (int b = scene.TakeBursts(); b > 0; --b) {
      const platform::audio::SourceId s = effects[nextEffect % effects.size()];
      mixer.SetClip(s, chimes[nextEffect % chimes.size()]);
      mixer.Play(s);
      ++nextEffect;
    }
    if (!device) offline.Advance(dt);
    frame.Clear();
    scene.Build(frame);
    const bool last = options.frames > 0 && n == options.frames - 1;
    if (last && !options.capture.empty()) {
      const std::string path = window->CaptureScreen(options.capture);
      if (!path.empty()) std::printf("capture: %s\n", path.c_str());
    }
    window->Renderer().Submit(frame);
  }
  if (!options.wav.empty()) {
    if (!offline.WriteWav(options.wav, error)) {
      Log("demo: " + error);
      return 3;
    }
    std::printf("sound: %s\n", options.wav.c_str());
  }
  return 0;
}
