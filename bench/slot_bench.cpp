// The slot screen's frame during a big win (count-up, title, coins, paying
// lines) on the real scene file and pictures:
// - BM_BigWinFrame: our update and draw-list code per frame, drawn by the
//   headless renderer (nothing rasterised);
// - BM_BigWinFrameGpu: the whole frame on the GPU renderer in an off-screen
//   window at the design size (SDL's offscreen driver; Mesa's llvmpipe
//   where there is no GPU), wall time per frame and draw calls;
// - BM_BigWinOurCpu: the CPU work of ours in such a GPU frame without the
//   driver: the engine's frame, then its draw list batched into the vertex
//   stream the GPU renderer uploads.
//
// The baked bundle folder is TOMIRA_SLOT_BUNDLE, else ../assets/abscenegamemain
// beside this program's folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "outcome/lottery_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/register.hpp"
#include "platform/headless/headless_renderer.hpp"
#include "platform/resource/resources.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/scene_file.hpp"
#include "platform/scene/world.hpp"
#include "platform/sdl/gl/batcher.hpp"
#include "platform/sdl/sdl_window.hpp"
#include "platform/settings/memory_settings_store.hpp"
#include "platform/text/text_system.hpp"
#include "screen/lottery_manager_component.hpp"
#include "screen/reel_roll.hpp"
#include "screen/slot_screen.hpp"

namespace {

using namespace tomira;

std::filesystem::path BundleFolder() {
  if (const char* env = std::getenv("TOMIRA_SLOT_BUNDLE")) return env;
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return exe.parent_path().parent_path() / "assets" / "abscenegamemain";
}

// The slot scene on an engine of its own, with a 1500 win counting up,
// restarted whenever it ends.
class BigWin {
 public:
  BigWin(platform::gfx::Renderer& renderer, platform::text::TextSystem* text)
      : bundle_(BundleFolder()), resources_(bundle_) {
    platform::EngineConfig config{&renderer, &settings_, &resources_};
    config.text = text;
    engine_.emplace(config);
    platform::World& world = engine_->GetWorld();
    platform::RegisterEngineComponents(world.Registry());
    RegisterSlotScreenComponents(world.Registry());
    std::ifstream in(bundle_ / "scenes" / "GameMainScene.json");
    std::stringstream scene;
    scene << in.rdbuf();
    if (!platform::LoadSceneText(world, scene.str(), kSlotSceneName).loaded) return;
    world.Find("System/LotteryManager")->GetComponent<LotteryManagerComponent>()->SetLots(LotteryManager::Lot(1),
                                                                                           LotteryManager::Lot(2));
    for (int i = 0; i < 3; ++i) Step();
    roll_ = world.Find("System")->GetComponent<ReelRoll>();
    lines_.resize(3);
    for (int i = 0; i < 3; ++i) {
      lines_[static_cast<std::size_t>(i)].lineIdx = i;
      lines_[static_cast<std::size_t>(i)].zgrList = {4, 4, 4, 4, 4};
    }
  }
  bool Loaded() const { return roll_ != nullptr; }

  const platform::gfx::DrawList& Step() {
    if (roll_ != nullptr && !roll_->IsTaskRunning(task_)) {
      roll_->Flags() = ResultFlags{};
      task_ = roll_->StartTask(roll_->Result().PlayResultAnimation(1500, lines_, 0, false, &roll_->Flags()));
    }
    platform::FrameInput in;
    time_ += in.unscaledDeltaTime;
    in.realTime = time_;
    return engine_->Step(in);
  }

 private:
  std::filesystem::path bundle_;
  platform::DirectoryResources resources_;
  platform::MemorySettingsStore settings_;
  std::optional<platform::Engine> engine_;
  ReelRoll* roll_ = nullptr;
  std::vector<LotteryPay::PayDats> lines_;
  platform::TaskHandle task_;
  double time_ = 0.0;
};

void BM_BigWinFrame(benchmark::State& state) {
  platform::HeadlessRenderer renderer(1136, 640);
  platform::text::TextSystem text;
  BigWin win(renderer, &text);
  if (!win.Loaded()) {
    state.SkipWithError("no slot scene in the bundle folder");
    return;
  }
  for (auto _ : state) win.Step();
}
BENCHMARK(BM_BigWinFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

void BM_BigWinFrameGpu(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  platform::sdl::WindowConfig config;
  config.designWidth = config.windowWidth = 1136;
  config.designHeight = config.windowHeight = 640;
  config.vsync = false;
  config.hidden = true;
  config.gpu = true;
  std::string error;
  std::unique_ptr<platform::sdl::SdlWindow> window = platform::sdl::SdlWindow::Open(config, error);
  if (!window || window->Gpu() == nullptr) {
    state.SkipWithError(window ? "no GL context" : error.c_str());
    return;
  }
  state.SetLabel(window->RendererName());
  BigWin win(window->Renderer(), &window->Text());
  if (!win.Loaded()) {
    state.SkipWithError("no slot scene in the bundle folder");
    return;
  }
  for (int i = 0; i < 30; ++i) win.Step();
  long calls = 0;
  for (auto _ : state) {
    win.Step();
    calls += window->Renderer().LastDrawCalls();
  }
  state.counters["draw_calls"] = static_cast<double>(calls) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BigWinFrameGpu)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_BigWinOurCpu(benchmark::State& state) {
  platform::HeadlessRenderer renderer(1136, 640);
  platform::text::TextSystem text;
  BigWin win(renderer, &text);
  if (!win.Loaded()) {
    state.SkipWithError("no slot scene in the bundle folder");
    return;
  }
  platform::sdl::gl::Batcher batcher;
  std::size_t runs = 0;
  for (auto _ : state) {
    const platform::gfx::DrawList& list = win.Step();
    batcher.Begin();
    for (const platform::gfx::DrawItem& item : list.items) {
      if (const auto* t = std::get_if<platform::gfx::TrianglesCommand>(&item.command)) {
        batcher.AddTriangles(t->vertices, t->texture + 1, t->blend, t->clip, t->glow);
      } else if (const auto* c = std::get_if<platform::gfx::ClearCommand>(&item.command)) {
        batcher.AddClear(c->viewport, c->color);
      } else if (const auto* s = std::get_if<platform::gfx::TextCommand>(&item.command)) {
        for (const auto& q : text.BuildQuads(*s, 1.0f)) {
          batcher.AddQuad(q.dst, q.uv, q.color, q.sprite ? q.texture : 1000u + static_cast<std::uint32_t>(q.page),
                          platform::gfx::BlendMode::Alpha, s->clip, s->glow);
        }
      }
    }
    runs += batcher.Runs().size();
  }
  state.counters["runs"] = static_cast<double>(runs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BigWinOurCpu)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
