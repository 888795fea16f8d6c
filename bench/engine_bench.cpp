// Cost of one engine frame: a scene of 10,000 objects (100 groups of 100)
// with one updating component each, plus 1,000 frame tasks that are
// waiting (half on game time, half on a condition), stepped through the
// headless runner (input, updates, tasks, animation, drawing walk, frame end).
// Variants take parts away or add tasks that run every frame, or 500 drawn
// UI images, to show what each part costs.
#include <benchmark/benchmark.h>

#include "platform/headless/headless_runner.hpp"
#include "platform/ui/graphic.hpp"

namespace tomira::platform {
namespace {

class Spinner : public Component {
 public:
  void Update() override { GetNode().transform.rotation.z += speed * GetWorld().Clock().DeltaTime(); }
  float speed = 90.0f;
};

Task WaitLong(double seconds) {
  for (;;) co_await Seconds(seconds);
}

Task WaitFlag(const bool* flag) {
  const auto isSet = [flag] { return *flag; };
  co_await Until(isSet);
}

Task EveryFrame(int* counter) {
  for (;;) {
    ++*counter;
    co_await NextFrame();
  }
}

void BuildScene(HeadlessRunner& run, int objects, int waitingTasks, int busyTasks, int images, bool* flag,
                int* counter) {
  World& w = run.GetWorld();
  if (images > 0) {
    Node& canvas = w.CreateNode("Canvas");
    canvas.AddComponent<Canvas>();
    for (int i = 0; i < images; ++i) {
      Node& n = canvas.CreateChild("Image" + std::to_string(i));
      n.transform.size = {32, 32};
      n.transform.position = {static_cast<float>(i % 20) * 30 - 300, static_cast<float>(i / 20) * 30 - 500, 0};
      n.AddComponent<Image>();
    }
  }
  const int groups = objects / 100;
  for (int g = 0; g < groups; ++g) {
    Node& group = w.CreateNode("Group" + std::to_string(g));
    for (int i = 0; i < 100; ++i) group.CreateChild("Obj" + std::to_string(i)).AddComponent<Spinner>();
  }
  // The tasks' owner is one more object.
  Spinner* host = &w.CreateNode("TaskHost").AddComponent<Spinner>();
  for (int t = 0; t < waitingTasks; ++t) {
    host->StartTask(t % 2 == 0 ? WaitLong(1000.0 + t) : WaitFlag(flag));
  }
  for (int t = 0; t < busyTasks; ++t) host->StartTask(EveryFrame(counter));
  run.Step();  // Start runs once, outside the measurement
}

void BM_EngineFrame(benchmark::State& state) {
  HeadlessRunner run;
  bool flag = false;
  int counter = 0;
  BuildScene(run, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)),
             static_cast<int>(state.range(3)), &flag, &counter);
  for (auto _ : state) {
    run.Step();
  }
  benchmark::DoNotOptimize(counter);
  state.counters["objects"] = static_cast<double>(state.range(0));
  state.counters["tasks"] = static_cast<double>(state.range(1) + state.range(2));
}

// {objects, waiting tasks, tasks resumed every frame, drawn UI images}
BENCHMARK(BM_EngineFrame)
    ->Args({10000, 1000, 0, 0})
    ->Args({10000, 0, 0, 0})
    ->Args({0, 1000, 0, 0})
    ->Args({10000, 0, 1000, 0})
    ->Args({10000, 1000, 0, 500})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tomira::platform
