#pragma once

#include <span>
#include <vector>

#include "generic/lifetime/ref.h"
#include "platform/render/color.h"
#include "platform/render/geometry.h"

namespace orvik::platform {
class Graphic;
class Node;
}  // namespace orvik::platform

namespace orvik::ui {

// Keeps the game dimmed once under however many layers stand open over it. A layer's veil is a flat
// translucent fill that takes the taps meant for what lies beneath (or one marked `LayerVeil`) over a
// good part of the screen, the whole of it or a panel's place, wherever it stands: a screen's own, a
// dialog's inside a screen or popup, a popup view's or a popup's ground, the screens' dimming layer. A
// veil that an open veil drawn after it covers, but for an edge, draws clear, still taking its taps, so
// that the upper one dims the game and the layer beneath together; one that stands inside a wider veil
// beneath lays only what it adds to that one's dim. Each gets its own dim back once nothing covers it,
// or it stands in nothing, or its layer closes.
class VeilStack final {
 public:
  VeilStack() = default;
  VeilStack(const VeilStack&) = delete;
  VeilStack& operator=(const VeilStack&) = delete;
  ~VeilStack() { Release(); }

  // Lays the dims of the veils that stand open in the active branches of `layers`, root canvases,
  // leaving out the branches `aside` (the overlays that are no layers, as the busy spinner's).
  void Arrange(std::span<platform::Node* const> layers, std::span<const platform::Node* const> aside = {});
  // Gives every veil held clear its own dim back.
  void Release();

  // Whether `graphic` is a veil standing open over a good part of its screen, or marked as a veil.
  bool IsOpenVeil(const platform::Graphic& graphic) const;

 private:
  struct Held {
    generic::Ref<platform::Graphic> graphic;
    platform::Color dim;   // its own
    platform::Color laid;  // what it lays now: clear, or what it adds to a veil beneath
  };

  // The screen a graphic is drawn on, and where on it the graphic is drawn, within its masks.
  platform::Rect ScreenOf(const platform::Graphic& graphic) const;
  platform::Rect DrawnRect(const platform::Graphic& graphic) const;
  // The colour the veil lays when it is on top.
  platform::Color DimOf(const platform::Graphic& graphic) const;
  const Held* Find(const platform::Graphic& graphic) const;

  std::vector<Held> _held;  // the veils that lay another dim than their own, with theirs
  platform::Rect _screen;   // the largest of the layers' canvases when last arranged
};

}  // namespace orvik::ui
