// The talents and the blessing of the expanded hero: the entries open the talent tree and the blessing
// popup, filled from the configs and the player's loot, and their buttons become the heroes events that
// the heroes controller carries out.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "features/heroes/talents/talent_widgets.h"
#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/ref.h"
#include "generic/lifetime/tracked.h"
#include "model/events/heroes_events.h"

namespace orvik::config {
class IBattlerConfig;
class IGlobalConfig;
class IHeroesConfig;
class ITalentsConfig;
class LootFormat;
}  // namespace orvik::config
namespace orvik::framework {
class IFactoryContainer;
}
namespace orvik::model {
struct BattlerHeroUIInfo;
class ILootDescriber;
class ILootHelper;
}  // namespace orvik::model
namespace orvik::ui {
class IPopupManager;
}

namespace orvik::features::heroes {

class HeroExpandedUIBaseMediator;
class HeroExpandedUIView;
class HeroTalentsView;

// What a cost list of the configs shows: one cell an entry, enabled while the player has enough.
LootCells CostCells(const std::vector<config::LootFormat>& costs, model::ILootDescriber& describer,
                    const model::ILootHelper& loot);

class HeroTalentsUIMediator final : public framework::IDependent, public generic::Tracked {
 public:
  static constexpr std::string_view ResetTitleKey = "HERO_UPGRADEPOPUP_TALENTS_RESET_NAME";
  static constexpr std::string_view ResetTextKey = "HERO_UPGRADEPOPUP_TALENTS_RESET_DESCR";

  DEPENDENCY(framework::INotifier<model::IHeroesEvent>, HeroesNotifier);
  DEPENDENCY(config::IBattlerConfig, BattlerConfig);
  DEPENDENCY(config::ITalentsConfig, TalentsConfig);
  DEPENDENCY(config::IGlobalConfig, GlobalConfig);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::ILootDescriber, LootDescriber);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  // The card former is asked for at the first talent shown, not when the screen is built.
  DEPENDENCY(framework::IFactoryContainer, FactoryContainer);

  explicit HeroTalentsUIMediator(HeroExpandedUIBaseMediator& main) : _main(main) {}

  void Please(HeroExpandedUIView* mainView, bool subscribe);
  void ShowTalents();
  void HideTalents();
  void ShowNode(std::int32_t id);
  void ShowUpgradeItemHint(std::int32_t lootId);
  void DoTalentsUpgrade(std::int32_t nodeId);
  void DoTalentsReset();
  void DoTalentsResetConfirmed();

 private:
  void PleaseView(bool subscribe);
  HeroTalentsView* View() const;
  UpdateTalentPopupWidget* Popup() const;

  HeroExpandedUIBaseMediator& _main;
  generic::Ref<HeroExpandedUIView> _mainView;
};

class HeroBlessingUIMediator final : public framework::IDependent, public generic::Tracked {
 public:
  static constexpr std::string_view ResetTitleKey = "HERO_UPGRADEPOPUP_BLESSING_RESET_NAME";
  static constexpr std::string_view ResetTextKey = "HERO_UPGRADEPOPUP_BLESSING_RESET_DESCR";

  DEPENDENCY(framework::INotifier<model::IHeroesEvent>, HeroesNotifier);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(config::IGlobalConfig, GlobalConfig);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::ILootDescriber, LootDescriber);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  // The card former gives the card without its blessing when the popup is shown.
  DEPENDENCY(framework::IFactoryContainer, FactoryContainer);

  explicit HeroBlessingUIMediator(HeroExpandedUIBaseMediator& main) : _main(main) {}

  void Please(HeroExpandedUIView* mainView, bool subscribe);
  void ShowBlessing() { ShowBlessing(false); }
  void ShowBlessing(bool force);
  void ShowBlessingItemHint(std::int32_t lootId);
  void DoBlessingUpgrade();
  void DoBlessingReset();
  void DoBlessingResetConfirmed();
  // The multiplier of a blessing level: 1 plus its bonus, 1 for a level without one.
  double Multiplier(std::int32_t level) const;
  // The card as the popup shows it: its stats without the blessing, everything else as it is.
  model::BattlerHeroUIInfo WithoutBlessing(const model::BattlerHeroUIInfo& card) const;

 private:
  HeroExpandedUIBaseMediator& _main;
  generic::Ref<HeroExpandedUIView> _mainView;
};

}  // namespace orvik::features::heroes
