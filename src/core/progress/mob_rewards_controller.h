// The loot roll of a kill, and the kill reports: the gold, souls, kills and gold-mob touches of the
// player collected into a batch and sent to the game server with the rewards of new levels.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "config/loot/loot_data.h"
#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/json/json.h"
#include "generic/lifetime/tracked.h"
#include "generic/numbers/quad.h"
#include "generic/routines/routine_executor.h"
#include "model/events/event_groups.h"
#include "model/events/mobs_events.h"
#include "model/gameplay/progress_controllers.h"

namespace orvik::config {
class IGlobalConfig;
class ILevelRewardsConfig;
class ILootConfig;
}  // namespace orvik::config

namespace orvik::model {
class IGameplayController;
class IHeroGildController;
class ILevelRewardsPresenter;
class ILootController;
class IProgressProfile;
class IUserProfile;
struct StopArgs;
}  // namespace orvik::model

namespace orvik::net {
class ICommonSessionController;
class IRequestController;
enum class RequestSync : std::int32_t;
}  // namespace orvik::net

namespace orvik::core {

// One batch of the kill report; reused for every batch.
struct MobStatData {
  std::int32_t EntityId = -1;
  std::int32_t BeginLevel = -1;
  std::int32_t EndLevel = -1;
  std::int32_t StartMob = 0;
  std::int32_t Progress = 0;
  std::int32_t MobsKilled = 0;
  std::int32_t BossesKilled = 0;
  std::int32_t Touches = 0;
  generic::Quad TouchGold;
  generic::Quad Gold;
  std::int64_t Souls = 0;
  std::int32_t Looted = 0;
  bool MaxLevelIncreased = false;

  bool Empty() const { return EntityId < 0; }
  void Cleanup() { *this = MobStatData(); }
  // The report body without the keys that the sender adds.
  generic::Json Serialize() const;
};

class MobRewardsController final : public model::IMobRewardsController,
                                   public framework::IDependent,
                                   public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(framework::INotifier<model::IClickerEvent>, ClickerNotifier);
  DEPENDENCY(framework::INotifier<model::IMobsEvent>, MobsNotifier);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(config::ILevelRewardsConfig, LevelRewardsConfig);
  DEPENDENCY(config::IGlobalConfig, GlobalConfig);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IHeroGildController, HeroGildController);
  DEPENDENCY(model::ILootController, LootController);
  DEPENDENCY(model::ILevelRewardsPresenter, LevelRewardsPresenter);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(net::ICommonSessionController, CommonSessionController);

  void OnInjected() override;
  void OnDispose() override { Please(false); }

  bool CheckDropLoot(const model::IObstacle& obstacle, std::int32_t level, std::int32_t levelProgress,
                     std::int32_t setting) override;

  const MobStatData& Data() const { return _data; }

 private:
  void Please(bool subscribe);
  void OnGameStopped(model::StopArgs args);
  void OnMobKilled(model::MobData mob);
  void OnMobTouched(model::MobTouchData touch);
  void OnNewMaxLevelReached(std::int32_t level);
  void OnNewLevelReached(std::int32_t level);
  void OnSync(net::RequestSync sync);
  // Sends the batch when a flush rule holds for the next kill or touch.
  void FlushFor(std::int32_t entityId, std::int32_t level);
  void SendMobs(bool gildPoint, const std::vector<config::LootData>* loot);
  void StartSendTimer();
  void Cleanup();
  generic::Steps SendMobsRoutine();

  MobStatData _data;
  std::shared_ptr<generic::IRoutine> _sendMobsRoutine;
};

}  // namespace orvik::core
