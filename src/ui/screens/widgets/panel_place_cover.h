#pragma once

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/geometry.h"
#include "platform/scene/component.h"

namespace orvik::platform {
template <class T>
class Fields;
class Node;
}  // namespace orvik::platform

namespace orvik::ui {

// Marks a screen that stands in a panel's place of the wide layout, over the side panel it was opened
// from (the expanded hero, the craft screen, the market's layers) or in a place of its own (the bank in
// the right panel, a clan science's page): the common popups shown over it stand in that place. While one
// that rests the fold (the default) is shown, the side panel's fold arrow beside it takes no tap and shows
// as unavailable, so that the panel is not folded away from under the screen that stands in its place.
// One that marks by taps (the heroes list, which stands in the left panel whenever no other screen
// does) marks its place only for the popups asked since the player's last press in it.
class PanelPlaceCover final : public platform::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }
  static void Describe(platform::Fields<PanelPlaceCover>& f);

  // Whether a screen that rests the side panel's fold stands in the panel's place now.
  static bool AnyShown();
  // The place, on the screen, of the screen shown last of those that stand in a panel's place now; none
  // while no screen stands there. A popup over such a screen stands in the same place.
  static std::optional<platform::Rect> ShownPlace();
  // Where a dialog over `place` stands, for a node `on` of the same UI: that place less the tab columns
  // at the wide screen's edges, which a screen's dim may reach over as the panel's frame does.
  static platform::Rect BesideTheTabColumns(const platform::Rect& place, const platform::Node& on);
  // Told of each press of the pointer with the node it hit, and of its release. A press in a screen
  // that marks its place by taps marks it, as the screen shown last, for the popups asked now and for
  // those they lead to, and a release that no popup stood in that place for takes the mark away again;
  // a press in a popup answers it and changes nothing; any other press takes the mark away, so that
  // a popup asked from the fight or the HUD beside the screen stands in the middle.
  static void TellPress(platform::Node* hit, bool pressed);

 private:
  bool _counted = false;
  bool _restsFold = true;
  bool _marksByTaps = false;
};

// Stands a common popup over a screen in a panel's place: in the wide layout, while such a screen is
// shown, the popup's dialog stands in the middle of that place, no wider than it, and its dim
// lies over the place alone, as the screen's own dialogs stand; elsewhere both stand as authored, the
// dialog in the middle of the screen over a dim of all of it. The popup calls `Stand` at each showing.
class PanelPlaceStand {
 public:
  // `content` spans the screen; `dialog` is anchored at its middle; `dim` stretches over it. Across the
  // wide screen a dialog in the middle of it is drawn at `wideScale` of its authored scale, so that a
  // dialog drawn for the tall screen reads at the wide screen's sizes; in a panel's place it keeps its
  // authored scale and is fitted to the place's width.
  void Stand(platform::Node& content, platform::Node& dialog, platform::Node* dim, float wideScale = 1.0F);

 private:
  // The room left on either side of the dialog in the place.
  static constexpr float Margin = 24.0F;
  bool _authored = false;
  glm::vec2 _dialogPosition{0.0F};
  glm::vec2 _dialogSize{0.0F};
  glm::vec3 _dialogScale{1.0F};
  glm::vec2 _dimOffsetMin{0.0F};
  glm::vec2 _dimOffsetMax{0.0F};
};

}  // namespace orvik::ui
