#include "ui/screens/widgets/layer_veil.h"

#include <vector>

#include "platform/canvas/graphic.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "ui/popups/popup.h"
#include "ui/screens/base_view.h"

namespace orvik::ui {

namespace {

// The screen that holds a veil: the nearest view or popup above it, or the top of its hierarchy.
platform::Node& ScreenOf(platform::Node& node) {
  platform::Node* screen = &node;
  for (platform::Node* at = node.Parent(); at != nullptr; at = at->Parent()) {
    screen = at;
    if (at->GetComponent<BaseView>() != nullptr || at->GetComponent<Popup>() != nullptr) break;
  }
  return *screen;
}

}  // namespace

void LayerVeil::Awake() { (void)Dim(); }

void LayerVeil::OnEnable() { Arrange(OwnerNode()); }

void LayerVeil::OnDisable() { Arrange(OwnerNode()); }

void LayerVeil::Describe(platform::Fields<LayerVeil>& /*f*/) {}

void LayerVeil::HoldClear(bool clear) {
  if (_held == clear) return;
  _held = clear;
  Arrange(OwnerNode());
}

platform::Color LayerVeil::Dim() {
  if (!_read) {
    _read = true;
    if (auto* graphic = OwnerNode().GetComponent<platform::Graphic>()) _dim = graphic->GetColor();
  }
  return _dim;
}

void LayerVeil::Lay(bool dim) {
  platform::Color color = Dim();
  auto* graphic = OwnerNode().GetComponent<platform::Graphic>();
  if (graphic == nullptr) return;
  if (!dim || _held) color.a = 0;
  if (graphic->GetColor() != color) graphic->SetColor(color);
}

void LayerVeil::Arrange(platform::Node& node) {
  // In the order they are drawn, so that the last open one is the layer on top.
  std::vector<LayerVeil*> veils =
      ScreenOf(node).GetComponentsInChildren<LayerVeil>(platform::Search::IncludeInactive);
  LayerVeil* top = nullptr;
  for (LayerVeil* veil : veils)
    if (veil->OwnerNode().ActiveInHierarchy()) top = veil;
  for (LayerVeil* veil : veils) veil->Lay(veil == top);
}

}  // namespace orvik::ui
