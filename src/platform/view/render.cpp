#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/scene/world.hpp"
#include "platform/view/view.hpp"

namespace tomira::platform {

// --- DrawContext ------------------------------------------------------------

std::optional<Vec3> DrawContext::Project(Vec3 world) const {
  const Vec4 clip = viewProjection_.Transform(Vec4{world.x, world.y, world.z, 1.0f});
  if (clip.w <= 1e-6f) return std::nullopt;
  const float nx = clip.x / clip.w, ny = clip.y / clip.w, nz = clip.z / clip.w;
  return Vec3{viewport_.x + (nx + 1.0f) * 0.5f * viewport_.w, viewport_.y + (1.0f - ny) * 0.5f * viewport_.h, nz};
}

std::optional<Vec4> DrawContext::ProjectPerspective(Vec3 world) const {
  const Vec4 clip = viewProjection_.Transform(Vec4{world.x, world.y, world.z, 1.0f});
  if (clip.w <= 1e-6f) return std::nullopt;
  const float nx = clip.x / clip.w, ny = clip.y / clip.w, nz = clip.z / clip.w;
  return Vec4{viewport_.x + (nx + 1.0f) * 0.5f * viewport_.w, viewport_.y + (1.0f - ny) * 0.5f * viewport_.h, nz, clip.w};
}

std::optional<std::array<Vec2, 4>> DrawContext::RectCorners(const Node& node, Vec2 size) const {
  const Mat4 m = node.WorldMatrix();
  const float hw = size.x * 0.5f, hh = size.y * 0.5f;
  const Vec3 local[4] = {{-hw, hh, 0}, {hw, hh, 0}, {hw, -hh, 0}, {-hw, -hh, 0}};
  std::array<Vec2, 4> out;
  for (int i = 0; i < 4; ++i) {
    const auto p = Project(m.TransformPoint(local[i]));
    if (!p) return std::nullopt;
    out[static_cast<std::size_t>(i)] = Vec2{p->x, p->y};
  }
  return out;
}

void DrawContext::AddQuad(const std::array<Vec2, 4>& c, gfx::TextureId texture, gfx::Rect uv, gfx::Color color,
                          const Node& source, gfx::BlendMode blend) {
  gfx::TrianglesCommand cmd;
  cmd.texture = texture;
  cmd.blend = blend;
  const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.w, v1 = uv.y + uv.h;
  const gfx::Vertex tl{c[0].x, c[0].y, u0, v0, color}, tr{c[1].x, c[1].y, u1, v0, color};
  const gfx::Vertex br{c[2].x, c[2].y, u1, v1, color}, bl{c[3].x, c[3].y, u0, v1, color};
  cmd.vertices = {tl, tr, br, tl, br, bl};
  Add(std::move(cmd), source);
}

void DrawContext::Add(gfx::DrawCommand command, const Node& source) {
  if (auto* t = std::get_if<gfx::TrianglesCommand>(&command)) {
    if (clip_ && !t->clip) t->clip = clip_;
    if (t->glow == 0.0f) t->glow = glow_;
  } else if (auto* text = std::get_if<gfx::TextCommand>(&command)) {
    if (clip_ && !text->clip) text->clip = clip_;
    if (text->glow == 0.0f) text->glow = glow_;
  }
  list_.items.push_back(gfx::DrawItem{std::move(command), source.Path()});
}

// --- Camera -----------------------------------------------------------------

gfx::Rect Camera::PixelRect() const {
  const float w = static_cast<float>(GetWorld().ScreenWidth());
  const float h = static_cast<float>(GetWorld().ScreenHeight());
  return {viewport.x * w, (1.0f - viewport.y - viewport.h) * h, viewport.w * w, viewport.h * h};
}

float Camera::Aspect() const {
  const gfx::Rect r = PixelRect();
  return r.h > 0.0f ? r.w / r.h : 1.0f;
}

Mat4 Camera::ViewMatrix() const { return GetNode().WorldMatrix().AffineInverse(); }

Mat4 Camera::ProjectionMatrix() const {
  if (orthographic) {
    const float hh = orthographicSize, hw = orthographicSize * Aspect();
    return Mat4::Orthographic(-hw, hw, -hh, hh, nearClipPlane, farClipPlane);
  }
  return Mat4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 v = ViewMatrix().TransformPoint(world);
  const Vec4 clip = ProjectionMatrix().Transform(Vec4{v.x, v.y, v.z, 1.0f});
  const float w = std::abs(clip.w) > 1e-9f ? clip.w : 1e-9f;
  const gfx::Rect r = PixelRect();
  return {r.x + (clip.x / w + 1.0f) * 0.5f * r.w, r.y + (1.0f - clip.y / w) * 0.5f * r.h, -v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const gfx::Rect r = PixelRect();
  const float nx = r.w > 0.0f ? (screen.x - r.x) / r.w * 2.0f - 1.0f : 0.0f;
  const float ny = r.h > 0.0f ? 1.0f - (screen.y - r.y) / r.h * 2.0f : 0.0f;
  Vec3 v;
  if (orthographic) {
    v = {nx * orthographicSize * Aspect(), ny * orthographicSize, -screen.z};
  } else {
    const float t = std::tan(fieldOfView * std::numbers::pi_v<float> / 360.0f);
    v = {nx * screen.z * t * Aspect(), ny * screen.z * t, -screen.z};
  }
  return GetNode().WorldMatrix().TransformPoint(v);
}

// --- frame building ---------------------------------------------------------

namespace {

struct Item {
  Drawable* drawable;
  std::optional<gfx::Rect> clip;
  float alpha = 1.0f;
  float glow = 0.0f;
};

struct CanvasPass {
  Canvas* canvas;
  std::vector<Item> items;
};

struct Collected {
  std::vector<Camera*> cameras;
  std::vector<Item> worldItems;
  std::vector<CanvasPass> canvases;
};

Mat4 CanvasViewProjection(const Node& canvasNode, float w, float h) {
  return Mat4::Orthographic(-w / 2, w / 2, -h / 2, h / 2, -10000.0f, 10000.0f) * canvasNode.WorldMatrix().AffineInverse();
}

std::optional<gfx::Rect> Intersect(std::optional<gfx::Rect> a, gfx::Rect b) {
  if (!a) return b;
  const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  const float x1 = std::min(a->x + a->w, b.x + b.w), y1 = std::min(a->y + a->h, b.y + b.h);
  return gfx::Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Collect(Node& node, CanvasPass* pass, std::optional<gfx::Rect> clip, float alpha, float glow, Collected& out) {
  if (node.SubtreeRoles() == 0 || !node.ActiveInHierarchy() || node.IsDestroyed()) return;
  if (node.ComponentRoles() == 0) {
    for (const auto& child : node.Children()) Collect(*child, pass, clip, alpha, glow, out);
    return;
  }
  for (const auto& owned : node.Components()) {
    Component* c = owned.get();
    if (c->Roles() == 0 || !c->Enabled() || c->IsDestroyed()) continue;
    if ((c->Roles() & Component::kRoleCamera) != 0) out.cameras.push_back(static_cast<Camera*>(c));
    if ((c->Roles() & Component::kRoleCanvas) != 0 && pass == nullptr) {
      auto* canvas = static_cast<Canvas*>(c);
      if (!canvas->worldSpace) {
        // A canvas inside a canvas draws with its outer one, so the passes
        // list does not grow while this pass is being filled.
        out.canvases.push_back(CanvasPass{canvas, {}});
        pass = &out.canvases.back();
      }
    }
    if ((c->Roles() & Component::kRoleClip) != 0 && pass != nullptr) {
      if (auto rect = ScreenRect(node)) clip = Intersect(clip, *rect);
    }
    if ((c->Roles() & Component::kRoleGroup) != 0) {
      const auto* group = static_cast<const CanvasGroup*>(c);
      alpha *= group->alpha;
      glow = std::max(glow, group->glow);
    }
  }
  for (const auto& owned : node.Components()) {
    Component* c = owned.get();
    if ((c->Roles() & Component::kRoleDraw) == 0 || !c->Enabled() || c->IsDestroyed()) continue;
    (pass != nullptr ? pass->items : out.worldItems).push_back(Item{static_cast<Drawable*>(c), clip, alpha, glow});
  }
  for (const auto& child : node.Children()) Collect(*child, pass, clip, alpha, glow, out);
}

const Canvas* ScreenCanvasOf(const Node& node) {
  for (const Node* n = &node; n != nullptr; n = n->Parent()) {
    for (const auto& c : n->Components()) {
      if ((c->Roles() & Component::kRoleCanvas) != 0 && !static_cast<const Canvas*>(c.get())->worldSpace &&
          !c->IsDestroyed())
        return static_cast<const Canvas*>(c.get());
    }
  }
  return nullptr;
}

}  // namespace

void RenderWorld(World& world, gfx::DrawList& out) {
  world.RefreshRoles();
  Collected collected;
  for (const auto& root : world.Roots()) Collect(*root, nullptr, std::nullopt, 1.0f, 0.0f, collected);

  std::stable_sort(collected.cameras.begin(), collected.cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  std::stable_sort(collected.worldItems.begin(), collected.worldItems.end(), [](const Item& a, const Item& b) {
    return a.drawable->sortingOrder < b.drawable->sortingOrder;
  });
  for (Camera* camera : collected.cameras) {
    const gfx::Rect rect = camera->PixelRect();
    const bool offScreen = camera->targetTexture != gfx::kNoTexture;
    if (offScreen) out.items.push_back(gfx::DrawItem{gfx::TargetCommand{camera->targetTexture, std::nullopt}, camera->GetNode().Path()});
    if (camera->clearFlags == CameraClear::SolidColor) {
      out.items.push_back(gfx::DrawItem{gfx::ClearCommand{rect, camera->backgroundColor}, camera->GetNode().Path()});
    }
    DrawContext ctx(out, camera->ProjectionMatrix() * camera->ViewMatrix(), rect, camera);
    for (const Item& item : collected.worldItems) {
      if (!camera->SeesLayer(item.drawable->GetNode().layer)) continue;
      ctx.SetClip(item.clip);
      ctx.SetAlpha(item.alpha);
      ctx.SetGlow(item.glow);
      item.drawable->Draw(ctx);
    }
    if (offScreen) out.items.push_back(gfx::DrawItem{gfx::TargetCommand{}, camera->GetNode().Path()});
  }

  std::stable_sort(collected.canvases.begin(), collected.canvases.end(), [](const CanvasPass& a, const CanvasPass& b) {
    return a.canvas->sortingOrder < b.canvas->sortingOrder;
  });
  const float w = static_cast<float>(world.ScreenWidth()), h = static_cast<float>(world.ScreenHeight());
  for (const CanvasPass& pass : collected.canvases) {
    DrawContext ctx(out, CanvasViewProjection(pass.canvas->GetNode(), w, h), gfx::Rect{0, 0, w, h}, nullptr);
    for (const Item& item : pass.items) {
      ctx.SetClip(item.clip);
      ctx.SetAlpha(item.alpha);
      ctx.SetGlow(item.glow);
      item.drawable->Draw(ctx);
    }
  }
}

namespace {

template <class Pred>
bool AnyGroup(const Node& node, Pred pred) {
  for (const Node* n = &node; n != nullptr; n = n->Parent()) {
    if ((n->ComponentRoles() & Component::kRoleGroup) == 0) continue;
    for (const auto& c : n->Components()) {
      if ((c->Roles() & Component::kRoleGroup) != 0 && c->Enabled() && !c->IsDestroyed() &&
          pred(*static_cast<const CanvasGroup*>(c.get())))
        return true;
    }
  }
  return false;
}

}  // namespace

bool GroupsAllowInteraction(const Node& node) {
  return !AnyGroup(node, [](const CanvasGroup& g) { return !g.interactable; });
}

bool GroupsBlockRaycasts(const Node& node) {
  return !AnyGroup(node, [](const CanvasGroup& g) { return !g.blocksRaycasts; });
}

std::optional<gfx::Rect> ScreenRect(const Node& node) {
  const Canvas* canvas = ScreenCanvasOf(node);
  if (canvas == nullptr) return std::nullopt;
  const World& world = node.GetWorld();
  gfx::DrawList unused;
  const DrawContext ctx(unused, CanvasViewProjection(canvas->GetNode(), static_cast<float>(world.ScreenWidth()),
                                                      static_cast<float>(world.ScreenHeight())),
                        gfx::Rect{0, 0, static_cast<float>(world.ScreenWidth()), static_cast<float>(world.ScreenHeight())},
                        nullptr);
  const auto corners = ctx.RectCorners(node, node.transform.size);
  if (!corners) return std::nullopt;
  float x0 = corners->at(0).x, x1 = x0, y0 = corners->at(0).y, y1 = y0;
  for (const Vec2& p : *corners) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return gfx::Rect{x0, y0, x1 - x0, y1 - y0};
}

bool HitTest(const Node& node, Vec2 p) {
  const auto inside = [&p](const gfx::Rect& r) { return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h; };
  const auto rect = ScreenRect(node);
  if (!rect || !inside(*rect)) return false;
  for (const Node* n = node.Parent(); n != nullptr; n = n->Parent()) {
    for (const auto& c : n->Components()) {
      if ((c->Roles() & Component::kRoleClip) != 0 && c->Enabled()) {
        const auto clip = ScreenRect(*n);
        if (clip && !inside(*clip)) return false;
      }
    }
  }
  return true;
}

}  // namespace tomira::platform
