/*
 * Routes pointer events to UI handlers, one gesture per pointer id. Began raycasts once and
 * remembers the nearest click handler and the nearest drag handler at or above the hit node. Moved
 * and Ended work from that remembered pair, so a gesture stays with the objects it started on even
 * when the pointer leaves them. The pair is stored as ids and resolved again on each event.
 */
#include "platform/ui/event_system.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/world.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/view/view.hpp"

namespace tomira::platform {
namespace {

struct CanvasTargets {
  const Canvas* canvas;
  std::vector<Node*> targets;  // draw order
};

// Walks the tree depth first, parents before children, which gives the draw order that RaycastTop
// reads backwards. Graphics with no enabled screen canvas above them or on their own node are not
// collected.
void CollectTargets(Node& node, CanvasTargets* current, std::vector<CanvasTargets>& out) {
  if (node.SubtreeRoles() == 0 || !node.ActiveInHierarchy() || node.IsDestroyed()) return;
  for (const auto& c : node.Components()) {
    if ((c->Roles() & Component::kRoleCanvas) != 0 && current == nullptr && c->Enabled() &&
        !static_cast<const Canvas*>(c.get())->worldSpace) {
      out.push_back(CanvasTargets{static_cast<const Canvas*>(c.get()), {}});
      current = &out.back();  // nested canvases join this one, so out does not grow meanwhile
    }
  }
  if (current != nullptr) {
    for (const auto& c : node.Components()) {
      if ((c->Roles() & Component::kRoleDraw) == 0 || !c->Enabled() || c->IsDestroyed()) continue;
      if (const auto* g = dynamic_cast<const Graphic*>(c.get()); g != nullptr && g->raycastTarget) {
        current->targets.push_back(&node);
        // One matching graphic is enough; the node is listed once.
        break;
      }
    }
  }
  for (const auto& child : node.Children()) CollectTargets(*child, current, out);
}

// With several suitable handlers on a node, the first in component order gets the events.
PointerHandler* HandlerOn(Node& node, bool drags) {
  for (const auto& c : node.Components()) {
    if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<PointerHandler*>(c.get())) {
      if (drags ? h->TakesDrags() : h->TakesClicks()) return h;
    }
  }
  return nullptr;
}

Node* NearestWith(Node* from, bool drags) {
  for (Node* n = from; n != nullptr; n = n->Parent()) {
    if (HandlerOn(*n, drags) != nullptr) return n;
  }
  return nullptr;
}

}  // namespace

Node* EventSystem::RaycastTop(World& world, Vec2 point) {
  std::vector<CanvasTargets> canvases;
  world.RefreshRoles();
  for (const auto& root : world.Roots()) CollectTargets(*root, nullptr, canvases);
  // The sort must be stable so that canvases of equal order keep their tree order. A, B, C with
  // orders 0, 5, 0 become A, C, B and are tested as B, C, A.
  std::stable_sort(canvases.begin(), canvases.end(), [](const CanvasTargets& a, const CanvasTargets& b) {
    return a.canvas->sortingOrder < b.canvas->sortingOrder;
  });
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    for (auto t = c->targets.rbegin(); t != c->targets.rend(); ++t) {
      if (HitTest(**t, point) && GroupsBlockRaycasts(**t)) return *t;
    }
  }
  return nullptr;
}

void EventSystem::Process(World& world, const std::vector<input::InputEvent>& events) {
  for (const input::InputEvent& event : events) {
    const auto* e = std::get_if<input::PointerEvent>(&event);
    if (e == nullptr) continue;
    switch (e->phase) {
      case input::PointerPhase::Began:
        Began(world, *e);
        break;
      case input::PointerPhase::Moved:
      // An unchanged position gives a zero delta, and a drag under way still receives OnDrag.
      case input::PointerPhase::Stationary:
        Moved(world, *e);
        break;
      case input::PointerPhase::Ended:
        Ended(world, *e, false);
        break;
      case input::PointerPhase::Cancelled:
        Ended(world, *e, true);
        break;
    }
  }
}

void EventSystem::Began(World& world, const input::PointerEvent& e) {
  Press press;
  press.data.pointerId = e.pointerId;
  press.data.position = press.data.pressPosition = Vec2{e.x, e.y};
  Node* hit = RaycastTop(world, press.data.position);
  // The two searches are separate, so a button inside a draggable parent can take the press while
  // the parent takes the drag.
  Node* pressNode = NearestWith(hit, false);
  Node* dragNode = NearestWith(hit, true);
  press.pressId = pressNode != nullptr ? pressNode->Id() : 0;
  press.dragId = dragNode != nullptr ? dragNode->Id() : 0;
  presses_[e.pointerId] = press;
  if (pressNode != nullptr) {
    if (PointerHandler* h = HandlerOn(*pressNode, false)) h->OnPointerDown(press.data);
  }
  // When one node serves both roles it is told about the press only once.
  if (dragNode != nullptr && dragNode != pressNode) {
    if (PointerHandler* h = HandlerOn(*dragNode, true)) h->OnPointerDown(press.data);
  }
}

void EventSystem::Moved(World& world, const input::PointerEvent& e) {
  const auto it = presses_.find(e.pointerId);
  if (it == presses_.end()) return;
  Press& press = it->second;
  const Vec2 pos{e.x, e.y};
  press.data.delta = pos - press.data.position;
  press.data.position = pos;
  Node* dragNode = world.Resolve(press.dragId);
  // Returning here leaves dragging false, so without a drag handler a long move can still end in a
  // click.
  if (dragNode == nullptr) return;
  PointerHandler* h = HandlerOn(*dragNode, true);
  if (h == nullptr) return;
  if (!press.dragging) {
    const Vec2 d = pos - press.data.pressPosition;
    // Distance is measured from the press point, not from the last event. A move of (6, 8) is
    // exactly 10 and already starts the drag; OnBeginDrag and the first OnDrag then come from the
    // same event.
    if (std::hypot(d.x, d.y) < kDragThreshold) return;
    press.dragging = true;
    h->OnBeginDrag(press.data);
  }
  h->OnDrag(press.data);
}

void EventSystem::Ended(World& world, const input::PointerEvent& e, bool cancelled) {
  const auto it = presses_.find(e.pointerId);
  if (it == presses_.end()) return;
  // Copied because the erase destroys the stored entry, and erased first so that the gesture is
  // already closed when the handlers run.
  Press press = it->second;
  presses_.erase(it);
  const Vec2 pos{e.x, e.y};
  press.data.delta = pos - press.data.position;
  press.data.position = pos;
  Node* pressNode = world.Resolve(press.pressId);
  Node* dragNode = world.Resolve(press.dragId);
  if (pressNode != nullptr) {
    if (PointerHandler* h = HandlerOn(*pressNode, false)) {
      h->OnPointerUp(press.data);
      // The second test accepts a release over a child graphic that reaches outside the node's own
      // area.
      const bool over = HitTest(*pressNode, pos) || NearestWith(RaycastTop(world, pos), false) == pressNode;
      // A cancelled gesture still got OnPointerUp above, which lets controls drop their pressed
      // state, but it never clicks.
      if (!cancelled && !press.dragging && over) h->OnPointerClick(press.data);
    }
  }
  if (dragNode != nullptr) {
    if (PointerHandler* h = HandlerOn(*dragNode, true)) {
      if (dragNode != pressNode) h->OnPointerUp(press.data);
      // Sent on cancel too, so a handler that saw OnBeginDrag can finish its drag.
      if (press.dragging) h->OnEndDrag(press.data);
    }
  }
}

}  // namespace tomira::platform
