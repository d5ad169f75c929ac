// Reports a few of the player's statistics by name to the web portal: the latest value of each, sent
// in one burst five seconds after the first change, and only while online for the same player.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"

namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::model {
class IInfluenceController;
class IObstacle;
class IPVPInfo;
class IProgressProfile;
class IScienceController;
class IUserProfile;
class IWebController;
struct DarkRitualData;
struct StatisticsProfile;
// Declared with its underlying type, which makes the enum complete enough for OnArenaFinished to
// take it by value without its header. The type here must match the one in the definition.
enum class VersusOutcome : std::int32_t;
}  // namespace orvik::model
namespace orvik::net {
class IOnlineController;
}

namespace orvik::features::achievements {

// Keeps no counters of its own: the figures stay with the injected profiles and controllers, and
// this class holds just the copies that wait to be sent.
class AchievementsWebHelper final : public framework::IDependent, public generic::Tracked {
 public:
  // These names are both the keys of _stats and the names given to SubmitStats, so two equal ones
  // would overwrite each other's value.
  static constexpr const char* StatBossesKey = "BossesKilled";
  static constexpr const char* StatMonstersKey = "MonstersKilled";
  static constexpr const char* StatLevelKey = "MaxLevelReached";
  static constexpr const char* StatRestartKey = "Ascensions";
  static constexpr const char* StatBattlesKey = "BattlesWon";
  static constexpr const char* StatInfluenceKey = "InfluencePoints";
  static constexpr const char* StatScienceKey = "SciencePoints";
  // In seconds, counted from the push that starts the routine; pushes made during the wait do not
  // lengthen it.
  static constexpr float SendDelay = 5;

  DEPENDENCY(framework::INotifier<model::IScienceEvent>, ScienceNotifier);
  DEPENDENCY(framework::INotifier<model::IGameplayEvent>, GameplayNotifier);
  DEPENDENCY(framework::INotifier<model::IPVPEvent>, PVPNotifier);
  DEPENDENCY(framework::INotifier<model::IClickerEvent>, ClickerNotifier);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(model::IWebController, WebController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(net::IOnlineController, OnlineController);
  DEPENDENCY(model::IScienceController, ScienceController);
  DEPENDENCY(model::IInfluenceController, InfluenceController);
  DEPENDENCY(model::StatisticsProfile, StatisticsProfile);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);

  // The notifiers must be injected before this runs, since subscribing goes through them.
  void OnInjected() override { Please(true); }
  void OnDispose() override { Please(false); }

  // The values waiting to be sent.
  const std::map<std::string, std::int32_t>& Pending() const { return _stats; }
  // Replaces the waiting value of the key, so callers pass a total and not a difference: pushing 7
  // and then 8 submits 8.
  void PushStats(const std::string& key, std::int32_t value);

 private:
  void Please(bool subscribe);
  generic::Steps DropStatsRoutine();
  void PushBosses();
  void PushMonsters();
  void PushLevel();
  void PushRestarts();
  void PushBattles();
  void PushInfluence();
  void PushScience();
  // The level in the event is ignored; PushLevel reads the highest level from ProgressProfile.
  void OnMaxLevel(std::int32_t) { PushLevel(); }
  void OnPVPFinished(std::shared_ptr<model::IPVPInfo> info);
  void OnArenaFinished(model::VersusOutcome outcome);
  void OnObstacleDestroyed(model::IObstacle* obstacle);
  // The ritual's data is not needed, as the count comes from UserProfile.
  void OnDarkRitual(std::shared_ptr<const model::DarkRitualData>) { PushRestarts(); }
  void OnAuthenticated();

  // Filled by PushStats and emptied at the end of each DropStatsRoutine, whether or not the values
  // were submitted.
  std::map<std::string, std::int32_t> _stats;
  // Set while a wait is running; null before the first push and again once the wait is over.
  std::shared_ptr<generic::IRoutine> _statsRoutine;
};

}  // namespace orvik::features::achievements
