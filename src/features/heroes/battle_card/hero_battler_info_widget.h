// A hero shown as a battle card: class and race, power, the five battle stats with marks on those it
// favours, abilities, blessing, talents, passive traits, alliance bonuses and an extra line, with the
// rune sockets and a count slider for screens that add several copies. It shows only what it is given.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "battle_engine/enums.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::gui {
class ImageBind;
class LongSlider;
}  // namespace orvik::gui
namespace orvik::model {
struct BattlerHeroTalentsInfo;
struct BattlerHeroUIInfo;
}  // namespace orvik::model
namespace orvik::platform {
class Button;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class BattlerAbilityUIItem;
class BonusHintUIItem;
}  // namespace orvik::ui

namespace orvik::features::heroes {

class HeroPortrait;
class HeroRuneListPanel;

// The icons of the talents a card has learned, one cell a node; a press reports the cell.
class HeroTalentsGridPanel final : public platform::Component {
 public:
  generic::Ref<platform::Node> _itemsRoot;
  platform::TemplateRef _cellPrefab;
  generic::Enevt<std::int32_t> OnItemClick;

  void Toggle(bool value);
  void SetData(const model::BattlerHeroTalentsInfo* talents);
  void Resize(std::int32_t count);
  // The cells made so far, shown or not.
  std::size_t CellCount() const { return _buttons.size(); }
  gui::ImageBind* Icon(std::size_t index) const;
  static void Describe(platform::Fields<HeroTalentsGridPanel>& f);

 private:
  struct Cell {
    generic::Ref<platform::Node> node;
    generic::Ref<gui::ImageBind> icon;
  };
  std::vector<Cell> _buttons;
};

// Rows of battle stats, each with its value and a highlight on the stats the card favours.
class HeroStatsBlock final : public platform::Component {
 public:
  struct Stat {
    battle_engine::StatType id = battle_engine::StatType::None;
    generic::Ref<platform::Label> value;
    generic::Ref<platform::Node> bg;
    static void Describe(platform::Fields<Stat>& f);
  };
  std::vector<Stat> _stats;

  // With `max`, each value is the stat times that blessing multiplier instead.
  void Setup(const model::BattlerHeroUIInfo& data, std::int32_t cap, std::optional<double> max);
  // Shows the rows of the stats that the bonuses raise, as percentages.
  void Setup(const std::vector<std::pair<battle_engine::StatType, std::int32_t>>& bonuses);
  void DisableBackgrounds();
  void SetupSampleBonus();
  static void Describe(platform::Fields<HeroStatsBlock>& f);
};

class HeroBattlerInfoWidget final : public platform::Component {
 public:
  generic::Ref<platform::Label> _extraInfo;
  generic::Ref<platform::Node> _extraInfoDelimiter;
  generic::Ref<platform::Label> _class, _race, _powerText;
  generic::Ref<platform::Label> _hpVal, _atkVal, _defVal, _wisdomVal, _agilVal;
  generic::Ref<platform::Node> _hpSel, _wisSel, _agiSel, _atkSel, _defSel, _powSel;
  generic::Ref<platform::Node> _blessingDelimiter;
  generic::Ref<platform::Label> _blessingText;
  generic::Ref<platform::Node> _specAbilsDelimiter;
  generic::Ref<platform::Label> _specAbilsText;
  generic::Ref<platform::Node> _abilitiesRoot;
  platform::TemplateRef _itemPrefab;
  generic::Ref<platform::Node> _bonusesRoot;
  platform::TemplateRef _bonusPrefab;
  generic::Ref<HeroRuneListPanel> _runes;
  generic::Ref<HeroTalentsGridPanel> _talents;
  generic::Ref<platform::Node> _sliderRoot;
  generic::Ref<gui::LongSlider> _slider;
  generic::Ref<platform::Node> _notEnoughRoot;
  generic::Ref<platform::Label> _notEnoughLabel;
  platform::Color _notEnoughColor{0.95F, 0.33F, 0.28F, 1};
  // The two sides its parts stand in while laid out side by side: the lead side, under the card's
  // picture, holds the parts listed in `_leadParts`, and the other side every other part, each side in
  // the column's order.
  generic::Ref<platform::Node> _sides, _leadSide, _asideSide;
  std::vector<generic::Ref<platform::Node>> _leadParts;
  // The card's picture, in its place at the column's head; side by side it leads the lead side, drawn
  // at `sidePictureScale` (its place grown to match) where that is given.
  generic::Ref<HeroPortrait> _picture;
  generic::Ref<platform::Node> _picturePlace;
  float sidePictureScale = 0;

  // Raised with the group of a pressed bonus row.
  generic::Enevt<std::int32_t> OnBonusGroupClick;

  // None hides the widget.
  void SetData(const model::BattlerHeroUIInfo* info, std::int64_t count, const std::string& extraInfo);
  void ToggleSlider(std::int64_t count, std::int64_t min, bool enabled);
  HeroRuneListPanel* Runes() const { return _runes.Get(); }
  HeroTalentsGridPanel* Talents() const { return _talents.Get(); }
  platform::Node* SliderRoot() const { return _sliderRoot.Get(); }
  gui::LongSlider* Slider() const { return _slider.Get(); }
  // The rows made so far, shown or not.
  std::size_t AbilityRows() const { return _abilityItems.size(); }
  std::size_t BonusRows() const { return _bonusItems.size(); }
  ui::BattlerAbilityUIItem* AbilityRow(std::size_t index) const;
  // Lays the parts out side by side, the card's picture leading, or back in one column; a widget
  // without its two sides keeps its column.
  void SetSideBySide(bool sides);
  bool SideBySide() const { return !_columnOrder.empty(); }

  // Whole digits grouped by thousands below a hundred million, the short form above.
  static std::string StatToString(double stat, std::int64_t count);

  void Awake() override;
  static void Describe(platform::Fields<HeroBattlerInfoWidget>& f);

 private:
  std::vector<generic::Ref<ui::BattlerAbilityUIItem>> _abilityItems;
  std::vector<generic::Ref<ui::BonusHintUIItem>> _bonusItems;
  // The parts in the column's order while they stand side by side; empty in the column.
  std::vector<generic::Ref<platform::Node>> _columnOrder;
  // Side by side, a divider that heads the other side divides it from nothing: it is hidden while it
  // stands there first.
  void HideLeadingDivider();
  generic::Ref<platform::Node> _leadingDivider;
  // Draws the picture at the column's size or the sides' one.
  void ScalePicture(bool sides);
  float _columnPictureScale = 0, _columnPictureHeight = 0;
};

}  // namespace orvik::features::heroes
