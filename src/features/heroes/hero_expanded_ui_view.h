// The expanded hero screen: one hero in detail, with its level, stats and price, rarity, valor, stars
// upgrade and abilities. It holds no rules: its mediator fills it and hears its events.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "features/heroes/heroes_list_items.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/canvas/layout_follower.h"
#include "platform/render/color.h"
#include "platform/templates/template_ref.h"
#include "ui/screens/base_view.h"

namespace orvik::config {
struct TalentsTreeEntry;
}
namespace orvik::model {
class HeroInfo;
struct BattlerHeroUIInfo;
struct HeroAbilityInfo;
struct LootUIItemData;
}  // namespace orvik::model
namespace orvik::platform {
class Button;
class CanvasImage;
class Graphic;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class BattleBonusGroupMenu;
}

namespace orvik::features::heroes {

class HeroPortrait;
class HeroExpandedUIValorWidget;
class UpdateValorPopupWidget;
class HeroViewStarElixirWidget;
class HeroAbilityUIItem;
class HeroStarsUIItem;
class HeroRuneListPanel;
class HeroRuneView;
class HeroBattlerInfoWidget;
class HeroBlessingWidget;
class UpdateBlessingPopupWidget;
class HeroTalentsWidget;
class HeroTalentsView;

class HeroExpandedUIView final : public ui::InteractableView, public platform::ILayoutFollower {
 public:
  static constexpr std::string_view LevelUpKey = "HERO_LEVEL_UP";
  static constexpr std::string_view HireKey = "HERO_HIRE";
  static constexpr std::string_view StarsInfoKey = "HEROES_STARS_UPGRADE_INFO";
  static constexpr std::size_t PreloadedItemsCount = 8;

  generic::Ref<platform::Node> _topLayoutRoot;
  generic::Ref<platform::Label> _heroName, _heroDescription;
  generic::Ref<HeroPortrait> _heroPortrait;
  generic::Ref<platform::Node> _shardsRoot;
  generic::Ref<platform::Label> _shardsText, _rarityValue, _currentLevel, _currentLevelStat, _nextLevelStat;
  // What the percentages in brackets after the damage count; empty for the hero of the taps, who has none.
  generic::Ref<platform::Label> _damageShareCaption, _nextShareCaption;
  generic::Ref<platform::Button> _buyButton;
  generic::Ref<platform::Label> _buttonText, _buyPrice;
  generic::Ref<platform::Button> _increaseRarityButton;
  generic::Ref<platform::Label> _increaseRarityCaption;
  generic::Ref<platform::Node> _nextLevelRoot;
  generic::Ref<platform::Button> _multiplierButton;
  generic::Ref<platform::Label> _multiplierCaption, _nextLevelText;
  platform::Color _hireButtonColor{0.55F, 0.85F, 0.55F, 1};
  platform::Color _upgradeButtonColor{1, 0.86F, 0.55F, 1};
  platform::Color _levelValuesTextColor{1, 0.906F, 0.627F, 1};
  generic::Ref<platform::CanvasImage> _damageIcon;
  generic::Ref<HeroViewStarElixirWidget> _starElixirGroup;
  platform::TemplateRef _abilityItem;
  generic::Ref<platform::Node> _abilitiesParent;
  generic::Ref<platform::Node> _starsUpgradeRoot, _starsInventoryRoot;
  platform::TemplateRef _starsItem;
  std::int32_t _starsSlots = 6;
  generic::Ref<platform::Node> _starsCompletedRoot;
  generic::Ref<platform::Label> _starsCompletedText, _starsInfoText;
  generic::Ref<platform::Button> _starsUpgradeButton;
  generic::Ref<HeroExpandedUIValorWidget> _valorWidget;
  generic::Ref<UpdateValorPopupWidget> _updValorWidget;
  generic::Ref<platform::Button> _closeButton;
  generic::Ref<HeroBattlerInfoWidget> _battlerRoot;
  // Explains one of the card's alliance groups.
  generic::Ref<ui::BattleBonusGroupMenu> _bonusMenu;
  generic::Ref<HeroRuneListPanel> _runeList;
  generic::Ref<HeroRuneView> _runeView;
  generic::Ref<HeroBlessingWidget> _blessingWidget;
  generic::Ref<UpdateBlessingPopupWidget> _updBlessingWidget;
  generic::Ref<HeroTalentsWidget> _talentsWidget;
  // The talent tree view, made under `_talentsParent` the first time it is needed.
  platform::TemplateRef _talentsRef;
  generic::Ref<platform::Node> _talentsParent;

  generic::Enevt<> BuyHeroButtonClicked;
  generic::Enevt<> IncreaseRarityButtonClicked;
  generic::Enevt<> MultiplierButtonClicked;
  generic::Enevt<std::int32_t> LootClicked;
  generic::Enevt<> StarsUpgradeClicked;
  generic::Enevt<bool> UpdateValor;
  generic::Enevt<std::int32_t> AbilityHintClicked;
  generic::Enevt<> CloseClicked;

  // Fills the screen for one hero; the price, stats, rarity price and icon come formatted. Without a
  // battle card the card, its runes and the valor upgrade stay hidden.
  void SetHero(const model::HeroInfo& heroInfo, const std::string& price, const std::string& currentLevelStat,
               const std::string& nextLevelStat, const HeroFrameData& frameData, const PlayerInfo& playerInfo,
               const std::string& increaseRarityPrice, const std::string& increaseRarityIcon,
               bool canIncreaseRarity, const model::BattlerHeroUIInfo* battlerInfo, std::int32_t maxValor,
               std::int32_t starElixirCount, std::int32_t valorElixirCount);
  void SetBlessing(const model::HeroInfo& heroInfo, const model::BattlerHeroUIInfo* battlerInfo,
                   std::int32_t maxBlessing, bool blessingEnabled, double capMult);
  void SetTalents(const model::HeroInfo& heroInfo, const model::BattlerHeroUIInfo* battlerInfo,
                  const config::TalentsTreeEntry* tree, bool talentsEnabled);
  // Opens the bonus menu on the card's alliance group `groupId`; nothing when the card has none.
  void ShowBonusGroups(std::int32_t groupId);
  void HideBonusMenu();
  // Makes the talent tree view on first use; true only when it was made now.
  bool ResolveTalents();
  // Abilities in the order of the level that unlocks them.
  void RefreshAbilities(const std::vector<model::HeroAbilityInfo>& abilities);
  void RepositionAbilitiesList();
  void SetStarsUpgrade(bool isUpgradable, bool isCompleted, double dpsBonus,
                       const std::vector<StarUpgradeItem>& upgrades);
  void UpdateBuyButtonState(const model::HeroInfo& info);
  void SetIncreaseRarityButtonIsInteractable(bool value);
  void SetMultiplierButtonState(const std::string& caption);

  HeroViewStarElixirWidget* StarElixirWidget() const { return _starElixirGroup.Get(); }
  HeroRuneListPanel* RuneList() const { return _runeList.Get(); }
  HeroRuneView* RuneView() const { return _runeView.Get(); }
  HeroBattlerInfoWidget* BattlerWidget() const { return _battlerRoot.Get(); }
  ui::BattleBonusGroupMenu* BonusMenu() const { return _bonusMenu.Get(); }
  HeroBlessingWidget* BlessingWidget() const { return _blessingWidget.Get(); }
  UpdateBlessingPopupWidget* BlessingPopup() const { return _updBlessingWidget.Get(); }
  HeroTalentsWidget* TalentsWidget() const { return _talentsWidget.Get(); }
  HeroTalentsView* TalentsView() const { return _talentsView.Get(); }
  const std::vector<HeroAbilityUIItem*>& AbilityItems() const { return _items; }
  const std::vector<HeroStarsUIItem*>& StarsItems() const { return _starsItems; }

  void OnDestroy() override;
  // The hero's column as tall as what it shows, each frame once the layout is computed.
  void FollowLayout() override { FitToContent(); }
  std::string Misplaced() const override;
  static void Describe(platform::Fields<HeroExpandedUIView>& f);

 protected:
  void OnInitialize() override;
  void OnToggle(bool isActive) override;
  void OnEnable() override { Follow(*this, true); }
  void OnDisable() override { Follow(*this, false); }

 private:
  HeroAbilityUIItem* AddAbilityItem();
  void OnUpdateValor(bool main) { UpdateValor.Dispatch(main); }
  void OnBuy() { BuyHeroButtonClicked.Dispatch(); }
  void OnIncreaseRarity() { IncreaseRarityButtonClicked.Dispatch(); }
  void OnMultiplier() { MultiplierButtonClicked.Dispatch(); }
  void OnStarsUpgrade() { StarsUpgradeClicked.Dispatch(); }
  void OnClose() { CloseClicked.Dispatch(); }
  void OnAbilityHint(std::int32_t id) { AbilityHintClicked.Dispatch(id); }
  void OnStarCell(std::int32_t index) { LootClicked.Dispatch(index); }
  void ShowValorConfirmation();
  void ShowValorElixirConfirmation();
  bool OverlayShown() const;
  void FitToContent();
  // How much of the screen's height the column leaves, now and as the layout is now: none where there is
  // nothing to fit.
  struct ColumnCut {
    float now = 0, wanted = 0;
  };
  std::optional<ColumnCut> PlannedCut() const;
  void FitStatsBox();

  // The height of the damage box that shows the damage line alone, and in the wide layout, where the
  // line's share caption stands under its figure, that line and its caption.
  static constexpr float CompactStatsBoxHeight = 54;
  float _wideCompactStatsBoxHeight = 0;

  std::vector<HeroAbilityUIItem*> _items;
  std::vector<HeroStarsUIItem*> _starsItems;
  generic::Ref<HeroTalentsView> _talentsView;
  // The card of the last SetHero, for its alliance groups.
  std::shared_ptr<const model::BattlerHeroUIInfo> _battlerInfo;
  bool _wired = false;
  // The hero's column's offsets as laid out at the screen's height.
  std::optional<std::pair<glm::vec2, glm::vec2>> _fullOffsets;
  // The damage box's height and the scrolling part's top offset as the template lays them out.
  std::optional<std::pair<float, float>> _statsBoxHeight;
};

}  // namespace orvik::features::heroes
