// The labyrinth screen: composes its sub-screens (the main page, the boss's attack panel, decks,
// restores, rating and rules), opens on the main page and closes to the game when the week's
// labyrinth changes.
#pragma once

#include <any>
#include <vector>

#include "features/sieges/screens/labyrinth/labyrinth_main_mediator.h"
#include "features/sieges/screens/labyrinth/labyrinth_sub_mediators.h"
#include "features/sieges/screens/labyrinth/labyrinth_ui_view.h"
#include "features/sieges/screens/siege_ui_contracts.h"
#include "model/events/event_groups.h"
#include "ui/screens/base_mediator.h"

namespace orvik::framework {
// Names alone are enough for the DEPENDENCY declarations below; a source that calls through one of
// these types has to include its full header.
class IFactoryContainer;
template <class TEventGroup>
class INotifier;
}  // namespace orvik::framework
namespace orvik::model {
class IDateTimeProvider;
class IRealmsController;
class IUserProfile;
}  // namespace orvik::model
namespace orvik::ui {
class IScreenManager;
}

namespace orvik::features::sieges {

// The sub-screens are plain members, so they live exactly as long as this mediator. A pointer
// handed out by the getters below is borrowed: the caller must not delete it or keep it past the
// screen mediator.
class LabyrinthUIMediator final : public ui::BaseMediator<LabyrinthUIView>,
                                  public ISiegeUIMediator,
                                  public ILabyrinthUIMediator {
 public:
  DEPENDENCY(framework::INotifier<model::IRealmEvent>, RealmNotifier);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IRealmsController, RealmsController);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(framework::IFactoryContainer, FactoryContainer);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);

  LabyrinthUIMediator();
  ~LabyrinthUIMediator() override;

  void OnInjected() override;
  void OnDispose() override;
  void ShowMain() override;
  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;

  // Null says that this screen has no such sub-screen. Code shared by the siege screens has to
  // test for it before the call, as it also must for the list and the interval below.
  SiegeBankMediator* BankMediator() override { return nullptr; }
  SiegeRatingsMediator* RatingsMediator() override { return &_ratings; }
  SiegeDecksMediator* DecksMediator() override { return &_decks; }
  SiegeRestoringMediator* RestoringMediator() override { return &_restoring; }
  SiegeAttackMediator* AttackMediator() override { return &_attack; }
  SiegeListMediator* ListMediator() override { return nullptr; }
  SiegeRulesMediator* RulesMediator() override { return &_rules; }
  SiegeIntervalMediator* IntervalMediator() override { return nullptr; }
  // The main page is not part of ISiegeUIMediator, so it is reached through this concrete class.
  // It is a reference because the page is a member and cannot be missing.
  LabyrinthMainMediator& MainMediator() { return _main; }

 private:
  void Please(bool subscribe);
  void Dismiss();
  void OnCloseClick();
  void OnRulesClick();
  void OnDeckClick();
  void OnDayChanged();

  // Members are built in the order written here and destroyed in reverse, whatever order a
  // constructor's initialiser list uses, so moving one changes which siblings exist when it is
  // built.
  LabyrinthMainMediator _main;
  LabyrinthAttackMediator _attack;
  LabyrinthDecksMediator _decks;
  LabyrinthRestoringMediator _restoring;
  LabyrinthRatingsMediator _ratings;
  LabyrinthRulesMediator _rules;
  bool _initialized = false;
};

}  // namespace orvik::features::sieges
