/*
 * Compiles a pattern once with RE2 and tests texts against it. Both match calls ask Valid first,
 * so a pattern that failed to compile, or a Matcher that was moved from, matches nothing.
 */
#include "platform/net/matcher.hpp"

#include <re2/re2.h>

namespace tomira::platform::net {

Matcher::Matcher(std::string_view pattern) {
  RE2::Options options;
  options.set_encoding(RE2::Options::EncodingUTF8);
  options.set_log_errors(false);
  options.set_dot_nl(false);
  re_ = std::make_unique<re2::RE2>(re2::StringPiece(pattern.data(), pattern.size()), options);
  if (!re_->ok()) error_ = re_->error();
}

// Defaulted here because deleting through the unique_ptr needs the complete RE2 type, which the
// header only declares.
Matcher::~Matcher() = default;
Matcher::Matcher(Matcher&&) noexcept = default;
Matcher& Matcher::operator=(Matcher&&) noexcept = default;

bool Matcher::Valid() const { return re_ && re_->ok(); }

bool Matcher::FullMatch(std::string_view text) const {
  return Valid() && RE2::FullMatch(re2::StringPiece(text.data(), text.size()), *re_);
}

bool Matcher::PartialMatch(std::string_view text) const {
  return Valid() && RE2::PartialMatch(re2::StringPiece(text.data(), text.size()), *re_);
}

}  // namespace tomira::platform::net
