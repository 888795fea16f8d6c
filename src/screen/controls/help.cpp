/*
 * Runs the help page: a tapped target lights its own cursor, puts its sentence in the message area
 * and plays the OK sound. HelpButton prepares the page at its Start and opens it on a push, while
 * each HelpTargetButton passes its tag to the canvas. Collect runs before the target list is used,
 * so Open also works on a page that was not prepared.
 */
#include "screen/controls/help.hpp"

#include <optional>

#include "platform/log/log.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/graphic.hpp"
#include "screen/controls/control_look.hpp"
#include "screen/sound_manager.hpp"
#include "text/language_swap.hpp"

namespace tomira {
namespace {

std::optional<SENTENCE_KIND> SentenceOf(HelpCanvas::HelpTarget target) {
  using T = HelpCanvas::HelpTarget;
  switch (target) {
    case T::Home: return SENTENCE_KIND::HELP_HOME;
    case T::GetMedal: return SENTENCE_KIND::HELP_GET_MEDALS;
    case T::TimeBonus: return SENTENCE_KIND::HELP_TIME_BONUS;
    case T::Win: return SENTENCE_KIND::HELP_WIN;
    case T::Medals: return SENTENCE_KIND::HELP_MEDALS;
    case T::Lines: return SENTENCE_KIND::HELP_LINES;
    case T::Bet: return SENTENCE_KIND::HELP_BET;
    case T::TotalBet: return SENTENCE_KIND::HELP_TOTALBET;
    case T::Spin: return SENTENCE_KIND::HELP_SPIN;
    case T::Auto: return SENTENCE_KIND::HELP_AUTO;
    case T::Pays: return SENTENCE_KIND::HELP_PAYS;
  }
  // Reached only by a value outside the enum; the caller then ignores the tap.
  return std::nullopt;
}

}  // namespace

void HelpCanvas::Collect() {
  if (collected_) return;
  // Set before the search, so it runs once even if it finds nothing; target buttons added later
  // are not picked up.
  collected_ = true;
  std::vector<HelpTargetButton*> found;
  GetNode().GetComponentsInChildren(found, true);
  // Replaces whatever the list held before, so the targets are those found under this node.
  targetButtons.assign(found.begin(), found.end());
  if (messageArea == nullptr) platform::Log("HelpCanvas: no message area; explanations are not shown");
}

void HelpCanvas::Prepare() {
  Collect();
  if (messageArea != nullptr) LanguageTranslate::SetSentence(*messageArea, SENTENCE_KIND::HELP_INITIAL, SavedLanguage(GetWorld()));
  GetNode().SetActive(false);
}

void HelpCanvas::Open() {
  Collect();
  // Cursors and text are reset before the page is shown, so a reopened page does not start on the
  // last explanation. The sentence is set again because the saved language may have changed since
  // Prepare.
  for (HelpTargetButton* b : targetButtons) {
    if (b != nullptr) b->SetCursor(false);
  }
  if (messageArea != nullptr) LanguageTranslate::SetSentence(*messageArea, SENTENCE_KIND::HELP_INITIAL, SavedLanguage(GetWorld()));
  GetNode().SetActive(true);
}

bool HelpCanvas::IsOpen() const { return GetNode().ActiveInHierarchy(); }

void HelpCanvas::Close() {
  PlayOk();
  GetNode().SetActive(false);
}

void HelpCanvas::OnTapTargetButton(HelpTarget target) {
  const std::optional<SENTENCE_KIND> sentence = SentenceOf(target);
  // Leaving here keeps the cursor, text and sound as they were.
  if (!sentence) return;
  Collect();
  for (HelpTargetButton* b : targetButtons) {
    // One pass both lights the tapped target and clears the previous one: after Spin, a tap on Bet
    // turns Spin's cursor off. Buttons sharing a tag light up together.
    if (b != nullptr) b->SetCursor(b->TargetTag() == target);
  }
  if (messageArea != nullptr) LanguageTranslate::SetSentence(*messageArea, *sentence, SavedLanguage(GetWorld()));
  PlayOk();
}

void HelpCanvas::PlayOk() {
  // Looked up on first use and kept; while none is found, the next sound tries again.
  if (_soundManager == nullptr) _soundManager = GetWorld().FindObjectOfType<SoundManager>(true);
  if (_soundManager != nullptr) _soundManager->PlayGameSound(AUDIO_CLIPS::GP_OK, false);
}

void HelpTargetButton::OnTap() {
  if (helpCanvas != nullptr) helpCanvas->OnTapTargetButton(targetTag);
}

void HelpTargetButton::SetCursor(bool on) {
  if (_image == nullptr) _image = GetNode().GetComponent<platform::Image>();
  // Yellow marks the chosen target, and white is the unmarked state.
  if (_image != nullptr) _image->color = on ? platform::gfx::Color{1, 0.92f, 0.016f, 1} : platform::gfx::Color{1, 1, 1, 1};
}

void HelpButton::Start() {
  if (helpCanvas == nullptr) {
    platform::Log("HelpButton: no help screen configured");
    return;
  }
  helpCanvas->Prepare();
}

void HelpButton::Push() {
  if (helpCanvas != nullptr) helpCanvas->Open();
}

// Showing and hiding acts on the whole object, while the two methods below leave it visible and
// only change whether its button reacts.
void HelpButton::HelpButtonVisivle() { ShowObject(Control(), true); }
void HelpButton::HelpButtonInvisivle() { ShowObject(Control(), false); }
void HelpButton::DeactiveHelpButton() { SetInteractableIfChanged(ButtonOf(Control()), false); }
void HelpButton::ActivateHelpButton() { SetInteractableIfChanged(ButtonOf(Control()), true); }

}  // namespace tomira
