// The card details panel of the deck screens: a card's whole battle information with a count slider and
// the apply and cancel buttons while editing, or only a back button while looking.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "features/battler/parties/battler_party_selector.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "model/battler/battler_hero_ui_info.h"
#include "platform/canvas/layout_group.h"
#include "platform/scene/component.h"

namespace orvik::gui {
class ActionButton;
class LongSlider;
}  // namespace orvik::gui
namespace orvik::platform {
class Label;
class LayoutElement;
class Node;
class ScrollRect;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class BattleBonusGroupMenu;
}
namespace orvik::features::heroes {
class HeroBattlerInfoWidget;
class HeroRuneListPanel;
class UpdateTalentPopupWidget;
}  // namespace orvik::features::heroes

namespace orvik::features::battler {

class BattlerAddCardPanel final : public platform::Component {
 public:
  static constexpr const char* RemoveKey = "BATTLER_ADD_HERO_BUTTON_REMOVE";
  static constexpr const char* AddKey = "BATTLER_ADD_HERO_BUTTON_ADD";
  static constexpr const char* EditKey = "BATTLER_ADD_HERO_BUTTON_EDIT";

  generic::Ref<platform::Node> _root;
  generic::Ref<platform::ScrollRect> _scroll;
  generic::Ref<platform::Node> _content;
  generic::Ref<platform::LayoutElement> _layoutElement;
  generic::Ref<heroes::HeroBattlerInfoWidget> _info;
  generic::Ref<platform::Label> _title;
  generic::Ref<gui::ActionButton> _backButton;
  generic::Ref<gui::ActionButton> _cancelButton;
  generic::Ref<gui::ActionButton> _applyButton;
  generic::Ref<ui::BattleBonusGroupMenu> _bonusMenu;
  generic::Ref<heroes::UpdateTalentPopupWidget> _talentPopup;
  // The talent popup's dialog, drawn at the details' scale.
  generic::Ref<platform::Node> _talentDialog;
  // The details' tallest scroll, above the room of a tall phone's screen: below it the screen's height
  // less the two margins sets how much of the list shows before it scrolls.
  float limitHeight = 1440;
  float bottomLimit = 110;
  float topLimit = 64;
  // Across the wide screen the details are drawn this much larger, as far as their place is wide
  // enough: a place of a side panel's width keeps them at their own size.
  float wideScale = 1;
  // Across the wide screen the column is laid out this wide, so that a place of a side panel's width
  // draws it larger, as far as `wideScale` goes; 0 keeps the template's width.
  float wideColumnWidth = 0;
  // Across the wide screen, in a place this much wider than the column at least, the details stand
  // this wide, the card's picture and stats beside its abilities; 0 keeps the column everywhere.
  float sideBySideWidth = 0;
  // The scale the details side by side are drawn at, as far as their place is wide enough for them, so
  // that their text reads across the wide screen as the column's does on the tall one.
  float sideBySideScale = 1;

  generic::Enevt<> AddHeroCloseClicked;
  generic::Enevt<std::optional<std::string>> AddHeroApplyShareClicked;
  generic::Enevt<std::int64_t> AddHeroApplyClicked;
  generic::Enevt<std::int32_t, std::int64_t> AddHeroIdApplyClicked;

  const std::optional<model::BattlerHeroUIInfo>& Data() const { return _data; }
  const BattlerSliderLimit& SliderLimit() const { return _sliderLimit; }
  heroes::HeroRuneListPanel* RuneList() const;
  gui::LongSlider* CountSlider() const;
  bool IsVisible() const;

  void Show(const model::BattlerHeroUIInfo& data, const std::string& title, const BattlerSliderLimit& limits,
            bool editable);
  void HideAddHero();
  // Every level of the card's alliance group in the bonus menu; nothing for a group the card lacks.
  void ShowBonusGroupInfo(std::int32_t groupId);
  // The popup of the card's learned talent at that place of its talents grid.
  void ShowTalentInfo(std::int32_t nodeIndex);
  // The apply button's text key of the moment; empty while the button is hidden.
  const std::string& ApplyKey() const { return _applyKey; }

  void Awake() override;
  static void Describe(platform::Fields<BattlerAddCardPanel>& f);

 private:
  void ShowHero(bool editable);
  void ShowSiegeGun(bool editable);
  void ShowTower(bool editable);
  void ShowUnits(bool editable);
  void HideBonusMenu();
  // Draws the alliance's levels at the scale of the details under them.
  void ScaleBonusMenu(ui::BattleBonusGroupMenu& menu);
  // Draws a dialog opened over the details at their scale, as far as the overlay's height allows.
  void ScaleOverTheDetails(platform::Node& dialog, platform::Node& overlay);
  void CloseTalentPopup();
  void SetupEditable(bool editable);
  void SetSliderLimits();
  void SetUnitsSlider(bool available);
  void SetupRunes();
  void SetUnitsCount(std::int64_t count);
  void SetNonUnitsLabels();
  void SetApplyKey(const char* key);
  void FitHeight();
  // Lays the details out side by side in the dialog, or in the column, as their place allows; true
  // when side by side.
  bool FitWidth(platform::Node& dialog);
  std::int64_t SliderValue() const;
  void OnApply();

  std::optional<model::BattlerHeroUIInfo> _data;
  BattlerSliderLimit _sliderLimit;
  std::string _applyKey;
  // The scale the details are drawn at: above 1 across the wide screen.
  float _scale = 1;
  // The dialog's width and its buttons' padding as the template makes them, taken when first fitted.
  float _columnWidth = 0;
  std::optional<platform::LayoutPadding> _buttonsPad;
};

}  // namespace orvik::features::battler
