// Scene files: any text loads into a fresh world (or is refused as not JSON)
// and the world runs a frame with whatever was built.
#include <cstdint>
#include <string_view>

#include "platform/headless/headless_runner.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/scene_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (tomira::platform::SetLogSink([](std::string_view) {}), true);
  (void)quiet;
  tomira::platform::HeadlessRunner run{tomira::platform::HeadlessConfig{}};
  tomira::platform::LoadSceneText(run.GetWorld(), std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  run.StepFrames(1);
  return 0;
}
