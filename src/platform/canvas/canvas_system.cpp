#include "platform/canvas/canvas_system.h"

#include <algorithm>
#include <span>

#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout_follower.h"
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
  std::size_t firstRebuilt = SIZE_MAX;  // the first command whose triangles were built again

  void Visit(const Node& node, float alpha, std::int32_t clip, bool blocks, bool top, DrawLook look = {}) {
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
      if (!rect->Look().Plain()) look = look.Under(rect->Look());
      if (Graphic* graphic = rect->NodeGraphic(); graphic != nullptr && graphic->IsActiveAndEnabled()) {
        // What lies wholly outside its masks is not drawn: the rows scrolled out of a list.
        bool hidden =
            clip >= 0 && clips[static_cast<std::size_t>(clip)].Intersect(rect->WorldBounds()).Empty();
        if (alpha > 0 && !hidden) {
          if (graphic->UpdateWorldMesh(alpha, look)) {
            changed = true;
            firstRebuilt = std::min(firstRebuilt, commands.size());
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
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
      Visit(node.Child(i), alpha, clip, blocks, false, look);
  }
};

bool CoversScreen(const Rect& cover, glm::vec2 size) {
  return cover.x <= 0 && cover.y <= 0 && cover.Right() >= size.x && cover.Top() >= size.y;
}

bool Hides(const Canvas& canvas, glm::vec2 size) {
  if (canvas.RenderMode() != CanvasRenderMode::Overlay) return false;
  return CoversScreen(canvas.Draws().OpaqueCover(), size);
}

// The screen area that the commands [from, to) draw over, counting each one's bounds.
float Area(const Canvas::BuildState& built, std::size_t from, std::size_t to) {
  float area = 0;
  for (std::size_t i = from; i < to; ++i) {
    for (const auto& part : built.commands[i].graphic->WorldMesh().parts) {
      const auto& vertices = part.mesh.vertices;
      if (std::ranges::none_of(vertices, [](const Vertex& v) { return v.color.a > 0; })) continue;
      glm::vec2 lo(part.mesh.vertices[0].position), hi = lo;
      for (const Vertex& v : part.mesh.vertices) {
        lo = glm::min(lo, glm::vec2(v.position));
        hi = glm::max(hi, glm::vec2(v.position));
      }
      area += (hi.x - lo.x) * (hi.y - lo.y);
    }
  }
  return area;
}

// Adds the triangles of the commands [from, to) to the list, but for the graphics of `leftOut`. `cover`,
// when given, learns the first of them after which the list hides a screen of `screen` pixels.
void Fill(DrawList& list, const Canvas::BuildState& built, std::size_t from, std::size_t to, glm::vec2 screen,
          std::int32_t* cover = nullptr, std::span<const Graphic* const> leftOut = {}) {
  std::int32_t current = -1;
  for (std::size_t i = from; i < to; ++i) {
    const Canvas::DrawCommand& command = built.commands[i];
    if (std::ranges::find(leftOut, command.graphic) != leftOut.end()) continue;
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
    if (cover != nullptr && *cover < 0 && CoversScreen(list.OpaqueCover(), screen))
      *cover = static_cast<std::int32_t>(i);
  }
  if (current >= 0) list.PopClip();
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
  // What stands itself from the layout does so from the layout just computed, and again once what the
  // first pass moved is laid out: a frame fitted to its rows, then the picture under that frame. With no
  // follower, what a rebuild asked for waits for the next frame, as ever.
  for (int pass = 0; pass < 2 && ILayoutFollower::FollowAll(_world); ++pass)
    LayoutRebuilder::RebuildPending();
  for (Canvas* canvas : canvases) Build(*canvas);
  _stats.canvases = static_cast<int>(canvases.size());
}

void CanvasSystem::Build(Canvas& canvas) {
  Canvas::BuildState& built = canvas.Built();
  // Text is drawn at the screen's pixel size, so a new scale draws it again; a new atlas may bring
  // sprites that images named before it came.
  // A glyph atlas that started over leaves the texts built before it pointing at wiped places.
  CanvasResources& shared = CanvasResources::Shared();
  std::uint64_t resources = shared.Generation();
  if (built.scale != canvas.ScaleFactor() || built.resources != resources ||
      built.glyphs != shared.Glyphs().Generation()) {
    if (built.scale != 0) MarkAllDirty(canvas.OwnerNode());  // not on the first build: all is new
    built.scale = canvas.ScaleFactor();
    built.resources = resources;
    built.glyphs = shared.Glyphs().Generation();
  }
  std::vector<Canvas::DrawCommand> commands;
  std::vector<Rect> clips;
  commands.reserve(built.commands.size());
  built.hits.clear();
  Walker walker{canvas, commands, clips, built.hits, _stats};
  walker.Visit(canvas.OwnerNode(), 1.0F, -1, true, true);
  // The atlas started over while this canvas's texts were drawn: those drawn before are drawn again.
  if (built.glyphs != shared.Glyphs().Generation()) {
    built.glyphs = shared.Glyphs().Generation();
    MarkAllDirty(canvas.OwnerNode());
    commands.clear();
    clips.clear();
    built.hits.clear();
    Walker again{canvas, commands, clips, built.hits, _stats};
    again.Visit(canvas.OwnerNode(), 1.0F, -1, true, true);
    walker.changed = true;
    walker.firstRebuilt = 0;
  }
  bool same = built.valid && !walker.changed && commands == built.commands && clips == built.clips;
  // The leading commands that draw what they drew at the last build.
  std::size_t unchanged = 0;
  if (built.valid) {
    std::size_t limit = std::min({commands.size(), built.commands.size(), walker.firstRebuilt});
    auto sameClip = [&](std::size_t i) {
      return commands[i].clip < 0 || clips[static_cast<std::size_t>(commands[i].clip)] ==
                                         built.clips[static_cast<std::size_t>(built.commands[i].clip)];
    };
    while (unchanged < limit && commands[unchanged] == built.commands[unchanged] && sameClip(unchanged))
      ++unchanged;
  }
  static std::uint64_t stamps = 0;
  built.previousStamp = built.stamp;
  built.stamp = ++stamps;
  built.settled.resize(commands.size());
  for (std::size_t i = unchanged; i < commands.size(); ++i) built.settled[i] = built.stamp;
  built.commands.swap(commands);
  built.clips.swap(clips);
  DrawList& list = built.draws;
  if (!same) {
    ++_stats.listsRebuilt;
    ++built.version;
    list.Clear();
    built.cover = -1;
    Fill(list, built, 0, built.commands.size(), _screen, &built.cover);
    built.valid = true;
  }
  _stats.vertices += static_cast<int>(list.Vertices().size());
  _stats.batches += static_cast<int>(list.Batches().size());
}

void CanvasSystem::Draw(Renderer& renderer, RenderTarget* target) {
  glm::vec2 size = target != nullptr ? glm::vec2(target->Width(), target->Height()) : _screen;
  glm::mat4 matrix = projection::Orthographic(0, size.x, 0, size.y);
  std::vector<Canvas*> canvases = Canvases();
  std::size_t first = FirstSeen(canvases, size);
  if (target == nullptr) {
    if (canvases.empty() || !Hides(*canvases[first], size)) {
      _backdrop = {};  // nothing hides the screen: the picture's memory goes back
    } else if (DrawThroughBackdrop(renderer, *canvases[first], matrix)) {
      ++first;
    }
  }
  for (std::size_t i = first; i < canvases.size(); ++i) {
    Canvas* canvas = canvases[i];
    if (canvas->RenderMode() == CanvasRenderMode::Overlay && !canvas->Draws().Empty())
      renderer.Draw(canvas->Draws(), matrix, target);
  }
}

bool CanvasSystem::DrawThroughBackdrop(Renderer& renderer, const Canvas& canvas, const glm::mat4& matrix) {
  // A picture costs a copy of the screen a frame; it pays where blending the layers it holds costs
  // more, which is what a software rasteriser spends its frames on.
  if (!renderer.HasGl()) return false;
  const Canvas::BuildState& built = canvas.Built();
  Backdrop& backdrop = _backdrop;
  const std::size_t count = built.commands.size();
  bool kept = backdrop.target != nullptr && backdrop.canvas == &canvas && backdrop.size == _screen &&
              backdrop.commands <= count && backdrop.commands > 0 &&
              built.settled[backdrop.commands - 1] <= backdrop.build &&
              std::ranges::all_of(backdrop.textures, [&](const Texture* texture) {
                return texture->ContentStamp() <= backdrop.drawnAt;
              });
  // The leading commands that stood through this build and the one before, the opaque one among them.
  std::size_t steady = 0;
  while (steady < count && built.settled[steady] < built.previousStamp) ++steady;
  // A picture is drawn again when it is stale, and when layers that cover much of the screen have come
  // to stand after what it holds: a small widget that stands for a moment is cheaper drawn than kept.
  bool grows = kept && steady > backdrop.commands &&
               Area(built, backdrop.commands, steady) * 2 >= _screen.x * _screen.y;
  if (!kept || grows) {
    if (built.cover < 0 || steady <= static_cast<std::size_t>(built.cover)) return false;
    if (backdrop.target == nullptr || backdrop.size != _screen) {
      backdrop.target = RenderTarget::Create(static_cast<int>(_screen.x), static_cast<int>(_screen.y), 0);
      backdrop.target->SetName("canvas backdrop");
      backdrop.size = _screen;
    }
    DrawList picture;
    Fill(picture, built, 0, steady, _screen);
    renderer.Clear(Color{0, 0, 0, 0}, backdrop.target.get());
    renderer.Draw(picture, matrix, backdrop.target.get());
    backdrop.canvas = &canvas;
    backdrop.commands = steady;
    backdrop.build = built.stamp;
    backdrop.textures.clear();
    for (const DrawBatch& batch : picture.Batches())
      for (int slot = 0; slot < batch.textureCount; ++slot)
        if (batch.textures[slot] != nullptr) backdrop.textures.push_back(batch.textures[slot]);
    for (const DrawMask& mask : picture.Masks())
      if (mask.texture != nullptr) backdrop.textures.push_back(mask.texture);
    backdrop.drawnAt = Texture::LatestStamp();
    backdrop.restVersion = UINT64_MAX;
  }
  if (backdrop.restVersion != built.version) {
    backdrop.rest.Clear();
    Fill(backdrop.rest, built, backdrop.commands, count, _screen);
    backdrop.restVersion = built.version;
  }
  renderer.Blit(*backdrop.target);
  if (!backdrop.rest.Empty()) renderer.Draw(backdrop.rest, matrix);
  return true;
}

void CanvasSystem::DrawLeavingOut(Renderer& renderer, RenderTarget& target, const glm::mat4& matrix,
                                  std::span<const Graphic* const> leftOut) const {
  const std::vector<Canvas*> canvases = Canvases();
  for (std::size_t i = FirstSeen(canvases, _screen); i < canvases.size(); ++i) {
    const Canvas& canvas = *canvases[i];
    if (canvas.RenderMode() != CanvasRenderMode::Overlay) continue;
    DrawList list;
    Fill(list, canvas.Built(), 0, canvas.Built().commands.size(), _screen, nullptr, leftOut);
    if (!list.Empty()) renderer.Draw(list, matrix, &target);
  }
}

bool CanvasSystem::HidesScreen(RenderTarget* target) const {
  glm::vec2 size = target != nullptr ? glm::vec2(target->Width(), target->Height()) : _screen;
  return std::ranges::any_of(Canvases(), [size](const Canvas* canvas) { return Hides(*canvas, size); });
}

bool CanvasSystem::FramesMayRunAhead() const {
  std::vector<Canvas*> canvases = Canvases();
  if (canvases.empty()) return false;
  const Canvas* hiding = canvases[FirstSeen(canvases, _screen)];
  if (!Hides(*hiding, _screen)) return false;
  for (const Canvas* canvas = hiding; canvas != nullptr; canvas = canvas->ParentCanvas())
    if (canvas->RunsFramesAhead()) return true;
  return false;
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
