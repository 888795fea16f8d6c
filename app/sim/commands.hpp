// The commands of tomira-sim. Each takes the arguments after its name and
// returns the process exit status: 0 done, 2 bad arguments, 1 failure.
#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace tomira::sim {

using Args = std::span<const std::string_view>;

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// Evaluates one spin with forced stops and outcomes; prints it as JSON.
int RunEval(Args args, std::ostream& out, std::ostream& err);

// The machine's figures computed exactly from the weight tables.
int RunPar(Args args, std::ostream& out, std::ostream& err);

// Plays many spins through the outcome code and reports what they returned.
int RunRun(Args args, std::ostream& out, std::ostream& err);

}  // namespace tomira::sim
