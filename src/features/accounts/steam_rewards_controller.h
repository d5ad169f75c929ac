#pragma once

#include "framework/container/dependent.h"
#include "generic/lifetime/tracked.h"
#include "generic/time/date_time.h"
#include "model/events/mobs_events.h"

namespace orvik::config {
class IGlobalConfig;
}
namespace orvik::framework {
template <class T>
class INotifier;
}
namespace orvik::generic {
class IRoutineExecutor;
}
namespace orvik::localization {
class ILocalization;
}
namespace orvik::model {
class IDateTimeProvider;
class IWorldMapConfig;
}  // namespace orvik::model
namespace orvik::net {
class IOnlineController;
}
namespace orvik::ui {
class IPopupManager;
}

namespace orvik::features::accounts {

// The desktop store's rewards for world-map kills: a kill on a map event, while connected and while
// the store names a pack, finds its event; this edition grants nothing for it.
class SteamRewardsController final : public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::IMobsEvent>, MobsNotifier);
  DEPENDENCY(model::IWorldMapConfig, WorldMapConfig);
  DEPENDENCY(config::IGlobalConfig, GlobalConfig);
  DEPENDENCY(net::IOnlineController, OnlineController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(localization::ILocalization, Localization);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);

  void OnInjected() override { Please(true); }
  void OnDispose() override { Please(false); }

  // Whether a kill passes every check for a reward; the map event it was on is then looked up.
  bool OnMobKilled(model::MobData mob);
  // The notice of a world-map drop for the store's players.
  void ShowPopup();

 private:
  void Please(bool subscribe);
  void HandleMobKilled(model::MobData mob) { OnMobKilled(mob); }

  generic::DateTime _time = generic::DateTime::MinValue();
  bool _launched = false;
};

}  // namespace orvik::features::accounts
