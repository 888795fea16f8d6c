// UTF-8 decoding for text layout: walks a string one code point at a time,
// turning malformed bytes into U+FFFD instead of failing.
#pragma once

#include <cstddef>
#include <string_view>

namespace tomira::platform::text {

// Decodes the code point starting at text[pos] and advances pos past it.
// A malformed or truncated sequence yields U+FFFD and skips one byte.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);

}  // namespace tomira::platform::text
