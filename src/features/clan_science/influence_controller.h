// Keeps the member's clan arena state (influence points, the fight lock and its skips) current from
// the session and from any server answer, and sends the skip of the lock.
#pragma once

#include <cstdint>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/clans/science_controller.h"
#include "model/clans/user_science.h"
#include "model/events/event_groups.h"

namespace orvik::config {
class IClanArenaConfig;
}

namespace orvik::generic {
class IClock;
class IRoutineExecutor;
}  // namespace orvik::generic

namespace orvik::model {
class IClanProfile;
class ILootHelper;
class IRealmsController;
}  // namespace orvik::model

namespace orvik::net {
class IRequestController;
}

namespace orvik::features::clan_science {

// The getters answer from one stored UserInfluence and do not wait for the network. Timer is not
// const because it may normalize that state once the lock time has passed.
class InfluenceController final : public model::IInfluenceController,
                                  public framework::IDependent,
                                  public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(framework::INotifier<model::IPVPEvent>, PvpNotifier);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(model::IRealmsController, RealmsController);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  // Only places the notification in time; how long the lock still lasts is measured in the server
  // time from RealmsController.
  DEPENDENCY(generic::IClock, Clock);
  DEPENDENCY(config::IClanArenaConfig, ClanArenaConfig);
  DEPENDENCY(model::IClanProfile, ClanProfile);

  void OnInjected() override;
  void OnDispose() override;

  std::int64_t Points() const override { return _data.Points; }
  // Reads the stored flag alone, so the passing of the lock time does not change the answer until
  // Timer or a refresh has normalized the data.
  bool CanFight() const override { return !_data.Locked; }
  std::int32_t BattlesFought() const override { return _data.BattlesFought; }
  std::int32_t BattlesWon() const override { return _data.BattlesWon; }
  double Timer() override;
  std::int32_t CalculateResetCooldownPrice() const override;
  void ResetCooldown(std::int32_t price) override;

  const model::UserInfluence& Data() const { return _data; }
  // The old state is replaced whole and no fields are merged, so the data passed in has to be
  // complete.
  void RefreshInfluenceData(model::UserInfluence data);

 private:
  // Called with true on injection and with false on disposal, for the same handler, so that the
  // subscription is undone.
  void Please(bool subscribe);
  generic::Steps DelayedNormalizeUpdate();

  model::UserInfluence _data;
};

}  // namespace orvik::features::clan_science
