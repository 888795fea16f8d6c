/*
 * Gives the slot controls null-tolerant access to their buttons, images and scene objects. Take
 * fills a ControlLook once, and Set and Interactable then work with whichever parts were found.
 * The free functions compare the current state first, so a repeated request makes no further call
 * on the button or node.
 */
#include "screen/controls/control_look.hpp"

#include <string>

#include "platform/log/log.hpp"
#include "platform/scene/node.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/graphic.hpp"

namespace tomira {

void ControlLook::Take(platform::Node* node, const char* who) {
  if (node == nullptr) {
    platform::Log(std::string(who) + ": no control object; its looks are skipped");
    return;
  }
  button = node->GetComponentInChildren<platform::Button>(true);
  image = node->GetComponent<platform::Image>();
  // An image on the node itself wins over one on a child.
  if (image == nullptr) image = node->GetComponentInChildren<platform::Image>(true);
  if (button == nullptr || image == nullptr) {
    platform::Log(std::string(who) + ": no " + (button == nullptr ? "button" : "image") + " on " + node->Path());
  }
}

void ControlLook::Set(bool interactable, const platform::Sprite& sprite) const {
  if (button != nullptr) button->SetInteractable(interactable);
  // An invalid sprite keeps the current picture while interactability still changes.
  if (image != nullptr && sprite.Valid()) image->sprite = sprite;
}

// Without a button the control counts as not interactable.
bool ControlLook::Interactable() const { return button != nullptr && button->interactable; }

void SetInteractableIfChanged(platform::Button* button, bool on) {
  if (button != nullptr && button->interactable != on) button->SetInteractable(on);
}

platform::Button* ButtonOf(platform::Node* node) {
  return node != nullptr ? node->GetComponent<platform::Button>() : nullptr;
}

void ShowObject(platform::Node* node, bool on) {
  if (node != nullptr && node->ActiveSelf() != on) node->SetActive(on);
}

}  // namespace tomira
