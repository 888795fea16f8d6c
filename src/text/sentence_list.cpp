/*
 * Looks up sentences and font sizes by kind and language, turning out-of-range input into a
 * fallback instead of an index past the arrays.
 */
#include "text/sentence_list.hpp"

namespace tomira {

int LanguageIndex(LANGUAGE_TYPE language) { return language == LANGUAGE_TYPE::ENGLISH ? 1 : 0; }

const SENTENCE& SentenceList::Get(SENTENCE_KIND kind) {
  // Static, so the returned reference stays valid after the call.
  static const SENTENCE empty{};
  const int i = static_cast<int>(kind);
  if (i < 0 || i >= static_cast<int>(SENTENCE_KIND::MAX)) return empty;
  return Sentences[static_cast<std::size_t>(i)];
}

std::string_view SentenceList::Text(SENTENCE_KIND kind, LANGUAGE_TYPE language) {
  return Get(kind).sentence[static_cast<std::size_t>(LanguageIndex(language))];
}

std::int32_t SentenceList::Size(SENTENCE_KIND kind, LANGUAGE_TYPE language) {
  return Get(kind).size[static_cast<std::size_t>(LanguageIndex(language))];
}

}  // namespace tomira
