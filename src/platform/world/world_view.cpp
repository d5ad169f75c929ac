/*
 * Draws a world by taking its cameras in turn: each one is sized, its listeners are told, its
 * background is cleared, and what it sees is sorted and sent to the renderer. Renderables gather
 * in one shared draw list, while world canvases bring their own, so the list is flushed whenever a
 * canvas comes up. The frame and camera events belong to the process, not to one view. Statistics
 * start again at each Draw.
 */
#include "platform/world/world_view.h"

#include <algorithm>
#include <variant>

#include "platform/canvas/canvas.h"
#include "platform/render/depth_sort.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/world/camera.h"
#include "platform/world/camera_render_listener.h"
#include "platform/world/world_renderable.h"

namespace orvik::platform {

namespace {

// A renderable or a world canvas, waiting to be ordered.
struct Drawable {
  // Exactly one of the two pointers is set, and the drawing loop tells the kinds apart by it.
  WorldRenderable* renderable = nullptr;
  Canvas* canvas = nullptr;
  int order = 0;
};

// Tells the listeners beside `camera`, in the order they were added. Indexing copes with a
// listener that adds components while it is told.
template <class F>
void TellListeners(Camera& camera, F&& tell) {
  const Node& node = camera.OwnerNode();
  // The count is read afresh at each step, so a component added at the end during a call is
  // reached as well.
  for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
    Component& component = node.ComponentAt(i);
    if (!component.IsActiveAndEnabled()) continue;
    if (auto* listener = dynamic_cast<ICameraRenderListener*>(&component)) tell(*listener);
  }
}

}  // namespace

generic::Enevt<>& WorldView::BeginFrameRendering() {
  static generic::Enevt<> raised;
  return raised;
}

generic::Enevt<>& WorldView::EndFrameRendering() {
  static generic::Enevt<> raised;
  return raised;
}

generic::Enevt<Camera*>& WorldView::BeginCameraRendering() {
  static generic::Enevt<Camera*> raised;
  return raised;
}

void WorldView::Draw(Renderer& renderer, double seconds, RenderTarget* screen) {
  // Reset here and not in DrawCamera, so a camera drawn on its own adds to the numbers of the last
  // Draw.
  _stats = {};
  BeginFrameRendering().Dispatch();
  for (Camera* camera : Camera::AllOf(_world)) DrawCamera(renderer, *camera, seconds, screen);
  EndFrameRendering().Dispatch();
}

void WorldView::FitCameras() {
  for (Camera* camera : Camera::AllOf(_world)) camera->SetScreenSize(_screen);
}

// Order matters here: size, pre-render listeners, camera event, contents, image effects,
// post-render listeners.
void WorldView::DrawCamera(Renderer& renderer, Camera& camera, double seconds, RenderTarget* screen) {
  RenderTarget* target = camera.TargetTexture() != nullptr ? camera.TargetTexture() : screen;
  if (screen != nullptr) {
    camera.SetScreenSize({screen->Width(), screen->Height()});
  } else {
    camera.SetScreenSize(_screen);
  }
  Rect pixels = camera.PixelRect();
  // Leaves before anyone is told, so a camera with an empty viewport gets neither the pre-render
  // nor the post-render call.
  if (pixels.Empty()) return;
  TellListeners(camera, [&camera](ICameraRenderListener& listener) { listener.OnPreRender(camera); });
  // The listeners may have moved the camera, changed its view or given it another target.
  BeginCameraRendering().Dispatch(&camera);
  // Read again, since values taken before the calls may be stale. If the viewport has become
  // empty, the contents are skipped but the post-render call still follows.
  target = camera.TargetTexture() != nullptr ? camera.TargetTexture() : screen;
  pixels = camera.PixelRect();
  DrawCameraContents(renderer, camera, seconds, target, pixels);
  // Image effects run just for a camera with its own target, in component order, once its contents
  // are drawn.
  if (RenderTarget* own = camera.TargetTexture()) {
    const Node& node = camera.OwnerNode();
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
      Component& component = node.ComponentAt(i);
      if (!component.IsActiveAndEnabled()) continue;
      if (auto* effect = dynamic_cast<ICameraImageEffect*>(&component)) effect->OnRenderImage(renderer, *own);
    }
  }
  TellListeners(camera, [&camera](ICameraRenderListener& listener) { listener.OnPostRender(camera); });
}

// Clears, gathers, culls, sorts and then draws in batches. With clear flags other than SolidColor
// it draws over what the target already holds.
void WorldView::DrawCameraContents(Renderer& renderer, Camera& camera, double seconds, RenderTarget* target,
                                   Rect pixels) {
  if (pixels.Empty()) return;
  ++_stats.cameras;
  // Clear is given no rectangle, so it is used just when the viewport covers the target: on a 256
  // by 256 target, a viewport 128 wide takes the quad instead, which leaves the other half alone.
  const bool wholeOwnTarget = target != nullptr && target == camera.TargetTexture() && pixels.x <= 0 &&
                              pixels.y <= 0 && pixels.width >= static_cast<float>(target->Width()) &&
                              pixels.height >= static_cast<float>(target->Height());
  if (camera.clearFlags == CameraClear::SolidColor && wholeOwnTarget) {
    renderer.Clear(camera.background, target);
  } else if (camera.clearFlags == CameraClear::SolidColor) {
    // A quad over the whole clip space fills exactly the viewport.
    _list.Clear();
    _list.AddRect(nullptr, BlendMode::Alpha, {-1, -1, 2, 2}, {0, 0, 1, 1},
                  Rgba8::From(WithAlpha(camera.background, 1)));
    renderer.Draw(_list, glm::mat4(1), target, pixels);
  }

  std::vector<Drawable> drawables;
  for (WorldRenderable* renderable : WorldRenderable::AllEnabled()) {
    const Node& node = renderable->OwnerNode();
    // The enabled list spans all worlds, so those of other worlds are dropped here.
    if (&node.OwnerWorld() == &_world && camera.Sees(node.Layer()))
      drawables.push_back({renderable, nullptr, renderable->SortingOrder()});
  }
  for (Canvas* canvas : Canvas::AllEnabled()) {
    const Node& node = canvas->OwnerNode();
    if (&node.OwnerWorld() != &_world || !canvas->IsRoot() || canvas->RenderMode() != CanvasRenderMode::World)
      continue;
    if (camera.Sees(node.Layer())) drawables.push_back({nullptr, canvas, canvas->SortOrder()});
  }
  std::vector<DepthItem> items;
  items.reserve(drawables.size());
  float nearClip = camera.nearClip;
  float farClip = camera.farClip;
  for (std::size_t i = 0; i < drawables.size(); ++i) {
    const Drawable& d = drawables[i];
    glm::vec3 point = d.renderable != nullptr ? d.renderable->SortPoint() : d.canvas->OwnerNode().Position();
    // One point decides for the whole drawable. In perspective, a near plane of 0.1 drops points
    // nearer than 0.049; an orthographic camera has no near test, but the far one applies to both.
    float depth = camera.DepthOf(point);
    // What lies behind the camera or past its far plane is not drawn.
    if (depth < nearClip * 0.5F - 1e-3F && !camera.orthographic) continue;
    if (depth > farClip) continue;
    // The index leads back into `drawables`, which must not be reordered from here on.
    items.push_back({depth, 0, static_cast<uint32_t>(i)});
  }
  SortBackToFront(items);
  // The sort must be stable to keep far to near within an order: depths 20, 10 and 5 with orders
  // 1, 0 and 0 end up as 10, 5, 20.
  std::stable_sort(items.begin(), items.end(), [&](const DepthItem& a, const DepthItem& b) {
    return drawables[a.item].order < drawables[b.item].order;
  });

  glm::mat4 matrix = camera.ViewProjection();
  const Viewer viewer{camera.OwnerNode().Position(), camera.OwnerNode().Forward(), camera.orthographic};
  // The list may still hold the background quad, which would otherwise be drawn a second time,
  // over or among the contents.
  _list.Clear();
  for (const DepthItem& item : items) {
    const Drawable& d = drawables[item.item];
    if (d.renderable != nullptr) {
      d.renderable->AppendSeen(_list, seconds, viewer);
      ++_stats.renderables;
      continue;
    }
    // A canvas keeps its own list: what came before it is drawn first.
    if (!_list.Empty()) renderer.Draw(_list, matrix, target, pixels);
    // Emptied once drawn, so later renderables start a new batch: two renderables, a canvas with
    // draws and another renderable make three Draw calls.
    _list.Clear();
    if (!d.canvas->Draws().Empty()) renderer.Draw(d.canvas->Draws(), matrix, target, pixels);
    ++_stats.canvases;
  }
  // Sends what was gathered after the last canvas, or everything when there was none.
  if (!_list.Empty()) renderer.Draw(_list, matrix, target, pixels);
}

// Goes through the normal Draw, so the events are raised and the statistics replaced. Cameras with
// their own target draw there and not into the image, and the cameras keep the captured size until
// they are next drawn or fitted.
Outcome<Image> WorldView::Capture(Renderer& renderer, glm::ivec2 size, double seconds, Color background) {
  if (!renderer.HasGl()) return Error{"the world can't be captured without GL"};
  if (size.x <= 0 || size.y <= 0) return Error{"the world can't be captured at an empty size"};
  auto target = RenderTarget::Create(size.x, size.y);
  // Gives the background to the parts of the image that no camera clears.
  renderer.Clear(background, target.get());
  Draw(renderer, seconds, target.get());
  return renderer.ReadPixels(target.get());
}

}  // namespace orvik::platform
