#include "ui/screens/widgets/panel_place_cover.h"

#include <algorithm>
#include <vector>

#include <glm/common.hpp>

#include "engine/orientation/orientation.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "ui/popups/popup.h"
#include "ui/screens/base_view.h"
#include "ui/screens/screen_manager.h"

namespace orvik::ui {

namespace {

// The covers shown now, in the order they came; the scene runs on the one game thread.
std::vector<PanelPlaceCover*>& ShownCovers() {
  static std::vector<PanelPlaceCover*> covers;
  return covers;
}

// Whether a popup has stood in the place of the screen marked by the last press since that press.
bool& MarkStood() {
  static bool stood = false;
  return stood;
}

}  // namespace

void PanelPlaceCover::OnEnable() {
  // One that marks by taps waits for a press in its screen.
  if (_marksByTaps) return;
  if (!_counted) ShownCovers().push_back(this);
  _counted = true;
}

void PanelPlaceCover::OnDisable() {
  if (_counted) std::erase(ShownCovers(), this);
  _counted = false;
}

void PanelPlaceCover::TellPress(platform::Node* hit, bool pressed) {
  std::vector<PanelPlaceCover*>& covers = ShownCovers();
  auto unmark = [&covers] {
    for (PanelPlaceCover* cover : covers)
      if (cover->_marksByTaps) cover->_counted = false;
    std::erase_if(covers, [](const PanelPlaceCover* cover) { return cover->_marksByTaps; });
  };
  if (!pressed) {
    // A tap in the screen that asked no popup of its place leaves no mark for the popups the game
    // raises meanwhile.
    if (!MarkStood()) unmark();
    return;
  }
  if (hit != nullptr && hit->GetComponentInParent<Popup>() != nullptr) return;
  // The nearest screen that marks a place: one that marks it by taps is asked; one that marks it
  // while shown marks it already.
  PanelPlaceCover* asked = nullptr;
  for (platform::Node* node = hit; node != nullptr && asked == nullptr; node = node->Parent()) {
    if (auto* cover = node->GetComponent<PanelPlaceCover>()) {
      if (!cover->_marksByTaps) break;
      asked = cover;
    }
  }
  unmark();
  if (asked == nullptr) return;
  covers.push_back(asked);
  asked->_counted = true;
  MarkStood() = false;
}

bool PanelPlaceCover::AnyShown() {
  return std::ranges::any_of(ShownCovers(), [](const PanelPlaceCover* cover) { return cover->_restsFold; });
}

platform::Rect PanelPlaceCover::BesideTheTabColumns(const platform::Rect& place, const platform::Node& on) {
  if (!engine::OR::Landscape()) return place;
  const platform::Node* top = &on;
  for (const platform::Node* up = top; up != nullptr; up = up->Parent())
    if (auto* canvas = up->GetComponent<platform::Canvas>(); canvas != nullptr && canvas->IsRoot()) top = up;
  const platform::RectTransform* whole = platform::RectTransform::Find(*top);
  if (whole == nullptr) return place;
  const platform::Rect screen = whole->WorldBounds();
  const float tab = engine::OR::LandscapeTabPanelWidth();
  const float left = std::max(place.x, screen.x + tab);
  const float right = std::min(place.Right(), screen.Right() - tab);
  if (right <= left) return place;
  return platform::Rect{left, place.y, right - left, place.height};
}

std::optional<platform::Rect> PanelPlaceCover::ShownPlace() {
  if (ShownCovers().empty()) return std::nullopt;
  // A screen laid over the middle (the elite heroes over the bank beside them) is what a popup is asked
  // from while it is current: unless it stands in a place itself, its popups stand in the middle, where
  // they dim it, rather than in the place of the screen it stands beside.
  if (ScreenManager* screens = ScreenManager::Instance()) {
    const model::ViewType type = screens->CurrentView();
    const model::ViewPosition position = screens->GetViewPosition(type);
    const bool overTheMiddle =
        (position == model::ViewPosition::Popup || position == model::ViewPosition::Undefined) &&
        type != model::ViewType::Undefined && type != model::ViewType::GameHUDView &&
        !ScreenManager::IsPanelScreen(type);
    const BaseView* current = overTheMiddle && screens->ViewActive(type) ? screens->GetView(type) : nullptr;
    if (current != nullptr) {
      const platform::Node* node = &ShownCovers().back()->OwnerNode();
      while (node != nullptr && node != &current->OwnerNode()) node = node->Parent();
      if (node == nullptr) return std::nullopt;
    }
  }
  const PanelPlaceCover& shown = *ShownCovers().back();
  const platform::RectTransform* rect = platform::RectTransform::Find(shown.OwnerNode());
  if (rect == nullptr) return std::nullopt;
  const platform::Rect place = rect->WorldBounds();
  if (place.Empty()) return std::nullopt;
  if (shown._marksByTaps) MarkStood() = true;
  return place;
}

void PanelPlaceCover::Describe(platform::Fields<PanelPlaceCover>& f) {
  f.Optional("restsFold", &PanelPlaceCover::_restsFold)
      .Optional("marksByTaps", &PanelPlaceCover::_marksByTaps);
}

void PanelPlaceStand::Stand(platform::Node& content, platform::Node& dialogNode, platform::Node* dimNode,
                            float wideScale) {
  platform::RectTransform& dialog = platform::RectTransform::Of(dialogNode);
  platform::RectTransform* dim = dimNode != nullptr ? platform::RectTransform::Find(*dimNode) : nullptr;
  if (!_authored) {
    _authored = true;
    _dialogPosition = dialog.AnchoredPosition();
    _dialogSize = dialog.SizeDelta();
    _dialogScale = dialogNode.LocalScale();
    if (dim != nullptr) {
      _dimOffsetMin = dim->OffsetMin();
      _dimOffsetMax = dim->OffsetMax();
    }
  }
  dialog.SetAnchoredPosition(_dialogPosition);
  dialog.SetSizeDelta(_dialogSize);
  // A dialog given no wide scale keeps whatever scale it has, its own showing's included.
  if (wideScale != 1.0F) dialogNode.SetLocalScale(_dialogScale);
  if (dim != nullptr) dim->SetOffsets(_dimOffsetMin, _dimOffsetMax);

  const bool wide = engine::OR::Landscape();
  const std::optional<platform::Rect> place =
      wide ? PanelPlaceCover::ShownPlace() : std::optional<platform::Rect>();
  if (!place) {
    if (wide && wideScale != 1.0F)
      dialogNode.SetLocalScale({_dialogScale.x * wideScale, _dialogScale.y * wideScale, _dialogScale.z});
    return;
  }
  const platform::RectTransform& whole = platform::RectTransform::Of(content);
  const glm::vec2 low = whole.WorldToLocal(place->Min());
  const glm::vec2 high = whole.WorldToLocal(place->Max());
  const platform::Rect local = platform::Rect::FromCorners(glm::min(low, high), glm::max(low, high));
  const platform::Rect screen = whole.LocalRect();
  // The dim covers the whole place, as the screen's own does; the dialog stands over the middle of the
  // screen in it, beside the tab column that the place may reach over.
  const platform::Rect beside = PanelPlaceCover::BesideTheTabColumns(*place, content);
  const glm::vec2 nearer = whole.WorldToLocal(beside.Min());
  const glm::vec2 farther = whole.WorldToLocal(beside.Max());
  const platform::Rect inner =
      platform::Rect::FromCorners(glm::min(nearer, farther), glm::max(nearer, farther));
  dialog.SetAnchoredPosition({_dialogPosition.x + inner.Center().x - screen.Center().x, _dialogPosition.y});
  dialog.SetSizeDelta({std::min(_dialogSize.x, inner.width - 2 * Margin), _dialogSize.y});
  if (dim != nullptr)
    dim->SetOffsets({local.x - screen.x, local.y - screen.y},
                    {local.Right() - screen.Right(), local.Top() - screen.Top()});
}

}  // namespace orvik::ui
