// Owns the member's clan science state, the clan's science modifiers and what upgrade offers are
// drawn from; keeps them current from the session and from any server answer, and writes the
// modifiers into the player's stats and gameplay parameters so that the clicker counts them.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/clans/science_controller.h"
#include "model/clans/science_modifiers.h"
#include "model/clans/user_science.h"
#include "model/events/event_args.h"
#include "model/events/event_groups.h"

namespace orvik::config {
class ISciencesConfig;
}

namespace orvik::generic {
class IClock;
class IRoutineExecutor;
}  // namespace orvik::generic

namespace orvik::model {
class IClanProfile;
class IClickerStats;
class IGameplayParams;
class ILootStats;
class IRealmsController;
class IUserProfile;
}  // namespace orvik::model

namespace orvik::net {
class IRequestController;
}

namespace orvik::features::clan_science {

class ScienceController final : public model::IScienceController,
                                public framework::IDependent,
                                public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::IScienceEvent>, ScienceNotifier);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(framework::INotifier<framework::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(config::ISciencesConfig, SciencesConfig);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(generic::IClock, Clock);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(model::IRealmsController, RealmsController);
  DEPENDENCY(model::ILootStats, LootStats);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IClickerStats, ClickerStats);
  DEPENDENCY(model::IGameplayParams, GameplayParams);
  DEPENDENCY(model::IClanProfile, ClanProfile);

  void OnInjected() override;
  void OnDispose() override;

  bool IsArenaEnabled() const override;
  bool IsHuntEnabled() const override;
  model::ClanBonusInfo GetScienceBonuses() const override;
  std::int32_t CalculateMinJoinLevel() const override;
  std::int32_t Seed() const override { return _seed; }
  std::int64_t SoulsCostModifier() const override { return _soulsCostModifier; }
  bool CanUpgrade() const override { return !_data.Locked; }
  double Timer() override;
  std::int32_t CalculateResetCost() const override;
  std::int64_t StatisticsPoints() const override { return _data.Points; }

  const model::UserScience& Data() const { return _data; }
  const model::ScienceModifiers& Modifiers() const { return *_modifiers; }
  void RefreshScienceData(model::UserScience data);
  // Takes a different record and writes it into the stats; the same record again changes nothing.
  void RefreshScienceModifiers(std::shared_ptr<const model::ScienceModifiers> modifiers);
  // Writes the record in force (the default one outside a living clan) under the science keys.
  void ApplyModifiers();
  void Reset();

 private:
  void Please(bool subscribe);
  void OnGameStopped(model::StopArgs) { Reset(); }
  void OnLeaveClan() { Reset(); }
  bool InLivingClan() const;
  generic::Steps DelayedNormilezUpdate();

  model::UserScience _data;
  std::shared_ptr<const model::ScienceModifiers> _modifiers = model::ScienceModifiers::Default();
  std::int64_t _soulsCostModifier = 0;
  std::int32_t _seed = 1;
};

}  // namespace orvik::features::clan_science
