// Small, strict parsers for command-line values: a bad value gives an error
// text instead of a half-parsed number.
#pragma once

#include <optional>
#include <ostream>
#include <variant>
#include <string>
#include <string_view>
#include <vector>

namespace tomira::sim {

struct ParseError {
  std::string message;
};

// An integer in [lo, hi], the whole text.
std::optional<long long> ParseInt(std::string_view text, long long lo, long long hi);
// A finite decimal number, the whole text.
std::optional<double> ParseNumber(std::string_view text);
// Exactly `count` comma-separated integers, each in [lo, hi].
std::optional<std::vector<int>> ParseIntList(std::string_view text, std::size_t count, int lo, int hi);

// The front of every command: "--help" prints `usage` to `out`; otherwise
// `parse(list, error)` reads the options, and a failure prints the error and
// `usage` to `err`. Returns the options, or the exit status to end with.
template <typename Options>
std::variant<Options, int> ReadCommandOptions(
    std::string_view command, std::string_view usage, const std::vector<std::string_view>& list,
    std::optional<Options> (*parse)(const std::vector<std::string_view>& args, std::string& error), std::ostream& out,
    std::ostream& err) {
  for (std::string_view a : list) {
    if (a == "--help") {
      out << usage;
      return 0;
    }
  }
  std::string error;
  auto options = parse(list, error);
  if (!options) {
    err << "tomira-sim " << command << ": " << error << "\n" << usage;
    return 2;
  }
  return std::move(*options);
}

// Walks "--flag value" pairs; `Next` gives the flag and its value.
class FlagReader {
 public:
  FlagReader(const std::vector<std::string_view>& args) : args_(args) {}
  // False at the end. A flag without a value sets `error`.
  bool Next(std::string_view& flag, std::string_view& value, std::string& error);

 private:
  const std::vector<std::string_view>& args_;
  std::size_t pos_ = 0;
};

}  // namespace tomira::sim
