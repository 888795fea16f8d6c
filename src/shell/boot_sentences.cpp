/*
 * Looks up a boot sentence in a fixed two-language table, with the enum value as the row index.
 */
#include "shell/boot_sentences.hpp"

#include <array>

namespace tomira::shell {

namespace {

struct Row {
  std::string_view japanese;
  std::string_view english;
};

// Rows must stay in BootSentence order; a missing row would still compile and read as empty text.
constexpr std::array<Row, static_cast<std::size_t>(BootSentence::MAX)> kRows = {{
    {"リソースを確認しています…", "Checking resources ..."},
    {"完了！", "Complete !"},
    {"通信環境の良い場所での実行をおすすめします。", "It is recommended to run in a good communication environment."},
    {"データ確認中に通信エラーが発生しました。\n通信環境の良い場所で再度お試しください。",
     "A communication error occurred during data confirmation.\nPlease try again in a good communication environment."},
}};

}  // namespace

std::string_view BootText(BootSentence sentence, int language) {
  // at() throws for MAX or anything beyond it.
  const Row& row = kRows.at(static_cast<std::size_t>(sentence));
  return language == 0 ? row.japanese : row.english;
}

}  // namespace tomira::shell
