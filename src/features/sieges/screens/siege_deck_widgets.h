// The deck tabs above a siege deck's cards (one a saved deck; the others locked while the shown one
// has unsaved changes) and the marker of the deck chosen for attacks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace orvik::gui {
class ActionButton;
class ImageBind;
}  // namespace orvik::gui
namespace orvik::platform {
class Label;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::sieges {

class BossSiegeTabsWidget final : public platform::Component {
 public:
  generic::Enevt<std::int32_t> CardsTabClicked;

  void UpdateCardsTabs(std::int32_t currentTab, bool partyChanged);
  int Count() const { return static_cast<int>(_tabButtons.size()); }

  void Awake() override;
  static void Describe(platform::Fields<BossSiegeTabsWidget>& f);

 private:
  std::vector<generic::Ref<gui::ActionButton>> _tabButtons;
  platform::Color _inactiveColor = platform::colors::White;
  platform::Color _activeColor = platform::colors::White;
};

class SiegeDeckButtonWidget final : public platform::Component {
 public:
  static constexpr const char* WithUnitsImg = "deck_point_marked";
  static constexpr const char* SelectedImage = "deck_point";

  // Shows only the image of the deck at `index` (none for -1), marked when it holds units.
  void SetSelectedDeck(std::int32_t index, bool hasUnits);

  static void Describe(platform::Fields<SiegeDeckButtonWidget>& f);

 private:
  std::vector<generic::Ref<gui::ImageBind>> _images;
};

}  // namespace orvik::features::sieges
