/*
 * Declares how the HUD reads, clicks and refreshes its feature buttons, and the final class that
 * does this over injected services. The class names its collaborators with DEPENDENCY and starts
 * work from OnInjected, which calls Please(true). Recalculate is const and returns the states by
 * value, while UpdateShortcuts also passes them on.
 */
#pragma once

#include <memory>

#include "framework/container/dependent.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"
#include "model/events/ui_events.h"
#include "model/ui/view_type.h"
#include "ui/hud/shortcut_types.h"

namespace orvik::config {
class IWeeklyRatingsConfig;
}
namespace orvik::framework {
// The declaration alone is enough to name INotifier of an event type in the DEPENDENCY lines; a
// source that calls a notifier needs its full definition.
template <class>
class INotifier;
}
namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::model {
class IDailyBossController;
class IDateTimeProvider;
class IGameplayController;
class IGameplayHelper;
class IGameplayParams;
class IHeroesHelper;
class IInfluenceController;
class ILabyrinthRequests;
class IPendingChestsController;
class IProgressProfile;
class IPVPProfile;
class IQuestsController;
class IRatingBossController;
class IRatingBossUIMediator;
class IRealmsController;
class IScienceController;
class IUserProfile;
class IWeeklyRatingsController;
class IWorldMapUIMediator;
}  // namespace orvik::model
namespace orvik::net {
class IOnlineController;
}

namespace orvik::ui {

class IAbilitiesUIMediator;
class IMarkersHelper;
class IScreenManager;

// Decides which of the HUD's feature buttons show and glow, and carries out their clicks.
class IShortcutsHelper {
 public:
  // Virtual, so that an implementation can be destroyed through a pointer to this interface.
  virtual ~IShortcutsHelper() = default;
  // The state of every button that shows now; a type that is absent is hidden.
  virtual ShortcutStates Recalculate() const = 0;
  // Takes the button's type alone, so the caller needs no state from an earlier Recalculate.
  virtual void Click(ShortcutButtonType type) = 0;
  // Recomputes the states and hands them to the HUD at once.
  virtual void UpdateShortcuts() = 0;
};

class ShortcutsHelper final : public IShortcutsHelper, public framework::IDependent, public generic::Tracked {
 public:
  // Above this many buttons beyond the first ones, the least needed are dropped.
  static constexpr int MaxButtons = 12;

  // Each of the six notifiers is typed by one event interface, so listening to a further kind of
  // event takes a further dependency here.
  DEPENDENCY(framework::INotifier<model::IHeroesEvent>, HeroesNotifier);
  DEPENDENCY(framework::INotifier<model::ICurrencyEvent>, CurrencyNotifier);
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(framework::INotifier<model::IRealmEvent>, RealmNotifier);
  DEPENDENCY(framework::INotifier<model::IPVPEvent>, PVPNotifier);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(config::IWeeklyRatingsConfig, WeeklyRatingsConfig);
  DEPENDENCY(IMarkersHelper, MarkersHelper);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(model::IWeeklyRatingsController, WeeklyRatingsController);
  DEPENDENCY(model::IRealmsController, RealmsController);
  DEPENDENCY(model::IQuestsController, QuestsController);
  DEPENDENCY(model::IGameplayHelper, GameplayHelper);
  DEPENDENCY(model::IRatingBossController, RatingBossController);
  DEPENDENCY(model::ILabyrinthRequests, LabyrinthRequests);
  DEPENDENCY(model::IDailyBossController, DailyBossController);
  DEPENDENCY(model::IScienceController, ScienceController);
  DEPENDENCY(model::IPendingChestsController, PendingChestsController);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(model::IHeroesHelper, HeroesHelper);
  DEPENDENCY(net::IOnlineController, OnlineController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::IInfluenceController, InfluenceController);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(model::IPVPProfile, PVPProfile);
  DEPENDENCY(model::IGameplayParams, GameplayParams);
  DEPENDENCY(IScreenManager, ScreenManager);
  DEPENDENCY(model::IWorldMapUIMediator, WorldMapUIMediator);
  DEPENDENCY(IAbilitiesUIMediator, AbilitiesUIMediator);
  DEPENDENCY(model::IRatingBossUIMediator, RatingBossUIMediator);

  ShortcutStates Recalculate() const override;
  void Click(ShortcutButtonType type) override;
  void UpdateShortcuts() override;

  // Work starts in this hook and not in a constructor, because the DEPENDENCY members are filled
  // by injection.
  void OnInjected() override { Please(true); }
  void OnDispose() override;

 private:
  // The flag gives the direction; injection passes true to subscribe.
  void Please(bool subscribe);
  void DelayedUpdate();
  // Returns generic::Steps, as LoadedUIList::RequestPage does, so the body can wait between steps
  // with co_yield instead of blocking a frame.
  generic::Steps UpdateRoutine();
  // Const, so that the const Recalculate is able to call it.
  bool ArenaChestReady() const;
  void OpenPanel(model::ViewType type);

  // Empty until a routine is stored. A shared_ptr may hold the merely declared IRoutine, since its
  // deleter is fixed where the pointer is created.
  std::shared_ptr<generic::IRoutine> _updateRoutine;
};

}  // namespace orvik::ui
