// Regular expressions over UTF-8 text (RE2: linear time, multi-byte
// characters such as U+3000 and U+00A5 are one character each).
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace re2 {
class RE2;
}

namespace tomira::platform::net {

class Matcher {
 public:
  explicit Matcher(std::string_view pattern);
  ~Matcher();
  Matcher(Matcher&&) noexcept;
  Matcher& operator=(Matcher&&) noexcept;

  // False (with Error()) when the pattern does not compile; it then
  // matches nothing.
  bool Valid() const;
  const std::string& Error() const { return error_; }
  // The whole text matches.
  bool FullMatch(std::string_view text) const;
  // Some part of the text matches.
  bool PartialMatch(std::string_view text) const;

 private:
  std::unique_ptr<re2::RE2> re_;
  std::string error_;
};

}  // namespace tomira::platform::net
