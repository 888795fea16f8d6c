// The bilingual sentence table: 35 texts with a font size per language,
// indexed by SENTENCE_KIND, and the placeholders the screens fill in.
// Index 0 of every per-language array is Japanese, index 1 English, as
// SaveManager::LANGUAGE_TYPE numbers them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "save/save_manager.hpp"

namespace tomira {

using LANGUAGE_TYPE = SaveManager::LANGUAGE_TYPE;

enum class SENTENCE_KIND : int {
  MIKOSHI_PRIZE_SELECTION_TITLE = 0,
  MIKOSHI_PRIZE_SELECTION_SETUMEI_1,
  MIKOSHI_PRIZE_SELECTION_SETUMEI_2,
  MIKOSHI_PRIZE_SELECTION_SETUMEI_3,
  MIKOSHI_PRIZE_SELECTION_SETUMEI_4,
  MIKOSHI_PRIZE_SELECTION_MIKOSHI_PRIZE,
  MIKOSHI_PRIZE_SELECTION_FREESPIN,
  MIKOSHI_PRIZE_SELECTION_FREESPIN_START,
  MIKOSHI_PRIZE_SELECTION_SELECTION_REMAINING,
  MIKOSHI_PRIZE_SELECTION_SERIF_SETUMEI_1,
  MIKOSHI_PRIZE_SELECTION_SERIF_SETUMEI_2,
  MIKOSHI_PRIZE_SELECTION_SERIF_SETUMEI_3,
  MIKOSHI_PRIZE_SELECTION_SERIF_HERE_WE_GO,
  MIKOSHI_PRIZE_SELECTION_SERIF_SELECTION_REMAINING,
  MIKOSHI_PRIZE_SELECTION_SERIF_STEADY,
  MIKOSHI_PRIZE_SELECTION_SERIF_SETUMEI_4,
  TOMIRA_COLLECTION_COMMON_MESSAGE_NOT_HAVE_ENOUGH_TEO,
  HELP_INITIAL,
  HELP_WIN,
  HELP_MEDALS,
  HELP_LINES,
  HELP_BET,
  HELP_TOTALBET,
  HELP_SPIN,
  HELP_AUTO,
  HELP_HOME,
  HELP_PAYS,
  HELP_GET_MEDALS,
  HELP_TIME_BONUS,
  SLOT_HOME_BUTTON_DIALOG,
  RESOURCE_DOWNLOAD_CANVAS_VERIFICATION,
  RESOURCE_DOWNLOAD_CANVAS_COMPLETE,
  RESOURCE_DOWNLOAD_CANVAS_ADVICE,
  RESOURCE_DOWNLOAD_CONNECTION_ERROR_DIALOG,
  SLOT_TEO_CREDIT,
  MAX
};

struct SENTENCE {
  std::array<std::int32_t, 2> size{};
  std::array<std::string_view, 2> sentence{};
};

struct SentenceList {
  static constexpr std::string_view REPLACE_TGT_BONUS_COUNT = "-bc-";
  static constexpr std::string_view REPLACE_TGT_BONUS_PAY_COUNT = "-bpc-";
  static constexpr std::string_view REPLACE_TGT_SELECTION_REMAINING = "-sr-";
  static constexpr std::string_view REPLACE_TGT_MIKOSHI_ZGR = "【神輿図柄】";

  static const std::array<SENTENCE, static_cast<std::size_t>(SENTENCE_KIND::MAX)> Sentences;

  // The sentence for a kind and language; a language outside the two reads
  // as Japanese, a kind outside the table as an empty sentence.
  static const SENTENCE& Get(SENTENCE_KIND kind);
  static std::string_view Text(SENTENCE_KIND kind, LANGUAGE_TYPE language);
  static std::int32_t Size(SENTENCE_KIND kind, LANGUAGE_TYPE language);
};

// 0 for Japanese, 1 for English; anything else (a damaged save) is Japanese.
int LanguageIndex(LANGUAGE_TYPE language);

}  // namespace tomira
