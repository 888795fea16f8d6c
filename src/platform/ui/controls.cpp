/*
 * Carries out what presses, clicks and drags do to buttons, toggles and sliders. Input passes the
 * CanAct() check, then a setter stores the new state, updates the visuals and fires the event
 * last, so listeners see the finished state. The WithoutNotify setters stop before the event.
 * Toggles in a group also call the group, which switches the other members off through the same
 * setter.
 */
#include "platform/ui/controls.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/world.hpp"

namespace tomira::platform {

// --- Selectable -------------------------------------------------------------

void Selectable::Awake() {
  if (!targetGraphic.IsSet()) targetGraphic = GetNode().GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool on) {
  interactable = on;
  // Otherwise a control disabled while held would look pressed when enabled again.
  if (!on) pressed_ = false;
}

void Selectable::LateUpdate() {
  Graphic* graphic = targetGraphic;
  if (graphic == nullptr) return;
  graphic->stateTint = !interactable ? disabledColor : pressed_ ? pressedColor : normalColor;
}

// --- Button -----------------------------------------------------------------

void Button::Press() {
  if (!CanAct()) return;
  onClick.Invoke(&GetWorld());
}

// --- Toggle -----------------------------------------------------------------

void Toggle::Start() {
  if (ToggleGroup* g = group) g->Join(*this);
  Show();
}

void Toggle::OnDestroy() {
  // Quietly: the group may be ending in the same breath (a scene change).
  if (ToggleGroup* g = group.Peek()) g->Leave(*this);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (!CanAct()) return;
  ToggleGroup* g = group;
  // The member that is on ignores clicks unless the group allows switching off, so a click cannot
  // leave the group with none on.
  if (isOn && g != nullptr && !g->allowSwitchOff) return;
  SetIsOn(!isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn = on;
  Show();
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn) return;
  SetIsOnWithoutNotify(on);
  // The others are turned off first, so their events come before this one. Their calls pass `on`
  // as false and do not reach the group again.
  if (ToggleGroup* g = group; on && g != nullptr) g->TurnedOn(*this);
  onValueChanged.Invoke(&GetWorld(), on);
}

void Toggle::Show() {
  if (Node* g = graphic) g->SetActive(isOn);
}

void ToggleGroup::Join(Toggle& toggle) {
  const bool member = std::any_of(toggles.begin(), toggles.end(), [&](const Ref<Toggle>& t) { return t.Peek() == &toggle; });
  if (!member) toggles.emplace_back(&toggle);
}

void ToggleGroup::Leave(const Toggle& toggle) {
  std::erase_if(toggles, [&](const Ref<Toggle>& t) { return t.Peek() == &toggle || t.Peek() == nullptr; });
}

void ToggleGroup::TurnedOn(Toggle& toggle) {
  // A copy: turning a member off may run code that changes the group.
  const std::vector<Ref<Toggle>> members = toggles;
  for (const Ref<Toggle>& ref : members) {
    // Read at its turn, because a listener run for an earlier member may have destroyed this one.
    Toggle* t = ref;
    if (t != nullptr && t != &toggle && t->isOn) t->SetIsOn(false);
  }
  std::erase_if(toggles, [](const Ref<Toggle>& t) { return t.Peek() == nullptr; });
}

// --- Slider -----------------------------------------------------------------

float Slider::Clamp(float v) const {
  // The limits may be given in reverse, for a slider that falls from left to right.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::NormalizedValue() const {
  return maxValue == minValue ? 0.0f : (value - minValue) / (maxValue - minValue);
}

void Slider::SetValueWithoutNotify(float v) {
  value = Clamp(v);
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  // Clamped before comparing, so pushing past an end the slider already rests on fires no event.
  v = Clamp(v);
  if (v == value) return;
  SetValueWithoutNotify(v);
  onValueChanged.Invoke(&GetWorld(), value);
}

void Slider::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (CanAct()) SetFromPointer(e.position);
}

void Slider::SetFromPointer(Vec2 position) {
  if (!CanAct()) return;
  const auto rect = ScreenRect(GetNode());
  if (!rect || rect->w <= 0.0f) return;
  // With x 100 and width 200, a pointer at 150 gives 0.25, which is 2 on a range of 0 to 8.
  const float t = std::clamp((position.x - rect->x) / rect->w, 0.0f, 1.0f);
  SetValue(minValue + t * (maxValue - minValue));
}

void Slider::UpdateVisuals() {
  const float t = std::clamp(NormalizedValue(), 0.0f, 1.0f);
  const float width = GetNode().transform.size.x;
  if (Node* fill = fillRect) {
    // Taken once, since the next line overwrites the size it is read from.
    if (fillWidth_ < 0.0f) fillWidth_ = fill->transform.size.x > 0.0f ? fill->transform.size.x : width;
    fill->transform.size.x = fillWidth_ * t;
    // Moves the centre so the left edge stays put: width 200 at 0.25 is 50 wide, centred at -75.
    fill->transform.position.x = -fillWidth_ / 2.0f + fillWidth_ * t / 2.0f;
  }
  if (Node* handle = handleRect) handle->transform.position.x = -width / 2.0f + width * t;
}

}  // namespace tomira::platform
