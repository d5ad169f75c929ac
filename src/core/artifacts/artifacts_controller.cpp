/*
 * Turns artifact events into local changes first and server requests second, so the player sees
 * the result before the answer arrives. A purchase, reroll or reset copies the offer, and a reset
 * also the owned artifacts, before touching the profile, and puts them back if the server refuses.
 * Upgrades, except those of LevelMobCountReduction, gather in _upgrades, one entry per artifact,
 * until the delay ends with a connection, a purchase starts, a sync asks for them or a new upgrade
 * cannot be merged. _flushRoutine holds the one wait behind that batch, and a stopped game drops
 * both.
 */
#include "core/artifacts/artifacts_controller.h"

#include <vector>

#include "config/artifacts/artifacts_config.h"
#include "config/loot/loot_config.h"
#include "config/loot/loot_extensions.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "model/artifacts/artifacts_profile.h"
#include "model/events/artifacts_events.h"
#include "model/events/global_events.h"
#include "model/events/request_events.h"
#include "model/formulas/artifact_price_helper.h"
#include "model/loot/loot_controller_interface.h"
#include "model/loot/loot_helper.h"
#include "net/features/artifact_requests.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "net/session/online_controller.h"

namespace orvik::core {

using config::ArtifactEffectType;
using config::LootType;
using generic::Quad;
using model::ArtifactsEvents;
using model::ArtifactUpgradeData;
using net::RequestSync;

// One pending upgrade of these types is enough for FlushMobRewardUpgrades to send the whole batch.
// A type left out of the set does not trigger that sync and waits for another flush.
const std::set<ArtifactEffectType> ArtifactsController::FlushMobRewards{
    ArtifactEffectType::HeroSoulsDropIncrease, ArtifactEffectType::GoldBonusWhileIdle,
    ArtifactEffectType::TreasureChestHPIncrease, ArtifactEffectType::GoldCritChance,
    ArtifactEffectType::GoldIncomeIncrease};

// Two syncs are registered because they differ in reach: Artifacts sends the batch whatever is in
// it, MobRewardsArtifacts only when a pending upgrade has a type from FlushMobRewards. Each
// handler tests its own bit, as the flags passed in can combine several.
void ArtifactsController::OnInjected() {
  Please(true);
  if (!RequestController) return;
  RequestController->RegisterSync(RequestSync::Artifacts, [this](RequestSync flags) {
    if (net::SharesBit(flags, RequestSync::Artifacts)) FlushUpgrades();
  });
  RequestController->RegisterSync(RequestSync::MobRewardsArtifacts, [this](RequestSync flags) {
    if (net::SharesBit(flags, RequestSync::MobRewardsArtifacts)) FlushMobRewardUpgrades();
  });
}

void ArtifactsController::OnDispose() { Please(false); }

// Subscribing and unsubscribing share one list, so a handler added here is also released by
// OnDispose.
void ArtifactsController::Please(bool subscribe) {
  if (ArtifactsNotifier) {
    auto& events = *ArtifactsNotifier;
    events.Please<ArtifactsEvents::ResetArtifacts>(subscribe, this, &ArtifactsController::ResetArtifacts);
    events.Please<ArtifactsEvents::PurchaseArtifact>(subscribe, this, &ArtifactsController::PurchaseArtifact);
    events.Please<ArtifactsEvents::RerollArtifacts>(subscribe, this, &ArtifactsController::RerollArtifacts);
    events.Please<ArtifactsEvents::RequestSequence>(subscribe, this, &ArtifactsController::RequestSequence);
    events.Please<ArtifactsEvents::UpgradeArtifact>(subscribe, this, &ArtifactsController::UpgradeArtifact);
    events.Please<ArtifactsEvents::IssueLocal>(subscribe, this, &ArtifactsController::IssueLocal);
    events.Please<ArtifactsEvents::RemoveLocal>(subscribe, this, &ArtifactsController::RemoveLocal);
  }
  if (GlobalNotifier)
    GlobalNotifier->Please<model::GlobalEvents::GameStopped>(subscribe, this,
                                                             &ArtifactsController::OnGameStopped);
}

// Hidden and disabled artifacts count as missing here, which keeps them out of purchases and
// upgrades. They are reached through IssueLocal and RemoveLocal, which make their own checks.
std::shared_ptr<const config::ArtifactEntry> ArtifactsController::UsableEntry(std::int32_t configId) const {
  auto entry = ArtifactsConfig->GetArtifactEntry(configId);
  return entry && !entry->IsHidden && entry->IsEnabled ? entry : nullptr;
}

void ArtifactsController::PurchaseArtifact(std::int32_t configId) {
  if (ArtifactsProfile->Item(configId)) return;
  auto entry = UsableEntry(configId);
  if (!entry) return;
  // The price depends on the artifacts already owned, so it is worked out before Create adds the
  // new one.
  const std::int64_t cost = model::artifact_price::GetCostForNextArtifact(
      *ArtifactsConfig, ArtifactsProfile->Artifacts(), entry->Currency);
  const LootType currency = config::LootConfigExtensions::Type(*LootConfig, entry->Currency);
  // Copied before Create, because a refusal has to restore the offer the player tapped on.
  const Offer offer{ArtifactsProfile->Sequence(), ArtifactsProfile->CanReroll()};
  if (!LootHelper->Spend(currency, Quad(cost), -1)) return;
  ArtifactsProfile->Create(configId, cost);
  // Pending upgrades are sent ahead of the purchase request, so the server gets them in the order
  // the player made them.
  FlushUpgrades();
  RoutineExecutor->StartRoutine(Purchase(configId, entry->EffectType, entry->Currency, cost, offer));
}

// Runs over several frames, so its arguments are taken by value: they live in the coroutine while
// the caller's locals are long gone. The artifact is already in the profile at this point, but
// ArtifactCreated is announced only after the server has agreed.
generic::Steps ArtifactsController::Purchase(std::int32_t configId, ArtifactEffectType type,
                                             std::int32_t currency, std::int64_t cost, Offer offer) {
  const double start = generic::RoutineClock().UnscaledTime();
  // The spinner is held under this object as its key, and both ways out below must release it with
  // the same key.
  NetworkingNotifier->Notify<model::RequestEvents::SpinnerToggledFast>(true, static_cast<const void*>(this));
  auto task = net::artifact_requests::Buy(configId, ArtifactsProfile.Get());
  net::GoOnWhenRefused(*task, *RequestController, *NetworkingNotifier);
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  while (!task->IsDone) co_yield generic::NextFrame();
  if (!task->Success()) {
    // A refusal bought nothing: the artifact made at the tap goes, its price comes back and the offer
    // stands as it was. Any other failure stops the game, but the spinner this purchase holds must
    // not outlive it.
    if (task->Exception && net::GoesOnFrom(*task->Exception)) {
      // Removal comes before the restore, so the profile ends with the old offer and without the
      // artifact. Listeners need no notice here, since none announced the purchase.
      ArtifactsProfile->Remove(std::vector<std::int32_t>{configId});
      ArtifactsProfile->Restore(offer.sequence, offer.canReroll);
      GiveBack({config::LootData::Make(currency, Quad(cost))});
    }
    NetworkingNotifier->Notify<model::RequestEvents::SpinnerToggled>(false, static_cast<const void*>(this));
    co_return;
  }
  // The time is counted from the start of the routine, not from the answer. An answer after 0.3 s
  // leaves about 0.5 s to wait; one after 1.2 s leaves none. A failed purchase skips this wait.
  while (generic::RoutineClock().UnscaledTime() - start < PurchaseSpinnerSeconds)
    co_yield generic::NextFrame();
  NetworkingNotifier->Notify<model::RequestEvents::SpinnerToggled>(false, static_cast<const void*>(this));
  ArtifactsNotifier->Notify<ArtifactsEvents::ArtifactCreated>(configId);
  ArtifactsNotifier->Notify<ArtifactsEvents::ArtifactChanged>(configId, type);
  ArtifactsNotifier->Notify<ArtifactsEvents::SequenceUpdated>(false);
}

// newLevel is the level to reach, not the number of levels to add. Requests that would not raise
// the level or would pass MaxLevel are dropped before anything is charged.
void ArtifactsController::UpgradeArtifact(std::int32_t configId, std::int32_t newLevel) {
  const model::ArtifactData* owned = ArtifactsProfile->Item(configId);
  auto entry = UsableEntry(configId);
  if (!owned || !entry) return;
  // Copied because owned points at the profile's data, while the old level is still needed for the
  // cost and the difference.
  const std::int32_t level = owned->Level;
  if (level >= newLevel || newLevel > entry->MaxLevel) return;
  const std::int64_t cost =
      model::artifact_price::GetCostForUpgrade(*ArtifactsConfig, configId, level, newLevel);
  const LootType currency = config::LootConfigExtensions::Type(*LootConfig, entry->Currency);
  if (!LootHelper->Spend(currency, Quad(cost), entry->Currency)) return;
  // Holds both the target and the difference: going from level 3 to 8 gives newLevel 8 and a step
  // of 5.
  const ArtifactUpgradeData upgrade(configId, newLevel, newLevel - level, cost);
  ArtifactsProfile->Upgrade(configId, newLevel, cost);
  ArtifactsNotifier->Notify<ArtifactsEvents::ArtifactChanged>(configId, entry->EffectType);
  // This effect skips the batch and goes out at once with the mobs flag set; batched upgrades are
  // sent with the flag off.
  if (entry->EffectType == ArtifactEffectType::LevelMobCountReduction) {
    SendUpgrade(upgrade, true);
  } else {
    FlushUpgrade(upgrade);
  }
}

// Keeps at most one pending entry per artifact. When the new upgrade cannot be merged into the old
// one, the whole batch is sent first, so the older upgrade leaves before the newer one takes its
// place.
void ArtifactsController::FlushUpgrade(const ArtifactUpgradeData& upgrade) {
  if (auto pending = _upgrades.find(upgrade.ConfigId); pending != _upgrades.end()) {
    if (pending->second.Merge(upgrade)) {
      // A merge may come after a wait that found no connection: it needs a wait of its own, or it
      // would stay until some other request happened to send it.
      EnsureFlushRoutine();
      return;
    }
    FlushUpgrades();
  }
  _upgrades[upgrade.ConfigId] = upgrade;
  EnsureFlushRoutine();
}

// A running wait is never restarted, so later upgrades do not push the flush back. With upgrades
// at 0 s and 4 s, both go at 5 s. An early flush leaves the wait running too: an upgrade made
// after it is sent when that same wait ends.
void ArtifactsController::EnsureFlushRoutine() {
  if (_flushRoutine || !RoutineExecutor) return;
  _flushRoutine = RoutineExecutor->StartRoutine(FlushAfterDelay());
}

generic::Steps ArtifactsController::FlushAfterDelay() {
  co_yield generic::Wait::Seconds(FlushDelaySeconds);
  if (OnlineController && OnlineController->Connected()) FlushUpgrades();
  // Released with or without a connection, otherwise EnsureFlushRoutine would take the finished
  // wait for a running one and start no other. Without a connection the upgrades stay in
  // _upgrades.
  _flushRoutine.reset();
}

// No spinner is shown, because the profile and the listeners already have the new level.
void ArtifactsController::SendUpgrade(const ArtifactUpgradeData& upgrade, bool mobs) {
  net::Send(net::artifact_requests::Upgrade(upgrade, mobs), *RequestController, net::RequestSpinner::None,
            net::RequestQueue::Default);
}

void ArtifactsController::FlushUpgrades() {
  // Taken out first: sending may run the sync handlers, which come back here.
  auto pending = std::move(_upgrades);
  // A moved-from map is valid but its content is unspecified, so only the clear guarantees that a
  // nested call finds nothing to send twice.
  _upgrades.clear();
  for (const auto& [id, upgrade] : pending) SendUpgrade(upgrade, false);
}

void ArtifactsController::FlushMobRewardUpgrades() {
  for (const auto& [id, upgrade] : _upgrades) {
    auto entry = ArtifactsConfig->GetArtifactEntry(id);
    if (entry && FlushMobRewards.contains(entry->EffectType)) {
      FlushUpgrades();
      // Leaving at once is required: FlushUpgrades has just emptied the map this loop walks, so
      // its iterator is no longer valid.
      return;
    }
  }
}

void ArtifactsController::RerollArtifacts() {
  const std::int32_t souls = (*LootConfig)[LootType::Soul];
  const std::int64_t cost =
      model::artifact_price::GetRerollCost(*ArtifactsConfig, ArtifactsProfile->Artifacts(), souls);
  // Checked before the offer is touched, so a player short of souls changes nothing.
  if (!model::loot_helper::Enough(*LootHelper, LootType::Soul, Quad(cost), -1)) return;
  // Must be read before the next line, which turns the reroll flag off.
  const Offer offer{ArtifactsProfile->Sequence(), ArtifactsProfile->CanReroll()};
  ArtifactsProfile->Restore(std::nullopt, false);
  LootHelper->Spend(LootType::Soul, Quad(cost), -1);
  auto task = net::artifact_requests::Reroll(ArtifactsProfile.Get());
  task->Process = [this](const std::vector<std::int32_t>&) {
    ArtifactsNotifier->Notify<ArtifactsEvents::SequenceUpdated>(false);
    return true;
  };
  // A refusal rerolled nothing: the souls come back and the offer may be rerolled again.
  task->AddErrorHandler(net::RequestTask::ErrorHandler::Closure(
      this, [this, offer, souls, cost](const model::NetworkingException& error) {
        // Errors the game cannot go on from are left alone: nothing is given back for them.
        if (!net::GoesOnFrom(error)) return;
        ArtifactsProfile->Restore(offer.sequence, offer.canReroll);
        GiveBack({config::LootData::Make(souls, Quad(cost))});
        ArtifactsNotifier->Notify<ArtifactsEvents::SequenceUpdated>(false);
      }));
  net::GoOnWhenRefused(*task, *RequestController, *NetworkingNotifier);
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
}

void ArtifactsController::RequestSequence() {
  auto task = net::artifact_requests::RequestSequence(ArtifactsProfile.Get());
  task->Process = [this](const std::vector<std::int32_t>&) {
    // Passes true, whereas a purchase or reroll announces its new sequence with false.
    ArtifactsNotifier->Notify<ArtifactsEvents::SequenceUpdated>(true);
    return true;
  };
  // The offer is stored only from the answer: a read the server turns down is told, and the offer stands.
  net::GoOnWhenRefused(*task, *RequestController, *NetworkingNotifier);
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Queued);
}

// Removes every artifact that is not hidden; hidden ones stay owned. Refund, owned artifacts and
// offer are all taken before the removal, since afterwards the profile no longer holds them.
void ArtifactsController::ResetArtifacts() {
  std::vector<std::int32_t> visible;
  for (const auto& entry : ArtifactsConfig->GetAllArtifacts()) {
    if (!entry->IsHidden) visible.push_back(entry->ID);
  }
  const auto refund = model::artifact_price::CalculateRefund(*ArtifactsConfig, ArtifactsProfile->Artifacts());
  const std::vector<model::ArtifactData> owned(ArtifactsProfile->Artifacts().begin(),
                                               ArtifactsProfile->Artifacts().end());
  const Offer offer{ArtifactsProfile->Sequence(), ArtifactsProfile->CanReroll()};
  ArtifactsProfile->Remove(visible);
  std::vector<config::LootData> loot;
  for (const auto& [currency, amount] : refund) {
    // Currencies with nothing to refund are left out, so neither the issue nor a later take-back
    // handles empty amounts.
    if (amount > 0) loot.push_back(config::LootData::Make(currency, Quad(amount)));
  }
  if (!loot.empty() && LootController) LootController->Issue(loot, model::LootIssueSource::Artifacts);
  auto task = net::artifact_requests::Reset();
  // A refusal reset nothing: the artifacts stand as they were and the refund, issued at the tap under
  // the request's spinner, is taken back.
  task->AddErrorHandler(net::RequestTask::ErrorHandler::Closure(
      this, [this, owned, offer, loot](const model::NetworkingException& error) {
        if (!net::GoesOnFrom(error)) return;
        for (const config::LootData& each : loot)
          LootHelper->Spend(config::LootConfigExtensions::Type(*LootConfig, each.Id()), each.Count(),
                            each.Id());
        // Two different restores: this one brings back the artifacts, the next the offer.
        // Listeners are told only after both, so they read the complete old state.
        ArtifactsProfile->Restore(owned);
        ArtifactsProfile->Restore(offer.sequence, offer.canReroll);
        ArtifactsNotifier->Notify<ArtifactsEvents::ArtifactChanged>(0, ArtifactEffectType::Undefined);
      }));
  net::GoOnWhenRefused(*task, *RequestController, *NetworkingNotifier);
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  // Sent without waiting for the answer, as the artifacts are already gone locally. The change
  // concerns no single artifact, hence the Undefined type. A refusal sends the same notice again
  // after restoring.
  ArtifactsNotifier->Notify<ArtifactsEvents::ArtifactChanged>(0, ArtifactEffectType::Undefined);
}

void ArtifactsController::GiveBack(const std::vector<config::LootData>& loot) {
  if (LootController) LootController->Issue(loot, model::LootIssueSource::Default);
}

// Takes a loot id, not an artifact id, and looks up the entry by it. The artifact is created at
// cost 0 with no request to the server; one already owned is left as it is.
void ArtifactsController::IssueLocal(std::int32_t lootId) {
  auto entry = ArtifactsConfig->FindArtifactEntryByLootID(lootId);
  if (!entry || !entry->IsEnabled || ArtifactsProfile->Item(entry->ID)) return;
  ArtifactsProfile->Create(entry->ID, 0);
  ArtifactsNotifier->Notify<ArtifactsEvents::ArtifactCreated>(entry->ID);
  ArtifactsNotifier->Notify<ArtifactsEvents::ArtifactChanged>(entry->ID, entry->EffectType);
}

// Works only on hidden artifacts, the ones ResetArtifacts leaves in place, and sends no request.
void ArtifactsController::RemoveLocal(std::int32_t artifactId) {
  auto entry = ArtifactsConfig->GetArtifactEntry(artifactId);
  if (!entry || !entry->IsEnabled || !entry->IsHidden || !ArtifactsProfile->Item(artifactId)) return;
  ArtifactsProfile->Remove(std::vector<std::int32_t>{artifactId});
  ArtifactsNotifier->Notify<ArtifactsEvents::ArtifactChanged>(entry->ID, entry->EffectType);
}

// Pending upgrades are discarded, not sent. The wait is stopped as well, so it cannot fire later
// and flush upgrades gathered after the stop.
void ArtifactsController::OnGameStopped(model::StopArgs) {
  _upgrades.clear();
  if (_flushRoutine && RoutineExecutor) RoutineExecutor->StopRoutine(_flushRoutine);
  _flushRoutine.reset();
}

}  // namespace orvik::core
