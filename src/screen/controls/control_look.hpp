// Small helpers the slot screen's controls share: a control's button and
// image taken from its object, and the enable / disable looks.
#pragma once

#include "platform/resource/picture_cache.hpp"
#include "platform/scene/ref.hpp"

namespace tomira::platform {
class Button;
class Image;
class Node;
}  // namespace tomira::platform

namespace tomira {

struct ControlLook {
  platform::Ref<platform::Button> button;
  platform::Ref<platform::Image> image;

  // Takes the button and image on `node` (or its children); logs `who` once
  // when either is missing, and the missing part is then skipped.
  void Take(platform::Node* node, const char* who);
  // Sets interactability and, when it is valid, the sprite.
  void Set(bool interactable, const platform::Sprite& sprite) const;
  bool Interactable() const;
};

// Interactable on or off, only when it is not so already.
void SetInteractableIfChanged(platform::Button* button, bool on);

// The button on a control object that may be missing (nullptr then).
platform::Button* ButtonOf(platform::Node* node);

// Shows or hides a scene object that may be missing.
void ShowObject(platform::Node* node, bool on);

}  // namespace tomira
