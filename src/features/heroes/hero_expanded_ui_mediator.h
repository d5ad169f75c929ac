// The mediator of the expanded hero screen: it shows the hero that the heroes list expanded, refreshes
// it on every change of the hero, gold and loot, and turns the screen's taps into heroes events. The
// rarity, valor and stars panels are its own small mediators.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "features/heroes/hero_expanded_panels.h"
#include "features/heroes/hero_expanded_ui_view.h"
#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "model/battler/battler_hero_ui_info.h"
#include "model/events/currency_events.h"
#include "model/events/heroes_events.h"
#include "model/events/loot_events.h"
#include "model/events/ui_events.h"
#include "model/heroes/hero_upgrade_step.h"
#include "ui/screens/base_mediator.h"

namespace orvik::config {
class IBattlerConfig;
class IGlobalConfig;
class IHeroesConfig;
class ILootConfig;
class ITalentsConfig;
}  // namespace orvik::config
namespace orvik::framework {
class IFactoryContainer;
}
namespace orvik::model {
class HeroInfo;
class IHeroesProfile;
class IHeroFrameRegistry;
class ILootHelper;
class IProfileHelper;
class IUserProfile;
}  // namespace orvik::model
namespace orvik::core {
class HeroesInfoHelper;
}
namespace orvik::ui {
class IScreenManager;
}

namespace orvik::features::heroes {

class IHeroesUIMediator;
class HeroRunesUIMediator;
class HeroTalentsUIMediator;
class HeroBlessingUIMediator;

class IHeroExpandedUIMediator {
 public:
  virtual ~IHeroExpandedUIMediator() = default;
};

class HeroExpandedUIBaseMediator : public ui::BaseMediator<HeroExpandedUIView>,
                                   public IHeroExpandedUIMediator {
 public:
  DEPENDENCY(framework::INotifier<model::ICurrencyEvent>, CurrencyNotifier);
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(framework::INotifier<model::IHeroesEvent>, HeroesNotifier);
  DEPENDENCY(framework::INotifier<model::ILootEvent>, LootNotifier);
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(config::IBattlerConfig, BattlerConfig);
  DEPENDENCY(config::IGlobalConfig, GlobalConfig);
  DEPENDENCY(config::ITalentsConfig, TalentsConfig);
  DEPENDENCY(core::HeroesInfoHelper, HeroesInfoHelper);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IProfileHelper, ProfileHelper);
  DEPENDENCY(framework::IFactoryContainer, FactoryContainer);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(IHeroesUIMediator, HeroesUIMediator);
  DEPENDENCY(model::IHeroFrameRegistry, HeroFrameRegistry);

  // The hero whose presence opens the blessing and talent panels.
  static constexpr std::int32_t PanelsHeroId = 38;

  HeroExpandedUIBaseMediator();
  ~HeroExpandedUIBaseMediator() override;

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;
  void OnInjected() override;
  void OnDispose() override {}

  // Rebuilds everything the screen shows; the panels call it after every action.
  void RefreshHero();
  void RefreshHero(std::vector<std::int32_t> heroes);
  void UpdateBuyButtonState();
  RarityAffordability IncreaseRarityInfo() const;
  // The main stat now or after the chosen step; for damage-per-second heroes with the share of damage.
  static std::string GetFormattedStat(const model::HeroInfo& info, bool current);
  void Close();
  void CloseView() { Close(); }

  // The shown hero; null while none is shown.
  model::HeroInfo* HeroInfo() const { return _heroInfo; }
  // The shown hero as a battle card; null for a hero without one.
  const model::BattlerHeroUIInfo* HeroBattler() const { return _heroBattler ? &*_heroBattler : nullptr; }
  bool CanShowBlessing() const;
  bool CanShowTalents() const { return CanShowBlessing(); }
  model::HeroUpgradeStep MultButtonState() const;
  HeroRarityUIMediator* RarityMediator() const { return _rarity.get(); }
  HeroStarsUIMediator* StarsMediator() const { return _stars.get(); }
  HeroRunesUIMediator* RunesMediator() const { return _runes.get(); }
  HeroTalentsUIMediator* TalentsMediator() const { return _talents.get(); }
  HeroBlessingUIMediator* BlessingMediator() const { return _blessing.get(); }

 protected:
  virtual void OnInitialize() {}
  virtual void Please(bool subscribe);

 private:
  void OnGoldChanged();
  void OnBuyButtonClicked();
  void OnMultiplierButtonClicked();
  void OnRefreshNeeded() { RefreshHero(); }
  void OnHeroesChanged(std::vector<std::int32_t> heroes) { RefreshHero(std::move(heroes)); }
  generic::Quad Gold() const;
  void FormBattler(const model::HeroInfo& info);

  model::HeroInfo* _heroInfo = nullptr;
  std::optional<model::BattlerHeroUIInfo> _heroBattler;
  std::unique_ptr<HeroRarityUIMediator> _rarity;
  std::unique_ptr<HeroStarsUIMediator> _stars;
  std::unique_ptr<HeroRunesUIMediator> _runes;
  std::unique_ptr<HeroTalentsUIMediator> _talents;
  std::unique_ptr<HeroBlessingUIMediator> _blessing;
};

class HeroExpandedUIMediator final : public HeroExpandedUIBaseMediator {};

}  // namespace orvik::features::heroes
