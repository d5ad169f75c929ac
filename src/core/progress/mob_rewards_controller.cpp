/*
 * Collects kills, gold-mob touches and new maximum levels into one batch and sends it as a single
 * progress request. Event handlers first flush a batch that the new event cannot join, then add to
 * it. A batch leaves through SendMobs, called by a flush rule, a level event, a request sync or
 * the delay timer, and each send resets both the batch and the timer. New maximum levels also open
 * their reward pack here, and its contents travel with the batch before the player is given them.
 * The loot roll is separate and leaves the batch untouched.
 */
#include "core/progress/mob_rewards_controller.h"

#include "config/constants/global_config.h"
#include "config/levels/level_rewards_config.h"
#include "config/loot/loot_config.h"
#include "config/loot/loot_extensions.h"
#include "generic/lifetime/ref.h"
#include "generic/numbers/quad_math.h"
#include "generic/random/random.h"
#include "generic/random/random_sequence.h"
#include "generic/routines/wait.h"
#include "model/events/clicker_events.h"
#include "model/events/global_events.h"
#include "model/formulas/progress_bounds.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/heroes/hero_services.h"
#include "model/loot/loot_controller_interface.h"
#include "model/obstacles/obstacle.h"
#include "model/players/user_profile.h"
#include "model/profiles/progress_profile_interface.h"
#include "net/requests/request_controller.h"
#include "net/session/common_session_controller.h"

namespace orvik::core {

namespace {

using model::progress_bounds::MaxKillsInBatch;
using model::progress_bounds::MaxLevelSpan;
using model::progress_bounds::MaxTouchesInBatch;
// Batches ending on these levels are sent as soon as the next level is reached.
constexpr std::int32_t kReportLevelPeriod = 1000;
// Picks the levels 666, 1666, 2666 and so on.
constexpr std::int32_t kReportLevelRemainder = 666;
constexpr double kSendDelaySeconds = 60;

}  // namespace

// Expects a batch that is not empty. Entity id 0 is left out, as are touches, souls and loot when
// there are none, so a missing key means zero.
generic::Json MobStatData::Serialize() const {
  generic::Json body;
  body.Set("begin", BeginLevel);
  body.Set("begp", StartMob);
  body.Set("end", EndLevel);
  body.Set("endp", Progress);
  body.Set("gold", Gold.ToDict());
  body.Set("mobs", MobsKilled);
  body.Set("bosses", BossesKilled);
  if (EntityId != 0) body.Set("eid", EntityId);
  if (Touches > 0) body.Set("tgold", TouchGold.ToDict());
  if (Souls > 0) body.Set("souls", Souls);
  if (Looted > 0) body.Set("loot", Looted);
  return body;
}

void MobRewardsController::OnInjected() {
  Please(true);
  if (RequestController) {
    RequestController->RegisterSync(net::RequestSync::Mobs | net::RequestSync::MaxLevel,
                                    [life = generic::Ref<MobRewardsController>(this)](net::RequestSync sync) {
                                      // The callback can outlive this controller, so it goes
                                      // through the reference and does nothing once the controller
                                      // is gone.
                                      if (auto* self = life.Get()) self->OnSync(sync);
                                    });
  }
}

bool MobRewardsController::CheckDropLoot(const model::IObstacle& obstacle, std::int32_t level,
                                         std::int32_t levelProgress, std::int32_t setting) {
  if (obstacle.Type() != model::ObstacleType::Mob || obstacle.SoulsReward() >= 1) {
    return false;
  }
  if (GameplayController == nullptr || GameplayController->CurrentMode() != model::GameMode::Clicker) {
    return false;
  }
  // Only the highest current level can drop loot; replaying a lower one ends here.
  const std::int32_t current = ProgressProfile->CurrentLevel();
  if (current < ProgressProfile->CurrentMaxLevel() || !LevelRewardsConfig->ContainsLoot(setting, current)) {
    return false;
  }
  // A missing session and a session without a seed are treated alike: nothing drops.
  const std::int32_t seed = CommonSessionController ? CommonSessionController->Seed() : 0;
  if (seed == 0) {
    return false;
  }
  // The index wraps as the server's does.
  const auto index = static_cast<std::int32_t>(static_cast<std::uint32_t>(level) * 10U +
                                               static_cast<std::uint32_t>(levelProgress));
  // The roll comes from the seed and the index instead of a shared generator, so the order in
  // which kills are checked does not matter. With a chance of 5, a roll of 4 drops loot and a roll
  // of 5 does not.
  return generic::RandomSequence(seed).Take(index, 0, 100) < GlobalConfig->MonsterLootChance();
}

// Has to run before the new event changes the batch, because it compares that event with what is
// already collected. A batch covers one entity and its levels never go down: after level 12, an
// event on level 11 starts a new batch.
void MobRewardsController::FlushFor(std::int32_t entityId, std::int32_t level) {
  const bool otherEntry = !_data.Empty() && _data.EntityId != entityId;
  const bool full = _data.MobsKilled + _data.BossesKilled > MaxKillsInBatch ||
                    _data.Touches > MaxTouchesInBatch || _data.EndLevel - _data.BeginLevel > MaxLevelSpan;
  const bool wentBack = level < _data.EndLevel;
  if (otherEntry || full || wentBack) {
    SendMobs(false, nullptr);
  }
}

void MobRewardsController::OnMobKilled(model::MobData mob) {
  if (!mob.HasValidation()) {
    return;
  }
  FlushFor(mob.EntityId, mob.Level);
  _data.EntityId = mob.EntityId;
  if (_data.BeginLevel < 0) {
    _data.BeginLevel = mob.Level;
  }
  // Tests the kill counters and not BeginLevel, since touches may have opened the batch before its
  // first kill.
  if (_data.MobsKilled + _data.BossesKilled == 0) {
    _data.StartMob = mob.Number;
  }
  if (mob.Type == 1) {
    ++_data.BossesKilled;
  } else {
    ++_data.MobsKilled;
  }
  _data.Gold += mob.Gold;
  _data.Souls += mob.Souls;
  // Counts the kills on the batch's last level, so it must be worked out before EndLevel moves.
  // Kills on levels 7, 7 and 8 give 1, 2 and 1.
  _data.Progress = _data.EndLevel < mob.Level ? 1 : _data.Progress + 1;
  _data.EndLevel = mob.Level;
  if (mob.Loot) {
    ++_data.Looted;
  }
  StartSendTimer();
}

void MobRewardsController::OnMobTouched(model::MobTouchData touch) {
  FlushFor(touch.EntityId, touch.Level);
  _data.EntityId = touch.EntityId;
  if (_data.BeginLevel < 0) {
    _data.BeginLevel = touch.Level;
  }
  ++_data.Touches;
  _data.TouchGold += touch.Gold;
  _data.EndLevel = touch.Level;
  StartSendTimer();
}

// Settles the finished level, which is level - 1: reaching 51 pays the reward of 50. An old batch
// is sent first if it belongs to another entity, does not end on the finished level or ends on a
// report level; otherwise the new maximum is added to it.
void MobRewardsController::OnNewMaxLevelReached(std::int32_t level) {
  if (!_data.Empty()) {
    const bool custom = _data.EntityId != 0;
    if (custom || _data.EndLevel != level - 1 ||
        _data.EndLevel % kReportLevelPeriod == kReportLevelRemainder) {
      SendMobs(false, nullptr);
    }
  }
  _data.EntityId = 0;
  _data.MaxLevelIncreased = true;
  if (_data.BeginLevel < 0) {
    _data.BeginLevel = ProgressProfile->PreviousMaxReachedLevel();
  }
  // With EndLevel already on the new level and Progress at 0, the first kill there takes the
  // Progress + 1 branch of OnMobKilled and counts as 1.
  _data.EndLevel = level;
  _data.Progress = 0;

  const bool gildPoint = GlobalConfig->LevelHasGildPointReward(level - 1);
  const auto reward = LevelRewardsConfig->GetLevelReward(level - 1);
  std::optional<std::vector<config::LootData>> loot;
  if (reward != nullptr) {
    // The pack is opened once, and the same result is both reported and handed out. Opening it
    // again could give other loot than the request names.
    loot = config::LootConfigExtensions::OpenPack(*LootConfig, reward->PackFormats(),
                                                  generic::random_utils::Shared());
    if (gildPoint) {
      SendMobs(true, &*loot);
    } else if (loot->empty()) {
      // An empty pack with no gild point leaves the batch open, to go out with a later send.
      return;
    } else {
      SendMobs(false, &*loot);
    }
  } else {
    if (!gildPoint) {
      return;
    }
    SendMobs(true, nullptr);
  }
  if (gildPoint) {
    const auto point =
        config::LootData::Single((*LootConfig)[config::LootType::GildPointHidden], generic::Quad(1));
    LootController->Issue(point, model::LootIssueSource::Default);
    if (HeroGildController) {
      HeroGildController->ProcessHiddenGildPoints(0, 1);
    }
  }
  // The loot is moved out here, so this has to stay after SendMobs, which reads it.
  if (loot.has_value() && !loot->empty()) {
    if (LevelRewardsPresenter) {
      LevelRewardsPresenter->ShowLevelPackRewards(level - 1, std::move(*loot));
    } else {
      // Without the popup the reward is still the player's.
      LootController->Issue(*loot, model::LootIssueSource::LevelReward);
    }
  }
}

// Also covers levels reached without raising the maximum, when OnNewMaxLevelReached is not called.
void MobRewardsController::OnNewLevelReached(std::int32_t level) {
  if (_data.EntityId == 0 && _data.EndLevel <= level &&
      _data.EndLevel % kReportLevelPeriod == kReportLevelRemainder) {
    SendMobs(false, nullptr);
  }
}

void MobRewardsController::OnSync(net::RequestSync sync) {
  if (net::SharesBit(sync, net::RequestSync::Mobs)) {
    SendMobs(false, nullptr);
  } else if (net::SharesBit(sync, net::RequestSync::MaxLevel) && _data.MaxLevelIncreased) {
    // A sync for the maximum level alone leaves a batch of plain kills waiting.
    SendMobs(false, nullptr);
  }
}

void MobRewardsController::SendMobs(bool gildPoint, const std::vector<config::LootData>* loot) {
  if (_data.Empty()) {
    Cleanup();
    return;
  }
  generic::Json body = _data.Serialize();
  if (UserProfile && model::HasClan(*UserProfile)) {
    body.Set("clan", 1);
  }
  if (gildPoint) {
    body.Set("gild", 1);
  }
  if (loot != nullptr && !loot->empty()) {
    // Packs are a flat list of id and count in turn: two items give id, count, id, count.
    generic::Json packs;
    for (const config::LootData& item : *loot) {
      packs.Push(item.Id());
      packs.Push(generic::ClampToInt(item.Count()));
    }
    body.Set("packs", std::move(packs));
  }
  auto task = std::make_shared<net::RequestTask>(net::HttpMethod::PUT, "/clicker/progress", std::move(body));
  task->Sync = net::RequestSync::MobRewardsArtifacts;
  // The body is already built, so the batch can be reset before sending; a call back into this
  // class during Send would find it empty and not report it twice.
  Cleanup();
  if (RequestController) {
    RequestController->Send(std::move(task), true);
  }
}

// A running timer is not restarted, so steady kills cannot keep putting off the send.
void MobRewardsController::StartSendTimer() {
  if (generic::RoutineExtensions::IsWorking(_sendMobsRoutine.get()) || !RoutineExecutor) {
    return;
  }
  _sendMobsRoutine = RoutineExecutor->StartRoutine(SendMobsRoutine());
}

generic::Steps MobRewardsController::SendMobsRoutine() {
  co_yield generic::Wait::Seconds(kSendDelaySeconds);
  // Cleared first, so that Cleanup, called by SendMobs, does not try to stop the routine that is
  // running it.
  _sendMobsRoutine = nullptr;
  SendMobs(false, nullptr);
}

void MobRewardsController::Cleanup() {
  _data.Cleanup();
  if (_sendMobsRoutine != nullptr && RoutineExecutor) {
    // Takes the routine out of the field before stopping it, so the field is already empty while
    // StopRoutine runs.
    auto routine = std::move(_sendMobsRoutine);
    if (!routine->IsFinished()) {
      RoutineExecutor->StopRoutine(routine);
    }
  }
  _sendMobsRoutine = nullptr;
}

void MobRewardsController::OnGameStopped(model::StopArgs) { Cleanup(); }

// Subscribing and unsubscribing share this list, so a handler added here is also removed on
// dispose.
void MobRewardsController::Please(bool subscribe) {
  GlobalNotifier->Please<model::GlobalEvents::GameStopped>(subscribe, this,
                                                           &MobRewardsController::OnGameStopped);
  MobsNotifier->Please<model::MobsEvents::MobKilled>(subscribe, this, &MobRewardsController::OnMobKilled);
  MobsNotifier->Please<model::MobsEvents::GoldMobTouched>(subscribe, this,
                                                          &MobRewardsController::OnMobTouched);
  ClickerNotifier->Please<model::ClickerEvents::NewMaxLevelReached>(
      subscribe, this, &MobRewardsController::OnNewMaxLevelReached);
  ClickerNotifier->Please<model::ClickerEvents::NewLevelReached>(subscribe, this,
                                                                 &MobRewardsController::OnNewLevelReached);
}

}  // namespace orvik::core
