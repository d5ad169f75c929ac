// The match's right panel: the player's alliances and bonus items, the rating changes at stake in a
// rated match, and the way to the catalogues of every alliance and every item and to the rules.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "features/autochess/hud/chess_catalogue_panels.h"
#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::ui {
class BattleBonusItem;
class CurveAnimation;
}  // namespace orvik::ui

namespace orvik::features::autochess {

struct ChessAllianceProgress;

class ChessInventoryPanel final : public platform::Component {
 public:
  generic::Ref<platform::Node> _root;
  generic::Ref<platform::Node> _alliancesRoot;
  generic::Ref<platform::Node> _alliancesEmpty;
  generic::Ref<platform::Node> _itemsRoot;
  generic::Ref<platform::Node> _itemsEmpty;
  generic::Ref<platform::Node> _ratingsHintTitleRoot;
  generic::Ref<platform::Node> _ratingsHintListRoot;
  std::vector<generic::Ref<platform::Node>> _ratingsHintScoreRoots;
  std::vector<generic::Ref<platform::Label>> _ratingsHintScoreTexts;
  platform::TemplateRef _allianceItem;
  platform::TemplateRef _bonusItem;
  generic::Ref<ChessAlliancesPanel> _alliances;
  generic::Ref<ChessRulesPanel> _rules;
  generic::Ref<ChessItemsPanel> _items;
  generic::Ref<ui::CurveAnimation> _animation;
  float _bonusItemsScale = 1;

  // Single-target events: an alliance (of the player's or of the catalogue) with its group, an item
  // with its id, and the three page buttons.
  std::function<void(std::int32_t)> AllianceClicked;
  std::function<void(std::int32_t)> ItemClicked;
  std::function<void()> AlliancesClicked, RulesClicked, ItemsClicked, CloseClicked;

  bool IsVisible() const;
  ChessAlliancesPanel* Alliances() const { return _alliances.Get(); }
  ChessRulesPanel* Rules() const { return _rules.Get(); }
  ChessItemsPanel* Items() const { return _items.Get(); }
  std::size_t AllianceRowsMade() const { return _allianceItems.size(); }
  std::size_t ItemIconsMade() const { return _bonusItems.size(); }
  ui::BattleBonusItem* AllianceRow(std::size_t i) const;
  ChessBonusItem* ItemIcon(std::size_t i) const;

  // Opens or closes the panel; either way its pages close.
  void Toggle(bool value);
  // The player's alliances and items; rows and icons are made on demand, kept, and hidden past the
  // lists. An item without an entry shows as an empty icon.
  void SetData(const std::vector<ChessAllianceProgress>& alliances,
               const std::vector<std::shared_ptr<const config::ChessItemEntry>>& items,
               const TierColor& color);
  // The rating changes by place, shown only in a rated match.
  void ToggleRatingsData(bool value);
  void SetRatingsData(const std::vector<std::int32_t>& values, platform::Color lose, platform::Color win);
  void ShowAlliances(const config::IBattlerBonusesConfig& config, const localization::ILocalization& texts);
  void ShowRules();
  void HideRules();
  // The catalogue is filled only when it is not up to date.
  void ShowItems(const std::vector<std::shared_ptr<const config::ChessItemEntry>>& entries,
                 const TierColor& color, std::function<void(std::int32_t)> onClick);
  // An item's popup: beside the icon of the item held that was tapped last, while the catalogue is closed,
  // and in the screen's middle over the catalogue.
  void ShowItem(const config::ChessItemEntry& entry, platform::Color color);

  void OnAlliancesClick();
  void OnRulesClick();
  void OnItemsClick();
  void OnCloseClick();

  void Awake() override;
  static void Describe(platform::Fields<ChessInventoryPanel>& f);

 private:
  void OnAllianceRowClick(std::int32_t group);
  void OnItemIconClick(std::int32_t id, std::size_t icon);
  std::vector<generic::Ref<ui::BattleBonusItem>> _allianceItems;
  // The cell each row was made in, shown and hidden with it.
  std::vector<generic::Ref<platform::Node>> _allianceCells;
  std::vector<generic::Ref<ChessBonusItem>> _bonusItems;
  // The icon of the item held tapped last, that its popup stands beside.
  generic::Ref<platform::Node> _tappedIcon;
};

}  // namespace orvik::features::autochess
