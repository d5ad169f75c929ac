// Decides after each monster killed in the clicker whether a random PvP opponent turns up, marks it
// pending in the PvP profile and announces it.
#pragma once

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/events/event_groups.h"
#include "model/events/mobs_events.h"

namespace orvik::config {
class IHeroesConfig;
class IPVPConfig;
}  // namespace orvik::config

namespace orvik::model {
class IAbilitiesController;
class IHeroesProfile;
class IProgressProfile;
class IRandomGenerator;
class PVPProfile;
struct PlayerProfile;
}  // namespace orvik::model

namespace orvik::core {

class PvpEncounterWorker final : public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::IMobsEvent>, MobsNotifier);
  DEPENDENCY(framework::INotifier<model::IPVPEvent>, PVPNotifier);
  DEPENDENCY(model::PVPProfile, PVPProfile);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(model::PlayerProfile, PlayerProfile);
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(config::IPVPConfig, PVPConfig);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(model::IAbilitiesController, AbilitiesController);
  DEPENDENCY(model::IRandomGenerator, RandomGenerator);

  // The tutorial stage after which random opponents may turn up.
  static constexpr std::int32_t kTutorialStage = 4000099;

  void OnInjected() override { Please(true); }
  void OnDispose() override { Please(false); }

  // Random PvP is on, the player is far enough and owns an active damage hero of its own.
  bool CanEncounterPVP() const;

 private:
  void Please(bool subscribe);
  void OnMobKilled(model::MobData);
};

}  // namespace orvik::core
