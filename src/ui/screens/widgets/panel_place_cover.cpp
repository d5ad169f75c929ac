#include "ui/screens/widgets/panel_place_cover.h"

#include "platform/templates/fields.h"

namespace orvik::ui {

namespace {

// The covers shown now; the scene runs on the one game thread.
int shownCovers = 0;

}  // namespace

void PanelPlaceCover::OnEnable() {
  if (!_counted) ++shownCovers;
  _counted = true;
}

void PanelPlaceCover::OnDisable() {
  if (_counted) --shownCovers;
  _counted = false;
}

bool PanelPlaceCover::AnyShown() { return shownCovers > 0; }

void PanelPlaceCover::Describe(platform::Fields<PanelPlaceCover>& /*f*/) {}

}  // namespace orvik::ui
