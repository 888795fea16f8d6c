/*
 * Checks the boot texts: language 1 is English, number 7 reads the same as 1 for the connection
 * error, and each sentence has a non-empty text in language 0 that differs from language 1.
 */
#include "shell/boot_sentences.hpp"

#include <gtest/gtest.h>

namespace tomira::shell {
namespace {

TEST(BootSentences, EveryRowHasBothLanguages) {
  EXPECT_EQ(BootText(BootSentence::RESOURCE_DOWNLOAD_CANVAS_COMPLETE, 1), "Complete !");
  EXPECT_EQ(BootText(BootSentence::RESOURCE_DOWNLOAD_CANVAS_VERIFICATION, 1), "Checking resources ...");
  EXPECT_EQ(BootText(BootSentence::RESOURCE_DOWNLOAD_CONNECTION_ERROR_DIALOG, 7),
            BootText(BootSentence::RESOURCE_DOWNLOAD_CONNECTION_ERROR_DIALOG, 1));
  for (int s = 0; s < static_cast<int>(BootSentence::MAX); ++s) {
    const auto sentence = static_cast<BootSentence>(s);
    EXPECT_FALSE(BootText(sentence, 0).empty()) << s;
    EXPECT_NE(BootText(sentence, 0), BootText(sentence, 1)) << s;
  }
}

}  // namespace
}  // namespace tomira::shell
