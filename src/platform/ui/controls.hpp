// Buttons, toggles and sliders. Each is a component on an object that has
// a raycast-target Graphic (usually an Image) on itself or a child.
//
// - Selectable: the interactable state; tints `targetGraphic` with the
//   normal, pressed or disabled colour.
// - Button: onClick fires on a press and release over the button while it
//   is interactable (Press() does the same from code).
// - Toggle: click flips isOn; `graphic` (the check mark) is shown while on;
//   onValueChanged(bool) fires on every change. In a ToggleGroup, turning
//   one on turns the others off.
// - Slider: value between minValue and maxValue, set by pressing or
//   dragging along the slider's width; `fillRect` is stretched from the left
//   and `handleRect` placed at the value; onValueChanged(float).
#pragma once

#include <vector>

#include "platform/scene/component.hpp"
#include "platform/scene/event.hpp"
#include "platform/scene/ref.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/pointer.hpp"

namespace tomira::platform {

class Selectable : public Component, public PointerHandler {
 public:
  Ref<Graphic> targetGraphic;  // defaults to a Graphic on this object
  gfx::Color normalColor{1, 1, 1, 1};
  gfx::Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  gfx::Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool interactable = true;
  void SetInteractable(bool on);
  bool IsPressed() const { return pressed_; }

  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override { pressed_ = false; }
  void OnPointerDown(const PointerEventData&) override { pressed_ = true; }
  void OnPointerUp(const PointerEventData&) override { pressed_ = false; }

 protected:
  bool CanAct() const { return interactable && IsActiveAndEnabled() && GroupsAllowInteraction(GetNode()); }

 private:
  bool pressed_ = false;
};

class Button : public Selectable {
 public:
  Event<> onClick;
  void OnPointerClick(const PointerEventData&) override { Press(); }
  // Clicks the button as a player would (ignored while not interactable).
  void Press();
};

class ToggleGroup;

class Toggle : public Selectable {
 public:
  Ref<Node> graphic;  // shown while on
  Ref<ToggleGroup> group;
  Event<bool> onValueChanged;

  bool isOn = false;
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void Start() override;
  void OnDestroy() override;
  void OnPointerClick(const PointerEventData&) override;

 private:
  void Show();
};

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;
  void TurnedOn(Toggle& toggle);
  void Join(Toggle& toggle);
  void Leave(const Toggle& toggle);
  // Members, configured or joined by the toggles; destroyed ones read as
  // none and are dropped.
  std::vector<Ref<Toggle>> toggles;
};

class Slider : public Selectable {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  Ref<Node> fillRect;
  Ref<Node> handleRect;
  Event<float> onValueChanged;

  float value = 0.0f;
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float NormalizedValue() const;

  void Start() override { UpdateVisuals(); }
  bool TakesDrags() const override { return true; }
  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override { SetFromPointer(e.position); }

 private:
  float Clamp(float v) const;
  void SetFromPointer(Vec2 position);
  void UpdateVisuals();
  float fillWidth_ = -1.0f;  // the fill's full width, taken at the first update
};

}  // namespace tomira::platform
