#pragma once

#include <optional>

#include "platform/render/geometry.h"
#include "platform/scene/component.h"

namespace orvik::platform {
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

// Marks a screen that stands in the wide layout's side panel's place, over the panel it was opened
// from (the expanded hero, the craft screen, the market's layers): while one is shown, the side panel's
// fold arrow beside it takes no tap and shows as unavailable, so that the panel is not folded away from
// under the screen that stands in its place.
class PanelPlaceCover final : public platform::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }
  static void Describe(platform::Fields<PanelPlaceCover>& f);

  // Whether a screen stands in the side panel's place now.
  static bool AnyShown();
  // The place, on the screen, of the screen shown last of those that stand in it now; none while no
  // screen stands there. A message over such a screen stands in the same place.
  static std::optional<platform::Rect> ShownPlace();

 private:
  bool _counted = false;
};

}  // namespace orvik::ui
