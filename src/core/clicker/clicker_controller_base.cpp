/*
 * Works out what a kill pays and announces level starts for the tapping modes. DropCurrency
 * recalculates the obstacle's data, scales the rewards by the player's stats, issues them as loot
 * and returns a record of what was paid, which the calling controller can complete and send on.
 * NotifyStartLevel turns the level's state and its current obstacle into events.
 */
#include "core/clicker/clicker_controller_base.h"

#include <memory>

#include "config/levels/level_entries.h"
#include "config/loot/loot_config.h"
#include "config/loot/loot_data.h"
#include "generic/numbers/quad_math.h"
#include "model/events/clicker_event_args.h"
#include "model/events/clicker_events.h"
#include "model/formulas/random_generator.h"
#include "model/gameplay/gameplay_params.h"
#include "model/gameplay/map_params.h"
#include "model/loot/loot_controller_interface.h"
#include "model/obstacles/obstacle.h"
#include "model/obstacles/obstacle_factory.h"
#include "model/stats/clicker_stats.h"

namespace orvik::core {

namespace {

constexpr std::int32_t kGoldCritFactor = 10;

}  // namespace

generic::Steps ClickerControllerBase::ActivateRoutine() { co_return; }

model::MobData ClickerControllerBase::DropCurrency(const model::IObstacle& obstacle, bool maybeGold,
                                                   bool maybeSouls) {
  using generic::Quad;
  const bool crit = RandomGenerator->CheckProbability(static_cast<double>(GameplayParams->GoldCritChance()));
  model::ObstacleHpData hp;
  model::ObstacleGoldData goldData;
  ObstacleFactory->RecalculateData(obstacle, hp, goldData, &GameplayParams->MapParams());
  const Quad multiplier =
      ClickerStats->GetStatValue(config::StatType::GoldMultiplier, config::Element::Neutral);
  // Gold of 3.7 with a crit and a multiplier of 1.5 gives 55.5 and is cut to 55. A result of 0.4
  // is raised to 1, so that truncation doesn't wipe out a small reward; 0 stays 0 and issues
  // nothing.
  Quad gold = maybeGold ? goldData.Gold * Quad(crit ? kGoldCritFactor : 1) * multiplier : Quad(0);
  if (Quad(0) < gold && gold < Quad(1)) {
    gold = Quad(1);
  } else {
    gold = Quad::Truncate(gold);
  }
  bool issuedGold = false;
  if (Quad(0) < gold) {
    const auto loot = config::LootData::Single((*LootConfig)[config::LootType::Gold], gold);
    LootController->Issue(loot, model::LootIssueSource::Obstacle);
    issuedGold = true;
  }
  std::int64_t souls = 0;
  if (obstacle.SoulsReward() != 0 && maybeSouls) {
    // The product is clamped to fit 64 bits. Unlike gold, a result below 1 isn't raised: it pays
    // nothing and is recorded as 0.
    souls = generic::ClampToLong(
        Quad(obstacle.SoulsReward()) *
        ClickerStats->GetStatValue(config::StatType::HeroSoulsMultiplier, config::Element::Neutral));
    if (souls < 1) {
      souls = 0;
    } else {
      const auto loot = config::LootData::Single((*LootConfig)[config::LootType::InactiveSoul], Quad(souls));
      LootController->Issue(loot, model::LootIssueSource::Obstacle);
    }
  }
  model::MobData mob;
  // The number and, further down, the loot flag are only defaults; ClickerController overwrites
  // both before it reports the kill.
  mob.Number = 0;
  mob.Level = obstacle.Level();
  mob.EntityId = goldData.EntryId;
  // Type and health come from the recalculated data, because the obstacle's own health has been
  // used up by the time it is destroyed.
  mob.Type = hp.Type;
  mob.Hp = hp.Hp;
  mob.Gold = issuedGold ? gold : Quad(0);
  mob.Loot = false;
  mob.Souls = souls;
  return mob;
}

void ClickerControllerBase::NotifyStartLevel(std::optional<std::string> levelName,
                                             const config::IClickerLevel& level,
                                             model::IObstacle* currentObstacle, int maxLevel, bool) {
  // A boss level below the maximum, played again, sends just the general event.
  if (level.IsBossLevel() && maxLevel == level.LevelNumber()) {
    ClickerNotifier->Notify<model::ClickerEvents::SwitchedToBossLevel>();
  }
  auto args = std::make_shared<model::ClickerLevelInitializedEventArgs>();
  args->Level = level.LevelNumber();
  args->LevelName = std::move(levelName);
  args->Obstacle = currentObstacle;
  // Without an obstacle the weak element keeps its default value.
  if (currentObstacle != nullptr) {
    args->WeakElement = currentObstacle->WeakElement();
  }
  args->ObjectiveDone = level.State() == config::LevelState::Completed;
  args->ObjectiveType = level.ObjectiveType();
  args->ObjectiveProgress = level.Progress();
  args->LevelTarget = level.Target();
  ClickerNotifier->Notify<model::ClickerEvents::ClickerLevelInitialized>(
      std::shared_ptr<const model::ClickerLevelInitializedEventArgs>(std::move(args)));
}

}  // namespace orvik::core
