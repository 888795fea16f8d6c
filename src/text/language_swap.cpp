/*
 * Puts saved-language wording and pictures on screen objects. Scene data is read into language
 * pairs by the codecs at the end, and when a component wakes it looks up its target on its own
 * node, asks SavedLanguage for the current choice and applies the first matching pair. The hint
 * balloon differs: its wording comes from SentenceList instead of pairs in the scene. Without a
 * matching pair the target keeps what it had and a line is logged.
 */
#include "text/language_swap.hpp"

#include "platform/log/log.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/graphic.hpp"
#include "save/save_manager.hpp"

namespace tomira {
namespace {

// Used for log lines only. A value outside the two enumerators prints as its number, so a cast 7
// gives "7".
std::string LanguageName(LANGUAGE_TYPE language) {
  switch (language) {
    case LANGUAGE_TYPE::JAPANESE:
      return "JAPANESE";
    case LANGUAGE_TYPE::ENGLISH:
      return "ENGLISH";
  }
  return std::to_string(static_cast<int>(language));
}

// Scene order decides between duplicates: with pairs 0, 1, 1 and English saved, the second entry
// is returned. The pointer refers into the vector, so it must not be kept across a change to the
// list.
template <class Pair>
const Pair* FirstFor(const std::vector<Pair>& pairs, LANGUAGE_TYPE language) {
  for (const Pair& p : pairs) {
    if (p.Language() == language) return &p;
  }
  return nullptr;
}

// Shared by both picture components, which works because each has a languageAndSprites list of the
// same type. The caller passes its own target, and its name as the log prefix.
template <class Swap>
void RefreshSprite(Swap& swap, platform::Image* target, const char* who) {
  const LANGUAGE_TYPE language = SavedLanguage(swap.GetWorld());
  const PairLanguageAndSprite* pair = FirstFor(swap.languageAndSprites, language);
  if (pair == nullptr) {
    platform::Log(std::string(who) + ": unknown language!: " + LanguageName(language));
    return;
  }
  if (target != nullptr) target->sprite = pair->GetSprite();
}

}  // namespace

// Reads "language" (0 or 1) of a pair; the field readers below use it too.
static bool ReadLanguageField(const nlohmann::json& j, LANGUAGE_TYPE& out, std::string& error) {
  int value = 0;
  // The contains check must come first, since indexing a const json object with a missing key is
  // undefined. Limiting the value to 0 and 1 keeps the cast below on a real enumerator; a 5 is
  // refused and out stays untouched.
  if (!j.contains("language") || !platform::IntegerInRange(j["language"], value) || value < 0 || value > 1) {
    error = "expected \"language\" 0 (Japanese) or 1 (English)";
    return false;
  }
  out = static_cast<LANGUAGE_TYPE>(value);
  return true;
}

LANGUAGE_TYPE SavedLanguage(platform::World& world) {
  const SaveManager save(world.Settings());
  // Comparing with English alone folds every other stored number into Japanese, so callers only
  // ever receive one of the two languages.
  return save.LoadLanguageType() == static_cast<int>(LANGUAGE_TYPE::ENGLISH) ? LANGUAGE_TYPE::ENGLISH : LANGUAGE_TYPE::JAPANESE;
}

// The table holds string views, hence the copy into an owned string. A kind outside the table
// gives empty text and font size 0.
void LanguageTranslate::SetSentence(platform::Text& text, SENTENCE_KIND idx, LANGUAGE_TYPE type) {
  text.text = std::string(SentenceList::Text(idx, type));
  text.fontSize = static_cast<float>(SentenceList::Size(idx, type));
}

// The lookup and the copy of the configured text must precede Refresh, which writes through
// myRenderer and replaces that text. With no Text on the node, Refresh can still log a missing
// pair but changes nothing.
void UITextSwapByLanguage::Awake() {
  myRenderer = GetNode().GetComponent<platform::Text>();
  if (myRenderer != nullptr) originalText = myRenderer->text;
  Refresh();
}

void UITextSwapByLanguage::Refresh() {
  const LANGUAGE_TYPE language = SavedLanguage(GetWorld());
  const PairLanguageAndText* pair = FirstFor(languageAndTexts, language);
  if (pair == nullptr) {
    platform::Log("UITextSwapByLanguage: unknown language!: " + LanguageName(language));
    return;
  }
  if (myRenderer != nullptr) myRenderer->text = pair->Text();
}

// Same order as the text component: find the target, keep its configured sprite, then overwrite
// it.
void UIImageSwapByLanguage::Awake() {
  image = GetNode().GetComponent<platform::Image>();
  if (image != nullptr) originalSprite = image->sprite;
  Refresh();
}

void UIImageSwapByLanguage::Refresh() { RefreshSprite(*this, image, "UIImageSwapByLanguage"); }

void UISpriteRendererSwapByLanguage::Awake() {
  myRenderer = GetNode().GetComponent<platform::Image>();
  if (myRenderer != nullptr) originalSprite = myRenderer->sprite;
  Refresh();
}

void UISpriteRendererSwapByLanguage::Refresh() { RefreshSprite(*this, myRenderer, "UISpriteRendererSwapByLanguage"); }

void UiTeoCreditTutorial::Start() {
  if (tutorialText == nullptr) {
    platform::Log("UiTeoCreditTutorial: " + GetNode().Path() + ": no tutorialText");
    return;
  }
  LanguageTranslate::SetSentence(*tutorialText, SENTENCE_KIND::SLOT_TEO_CREDIT, SavedLanguage(GetWorld()));
}

// The strings are the type and field names that scene data uses, so renaming one means changing
// the scenes too. Call this before loading a scene that contains these components.
void RegisterLanguageComponents(platform::ComponentRegistry& registry) {
  registry.Register<UITextSwapByLanguage>("UITextSwapByLanguage").Field("languageAndTexts", &UITextSwapByLanguage::languageAndTexts);
  registry.Register<UIImageSwapByLanguage>("UIImageSwapByLanguage").Field("languageAndSprites", &UIImageSwapByLanguage::languageAndSprites);
  registry.Register<UISpriteRendererSwapByLanguage>("UISpriteRendererSwapByLanguage")
      .Field("languageAndSprites", &UISpriteRendererSwapByLanguage::languageAndSprites);
  registry.Register<UiTeoCreditTutorial>("UiTeoCreditTutorial").Field("tutorialText", &UiTeoCreditTutorial::tutorialText);
}

}  // namespace tomira

namespace tomira::platform {
namespace {
// SavedLanguage never yields -1, so FirstFor cannot pick a pair carrying this mark.
constexpr auto kNoLanguage = static_cast<tomira::LANGUAGE_TYPE>(-1);
}  // namespace

bool FieldCodec<tomira::PairLanguageAndText>::Read(const nlohmann::json& j, FieldContext& ctx, tomira::PairLanguageAndText& out,
                                                    std::string& error) {
  out.language = kNoLanguage;  // a pair that fails to read matches no language
  if (!j.is_object()) {
    error = "expected an object with \"language\" and \"text\", found " + JsonTypeName(j);
    return false;
  }
  // Read into a local so that out keeps its mark until the whole pair is good. For {"language": 1}
  // without text, the language is valid but the pair still matches nothing.
  tomira::LANGUAGE_TYPE language{};
  if (!tomira::ReadLanguageField(j, language, error)) return false;
  if (!j.contains("text")) {
    error = "expected \"text\"";
    return false;
  }
  if (!FieldCodec<std::string>::Read(j["text"], ctx, out.text, error)) return false;
  out.language = language;
  return true;
}

bool FieldCodec<tomira::PairLanguageAndSprite>::Read(const nlohmann::json& j, FieldContext& ctx, tomira::PairLanguageAndSprite& out,
                                                      std::string& error) {
  out.language = kNoLanguage;
  if (!j.is_object()) {
    error = "expected an object with \"language\" and \"sprite\", found " + JsonTypeName(j);
    return false;
  }
  tomira::LANGUAGE_TYPE language{};
  if (!tomira::ReadLanguageField(j, language, error)) return false;
  if (!j.contains("sprite")) {
    error = "expected \"sprite\"";
    return false;
  }
  if (!FieldCodec<Sprite>::Read(j["sprite"], ctx, out.sprite, error)) return false;
  // Set last, after the sprite was read, for the same reason as in the text codec.
  out.language = language;
  return true;
}

}  // namespace tomira::platform
