#include "ui/screens/widgets/panel_place_cover.h"

#include <algorithm>
#include <vector>

#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::ui {

namespace {

// The covers shown now, in the order they came; the scene runs on the one game thread.
std::vector<PanelPlaceCover*>& ShownCovers() {
  static std::vector<PanelPlaceCover*> covers;
  return covers;
}

}  // namespace

void PanelPlaceCover::OnEnable() {
  if (!_counted) ShownCovers().push_back(this);
  _counted = true;
}

void PanelPlaceCover::OnDisable() {
  if (_counted) std::erase(ShownCovers(), this);
  _counted = false;
}

bool PanelPlaceCover::AnyShown() { return !ShownCovers().empty(); }

std::optional<platform::Rect> PanelPlaceCover::ShownPlace() {
  if (ShownCovers().empty()) return std::nullopt;
  const platform::RectTransform* rect = platform::RectTransform::Find(ShownCovers().back()->OwnerNode());
  if (rect == nullptr) return std::nullopt;
  const platform::Rect place = rect->WorldBounds();
  if (place.Empty()) return std::nullopt;
  return place;
}

void PanelPlaceCover::Describe(platform::Fields<PanelPlaceCover>& /*f*/) {}

}  // namespace orvik::ui
