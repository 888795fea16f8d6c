/*
 * Implements the state changes behind buttons, toggles and sliders. Pointer handlers and code
 * calls meet in the same setters, which store the value, update the visuals and then fire the
 * event. The WithoutNotify setters stop before the event. Selectable holds the pressed state the
 * others share and turns it into a tint in LateUpdate.
 */
#include "platform/ui/controls.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/world.hpp"

namespace tomira::platform {

// --- Selectable -------------------------------------------------------------

void Selectable::Awake() {
  if (targetGraphic == nullptr) targetGraphic = GetNode().GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool on) {
  interactable = on;
  if (!on) pressed_ = false;
}

void Selectable::LateUpdate() {
  if (targetGraphic == nullptr) return;
  // Disabled is tested first because OnPointerDown sets pressed_ even on a control that is not
  // interactable.
  targetGraphic->stateTint = !interactable ? disabledColor : pressed_ ? pressedColor : normalColor;
}

// --- Button -----------------------------------------------------------------

void Button::Press() {
  if (!CanAct()) return;
  onClick.Invoke(&GetWorld());
}

// --- Toggle -----------------------------------------------------------------

void Toggle::Start() {
  if (group != nullptr && std::find(group->toggles.begin(), group->toggles.end(), this) == group->toggles.end()) {
    group->toggles.push_back(this);
  }
  Show();
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (!CanAct()) return;
  // Keeps a click from leaving the group with nothing on; SetIsOn(false) from code is not held
  // back.
  if (isOn && group != nullptr && !group->allowSwitchOff) return;
  SetIsOn(!isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn = on;
  Show();
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn) return;
  SetIsOnWithoutNotify(on);
  // isOn is already set here, and the others are turned off through SetIsOn(false), which does not
  // call the group again. Their onValueChanged events therefore fire before this toggle's own.
  if (on && group != nullptr) group->TurnedOn(*this);
  onValueChanged.Invoke(&GetWorld(), on);
}

void Toggle::Show() {
  if (graphic != nullptr) graphic->SetActive(isOn);
}

void ToggleGroup::TurnedOn(Toggle& toggle) {
  for (Toggle* t : toggles) {
    if (t != &toggle && t->isOn) t->SetIsOn(false);
  }
}

// --- Slider -----------------------------------------------------------------

float Slider::Clamp(float v) const {
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::NormalizedValue() const {
  // Also works for a reversed range: min 10, max 0 and value 8 give -2 / -10 = 0.2.
  return maxValue == minValue ? 0.0f : (value - minValue) / (maxValue - minValue);
}

void Slider::SetValueWithoutNotify(float v) {
  value = Clamp(v);
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  v = Clamp(v);
  // Compared after clamping and rounding, so dragging within one whole-number step fires nothing.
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
  const float t = std::clamp((position.x - rect->x) / rect->w, 0.0f, 1.0f);
  SetValue(minValue + t * (maxValue - minValue));
}

void Slider::UpdateVisuals() {
  const float t = std::clamp(NormalizedValue(), 0.0f, 1.0f);
  const float width = GetNode().transform.size.x;
  if (fillRect != nullptr) {
    // The full width must be read before the next line overwrites size.x; later updates would
    // otherwise shrink an already shrunken fill.
    if (fillWidth_ < 0.0f) fillWidth_ = fillRect->transform.size.x > 0.0f ? fillRect->transform.size.x : width;
    fillRect->transform.size.x = fillWidth_ * t;
    // With a full width of 200 and t = 0.25 the fill is 50 wide at x = -75, so centred there it
    // spans -100 to -50 and its left edge stays put.
    fillRect->transform.position.x = -fillWidth_ / 2.0f + fillWidth_ * t / 2.0f;
  }
  if (handleRect != nullptr) handleRect->transform.position.x = -width / 2.0f + width * t;
}

}  // namespace tomira::platform
