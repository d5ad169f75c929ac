#include "ui/screens/veil_stack.h"

#include <algorithm>
#include <cstddef>
#include <typeinfo>

#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/rect_transform.h"
#include "platform/render/geometry.h"
#include "platform/scene/node.h"
#include "ui/screens/widgets/layer_veil.h"

namespace orvik::ui {

namespace {

// Within a unit, as a stretched rectangle over a scaled screen may round.
constexpr float Slack = 1.0F;

// A veil stands over a good part of the screen: the whole of it, or a panel's place.
constexpr float ScreenShare = 0.25F;
// From this alpha on a fill is a ground that hides, not a veil that dims.
constexpr float GroundAlpha = 0.93F;
// An upper veil dims for a lower one that it covers all but an edge of.
constexpr float CoverShare = 0.9F;

float Area(const platform::Rect& r) { return std::max(r.width, 0.0F) * std::max(r.height, 0.0F); }

// Whether `outer` covers `share` of `inner`.
bool Covers(const platform::Rect& outer, const platform::Rect& inner, float share) {
  const platform::Rect common = outer.Intersect(inner);
  return Area(inner) > 0 && Area(common) >= share * Area(inner) - Slack * (inner.width + inner.height);
}

// A graphic that draws one colour over its whole rectangle: a plain one, or an image of no picture or
// of the theme's white.
bool IsFlatFill(const platform::Graphic& graphic) {
  if (typeid(graphic) == typeid(platform::Graphic)) return true;
  if (typeid(graphic) != typeid(platform::CanvasImage)) return false;
  const auto& image = static_cast<const platform::CanvasImage&>(graphic);
  return image.Type() == platform::ImageType::Simple &&
         (image.SpriteName().empty() || image.SpriteName() == "white");
}

// What the groups above a graphic make of it: the alpha they draw it with, and whether they let it
// take taps.
struct Groups {
  float alpha = 1.0F;
  bool taps = true;
};

// Whether a node holds its layer's canvas, whose group the screens switch off for a moment to take no
// taps at all, as while a battle is switched to.
bool HoldsLayerCanvas(const platform::Node& node) {
  const auto* canvas = node.GetComponent<platform::Canvas>();
  return canvas != nullptr && canvas->IsRoot();
}

Groups GroupsOf(const platform::Node& node) {
  Groups out;
  for (const platform::Node* at = &node; at != nullptr; at = at->Parent()) {
    auto* group = at->GetComponent<platform::CanvasGroup>();
    if (group == nullptr || !group->Enabled()) continue;
    out.alpha *= group->Alpha();
    // A veil whose whole layer takes no taps for a moment is still the layer's veil; a group inside the
    // layer that lets the taps through makes a tint of its fills.
    if (!HoldsLayerCanvas(*at)) out.taps = out.taps && group->BlocksRaycasts();
    if (group->IgnoreParentGroups()) break;
  }
  return out;
}

// Visits the active branches under `node` in depth-first pre-order, but for those set aside.
template <class F>
void Walk(const platform::Node& node, std::span<const platform::Node* const> aside, F& visit) {
  if (!node.ActiveInHierarchy() || std::ranges::find(aside, &node) != aside.end()) return;
  visit(node);
  for (std::size_t i = 0; i < node.ChildCount(); ++i) Walk(node.Child(i), aside, visit);
}

// The canvas that draws the graphic in its own turn: its own canvas, or the nearest one above drawn apart.
platform::Canvas* DrawingCanvas(const platform::Graphic& graphic) {
  platform::Canvas* canvas = graphic.OwnerCanvas();
  while (canvas != nullptr && !canvas->DrawsApart()) canvas = canvas->ParentCanvas();
  return canvas;
}

// One open veil, with what places it among the others as they are drawn.
struct Open {
  platform::Graphic* graphic = nullptr;
  platform::Rect rect;
  int sortOrder = 0;
  std::size_t enabledAt = 0;  // ties of sort order go in the order the canvases came
  const platform::Node* canvas = nullptr;
  std::vector<std::size_t> path;  // the sibling indices from the canvas's node down
};

std::vector<std::size_t> PathFrom(const platform::Node* top, const platform::Node& node) {
  std::vector<std::size_t> path;
  for (const platform::Node* at = &node; at != nullptr && at != top; at = at->Parent())
    path.push_back(at->SiblingIndex());
  std::ranges::reverse(path);
  return path;
}

bool DrawnBefore(const Open& a, const Open& b) {
  if (a.sortOrder != b.sortOrder) return a.sortOrder < b.sortOrder;
  if (a.canvas != b.canvas) return a.enabledAt < b.enabledAt;
  return std::ranges::lexicographical_compare(a.path, b.path);
}

}  // namespace

platform::Rect VeilStack::ScreenOf(const platform::Graphic& graphic) const {
  platform::Canvas* canvas = graphic.OwnerCanvas();
  if (canvas == nullptr) return {};
  const platform::Rect screen = platform::RectTransform::Of(canvas->RootCanvas()->OwnerNode()).WorldBounds();
  // A canvas just switched on is fitted to the screen at its first drawing.
  return screen.Empty() ? _screen : screen;
}

platform::Rect VeilStack::DrawnRect(const platform::Graphic& graphic) const {
  const platform::Rect screen = ScreenOf(graphic);
  platform::Rect rect = graphic.Rectangle().WorldBounds();
  platform::Canvas* canvas = graphic.OwnerCanvas();
  if (rect.Empty() && canvas != nullptr && &canvas->RootCanvas()->OwnerNode() == &graphic.OwnerNode())
    rect = screen;  // a veil that is a canvas of its own, not yet fitted
  for (const platform::Node* at = graphic.OwnerNode().Parent(); at != nullptr; at = at->Parent()) {
    const platform::RectTransform* place = platform::RectTransform::Find(*at);
    if (place == nullptr) continue;
    if (place->NodeMask() != nullptr && place->NodeMask()->IsActiveAndEnabled())
      rect = rect.Intersect(place->WorldBounds());
    if (place->NodeCanvas() != nullptr && place->NodeCanvas()->IsRoot()) break;
  }
  return rect.Intersect(screen);
}

const VeilStack::Held* VeilStack::Find(const platform::Graphic& graphic) const {
  for (const Held& held : _held)
    if (held.graphic.Get() == &graphic) return &held;
  return nullptr;
}

platform::Color VeilStack::DimOf(const platform::Graphic& graphic) const {
  const Held* held = Find(graphic);
  return held != nullptr ? held->dim : graphic.GetColor();
}

bool VeilStack::IsOpenVeil(const platform::Graphic& graphic) const {
  if (!graphic.IsActiveAndEnabled() || !IsFlatFill(graphic) || graphic.Mask() != nullptr) return false;
  // A translucent dim: a ground as good as opaque (a panel's place covered) hides what lies beneath
  // rather than dimming it, and a clear graphic only takes taps.
  const float alpha = DimOf(graphic).a;
  if (alpha <= 0.0F || alpha >= GroundAlpha) return false;
  // A layer faded out, or fading in, lays no veil yet.
  const Groups groups = GroupsOf(graphic.OwnerNode());
  if (groups.alpha < 0.5F) return false;
  if (graphic.OwnerNode().GetComponent<LayerVeil>() != nullptr) return true;
  // A tint laid over a picture lets the taps through; a layer's veil takes them.
  if (!graphic.RaycastTarget() || !groups.taps) return false;
  return Covers(DrawnRect(graphic), ScreenOf(graphic), ScreenShare);
}

void VeilStack::Arrange(std::span<platform::Node* const> layers,
                        std::span<const platform::Node* const> aside) {
  // A veil whose colour was set anew since it was held (its layer laid it again) is its owner's.
  std::erase_if(_held, [](const Held& held) {
    platform::Graphic* graphic = held.graphic.Get();
    return graphic == nullptr || graphic->GetColor() != held.laid;
  });

  // The screen, for the canvases not fitted to it yet: the largest of the layers' canvases.
  for (platform::Node* layer : layers) {
    if (layer == nullptr) continue;
    const platform::RectTransform* place = platform::RectTransform::Find(*layer);
    if (place != nullptr && Area(place->WorldBounds()) > Area(_screen)) _screen = place->WorldBounds();
  }

  // The layers are root canvases, so that no graphic is met twice.
  std::vector<Open> open;
  const auto& enabled = platform::Canvas::AllEnabled();
  auto visit = [&](const platform::Node& node) {
    const platform::RectTransform* rect = platform::RectTransform::Find(node);
    platform::Graphic* graphic = rect != nullptr ? rect->NodeGraphic() : nullptr;
    if (graphic == nullptr || !IsOpenVeil(*graphic)) return;
    platform::Canvas* canvas = DrawingCanvas(*graphic);
    if (canvas == nullptr) return;
    const auto at = std::ranges::find(enabled, canvas);
    open.push_back({graphic, DrawnRect(*graphic), canvas->SortOrder(),
                    static_cast<std::size_t>(at - enabled.begin()), &canvas->OwnerNode(),
                    PathFrom(&canvas->OwnerNode(), node)});
  };
  for (platform::Node* layer : layers)
    if (layer != nullptr) Walk(*layer, aside, visit);
  std::ranges::stable_sort(open, DrawnBefore);

  // A veil is clear where an open veil drawn after it covers it: that one dims the game and this
  // veil's layer together. A veil that stands inside a wider one beneath, as a dialog's over a part of
  // a panel's place, lays only the dim it adds to that one's, so that the game is dimmed once there too.
  std::vector<float> laid(open.size());
  for (std::size_t i = 0; i < open.size(); ++i) {
    laid[i] = DimOf(*open[i].graphic).a;
    for (std::size_t j = i + 1; j < open.size() && laid[i] > 0; ++j)
      if (Covers(open[j].rect, open[i].rect, CoverShare)) laid[i] = 0;
  }
  // How deep the game stands dimmed over each veil's place once it is laid.
  std::vector<float> depth(laid);
  for (std::size_t j = 0; j < open.size(); ++j) {
    if (laid[j] <= 0) continue;
    for (std::size_t i = j; i-- > 0;) {
      if (laid[i] <= 0 || !Covers(open[i].rect, open[j].rect, CoverShare)) continue;
      laid[j] = std::max(0.0F, 1.0F - (1.0F - laid[j]) / (1.0F - depth[i]));
      depth[j] = std::max(depth[j], depth[i]);
      break;
    }
  }

  // The veils held that lay their own dim again: uncovered, closed, or no longer among the layers.
  for (auto it = _held.begin(); it != _held.end();) {
    platform::Graphic* graphic = it->graphic.Get();
    const auto at = std::ranges::find_if(open, [&](const Open& o) { return o.graphic == graphic; });
    if (at != open.end() && laid[static_cast<std::size_t>(at - open.begin())] != it->dim.a) {
      ++it;
      continue;
    }
    graphic->SetColor(it->dim);
    it = _held.erase(it);
  }
  for (std::size_t i = 0; i < open.size(); ++i) {
    platform::Graphic& graphic = *open[i].graphic;
    const platform::Color dim = DimOf(graphic);
    if (laid[i] == dim.a) continue;
    const platform::Color color = platform::WithAlpha(dim, laid[i]);
    if (Find(graphic) == nullptr) _held.push_back({generic::Ref<platform::Graphic>(&graphic), dim, color});
    for (Held& held : _held)
      if (held.graphic.Get() == &graphic) held.laid = color;
    graphic.SetColor(color);
  }
}

void VeilStack::Release() {
  for (const Held& held : _held)
    if (platform::Graphic* graphic = held.graphic.Get()) graphic->SetColor(held.dim);
  _held.clear();
}

}  // namespace orvik::ui
