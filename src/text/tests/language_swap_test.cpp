/*
 * Runs small scenes in the headless runner and checks which wording ends up on their Text
 * components. Each scene test builds a Screen, which stores the language and registers the
 * components, then loads the scene, steps once and reads the texts back by object path. The order
 * matters because components read the saved language when they start, not afterwards.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_runner.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/graphic.hpp"
#include "save/save_manager.hpp"
#include "text/language_swap.hpp"

namespace tomira {
namespace {

using platform::HeadlessConfig;
using platform::HeadlessRunner;

// Two swapping texts (the second with two English pairs) and a hint balloon.
constexpr const char* kScene = R"({"objects": [
  {"name": "Title", "components": [
    {"type": "Text", "fields": {"text": "configured"}},
    {"type": "UITextSwapByLanguage", "fields": {"languageAndTexts": [
      {"language": 0, "text": "まつり"}, {"language": 1, "text": "Festival"}, {"language": 1, "text": "second"}]}}]},
  {"name": "OnlyJapanese", "components": [
    {"type": "Text", "fields": {"text": "configured"}},
    {"type": "UITextSwapByLanguage", "fields": {"languageAndTexts": [{"language": 0, "text": "だけ"}]}}]},
  {"name": "Balloon", "components": [{"type": "Text"}]},
  {"name": "Tutorial", "components": [{"type": "UiTeoCreditTutorial", "fields": {"tutorialText": "Balloon"}}]}]})";

// A negative language saves nothing, which gives the state of a first start. The run member is
// initialised before the constructor body, so its world is ready for use there.
struct Screen {
  explicit Screen(int language) {
    if (language >= 0) SaveManager(run.GetWorld().Settings()).SaveLanguageType(language);
    RegisterLanguageComponents(run.GetWorld().Registry());
  }
  // The path must name an object with a Text, as neither lookup result is checked.
  std::string TextOf(const char* path) { return run.GetWorld().Find(path)->GetComponent<platform::Text>()->text; }
  HeadlessRunner run{HeadlessConfig{}};
};

TEST(LanguageSwap, NothingSavedIsJapanese) {
  Screen r(-1);
  ASSERT_TRUE(r.run.LoadSceneText(kScene));
  r.run.Step();
  EXPECT_EQ(r.TextOf("Title"), "まつり");
  EXPECT_EQ(r.TextOf("Balloon"), "TEOとCREDITを変更するには\nタップしてください。");
  EXPECT_FLOAT_EQ(r.run.GetWorld().Find("Balloon")->GetComponent<platform::Text>()->fontSize, 26.0f);
}

// Title has two English pairs and shows the earlier one, "Festival". OnlyJapanese has none, so its
// configured text stays and the miss is logged.
TEST(LanguageSwap, EnglishTakesTheFirstPairAndAMissingPairKeepsTheText) {
  Screen r(1);
  // Created before loading so that messages from both the load and the step are captured.
  platform::ScopedLogCapture log;
  ASSERT_TRUE(r.run.LoadSceneText(kScene));
  r.run.Step();
  EXPECT_EQ(r.TextOf("Title"), "Festival");
  EXPECT_EQ(r.TextOf("OnlyJapanese"), "configured");
  EXPECT_TRUE(log.Contains("UITextSwapByLanguage: unknown language!: ENGLISH"));
  EXPECT_EQ(r.TextOf("Balloon"), "Please tap here to switch TEO notation or CREDIT notation.");
}

// Needs no scene or saved language, since SetSentence takes the language as an argument.
TEST(LanguageSwap, SetSentenceSetsTextAndSize) {
  platform::Text text;
  LanguageTranslate::SetSentence(text, SENTENCE_KIND::HELP_BET, LANGUAGE_TYPE::ENGLISH);
  EXPECT_EQ(text.text, "It is the number of medals bet on one line. \nTap left and right to decide the amount.\nMedals use the in-game currency \"TEO\".");
  EXPECT_FLOAT_EQ(text.fontSize, 32.0f);
}

// Language 5 fails the range check and "oops" is not an object, yet the load succeeds and the
// third pair, language 0, still supplies the text.
TEST(LanguageSwap, BadPairsAreReportedAndTheRestLoads) {
  Screen r(0);
  platform::ScopedLogCapture log;
  ASSERT_TRUE(r.run.LoadSceneText(R"({"objects": [
    {"name": "T", "components": [
      {"type": "Text", "fields": {"text": "configured"}},
      {"type": "UITextSwapByLanguage", "fields": {"languageAndTexts": [
        {"language": 5, "text": "x"}, "oops", {"language": 0, "text": "よし"}]}}]}]})"));
  r.run.Step();
  EXPECT_EQ(r.TextOf("T"), "よし");
  EXPECT_TRUE(log.Contains("language")) << log.Text();
}

}  // namespace
}  // namespace tomira
