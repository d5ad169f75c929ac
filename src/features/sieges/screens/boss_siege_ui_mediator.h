// The boss siege screen: composes its sub-screens (ratings, list, attack, restoring, bank), opens on the
// list, a siege asked for or the week's rating, and closes to the game when sieges end in the realm.
#pragma once

#include <any>
#include <memory>
#include <vector>
#include "config/enumerations/enumerations.h"

#include "features/sieges/screens/boss_siege_ui_view.h"
#include "features/sieges/screens/siege_attack_mediator.h"
#include "features/sieges/screens/siege_bank_mediator.h"
#include "features/sieges/screens/siege_decks_mediator.h"
#include "features/sieges/screens/siege_interval_mediator.h"
#include "features/sieges/screens/siege_list_mediator.h"
#include "features/sieges/screens/siege_ratings_mediator.h"
#include "features/sieges/screens/siege_restoring_mediator.h"
#include "features/sieges/screens/siege_rules_mediator.h"
#include "features/sieges/screens/siege_ui_contracts.h"
#include "model/events/event_groups.h"
#include "ui/screens/base_mediator.h"

namespace orvik::framework {
class IFactoryContainer;
template <class TEventGroup>
class INotifier;
}  // namespace orvik::framework
namespace orvik::generic {
class IRoutineExecutor;
}
namespace orvik::config {
class ILootConfig;
}
namespace orvik::model {
class IDateTimeProvider;
class ILootDescriber;
class ILootHelper;
class IRealmsController;
class IUserProfile;
}  // namespace orvik::model
namespace orvik::ui {
class IScreenManager;
}

namespace orvik::features::sieges {

// Declared here by name only; the .cpp includes siege_requests.h for the full interface.
class INetworkingSiegeRequests;

// Owns its sub-mediators by value and offers them to each other through the two interfaces. One
// object serves many openings: Initialize and Remove bracket each of them, while OnInjected and
// OnDispose deal with the sub-mediators' dependencies and disposal.
class BossSiegeUIMediator final : public ui::BaseMediator<BossSiegeUIView>,
                                  public ISiegeUIMediator,
                                  public IBossSiegeUIMediator {
 public:
  DEPENDENCY(framework::INotifier<model::IRealmEvent>, RealmNotifier);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IRealmsController, RealmsController);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(framework::IFactoryContainer, FactoryContainer);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  // The boss siege service, not the lair one. This class itself asks it only for the number of
  // ratings held; it sends no request through it.
  DEPENDENCY(INetworkingSiegeRequests, Requests);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::ILootDescriber, LootDescriber);

  // The list's summon-items button shows while an item is held more than this many times.
  static constexpr std::int64_t SummonItemsShownAbove = 9;

  BossSiegeUIMediator();
  ~BossSiegeUIMediator() override;

  bool ShowListMode() const override { return _showListMode; }
  // Set this before Initialize, which reads the flag once and resets it; Remove resets it too, so
  // a value left unused does not reach a later opening.
  void SetShowListMode(bool value) override { _showListMode = value; }
  void SetRequestedSiege(std::shared_ptr<const model::SiegeFullData> data) override;
  void ShowSiegeList() override;

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;
  void OnInjected() override;
  void OnDispose() override;

  // The accessors return the addresses of members: never null, valid as long as this mediator
  // lives, and not for the caller to delete.
  SiegeBankMediator* BankMediator() override { return &_bank; }
  SiegeRatingsMediator* RatingsMediator() override { return &_ratings; }
  SiegeDecksMediator* DecksMediator() override { return &_decks; }
  SiegeRestoringMediator* RestoringMediator() override { return &_restoring; }
  SiegeAttackMediator* AttackMediator() override { return &_attack; }
  SiegeListMediator* ListMediator() override { return &_list; }
  SiegeRulesMediator* RulesMediator() override { return &_rules; }
  SiegeIntervalMediator* IntervalMediator() override { return &_interval; }

 private:
  // One method handles both directions, so a handler added here is also detached by the same line
  // when Remove passes false.
  void Please(bool subscribe);
  void HideAll();
  // Needs an attached view and hidden panels; Initialize arranges both before its callback gets
  // here.
  void Show(bool showSiegeList, std::shared_ptr<const model::SiegeFullData> showAttackData);
  void OnCloseClick();
  void OnShowSiegesClick();
  void OnPlayersTabClick();
  void OnClansTabClick();
  // Closes the screen when the new day leaves the player's realm without sieges. If the realms
  // controller or the profile is absent, the screen stays open.
  void OnDayChanged();
  // The summon items held: the list's button, and the popup's cells while it is open.
  void RefreshSummonItems();
  void OnShowSummonItems();
  void OnSummonItemClicked(std::int32_t lootId, config::LootType type);

  // Members are built in this order and destroyed in reverse, whatever the constructor's list
  // says. _bank is the one sub-mediator built without a pointer to its parent.
  SiegeAttackMediator _attack;
  SiegeBankMediator _bank;
  SiegeRatingsMediator _ratings;
  SiegeDecksMediator _decks;
  SiegeRestoringMediator _restoring;
  SiegeIntervalMediator _interval;
  SiegeListMediator _list;
  SiegeRulesMediator _rules;
  // Marks that the one-time layout is done; unlike _showListMode below, it outlasts the closing of
  // the screen.
  bool _initialized = false;
  bool _showListMode = false;
};

}  // namespace orvik::features::sieges
