// Runs a tomira-sim command in-process and keeps what it printed.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "commands.hpp"

namespace tomira::sim {

struct CommandRun {
  int status;
  std::string out, err;
};

inline CommandRun RunCommand(int (*command)(Args, std::ostream&, std::ostream&),
                             const std::vector<std::string_view>& args) {
  std::ostringstream out, err;
  const int status = command(args, out, err);
  return {status, out.str(), err.str()};
}

inline CommandRun Eval(const std::vector<std::string_view>& args) { return RunCommand(RunEval, args); }

}  // namespace tomira::sim
