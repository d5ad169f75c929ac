// The mediator of the heroes screen: which heroes the list holds and where, the per-hero records,
// the multiplier, filter and page, and every tap turned into a heroes event or a screen. It outlives
// its view, so that other screens can read the multiplier and the expanded hero.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "features/heroes/heroes_list_items.h"
#include "features/heroes/heroes_view_filter.h"
#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/numbers/quad.h"
#include "generic/routines/steps.h"
#include "model/events/clicker_events.h"
#include "model/events/currency_events.h"
#include "model/events/heroes_events.h"
#include "model/events/loot_events.h"
#include "model/events/networking_events.h"
#include "model/events/ui_events.h"
#include "model/gameplay/game_mode.h"
#include "model/heroes/hero_services.h"
#include "model/heroes/hero_upgrade_step.h"
#include "ui/screens/base_mediator.h"

namespace orvik::config {
class IHeroesConfig;
class ILevelsConfig;
}  // namespace orvik::config
namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::model {
class HeroInfo;
class IGameplayController;
class IGameSettings;
class IHeroesProfile;
class IHeroFrameRegistry;
class IBankHelper;
class IHeroRecycleHelper;
struct HeroVoidShardsInfo;
class IHeroLevelController;
class ILootHelper;
class IMagicBottlesHelper;
class IProgressProfile;
class IDateTimeProvider;
class ILootDescriber;
class IProfileHelper;
class IUserProfile;
struct HeroData;
}  // namespace orvik::model
namespace orvik::core {
class HeroesInfoHelper;
class IHeroesReviveController;
}  // namespace orvik::core
namespace orvik::ui {
class IPopupManager;
class IScreenManager;
}  // namespace orvik::ui

namespace orvik::features::heroes {

class HeroesUIView;

// How a hero stands for the list's filter: the facts that decide in which list it goes.
struct HeroPlacement {
  std::int32_t id = 0;
  bool alwaysListed = false;  // the main hero, a locked special hero, an NPC
  bool away = false;          // shared or on a mission
  bool dead = false;
  bool maxLevel = false;
};

// The ordinary and hidden heroes under a narrowing filter: away heroes leave the list under
// ActiveOnly, heroes at their maximum level go to the hidden rows; the hidden list is none when empty.
struct PlacedHeroes {
  std::vector<std::int32_t> ordinary;
  std::optional<std::vector<std::int32_t>> hidden;
};
PlacedHeroes PlaceHeroes(const std::vector<HeroPlacement>& heroes, HeroesViewFilter filter);

// What a tap on a hero's buy button asks for.
ORVIK_ENUM(BuyAction, std::int32_t, None = 0, Hire = 1, Activate = 2, Upgrade = 3)
BuyAction DecideBuy(bool refreshPending, model::GameMode mode, bool owned, std::int32_t level);

class IHeroesUIMediator : public model::IHeroAbilityWatch {
 public:
  virtual ~IHeroesUIMediator() = default;
  virtual model::HeroUpgradeStep MultButtonState() const = 0;
  virtual void SetMultButtonState(model::HeroUpgradeStep step) = 0;
  virtual HeroesViewFilter CurrentFilter() const = 0;
  virtual HeroesViewPage CurrentPage() const = 0;
  virtual std::int32_t ExpandedEntryIndex() const = 0;
  virtual void SetExpandedEntryIndex(std::int32_t heroId) = 0;
  virtual void Toggle(bool value) = 0;
  virtual void ScrollToHeroID(std::int32_t heroId, float offset) = 0;
  virtual void ResetMultButtonState() = 0;
};

class HeroesUIMediator final : public ui::BaseMediator<HeroesUIView>, public IHeroesUIMediator {
 public:
  static constexpr std::string_view HeroesFilterKey = "HEROES_UI_FILTER";
  static constexpr std::string_view HeroesFilterWasShown = "HEROES_UI_FILTER_WAS_SHOWN";
  static constexpr std::int32_t MainHeroId = 1;
  static constexpr std::int32_t ClanHeroId = 19;
  static constexpr std::int32_t DiscordHeroId = 35;

  DEPENDENCY(framework::INotifier<model::ICurrencyEvent>, CurrencyNotifier);
  DEPENDENCY(framework::INotifier<model::IHeroesEvent>, HeroesNotifier);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(framework::INotifier<model::ILootEvent>, LootNotifier);
  DEPENDENCY(framework::INotifier<model::IClickerEvent>, ClickerNotifier);
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IProfileHelper, ProfileHelper);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(core::HeroesInfoHelper, HeroesInfoHelper);
  DEPENDENCY(model::IHeroesHelper, HeroesHelper);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(core::IHeroesReviveController, ReviveController);
  DEPENDENCY(model::IHeroLevelController, HeroLevelController);
  DEPENDENCY(model::IMagicBottlesHelper, MagicBottlesHelper);
  DEPENDENCY(config::ILevelsConfig, LevelsConfig);
  DEPENDENCY(model::IGameSettings, GameSettings);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(model::ILootDescriber, LootDescriber);
  DEPENDENCY(model::IHeroFrameRegistry, HeroFrameRegistry);
  DEPENDENCY(model::IHeroRecycleHelper, HeroRecycleHelper);
  DEPENDENCY(model::IBankHelper, BankHelper);

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;
  void OnLanguageUpdated(std::string language) override;
  void OnDispose() override { Toggle(false); }

  model::HeroUpgradeStep MultButtonState() const override;
  void SetMultButtonState(model::HeroUpgradeStep step) override;
  HeroesViewFilter CurrentFilter() const override;
  void SetCurrentFilter(HeroesViewFilter filter);
  HeroesViewPage CurrentPage() const override { return _currentPage; }
  std::int32_t ExpandedEntryIndex() const override { return _expandedEntryIndex; }
  void SetExpandedEntryIndex(std::int32_t heroId) override { _expandedEntryIndex = heroId; }
  void Toggle(bool value) override;
  void ScrollToHeroID(std::int32_t heroId, float offset) override;
  void ResetMultButtonState() override;
  std::map<std::int32_t, generic::Quad>& HeroAbilityWatchedGold() override { return _heroAbilityWatchedGold; }
  bool ScrollEnabled() const { return _scrollEnabled; }
  void SetScrollEnabled(bool value);
  bool RefreshPending() const { return _needUpdateList; }
  generic::Quad CurrentGold() const;

  // The lists the view is given: ordinary heroes and, under a narrowing filter, the hidden ones.
  PlacedHeroes BuildLists();

  std::shared_ptr<HeroUIItemData> GetItemData(std::int32_t heroId);
  GridItemData GetGridItemData(std::int32_t heroId);
  static bool CanBuyNewAbilitiesForHero(const model::HeroInfo& info, const generic::Quad& currentGold);
  bool HeroMaxLvlReached(const model::HeroData& hero) const;
  bool IsClanHeroUnlocked() const;
  model::DiscordHeroState GetDiscordHeroState() const { return HeroesHelper->GetDiscordHeroState(); }

  void OnBuyHeroButtonClick(model::HeroInfo& info);
  void OnExpandHeroButtonClick(std::int32_t heroId);
  void OnReviveButtonClick(std::int32_t heroId);
  void OnActivateButtonClick(std::int32_t heroId);
  void OnVoidShardsInfoClick(const model::HeroVoidShardsInfo& info);
  void OnVoidShardsCountChanged();
  void OnStarsUpgradeButtonClick(std::int32_t heroId);
  void OnMultiplierButtonClick();
  void OnFilterButtonClick();
  void OnPageButtonClick();

 private:
  void Please(bool subscribe);
  void PleaseView(bool subscribe);
  void UpdateHeroes();
  void UpdateCounts();
  void SetAbilitiesWatched(const generic::Quad& currentGold);
  void SetListRefreshNeeded() { _needUpdateList = true; }
  void OnGoldChanged();
  void OnSoulsChanged(bool) { UpdateCounts(); }
  void OnHeroChanged(std::int32_t) { _needUpdateList = true; }
  void OnHeroesChanged(std::vector<std::int32_t>) { _needUpdateList = true; }
  void OnMaxLevelReached(std::int32_t level);
  void OnCraftButtonClick();
  void OnLootButtonClick();
  void OnGildsButtonClick();
  void OnInfGemButtonClicked();
  // The recycling altars come with hero recycling; until then a tap on one does nothing.
  void OnAltarClick(std::int32_t index);
  void OnHintButtonClick();
  void OnDeathInfoClick();
  void OnSharedButtonClick();
  // The cost items of a hero's next star level, and whether the player owns each.
  std::vector<StarUpgradeItem> GetStarUpgrades(const std::vector<std::int32_t>& starIds,
                                               std::int32_t currentStars,
                                               std::function<void(std::int32_t)>& inventoryClicked);
  std::function<double()> GetTimerFunction(const model::HeroInfo& info) const;
  void OnShowDiscordHeroPopup();
  void OnShowClanHeroPopup();
  HeroFrameData FrameOf(std::int32_t heroId) const;
  generic::Steps UpdateHeroesRoutine();

  std::map<std::int32_t, generic::Quad> _heroAbilityWatchedGold;
  std::map<HeroesViewPage, float> _pagePositions{{HeroesViewPage::Base, 1.0F}, {HeroesViewPage::Stars, 1.0F}};
  HeroesViewPage _currentPage = HeroesViewPage::Base;
  std::int32_t _expandedEntryIndex = 0;
  bool _scrollEnabled = true;
  std::shared_ptr<generic::IRoutine> _updateRoutine;
  bool _needUpdateList = false;
  bool _viewConfigsInited = false;
  std::optional<PlayerInfo> _playerProfileInfo;
};

}  // namespace orvik::features::heroes
