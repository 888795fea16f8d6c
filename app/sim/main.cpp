// tomira-sim: the slot designer's command-line tool.
#include <iostream>
#include <string_view>
#include <vector>

#include "commands.hpp"
#include "reels_command.hpp"

namespace {

// One row of the command table; `run` gets the arguments after the command name and returns the
// exit status.
struct Command {
  std::string_view name;
  std::string_view summary;
  int (*run)(tomira::sim::Args, std::ostream&, std::ostream&);
};

// Both the usage text and the dispatch in main read this table, so a new command needs just one
// row here.
constexpr Command kCommands[] = {
    {"eval", "evaluate one spin with forced stops and outcomes, as JSON", tomira::sim::RunEval},
    {"par", "the machine's figures (return, hits, free spins, volatility), exact", tomira::sim::RunPar},
    {"run", "simulate N paid spins with their free-spin series", tomira::sim::RunRun},
    {"reels", "play one spin's act script on the reel machine, headless", tomira::sim::RunReels},
};

// The caller picks the stream: requested help goes to standard output, while usage shown after a
// mistake goes to standard error.
void Usage(std::ostream& err) {
  err << "usage: tomira-sim COMMAND [options]\n\ncommands:\n";
  for (const Command& c : kCommands) err << "  " << c.name << "  " << c.summary << "\n";
  err << "\n'tomira-sim COMMAND --help' describes a command's options.\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    Usage(std::cerr);
    return tomira::sim::kExitUsage;
  }
  const std::string_view name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    Usage(std::cout);
    return tomira::sim::kExitOk;
  }
  // The argc test above guarantees argv + 2 is not past the end; with argc equal to 2 the list is
  // empty. The views point into argv, which outlives the command.
  const std::vector<std::string_view> args(argv + 2, argv + argc);
  for (const Command& c : kCommands) {
    if (c.name == name) return c.run(args, std::cout, std::cerr);
  }
  std::cerr << "tomira-sim: unknown command '" << name << "'\n\n";
  Usage(std::cerr);
  return tomira::sim::kExitUsage;
}
