// Screen checks shared by the demo's window and software tests: the
// expected colours in the expected regions of a captured frame, wherever
// the letterbox put the picture.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/renderer.hpp"

namespace tomira::demo {

struct DemoExpectations {
  std::optional<std::pair<float, float>> sparksAt;  // design pixels of a recent tap
};

// Every mismatch found, as readable lines; empty when the frame looks right.
std::vector<std::string> CheckDemoFrame(const platform::gfx::Image& frame, const DemoExpectations& expect);

}  // namespace tomira::demo
