/*
 * Turns the world into one frame's draw list and answers where nodes lie on the screen.
 * RenderWorld walks the tree once with Collect, which gathers cameras and puts each drawable
 * either in the world list or in the pass of its screen canvas. After sorting, each camera draws
 * the world items it sees and then the canvases bound to it, and unbound canvases come last, on
 * top. ScreenRect and HitTest use the same canvas projection and camera binding as the drawing, so
 * the pointer meets things where they appear. RenderScratch keeps the working lists, which hold
 * plain pointers and are refilled on each call.
 */
#include <algorithm>
#include <string_view>
#include <tuple>
#include <cmath>
#include <numbers>

#include "platform/scene/world.hpp"
#include "platform/view/view.hpp"

namespace tomira::platform {

// --- DrawContext ------------------------------------------------------------

std::optional<Vec3> DrawContext::Project(Vec3 world) const {
  return ClipToScreen(viewProjection_.Transform(Vec4{world.x, world.y, world.z, 1.0f}));
}

// Returns the screen position with the clip-space w as fourth component, which Project drops.
// Empty when the point cannot be brought to the screen.
std::optional<Vec4> DrawContext::ProjectPerspective(Vec3 world) const {
  const Vec4 clip = viewProjection_.Transform(Vec4{world.x, world.y, world.z, 1.0f});
  const auto p = ClipToScreen(clip);
  if (!p) return std::nullopt;
  return Vec4{p->x, p->y, p->z, clip.w};
}

std::optional<std::array<Vec2, 4>> DrawContext::RectCorners(const Node& node, Vec2 size, Vec2 shift) const {
  // In clip space the corners are the centre plus or minus the two half
  // axes: three products in all rather than two per corner.
  const Mat4& m = node.WorldMatrix();
  const float hw = size.x * 0.5f, hh = size.y * 0.5f;
  // Elements 12 to 14 are the node's position, 0 to 2 its x axis and 4 to 6 its y axis. The shift
  // is in the node's own units, so it turns and scales with the node.
  const Vec4 c = viewProjection_.Transform(Vec4{m.m[12] + m.m[0] * shift.x + m.m[4] * shift.y,
                                                m.m[13] + m.m[1] * shift.x + m.m[5] * shift.y,
                                                m.m[14] + m.m[2] * shift.x + m.m[6] * shift.y, 1.0f});
  // The fourth component is 0 because these are directions: the translation must not be added to
  // them, as the centre already carries it.
  const Vec4 ax = viewProjection_.Transform(Vec4{m.m[0] * hw, m.m[1] * hw, m.m[2] * hw, 0.0f});
  const Vec4 ay = viewProjection_.Transform(Vec4{m.m[4] * hh, m.m[5] * hh, m.m[6] * hh, 0.0f});
  // Top left, top right, bottom right, bottom left, with y up. AddQuad assigns texture coordinates
  // by this order, so the two must change together.
  constexpr float kSides[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
  std::array<Vec2, 4> out;
  for (std::size_t i = 0; i < 4; ++i) {
    const float sx = kSides[i][0], sy = kSides[i][1];
    const auto p = ClipToScreen(Vec4{c.x + sx * ax.x + sy * ay.x, c.y + sx * ax.y + sy * ay.y, c.z + sx * ax.z + sy * ay.z,
                                     c.w + sx * ax.w + sy * ay.w});
    // One corner that cannot be projected drops the whole rectangle, so callers get four usable
    // corners or nothing.
    if (!p) return std::nullopt;
    out[i] = Vec2{p->x, p->y};
  }
  return out;
}

void DrawContext::AddQuad(const std::array<Vec2, 4>& c, gfx::TextureId texture, gfx::Rect uv, gfx::Color color,
                          const Node& source, gfx::BlendMode blend) {
  gfx::TrianglesCommand cmd;
  cmd.texture = texture;
  cmd.blend = blend;
  // v0 belongs to the upper corners, so texture coordinates run downwards from the top left.
  const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.w, v1 = uv.y + uv.h;
  const gfx::Vertex tl{c[0].x, c[0].y, u0, v0, color}, tr{c[1].x, c[1].y, u1, v0, color};
  const gfx::Vertex br{c[2].x, c[2].y, u1, v1, color}, bl{c[3].x, c[3].y, u0, v1, color};
  cmd.vertices = list_.TakeVertices();
  // Two triangles that share the diagonal from top left to bottom right. Insert appends, so the
  // vector taken from the list has to be empty for the command to hold six vertices.
  cmd.vertices.insert(cmd.vertices.end(), {tl, tr, br, tl, br, bl});
  Add(std::move(cmd), source);
}

// Fills in the clip and glow of the context where the command has none of its own. A glow of 0
// counts as not set, so a command cannot opt out of its group's glow that way. Alpha is not
// applied here, and commands other than triangles and text pass through unchanged.
void DrawContext::Add(gfx::DrawCommand command, const Node& source) {
  if (auto* t = std::get_if<gfx::TrianglesCommand>(&command)) {
    if (clip_ && !t->clip) t->clip = clip_;
    if (t->glow == 0.0f) t->glow = glow_;
  } else if (auto* text = std::get_if<gfx::TextCommand>(&command)) {
    if (clip_ && !text->clip) text->clip = clip_;
    if (text->glow == 0.0f) text->glow = glow_;
  }
  // The item stores the node's id and not a pointer, so a list that outlives the node can still be
  // read through SourcePath.
  list_.items.push_back(gfx::DrawItem{std::move(command), source.Id()});
}

gfx::TrianglesCommand DrawContext::NewTriangles() const {
  gfx::TrianglesCommand cmd;
  cmd.vertices = list_.TakeVertices();
  return cmd;
}

gfx::TextCommand DrawContext::NewText() const {
  gfx::TextCommand cmd;
  cmd.text = list_.TakeText();
  cmd.sprites = list_.TakeSprites();
  return cmd;
}

// An id of 0, or one that no longer resolves, gives an empty string.
std::string SourcePath(const World& world, const gfx::DrawItem& item) {
  const Node* node = item.source != 0 ? world.Resolve(item.source) : nullptr;
  return node != nullptr ? node->Path() : std::string();
}

// --- Camera -----------------------------------------------------------------

gfx::Rect Camera::PixelRect() const {
  // The viewport is given as fractions with y counted from the bottom, while pixel rows count from
  // the top. For y 0 and height 0.5 on a screen 1136 high, the top edge is (1 - 0 - 0.5) x 1136 =
  // 568, the lower half.
  const float w = static_cast<float>(GetWorld().ScreenWidth());
  const float h = static_cast<float>(GetWorld().ScreenHeight());
  return {viewport.x * w, (1.0f - viewport.y - viewport.h) * h, viewport.w * w, viewport.h * h};
}

float Camera::Aspect() const {
  const gfx::Rect r = PixelRect();
  // An empty viewport gives 1, which avoids dividing by zero.
  return r.h > 0.0f ? r.w / r.h : 1.0f;
}

Mat4 Camera::ViewMatrix() const { return GetNode().WorldMatrix().AffineInverse(); }

Mat4 Camera::ProjectionMatrix() const {
  if (orthographic) {
    // orthographicSize is half the visible height. The width follows from the shape of the
    // viewport.
    const float hh = orthographicSize, hw = orthographicSize * Aspect();
    return Mat4::Orthographic(-hw, hw, -hh, hh, nearClipPlane, farClipPlane);
  }
  return Mat4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

// The view step is kept apart from the projection because the returned z is the distance in front
// of the camera, which ScreenToWorldPoint needs to find the way back. A point behind the camera
// gets x and y as well, and just its negative z gives it away.
Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 v = ViewMatrix().TransformPoint(world);
  const Vec4 clip = ProjectionMatrix().Transform(Vec4{v.x, v.y, v.z, 1.0f});
  // Keeps the divisions below from dividing by zero for a point level with the camera, whose
  // coordinates then become very large.
  const float w = std::abs(clip.w) > 1e-9f ? clip.w : 1e-9f;
  const gfx::Rect r = PixelRect();
  return {r.x + (clip.x / w + 1.0f) * 0.5f * r.w, r.y + (1.0f - clip.y / w) * 0.5f * r.h, -v.z};
}

// Undoes WorldToScreenPoint: x and y are pixels and z is the distance from the camera. In an empty
// viewport the middle is used.
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const gfx::Rect r = PixelRect();
  const float nx = r.w > 0.0f ? (screen.x - r.x) / r.w * 2.0f - 1.0f : 0.0f;
  const float ny = r.h > 0.0f ? 1.0f - (screen.y - r.y) / r.h * 2.0f : 0.0f;
  Vec3 v;
  if (orthographic) {
    v = {nx * orthographicSize * Aspect(), ny * orthographicSize, -screen.z};
  } else {
    // Dividing by 360 halves the angle and converts degrees to radians in one go. For 60 degrees
    // this is tan(30°), about 0.577, so at distance 10 the view reaches 5.77 up and down.
    const float t = std::tan(fieldOfView * std::numbers::pi_v<float> / 360.0f);
    v = {nx * screen.z * t * Aspect(), ny * screen.z * t, -screen.z};
  }
  return GetNode().WorldMatrix().TransformPoint(v);
}

// Casts a ray from the near to the far plane and moves it into the node's own space, where the
// rectangle lies flat at z = 0. Rotation and scale are then dealt with by the matrix, and the test
// is against the plain size. The result is the hit point in world space.
std::optional<Vec3> Camera::PickRect(const Node& node, Vec2 screen) const {
  const Vec3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
  const Vec3 farPoint = ScreenToWorldPoint({screen.x, screen.y, farClipPlane});
  const Mat4 toLocal = node.WorldMatrix().AffineInverse();
  const Vec3 a = toLocal.TransformPoint(nearPoint), b = toLocal.TransformPoint(farPoint);
  if (std::abs(b.z - a.z) < 1e-9f) return std::nullopt;  // the ray runs along the rectangle's plane
  // The share of the way from near to far at which z reaches 0: from a.z = 4 to b.z = -6 it is 4 /
  // 10 = 0.4. Values outside 0 to 1 lie in front of the near plane or beyond the far one.
  const float t = -a.z / (b.z - a.z);
  if (t < 0.0f || t > 1.0f) return std::nullopt;
  const Vec3 hit = a + (b - a) * t;
  const Vec2 half = node.transform.size * 0.5f;
  if (std::abs(hit.x) > half.x || std::abs(hit.y) > half.y) return std::nullopt;
  return node.WorldMatrix().TransformPoint(hit);
}

// --- Canvas -----------------------------------------------------------------

namespace {

// World::Find without its log line: a missing camera is simply off.
const Node* FindQuietly(const World& world, std::string_view path) {
  // Without a slash, cut is npos and first is the whole path.
  const std::size_t cut = path.find('/');
  const std::string_view first = path.substr(0, cut);
  for (const auto& root : world.Roots()) {
    if (root->Name() != first || root->IsDestroyed()) continue;
    if (cut == std::string_view::npos) return root.get();
    // When this root lacks the child, the loop goes on, so a second root of the same name still
    // gets its turn.
    if (const Node* n = root->FindChild(path.substr(cut + 1))) return n;
  }
  return nullptr;
}

}  // namespace

const Camera* Canvas::BoundCamera() const {
  if (camera.empty()) return nullptr;
  const World& world = GetWorld();
  // The id found earlier is tried first, which saves the search by path on each frame. When it
  // does not resolve, the path is searched again, so a camera created later is picked up.
  const Node* node = cameraId_ != 0 ? world.Resolve(cameraId_) : nullptr;
  if (node == nullptr) {
    node = FindQuietly(world, camera);
    cameraId_ = node != nullptr ? node->Id() : 0;
  }
  // A node already marked as destroyed can still resolve, so the mark is checked before its camera
  // is used.
  return node != nullptr && !node->IsDestroyed() ? node->GetComponent<Camera>() : nullptr;
}

// --- frame building ---------------------------------------------------------

namespace {

// A drawable together with the clip, alpha and glow that its ancestors add up to. They are stored
// at gathering time because drawing happens later, outside the walk.
struct Item {
  Drawable* drawable;
  std::optional<gfx::Rect> clip;
  float alpha = 1.0f;
  float glow = 0.0f;
  int order = 0;        // gathering order, the tie-break that keeps sorts stable
  float distance = 0;   // from the camera, for cameras that sort by depth
  bool inCanvas = false;
};

// A null camera alone is ambiguous, so cameraOff separates a canvas that needs no camera from one
// whose camera is missing or off.
struct CanvasPass {
  Canvas* canvas = nullptr;
  int order = 0;
  const Camera* camera = nullptr;  // the camera it is bound to, while that camera draws
  bool cameraOff = false;          // bound to a camera that is off: not drawn
  std::vector<Item> items;
};

// std::sort with an explicit tie-break: stable without stable_sort's buffer.
template <class T, class Key>
void SortStable(std::vector<T>& v, std::size_t count, Key key) {
  // The key has to end in a unique number such as the gathering order, or equal items could change
  // places between frames. The count leaves out entries beyond those in use.
  std::sort(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(count), [&key](const T& a, const T& b) {
    return key(a) < key(b);
  });
}

}  // namespace

// Lives as long as its RenderScratch, so the vectors keep their memory from frame to frame.
struct RenderScratch::Data {
  std::vector<Camera*> cameras;
  std::vector<Item> worldItems;
  std::vector<CanvasPass> canvases;  // the first `canvasCount` are this frame's
  std::size_t canvasCount = 0;
  std::vector<Item> cameraItems;

  void Reset() {
    cameras.clear();
    worldItems.clear();
    // Passes are emptied but not removed, which keeps the memory of their item lists. This has to
    // happen before the count is set to 0.
    for (std::size_t i = 0; i < canvasCount; ++i) canvases[i].items.clear();
    canvasCount = 0;
  }
  // Reuses a pass from an earlier frame or adds one. Adding may move the vector, so references to
  // earlier passes must not be in use. Camera and cameraOff keep their old values until
  // RenderWorld sets them.
  CanvasPass& NewPass(Canvas* canvas) {
    if (canvasCount == canvases.size()) canvases.emplace_back();
    CanvasPass& pass = canvases[canvasCount];
    pass.canvas = canvas;
    // Numbered anew each time, because last frame's sort left the passes in a different order.
    pass.order = static_cast<int>(canvasCount++);
    pass.items.clear();
    return pass;
  }
};

RenderScratch::RenderScratch() : data_(std::make_unique<Data>()) {}
// Defined here, where Data is a complete type, as unique_ptr needs that to delete it.
RenderScratch::~RenderScratch() = default;

namespace {

Mat4 CanvasViewProjection(const Node& canvasNode, float w, float h) {
  // One canvas unit is one pixel, with the origin in the middle. The inverse of the canvas node's
  // own matrix cancels its placement, so moving that node does not move its contents on the
  // screen.
  return Mat4::Orthographic(-w / 2, w / 2, -h / 2, h / 2, -10000.0f, 10000.0f) * canvasNode.WorldMatrix().AffineInverse();
}

std::optional<gfx::Rect> Intersect(std::optional<gfx::Rect> a, gfx::Rect b) {
  // No rectangle means no clip, so the other one applies as it is.
  if (!a) return b;
  const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  const float x1 = std::min(a->x + a->w, b.x + b.w), y1 = std::min(a->y + a->h, b.y + b.h);
  // Rectangles that do not meet give one of zero size: 0 to 10 against 20 to 30 gives x0 = 20, x1
  // = 10, width 0. Returning none instead would mean no clipping at all.
  return gfx::Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// `inCanvas`: under a canvas of either kind (a screen canvas is `pass`).
void Collect(Node& node, CanvasPass* pass, bool inCanvas, std::optional<gfx::Rect> clip, float alpha, float glow,
             RenderScratch::Data& out) {
  // Subtrees without any role are skipped whole, so RefreshRoles has to run before the walk.
  if (node.SubtreeRoles() == 0 || !node.ActiveInHierarchy() || node.IsDestroyed()) return;
  if (node.ComponentRoles() == 0) {
    for (const auto& child : node.Children()) Collect(*child, pass, inCanvas, clip, alpha, glow, out);
    return;
  }
  // Settles the pass, clip, alpha and glow before any drawable of this node is stored, so an Image
  // listed ahead of a CanvasGroup still gets its alpha. The values are parameters passed by copy,
  // so changes reach the children but not the siblings.
  for (const auto& owned : node.Components()) {
    Component* c = owned.get();
    if (c->Roles() == 0 || !c->Enabled() || c->IsDestroyed()) continue;
    if ((c->Roles() & Component::kRoleCamera) != 0) out.cameras.push_back(static_cast<Camera*>(c));
    if ((c->Roles() & Component::kRoleCanvas) != 0) inCanvas = true;
    if ((c->Roles() & Component::kRoleCanvas) != 0 && pass == nullptr) {
      auto* canvas = static_cast<Canvas*>(c);
      // A canvas inside a canvas draws with its outer one, so the passes
      // list does not grow while this pass is being filled.
      if (!canvas->worldSpace) pass = &out.NewPass(canvas);
    }
    // Clips work in screen space, so they apply under a screen canvas and are left out for world
    // items.
    if ((c->Roles() & Component::kRoleClip) != 0 && pass != nullptr) {
      if (auto rect = ScreenRect(node)) clip = Intersect(clip, *rect);
    }
    if ((c->Roles() & Component::kRoleGroup) != 0) {
      const auto* group = static_cast<const CanvasGroup*>(c);
      // Nested groups multiply their alpha, so 0.5 inside 0.5 gives 0.25, while for glow the
      // strongest one counts.
      alpha *= group->alpha;
      glow = std::max(glow, group->glow);
    }
  }
  for (const auto& owned : node.Components()) {
    Component* c = owned.get();
    if ((c->Roles() & Component::kRoleDraw) == 0 || !c->Enabled() || c->IsDestroyed()) continue;
    std::vector<Item>& list = pass != nullptr ? pass->items : out.worldItems;
    // The order number is the place in its own list. Parents are stored before their children, so
    // at equal sorting order children draw on top.
    list.push_back(Item{static_cast<Drawable*>(c), clip, alpha, glow, static_cast<int>(list.size()), 0.0f, inCanvas});
  }
  for (const auto& child : node.Children()) Collect(*child, pass, inCanvas, clip, alpha, glow, out);
}

// Starts at the node itself and passes over world-space canvases, so a node under nothing else
// gives null.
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

// The camera a canvas is bound to while that camera draws; null when the
// canvas is bound to none, or (with cameraOff set) when its camera is off.
const Camera* BoundCamera(const Canvas& canvas, bool& cameraOff) {
  const Camera* camera = canvas.BoundCamera();
  // A path that leads to no camera also counts as off. Such a canvas is not drawn, where it might
  // otherwise turn into an overlay on top of everything.
  cameraOff = !canvas.camera.empty() && (camera == nullptr || !camera->Enabled() || !camera->GetNode().ActiveInHierarchy());
  return cameraOff ? nullptr : camera;
}

void DrawPass(const CanvasPass& pass, gfx::DrawList& out, float w, float h) {
  const Camera* camera = pass.camera;
  const gfx::Rect screen{0, 0, w, h};
  // A canvas bound to a camera stays inside its viewport.
  const gfx::Rect scissor = camera != nullptr ? camera->PixelRect() : screen;
  // The projection is that of the canvas even when a camera is bound. The camera decides when the
  // canvas draws and where it is cut off, not how it is projected.
  DrawContext ctx(out, CanvasViewProjection(pass.canvas->GetNode(), w, h), screen, nullptr);
  for (const Item& item : pass.items) {
    ctx.SetClip(camera != nullptr ? Intersect(item.clip, scissor) : item.clip);
    ctx.SetAlpha(item.alpha);
    ctx.SetGlow(item.glow);
    ctx.SetInCanvas(item.inCanvas);
    item.drawable->Draw(ctx);
  }
}

// The camera's own drawables, then the canvases bound to it, all inside
// its render target when it has one.
void DrawCamera(Camera& camera, const std::vector<Item>& items, RenderScratch::Data& scratch, gfx::DrawList& out, float w,
                float h) {
  const gfx::Rect rect = camera.PixelRect();
  const bool offScreen = camera.targetTexture != gfx::kNoTexture;
  const std::uint64_t id = camera.GetNode().Id();
  // Has to come before the clear, so that the clear goes to the texture and not to the screen.
  if (offScreen) out.items.push_back(gfx::DrawItem{gfx::TargetCommand{camera.targetTexture, std::nullopt}, id});
  if (camera.clearFlags == CameraClear::SolidColor) out.items.push_back(gfx::DrawItem{gfx::ClearCommand{rect, camera.backgroundColor}, id});
  const Mat4 view = camera.ViewMatrix();
  DrawContext ctx(out, camera.ProjectionMatrix() * view, rect, &camera);
  std::vector<Item>& seen = scratch.cameraItems;
  // All cameras share this list, so what the previous one saw is removed first.
  seen.clear();
  for (const Item& item : items) {
    if (!camera.SeesLayer(item.drawable->GetNode().layer)) continue;
    // Stored as a copy because the distance set next differs from camera to camera.
    seen.push_back(item);
    // Distance along the view direction; farther draws first when sorting.
    if (camera.sortByDepth) seen.back().distance = -view.TransformPoint(item.drawable->GetNode().WorldPosition()).z;
  }
  if (camera.sortByDepth) {
    // The sorting order goes first, then the distance negated so that farther comes earlier: -12
    // sorts before -5. Cameras that do not sort by depth keep the order made in RenderWorld.
    SortStable(seen, seen.size(), [](const Item& i) { return std::tuple{i.drawable->sortingOrder, -i.distance, i.order}; });
  }
  for (const Item& item : seen) {
    // A camera draws only inside its viewport.
    ctx.SetClip(Intersect(item.clip, rect));
    ctx.SetAlpha(item.alpha);
    ctx.SetGlow(item.glow);
    ctx.SetInCanvas(item.inCanvas);
    item.drawable->Draw(ctx);
  }
  // The passes are already sorted, so canvases bound to the same camera keep their order among
  // themselves.
  for (std::size_t i = 0; i < scratch.canvasCount; ++i)
    if (scratch.canvases[i].camera == &camera) DrawPass(scratch.canvases[i], out, w, h);
  // An empty target command ends the redirection, so whatever follows goes to the screen again.
  if (offScreen) out.items.push_back(gfx::DrawItem{gfx::TargetCommand{}, id});
}

}  // namespace

void RenderWorld(World& world, gfx::DrawList& out) {
  // The scratch lasts for this call alone. A caller that draws frame after frame saves allocations
  // by keeping its own and using the other overload.
  RenderScratch scratch;
  RenderWorld(world, out, scratch);
}

void RenderWorld(World& world, gfx::DrawList& out, RenderScratch& scratch) {
  RenderScratch::Data& data = scratch.Get();
  data.Reset();
  // Collect skips nodes by their stored roles, so a drawable added since the last frame would be
  // missed without this.
  world.RefreshRoles();
  for (const auto& root : world.Roots()) Collect(*root, nullptr, false, std::nullopt, 1.0f, 0.0f, data);

  // Insertion sort: a handful of cameras, stable among equal depths, no allocation.
  std::vector<Camera*>& cams = data.cameras;
  for (std::size_t i = 1; i < cams.size(); ++i)
    for (std::size_t j = i; j > 0 && cams[j]->depth < cams[j - 1]->depth; --j) std::swap(cams[j], cams[j - 1]);
  SortStable(data.worldItems, data.worldItems.size(), [](const Item& i) { return std::pair{i.drawable->sortingOrder, i.order}; });
  SortStable(data.canvases, data.canvasCount, [](const CanvasPass& p) { return std::pair{p.canvas->sortingOrder, p.order}; });
  // Has to be done before any camera draws, since DrawCamera picks its canvases by pass.camera and
  // old passes still hold last frame's value.
  for (std::size_t i = 0; i < data.canvasCount; ++i) {
    CanvasPass& pass = data.canvases[i];
    pass.camera = BoundCamera(*pass.canvas, pass.cameraOff);
  }
  const float w = static_cast<float>(world.ScreenWidth()), h = static_cast<float>(world.ScreenHeight());
  for (Camera* camera : cams) DrawCamera(*camera, data.worldItems, data, out, w, h);
  // Canvases bound to no camera cover all cameras. Those whose camera is off match neither loop
  // and stay undrawn.
  for (std::size_t i = 0; i < data.canvasCount; ++i)
    if (data.canvases[i].camera == nullptr && !data.canvases[i].cameraOff) DrawPass(data.canvases[i], out, w, h);
}

namespace {

template <class Pred>
bool AnyGroup(const Node& node, Pred pred) {
  // Looks at the node itself and all its ancestors, up to the first enabled group that matches.
  // The stored roles let nodes without a group be passed over without going through their
  // components.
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

// One group that forbids it is enough, and a group further in cannot allow it again. With no
// groups at all the answer is yes.
bool GroupsAllowInteraction(const Node& node) {
  return !AnyGroup(node, [](const CanvasGroup& g) { return !g.interactable; });
}

bool GroupsBlockRaycasts(const Node& node) {
  return !AnyGroup(node, [](const CanvasGroup& g) { return !g.blocksRaycasts; });
}

std::optional<gfx::Rect> ScreenRect(const Node& node) {
  // Nodes outside a screen canvas have no fixed rectangle on the screen, so the answer is none.
  const Canvas* canvas = ScreenCanvasOf(node);
  if (canvas == nullptr) return std::nullopt;
  const World& world = node.GetWorld();
  // DrawContext needs a list to be built, but it is used here just for its projection and nothing
  // is added.
  gfx::DrawList unused;
  const DrawContext ctx(unused, CanvasViewProjection(canvas->GetNode(), static_cast<float>(world.ScreenWidth()),
                                                      static_cast<float>(world.ScreenHeight())),
                        gfx::Rect{0, 0, static_cast<float>(world.ScreenWidth()), static_cast<float>(world.ScreenHeight())},
                        nullptr);
  const auto corners = ctx.RectCorners(node, node.transform.size);
  if (!corners) return std::nullopt;
  // Takes the upright box around the four corners. For a rotated node it is larger than the shape:
  // a square of 100 turned by 45 degrees gives about 141 x 141.
  float x0 = corners->at(0).x, x1 = x0, y0 = corners->at(0).y, y1 = y0;
  for (const Vec2& p : *corners) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return gfx::Rect{x0, y0, x1 - x0, y1 - y0};
}

// Tests geometry alone: the camera's viewport, the node's rectangle and the clips above it.
// Whether the node is active or its groups let the pointer through is not looked at. A node
// outside a screen canvas is never hit.
bool HitTest(const Node& node, Vec2 p) {
  // Edges count as inside, so a point on the border shared by two nodes hits both.
  const auto inside = [&p](const gfx::Rect& r) { return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h; };
  if (const Canvas* canvas = ScreenCanvasOf(node); canvas != nullptr && !canvas->camera.empty()) {
    // A canvas bound to a camera is hit only while that camera draws, inside its viewport.
    bool off = false;
    const Camera* camera = BoundCamera(*canvas, off);
    if (camera == nullptr || !inside(camera->PixelRect())) return false;
  }
  const auto rect = ScreenRect(node);
  if (!rect || !inside(*rect)) return false;
  // Starts at the parent because a clip on the node itself has the same rectangle that was just
  // tested.
  for (const Node* n = node.Parent(); n != nullptr; n = n->Parent()) {
    for (const auto& c : n->Components()) {
      if ((c->Roles() & Component::kRoleClip) != 0 && c->Enabled()) {
        const auto clip = ScreenRect(*n);
        // A clip whose rectangle cannot be worked out is passed over, as Collect does when
        // drawing.
        if (clip && !inside(*clip)) return false;
      }
    }
  }
  return true;
}

}  // namespace tomira::platform
