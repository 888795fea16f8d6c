/*
 * Checks the sentence table itself and the lookups over it: that it is completely filled, that
 * sampled rows sit under the right kind, and that out-of-range arguments get the fallbacks.
 */
#include <gtest/gtest.h>

#include "text/sentence_list.hpp"

namespace tomira {
namespace {

// An array initialised with too few rows fills the rest with empty ones, which the size check
// alone would miss; the empty-text check finds them.
TEST(SentenceList, EveryRowHasBothLanguagesAndSizes) {
  ASSERT_EQ(SentenceList::Sentences.size(), 35u);
  for (std::size_t i = 0; i < SentenceList::Sentences.size(); ++i) {
    const SENTENCE& s = SentenceList::Sentences[i];
    for (int lang = 0; lang < 2; ++lang) {
      EXPECT_FALSE(s.sentence[lang].empty()) << "row " << i << " language " << lang;
      EXPECT_GE(s.size[lang], 26) << "row " << i;
      EXPECT_LE(s.size[lang], 110) << "row " << i;
    }
  }
}

// Rows are matched to kinds by position only, so two swapped rows would pass the test above. These
// samples pin text and size to their kinds.
TEST(SentenceList, RowsSitAtTheirKinds) {
  struct Case {
    SENTENCE_KIND kind;
    LANGUAGE_TYPE language;
    std::string_view text;
    int size;
  };
  const Case cases[] = {
      {SENTENCE_KIND::HELP_BET, LANGUAGE_TYPE::ENGLISH,
       "It is the number of medals bet on one line. \nTap left and right to decide the amount.\nMedals use the in-game currency \"TEO\".", 32},
      {SENTENCE_KIND::MIKOSHI_PRIZE_SELECTION_TITLE, LANGUAGE_TYPE::JAPANESE, "MIKOSHI PRIZE SELECTION", 75},
      {SENTENCE_KIND::MIKOSHI_PRIZE_SELECTION_FREESPIN, LANGUAGE_TYPE::ENGLISH, "FREE SPIN", 50},
      {SENTENCE_KIND::MIKOSHI_PRIZE_SELECTION_FREESPIN_START, LANGUAGE_TYPE::JAPANESE, "開始", 110},
      {SENTENCE_KIND::RESOURCE_DOWNLOAD_CANVAS_COMPLETE, LANGUAGE_TYPE::ENGLISH, "Complete !", 35},
      {SENTENCE_KIND::SLOT_TEO_CREDIT, LANGUAGE_TYPE::JAPANESE, "TEOとCREDITを変更するには\nタップしてください。", 26},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SentenceList::Text(c.kind, c.language), c.text);
    EXPECT_EQ(SentenceList::Size(c.kind, c.language), c.size);
  }
}

// Language 7 maps to index 0. MAX is the first index past the table and -1 lies below it, so both
// ends of the bounds check are covered.
TEST(SentenceList, ForeignLanguageReadsAsJapaneseAndForeignKindAsEmpty) {
  EXPECT_EQ(SentenceList::Text(SENTENCE_KIND::HELP_SPIN, static_cast<LANGUAGE_TYPE>(7)),
            SentenceList::Text(SENTENCE_KIND::HELP_SPIN, LANGUAGE_TYPE::JAPANESE));
  EXPECT_TRUE(SentenceList::Text(SENTENCE_KIND::MAX, LANGUAGE_TYPE::ENGLISH).empty());
  EXPECT_TRUE(SentenceList::Text(static_cast<SENTENCE_KIND>(-1), LANGUAGE_TYPE::ENGLISH).empty());
}

}  // namespace
}  // namespace tomira
