#include "platform/canvas/canvas_system.h"

#include <algorithm>

#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout_rebuilder.h"
#include "platform/canvas/rect_transform.h"
#include "platform/frame/frame_loop.h"
#include "platform/render/projection.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/world.h"

namespace orvik::platform {
namespace {

// The walk of one canvas's tree in drawing order.
struct Walker {
  Canvas& canvas;
  std::vector<Canvas::DrawCommand>& commands;
  std::vector<Rect>& clips;
  std::vector<CanvasHit>& hits;
  CanvasStats& stats;
  bool changed = false;

  void Visit(const Node& node, float alpha, std::int32_t clip, bool blocks, bool top) {
    if (!node.ActiveInHierarchy() || node.IsDestroying()) return;
    if (RectTransform* rect = RectTransform::Find(node)) {
      // A nested canvas with a sort order of its own is drawn in its own turn.
      if (Canvas* nested = rect->NodeCanvas();
          !top && nested != nullptr && nested->IsActiveAndEnabled() && nested->OverrideSorting())
        return;
      if (CanvasGroup* group = rect->NodeGroup(); group != nullptr && group->IsActiveAndEnabled()) {
        alpha = group->IgnoreParentGroups() ? group->Alpha() : alpha * group->Alpha();
        blocks = group->IgnoreParentGroups() ? group->BlocksRaycasts() : blocks && group->BlocksRaycasts();
      }
      if (Graphic* graphic = rect->NodeGraphic(); graphic != nullptr && graphic->IsActiveAndEnabled()) {
        // What lies wholly outside its masks is not drawn: the rows scrolled out of a list.
        bool hidden =
            clip >= 0 && clips[static_cast<std::size_t>(clip)].Intersect(rect->WorldBounds()).Empty();
        if (alpha > 0 && !hidden) {
          if (graphic->UpdateWorldMesh(alpha)) {
            changed = true;
            ++stats.meshesRebuilt;
          }
          commands.push_back({graphic, clip, graphic->MeshVersion()});
          ++stats.graphics;
        }
        if (blocks && graphic->RaycastTarget()) {
          hits.push_back({generic::Ref<Graphic>(graphic), clip >= 0,
                          clip >= 0 ? clips[static_cast<std::size_t>(clip)] : Rect{}});
        }
      }
      if (RectMask* mask = rect->NodeMask(); mask != nullptr && mask->IsActiveAndEnabled()) {
        Rect bounds = rect->WorldBounds();
        if (clip >= 0) bounds = clips[static_cast<std::size_t>(clip)].Intersect(bounds);
        clips.push_back(bounds);
        clip = static_cast<std::int32_t>(clips.size() - 1);
      }
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) Visit(node.Child(i), alpha, clip, blocks, false);
  }
};

bool Hides(const Canvas& canvas, glm::vec2 size) {
  if (canvas.RenderMode() != CanvasRenderMode::Overlay) return false;
  const Rect& cover = canvas.Draws().OpaqueCover();
  return cover.x <= 0 && cover.y <= 0 && cover.Right() >= size.x && cover.Top() >= size.y;
}

// The index of the topmost canvas that hides the screen, 0 when none does.
std::size_t FirstSeen(const std::vector<Canvas*>& canvases, glm::vec2 size) {
  for (std::size_t i = canvases.size(); i-- > 0;)
    if (Hides(*canvases[i], size)) return i;
  return 0;
}

void MarkAllDirty(const Node& node) {
  node.ForEachInSubtree(Search::IncludeInactive, [](const Node& n) {
    if (RectTransform* rect = RectTransform::Find(n); rect != nullptr && rect->NodeGraphic() != nullptr)
      rect->NodeGraphic()->SetVerticesDirty();
  });
}

}  // namespace

CanvasSystem::CanvasSystem(World& world) : _world(world) {}

CanvasSystem::~CanvasSystem() { Detach(); }

void CanvasSystem::Attach(FrameLoop& loop) {
  Detach();
  _loop = &loop;
  loop.LateUpdated.Subscribe(this, &CanvasSystem::OnLateUpdate);
  _events.SetClock([&loop] { return loop.Time().unscaledTime; });
}

void CanvasSystem::Detach() {
  if (_loop == nullptr) return;
  _loop->LateUpdated.Unsubscribe(this, &CanvasSystem::OnLateUpdate);
  _loop = nullptr;
  _events.SetClock({});
}

void CanvasSystem::OnLateUpdate(const FrameTime&) {
  Update();
  // Every component has seen this frame's input by now.
  _events.State().EndFrame();
}

std::vector<Canvas*> CanvasSystem::Canvases() const {
  std::vector<Canvas*> out;
  for (Canvas* canvas : Canvas::AllEnabled()) {
    if (&canvas->OwnerNode().OwnerWorld() != &_world || !canvas->IsActiveAndEnabled()) continue;
    if (canvas->DrawsApart()) out.push_back(canvas);
  }
  std::ranges::stable_sort(out, [](Canvas* a, Canvas* b) { return a->SortOrder() < b->SortOrder(); });
  return out;
}

void CanvasSystem::Update() {
  _stats = {};
  auto canvases = Canvases();
  for (Canvas* canvas : canvases) {
    if (!canvas->IsRoot() || canvas->RenderMode() != CanvasRenderMode::Overlay) continue;
    auto* scaler = canvas->OwnerNode().GetComponent<CanvasScaler>();
    float scale = scaler != nullptr && scaler->Enabled() ? scaler->ScaleFor(_screen) : 1.0F;
    if (canvas->ScaleOverride() > 0) scale = canvas->ScaleOverride();
    canvas->FitScreen(_screen, scale);
  }
  LayoutRebuilder::RebuildPending();
  for (Canvas* canvas : canvases) Build(*canvas);
  _stats.canvases = static_cast<int>(canvases.size());
}

void CanvasSystem::Build(Canvas& canvas) {
  Canvas::BuildState& built = canvas.Built();
  // Text is drawn at the screen's pixel size, so a new scale draws it again; a new atlas may bring
  // sprites that images named before it came.
  std::uint64_t resources = CanvasResources::Shared().Generation();
  if (built.scale != canvas.ScaleFactor() || built.resources != resources) {
    if (built.scale != 0) MarkAllDirty(canvas.OwnerNode());  // not on the first build: all is new
    built.scale = canvas.ScaleFactor();
    built.resources = resources;
  }
  std::vector<Canvas::DrawCommand> commands;
  std::vector<Rect> clips;
  commands.reserve(built.commands.size());
  built.hits.clear();
  Walker walker{canvas, commands, clips, built.hits, _stats};
  walker.Visit(canvas.OwnerNode(), 1.0F, -1, true, true);
  bool same = built.valid && !walker.changed && commands == built.commands && clips == built.clips;
  built.commands.swap(commands);
  built.clips.swap(clips);
  DrawList& list = built.draws;
  if (!same) {
    ++_stats.listsRebuilt;
    list.Clear();
    std::int32_t current = -1;
    for (const Canvas::DrawCommand& command : built.commands) {
      if (command.clip != current) {
        if (current >= 0) list.PopClip();
        if (command.clip >= 0) list.PushClip(built.clips[static_cast<std::size_t>(command.clip)]);
        current = command.clip;
      }
      BlendMode blend = command.graphic->Blend();
      list.SetMask(command.graphic->Mask());
      for (const auto& part : command.graphic->WorldMesh().parts) {
        if (!part.mesh.Empty()) list.AddMesh(part.texture, blend, part.mesh);
      }
      list.SetMask(nullptr);
    }
    if (current >= 0) list.PopClip();
    built.valid = true;
  }
  _stats.vertices += static_cast<int>(list.Vertices().size());
  _stats.batches += static_cast<int>(list.Batches().size());
}

void CanvasSystem::Draw(Renderer& renderer, RenderTarget* target) {
  glm::vec2 size = target != nullptr ? glm::vec2(target->Width(), target->Height()) : _screen;
  glm::mat4 matrix = projection::Orthographic(0, size.x, 0, size.y);
  std::vector<Canvas*> canvases = Canvases();
  for (std::size_t i = FirstSeen(canvases, size); i < canvases.size(); ++i) {
    Canvas* canvas = canvases[i];
    if (canvas->RenderMode() == CanvasRenderMode::Overlay && !canvas->Draws().Empty())
      renderer.Draw(canvas->Draws(), matrix, target);
  }
}

bool CanvasSystem::HidesScreen(RenderTarget* target) const {
  glm::vec2 size = target != nullptr ? glm::vec2(target->Width(), target->Height()) : _screen;
  return std::ranges::any_of(Canvases(), [size](const Canvas* canvas) { return Hides(*canvas, size); });
}

Outcome<Image> CanvasSystem::Capture(Renderer& renderer, glm::ivec2 size, Color background) {
  if (!renderer.HasGl()) return Error{"the canvas can't be captured without GL"};
  if (size.x <= 0 || size.y <= 0) return Error{"the canvas can't be captured at an empty size"};
  auto target = RenderTarget::Create(size.x, size.y);
  renderer.Clear(background, target.get());
  Draw(renderer, target.get());
  return renderer.ReadPixels(target.get());
}

Node* CanvasSystem::Raycast(glm::vec2 screen) const {
  auto canvases = Canvases();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    if ((*it)->RenderMode() != CanvasRenderMode::Overlay) continue;
    const auto& hits = (*it)->Hits();
    for (auto hit = hits.rbegin(); hit != hits.rend(); ++hit) {
      if (hit->clipped && !hit->clip.Contains(screen)) continue;
      Graphic* graphic = hit->graphic.Get();
      if (graphic == nullptr || !graphic->IsActiveAndEnabled()) continue;
      RectTransform& rect = graphic->Rectangle();
      if (!rect.ContainsWorldPoint(screen)) continue;
      if (!graphic->HitTest(rect.WorldToLocal(screen))) continue;
      return &graphic->OwnerNode();
    }
  }
  return nullptr;
}

}  // namespace orvik::platform
