// The royal hunt's siege screen: composes its sub-screens (ratings, list, attack, decks, restoring,
// rules), opens on the list, a siege asked for or the hunt's clan rating, and remembers the lair it
// was opened from so that the attack panel leads back to that lair's bosses.
#pragma once

#include <any>
#include <memory>
#include <vector>

#include "features/sieges/screens/lair/lair_siege_ui_view.h"
#include "features/sieges/screens/lair/lair_sub_mediators.h"
#include "features/sieges/screens/siege_ui_contracts.h"
#include "model/missions/mission_id.h"
#include "ui/screens/base_mediator.h"

namespace orvik::framework {
class IFactoryContainer;
}
namespace orvik::generic {
class IRoutineExecutor;
}
namespace orvik::model {
class IDateTimeProvider;
}
namespace orvik::ui {
class IScreenManager;
}

namespace orvik::features::sieges {

class INetworkingLairSiegeRequests;

// Sub-screens reach one another through ISiegeUIMediator and the lair through
// ILairSiegeUIMediator. The attack panel stores a pointer to this object, so the mediator must
// stay at one address for its whole life.
class LairSiegeUIMediator final : public ui::BaseMediator<LairSiegeUIView>,
                                  public ISiegeUIMediator,
                                  public ILairSiegeUIMediator {
 public:
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(framework::IFactoryContainer, FactoryContainer);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(INetworkingLairSiegeRequests, LairRequests);

  LairSiegeUIMediator();
  ~LairSiegeUIMediator() override;

  void OnInjected() override;
  void OnDispose() override;

  bool ShowListMode() const override { return _showListMode; }
  // Set it before the screen opens: Initialize reads it once and clears it, and a value set later
  // waits for the next opening unless Remove clears it first.
  void SetShowListMode(bool value) override { _showListMode = value; }
  void SetRequestedSiege(std::shared_ptr<const model::SiegeFullData> data) override;
  // The reference is to the member itself, so SetLair changes what a caller sees through it. Copy
  // the id before setting a new one, as the attack panel does on its way back.
  const model::MissionId& Lair() const override { return _lair; }
  // The default id means that no lair is remembered, and the attack panel then leads back to the
  // siege list.
  void SetLair(model::MissionId value) override { _lair = std::move(value); }

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;

  SiegeBankMediator* BankMediator() override { return nullptr; }
  SiegeRatingsMediator* RatingsMediator() override { return &_ratings; }
  SiegeDecksMediator* DecksMediator() override { return &_decks; }
  SiegeRestoringMediator* RestoringMediator() override { return &_restoring; }
  SiegeAttackMediator* AttackMediator() override { return &_attack; }
  // This screen does have a list, which is where the attack panel returns when no lair is set.
  SiegeListMediator* ListMediator() override { return &_list; }
  SiegeRulesMediator* RulesMediator() override { return &_rules; }
  SiegeIntervalMediator* IntervalMediator() override { return nullptr; }

 private:
  // Initialize calls it with true and Remove with false; keep the calls in pairs so that handlers
  // are neither doubled nor left behind.
  void Please(bool subscribe);
  void HideAll();
  void Show(bool showSiegeList, std::shared_ptr<const model::SiegeFullData> showAttackData);
  void OnCloseClick();
  void OnShowSiegesClick();

  // The sub-mediators are built before the lair and the flags below. Their constructors may store
  // the pointer they are given but must not ask through it for the lair or the list mode, which do
  // not exist yet.
  LairSiegeAttackMediator _attack;
  LairRatingsMediator _ratings;
  LairDecksMediator _decks;
  LairListMediator _list;
  LairRulesMediator _rules;
  LairSiegeRestoringMediator _restoring;
  model::MissionId _lair = model::MissionId::Default();
  // Tells that the one-time layout is done; it stays true after Remove.
  bool _initialized = false;
  bool _showListMode = false;
};

}  // namespace orvik::features::sieges
