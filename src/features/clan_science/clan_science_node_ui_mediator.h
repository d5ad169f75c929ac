// Drives the science node screen: draws the three upgrade offers of the selected science from the
// member's seed, prices them and sends the upgrade, refresh or cooldown reset that a tap asks for.
// The screen changes only through the science events of the server's answers.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "features/clan_science/clan_science_node_ui_view.h"
#include "framework/events/notifier.h"
#include "model/events/event_groups.h"
#include "ui/screens/base_mediator.h"

namespace orvik::config {
class ISciencesConfig;
}
namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::model {
class IAdsController;
class IClanScienceTreeUIMediator;
class IClickerStats;
class IGameplayParams;
class ILootHelper;
class IMagicBottlesHelper;
class IOffersHelper;
class IScienceController;
class IScienceRequests;
}  // namespace orvik::model

namespace orvik::features::clan_science {

// Owns the offers and the tapped slot, while the view draws from its own copy. Science and view
// events are followed only between Initialize and Remove.
class ClanScienceNodeUIMediator final : public ui::BaseMediator<ClanScienceNodeUIView> {
 public:
  DEPENDENCY(framework::INotifier<model::ICurrencyEvent>, CurrencyNotifier);
  DEPENDENCY(framework::INotifier<model::IScienceEvent>, ScienceNotifier);
  // This helper and AdsController may be absent and are checked before use; the other dependencies
  // are used unchecked.
  DEPENDENCY(model::IOffersHelper, OffersHelper);
  DEPENDENCY(model::IAdsController, AdsController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::IMagicBottlesHelper, MagicBottlesHelper);
  DEPENDENCY(model::IScienceController, ScienceController);
  DEPENDENCY(model::IScienceRequests, ScienceRequests);
  DEPENDENCY(model::IGameplayParams, GameplayParams);
  DEPENDENCY(model::IClickerStats, ClickerStats);
  DEPENDENCY(config::ISciencesConfig, SciencesConfig);
  DEPENDENCY(model::IClanScienceTreeUIMediator, ClanScienceTreeUIMediator);

  ClanScienceNodeUIMediator();

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;
  void OnInjected() override;
  void OnDispose() override;

  // Changes only the stored offers; the screen shows them after UpdateView.
  void RecalculateUpgrades();
  void UpdateView();
  // The reference shows later recalculations too, so copy it to keep a snapshot.
  const ClanScienceUpgrades& Upgrades() const { return _upgrades; }

  // Takes the level counted from one, not the slot index.
  void OnUpgradeButtonClick(std::int32_t upgradeLevel);
  void OnAdWatched(std::int32_t lotId, bool isScienceUpgrade);
  void OnRefreshButtonsClick();
  void OnSeedUpdated();
  void OnSoulsModifierUpdated();
  void OnScienceUpgraded(std::int32_t scienceId, std::int64_t points);
  void OnTimersUpdated();
  void ShowResetCooldown();
  void OnResetCooldown();

 private:
  void Please(bool subscribe);
  void UpdateTimersRoutine();
  std::int32_t Selected() const;
  void SendUpgrade(config::LootType type, generic::Quad price);

  ClanScienceUpgrades _upgrades;
  // Slot of the last tap within range, counted from zero. It must outlive the tap, because popups
  // and advertisements answer later.
  std::uint8_t _upgradeIndex = 0;
  // True from a sent refresh until the next seed update handled with a view, or until Remove.
  bool _refreshWaiting = false;
  // Empty before Initialize and after Remove.
  std::shared_ptr<generic::IRoutine> _timersRoutine;
};

}  // namespace orvik::features::clan_science
