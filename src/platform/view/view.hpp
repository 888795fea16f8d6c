// What makes a frame's picture: cameras, canvases and drawables.
//
// - Camera: draws every drawable that is not under a screen canvas and whose
//   object's layer is in its culling mask, into its viewport (fractions of
//   the screen, x from the left, y from the bottom). Cameras draw in
//   increasing depth. A camera looks along its local -Z with +Y up;
//   orthographic size is half the viewport height in world units.
// - Canvas: the root of a user interface drawn on top of all cameras, in
//   increasing sort order. Inside a canvas, positions are design pixels
//   from the canvas centre, y up; children draw after (over) their parents.
//   A world-space canvas is drawn by the cameras instead.
// - Drawable: a component that appends draw commands (images, texts,
//   particles, the game's own meshes).
// - RectClip: clips its object's subtree to the object's rectangle.
// - CanvasGroup: multiplies the alpha of everything below it, and can make
//   its subtree ignore the pointer (blocksRaycasts) or refuse to act
//   (interactable), as panels do while they fade. With `glow` above 0 its
//   subtree opts into the renderer's glow pass (titles, lamps, coins).
//
// Screen coordinates everywhere are design pixels with the origin at the
// top left and y down, as in gfx::DrawList.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/gfx/draw_list.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/node.hpp"

namespace tomira::platform {

class World;
class Camera;

// Passed to Drawable::Draw: where the drawable lands on screen.
class DrawContext {
 public:
  DrawContext(gfx::DrawList& list, const Mat4& viewProjection, gfx::Rect viewport, const Camera* camera)
      : list_(list), viewProjection_(viewProjection), viewport_(viewport), camera_(camera) {}

  // World point to screen (design pixels, y down); z is the clip depth
  // (-1 near .. 1 far); nothing when behind the camera.
  std::optional<Vec3> Project(Vec3 world) const;
  // The same, with the clip-space w as the fourth value: what a vertex
  // needs to be textured perspective-correctly (gfx::Vertex::w).
  std::optional<Vec4> ProjectPerspective(Vec3 world) const;
  // The four corners (top left, top right, bottom right, bottom left) of
  // the node's rectangle, on screen; `shift` moves its centre off the
  // node's origin, in the node's own units (x right, y up).
  std::optional<std::array<Vec2, 4>> RectCorners(const Node& node, Vec2 size, Vec2 shift = {}) const;
  // World to clip space, and a clip-space point to the screen as Project
  // gives it: for drawables that project many points of one object.
  const Mat4& ViewProjection() const { return viewProjection_; }
  std::optional<Vec3> ClipToScreen(Vec4 clip) const {
    if (clip.w <= 1e-6f) return std::nullopt;
    const float nx = clip.x / clip.w, ny = clip.y / clip.w, nz = clip.z / clip.w;
    return Vec3{viewport_.x + (nx + 1.0f) * 0.5f * viewport_.w, viewport_.y + (1.0f - ny) * 0.5f * viewport_.h, nz};
  }

  // Appends a textured quad (corners as RectCorners gives them).
  void AddQuad(const std::array<Vec2, 4>& corners, gfx::TextureId texture, gfx::Rect uv, gfx::Color color,
               const Node& source, gfx::BlendMode blend = gfx::BlendMode::Alpha);
  void Add(gfx::DrawCommand command, const Node& source);
  // Commands whose lists and strings reuse an earlier frame's storage:
  // fill them and Add them, and a steady frame allocates nothing.
  gfx::TrianglesCommand NewTriangles() const;
  gfx::TextCommand NewText() const;

  const Camera* GetCamera() const { return camera_; }  // null for screen canvases
  const gfx::Rect& Viewport() const { return viewport_; }
  std::optional<gfx::Rect> Clip() const { return clip_; }
  void SetClip(std::optional<gfx::Rect> clip) { clip_ = clip; }
  // Product of the CanvasGroup alphas above the drawable being drawn.
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha; }
  // Glow of the CanvasGroups above the drawable; given to every command
  // added that has none of its own.
  float Glow() const { return glow_; }
  void SetGlow(float glow) { glow_ = glow; }
  // Whether the drawable sits under a canvas (screen or world space): a
  // user interface element rather than a picture placed in the world.
  bool InCanvas() const { return inCanvas_; }
  void SetInCanvas(bool inCanvas) { inCanvas_ = inCanvas; }

 private:
  gfx::DrawList& list_;
  Mat4 viewProjection_;
  gfx::Rect viewport_;
  const Camera* camera_;
  std::optional<gfx::Rect> clip_;
  float alpha_ = 1.0f;
  float glow_ = 0.0f;
  bool inCanvas_ = false;
};

class Drawable : public Component {
 public:
  Drawable() { AddRole(kRoleDraw); }
  // Drawn in increasing order within a camera or canvas pass, then in
  // hierarchy order.
  int sortingOrder = 0;
  virtual void Draw(DrawContext& context) = 0;
};

enum class CameraClear : int { SolidColor = 0, DepthOnly = 1, Nothing = 2 };

class Camera : public Component {
 public:
  Camera() { AddRole(kRoleCamera); }
  gfx::Rect viewport{0.0f, 0.0f, 1.0f, 1.0f};  // fractions, y from the bottom
  float depth = 0.0f;
  CameraClear clearFlags = CameraClear::SolidColor;
  gfx::Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
  bool orthographic = false;
  float orthographicSize = 5.0f;
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  int cullingMask = -1;  // bit per layer
  // A render target (Renderer::CreateRenderTarget) to draw into instead
  // of the screen; its picture then draws as a texture.
  gfx::TextureId targetTexture = gfx::kNoTexture;
  // Draw what it sees far to near (then by sortingOrder first), for 3D
  // drawables that overlap; off: sortingOrder, then hierarchy order.
  bool sortByDepth = false;

  // The viewport in design pixels (y down).
  gfx::Rect PixelRect() const;
  float Aspect() const;
  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix() const;
  // World point to screen (design pixels, y down); z is the distance in
  // front of the camera in world units.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // Screen point (design pixels, y down) at distance z in front of the
  // camera to a world point.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // Where the pointer at `screen` (design pixels) meets the rectangle of
  // an object placed in 3D (its transform size, centred in its local XY
  // plane), in world space; nothing when it misses.
  std::optional<Vec3> PickRect(const Node& node, Vec2 screen) const;
  bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask & (1 << layer)) != 0; }
};

class Canvas : public Component {
 public:
  Canvas() { AddRole(kRoleCanvas); }
  int sortingOrder = 0;
  bool worldSpace = false;
  // Path of a camera's object: the canvas then draws in that camera's
  // pass, inside its viewport, and is neither drawn nor hit while that
  // camera is off (disabled, inactive or gone).
  std::string camera;

  // The bound camera's component; null when unbound or it cannot be found.
  const Camera* BoundCamera() const;

 private:
  mutable std::uint64_t cameraId_ = 0;
};

class RectClip : public Component {
 public:
  RectClip() { AddRole(kRoleClip); }
};

class CanvasGroup : public Component {
 public:
  CanvasGroup() { AddRole(kRoleGroup); }
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  float glow = 0.0f;  // strength of the glow of everything below; 0: none
};

// False when a CanvasGroup at or above the object refuses interaction.
bool GroupsAllowInteraction(const Node& node);
// False when a CanvasGroup at or above the object lets the pointer through.
bool GroupsBlockRaycasts(const Node& node);

// What RenderWorld gathers each frame, kept so the next frame reuses it.
class RenderScratch {
 public:
  RenderScratch();
  ~RenderScratch();
  RenderScratch(const RenderScratch&) = delete;
  RenderScratch& operator=(const RenderScratch&) = delete;
  struct Data;
  Data& Get() { return *data_; }

 private:
  std::unique_ptr<Data> data_;
};

// Builds the frame: clears and drawables of every camera, then screen
// canvases. With `scratch` its gathering allocates nothing in a steady frame.
void RenderWorld(World& world, gfx::DrawList& out);
void RenderWorld(World& world, gfx::DrawList& out, RenderScratch& scratch);

// The path of the scene object that drew an item ("" when it is gone or
// was the engine).
std::string SourcePath(const World& world, const gfx::DrawItem& item);

// The screen rectangle (design pixels) of a user-interface object under a
// screen canvas: the bounding box of its rectangle. Nothing when the
// object is not under a screen canvas.
std::optional<gfx::Rect> ScreenRect(const Node& node);
// Whether the object, and every RectClip above it, contains the point.
bool HitTest(const Node& node, Vec2 screenPoint);

}  // namespace tomira::platform
