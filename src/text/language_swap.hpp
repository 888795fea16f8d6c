// Language on screen: setting a text from the sentence table, and the small
// components that swap an object's own text or picture by the saved
// language when they are created. There is no live switch: a changed
// language shows on the screens started after the change.
#pragma once

#include <string>
#include <vector>

#include "platform/resource/picture_cache.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/field_codec.hpp"
#include "text/sentence_list.hpp"

namespace tomira::platform {
class ComponentRegistry;
class Image;
class Text;
}  // namespace tomira::platform

namespace tomira {

// The saved language of the world's settings; Japanese while none is saved.
LANGUAGE_TYPE SavedLanguage(platform::World& world);

struct LanguageTranslate {
  // Sets the text and its font size for the language (plain and rich texts alike).
  static void SetSentence(platform::Text& text, SENTENCE_KIND idx, LANGUAGE_TYPE type);
};

struct PairLanguageAndText {
  LANGUAGE_TYPE language = LANGUAGE_TYPE::JAPANESE;
  std::string text;
  LANGUAGE_TYPE Language() const { return language; }
  const std::string& Text() const { return text; }
};

struct PairLanguageAndSprite {
  LANGUAGE_TYPE language = LANGUAGE_TYPE::JAPANESE;
  platform::Sprite sprite;
  LANGUAGE_TYPE Language() const { return language; }
  const platform::Sprite& GetSprite() const { return sprite; }
};

// Swaps the Text on its object.
class UITextSwapByLanguage : public platform::Component {
 public:
  std::vector<PairLanguageAndText> languageAndTexts;
  platform::Text* myRenderer = nullptr;
  std::string originalText;

  void Awake() override;
  void Refresh();
};

// Swaps the Image's sprite on its object.
class UIImageSwapByLanguage : public platform::Component {
 public:
  std::vector<PairLanguageAndSprite> languageAndSprites;
  platform::Image* image = nullptr;
  platform::Sprite originalSprite;

  void Awake() override;
  void Refresh();
};

// The same for pictures placed in the world; our sprite renderers are Images too.
class UISpriteRendererSwapByLanguage : public platform::Component {
 public:
  std::vector<PairLanguageAndSprite> languageAndSprites;
  platform::Image* myRenderer = nullptr;
  platform::Sprite originalSprite;

  void Awake() override;
  void Refresh();
};

// Sets the money panel's hint balloon text in the saved language.
class UiTeoCreditTutorial : public platform::Component {
 public:
  platform::Ref<platform::Text> tutorialText;
  void Start() override;
};

void RegisterLanguageComponents(platform::ComponentRegistry& registry);

}  // namespace tomira

namespace tomira::platform {

template <>
struct FieldCodec<tomira::PairLanguageAndText> {
  static bool Read(const nlohmann::json& j, FieldContext& ctx, tomira::PairLanguageAndText& out, std::string& error);
  static void Remap(tomira::PairLanguageAndText&, const RefMap&) {}
};

template <>
struct FieldCodec<tomira::PairLanguageAndSprite> {
  static bool Read(const nlohmann::json& j, FieldContext& ctx, tomira::PairLanguageAndSprite& out, std::string& error);
  static void Remap(tomira::PairLanguageAndSprite&, const RefMap&) {}
};

}  // namespace tomira::platform
