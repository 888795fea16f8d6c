// Where a line of mixed Japanese and English may break. Latin text breaks
// after spaces; Japanese text breaks between any two characters except that
// closing marks, small kana and the long-vowel mark never start a line and
// opening brackets never end one.
#pragma once

namespace tomira::platform::text {

bool IsBreakingSpace(char32_t c);
// Ideographs, kana, full-width forms: text that breaks between characters.
bool IsCjk(char32_t c);
bool MayNotStartLine(char32_t c);
bool MayNotEndLine(char32_t c);

// Whether a line may end after `before` and the next start with `after`.
bool CanBreakBetween(char32_t before, char32_t after);

}  // namespace tomira::platform::text
