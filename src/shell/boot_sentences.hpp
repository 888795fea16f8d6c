// The download screen's sentences in both languages. The game's sentence
// table will take these over; until then the boot keeps its own four.
#pragma once

#include <string_view>

namespace tomira::shell {

enum class BootSentence {
  RESOURCE_DOWNLOAD_CANVAS_VERIFICATION,
  RESOURCE_DOWNLOAD_CANVAS_COMPLETE,
  RESOURCE_DOWNLOAD_CANVAS_ADVICE,
  RESOURCE_DOWNLOAD_CONNECTION_ERROR_DIALOG,
  MAX
};

// language: the stored language type (0 Japanese, 1 English); any other
// value reads as English.
std::string_view BootText(BootSentence sentence, int language);

}  // namespace tomira::shell
