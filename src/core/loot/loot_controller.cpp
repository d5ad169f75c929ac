/*
 * Routes loot into the player's profiles and keeps the pending-loot mark in step with the server.
 * An issued amount goes from its config entry to the factory of the entry's kind, and that factory
 * does the storing. Server corrections, warps and rituals skip the factories and write to the
 * profiles directly. The factories exist from construction but get their dependencies in
 * OnInjected, so nothing can be issued before it has run. From then on a routine polls the
 * profiles each frame and turns their change marks into one event.
 */
#include "core/loot/loot_controller.h"

#include "config/loot/loot_config.h"
#include "config/loot/pack_formats.h"
#include "core/loot/loot_generation.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/steps.h"
#include "model/events/loot_events.h"
#include "model/events/networking_events.h"
#include "model/events/validation_events.h"
#include "model/heroes/dark_ritual_data.h"
#include "model/loot/loot_aggregator.h"
#include "model/save/warp_data.h"

namespace orvik::core {

using config::LootType;
using generic::Quad;
using model::LootStorageType;

// Only the kinds are bound here, because the dependencies are not yet injected. A kind left out of
// this table cannot be issued: its lookup gives null and Issue returns no record.
LootController::LootController() {
  _factories[LootType::Gold] = std::make_unique<GoldFactory>();
  _factories[LootType::LeveledGold] = std::make_unique<GoldFactory>();
  for (LootType type :
       {LootType::Bottle, LootType::Soul, LootType::InactiveSoul, LootType::GreenShard, LootType::GildPoint,
        LootType::Heart, LootType::VoidShard, LootType::InappTicket, LootType::Doubloon, LootType::Tomato}) {
    _factories[type] = std::make_unique<StoredOnLootCurrencyFactory>(type);
  }
  _factories[LootType::Expendable] = std::make_unique<ExpandablesFactory>();
  _factories[LootType::Artifact] = std::make_unique<ArtifactsFactory>();
  _factories[LootType::HeroShard] = std::make_unique<HeroShardsFactory>();
  _factories[LootType::Hero] = std::make_unique<HeroesFactory>();
  for (LootType type : {LootType::GildPointHidden, LootType::RarityPointHidden, LootType::Trash,
                        LootType::PlayerReward, LootType::Unit, LootType::ClanReward, LootType::Chest,
                        LootType::Rune, LootType::SiegeGun, LootType::SiegeBossSummon, LootType::Tower,
                        LootType::RoyalHuntBossSummon, LootType::LabyrinthBossSummon}) {
    _factories[type] = std::make_unique<ClassicLootFactory>();
  }
}

// The factories are not container objects, so the controller hands its own dependencies on to them
// as plain pointers. A new factory class needs its own branch here, or its fields stay unset.
void LootController::OnInjected() {
  for (auto& [type, factory] : _factories) {
    if (auto* f = dynamic_cast<ClassicLootFactory*>(factory.get())) f->LootProfile = LootProfile.Get();
    if (auto* f = dynamic_cast<ExpandablesFactory*>(factory.get())) f->LootProfile = LootProfile.Get();
    if (auto* f = dynamic_cast<StoredOnLootCurrencyFactory*>(factory.get())) {
      f->LootProfile = LootProfile.Get();
      f->CurrencyNotifier = CurrencyNotifier.Get();
    }
    if (auto* f = dynamic_cast<GoldFactory*>(factory.get())) {
      f->LootConfig = LootConfig.Get();
      f->GoldProfile = GoldProfile.Get();
      f->BankHelper = BankHelper.Get();
      f->CurrencyNotifier = CurrencyNotifier.Get();
    }
    if (auto* f = dynamic_cast<HeroShardsFactory*>(factory.get())) {
      f->HeroesNotifier = HeroesNotifier.Get();
      f->HeroesConfig = HeroesConfig.Get();
      f->LootProfile = LootProfile.Get();
    }
    if (auto* f = dynamic_cast<HeroesFactory*>(factory.get())) {
      f->HeroesProfile = HeroesProfile.Get();
      f->LootConfig = LootConfig.Get();
    }
    if (auto* f = dynamic_cast<ArtifactsFactory*>(factory.get()))
      f->ArtifactsNotifier = ArtifactsNotifier.Get();
  }
  // Subscribing comes after the factories are filled, since a pending-loot event issues through
  // them.
  Please(true);
  // Stopping first keeps a single watch running even if injection happens again.
  StopWatch();
  if (RoutineExecutor) _watch = RoutineExecutor->StartRoutine(WatchChanges());
}

// The subscriptions and the routine both call back into this object, so both must end with it.
void LootController::OnDispose() {
  Please(false);
  StopWatch();
}

// One list serves both directions, so a handler added here is also removed on disposal. Each
// notifier is optional, and a missing one just leaves its events unheard.
void LootController::Please(bool subscribe) {
  if (LootNotifier)
    LootNotifier->Please<model::LootEvents::PendingLootCollected>(
        subscribe, this, &LootController::OnPendingLootCollectedEvent);
  if (NetworkingNotifier) {
    NetworkingNotifier->Please<model::NetworkingEvents::DarkRitualOccured>(subscribe, this,
                                                                           &LootController::OnDarkRitual);
    NetworkingNotifier->Please<model::NetworkingEvents::TimeWarped>(subscribe, this,
                                                                    &LootController::OnTimeWarped);
  }
  if (ValidationNotifier) {
    ValidationNotifier->Please<model::ValidationEvents::LootUpdate>(subscribe, this,
                                                                    &LootController::OnLootUpdateEvent);
    ValidationNotifier->Please<model::ValidationEvents::LootDelted>(subscribe, this,
                                                                    &LootController::OnLootDeltaEvent);
  }
}

void LootController::StopWatch() {
  if (_watch && RoutineExecutor) RoutineExecutor->StopRoutine(_watch);
  _watch.reset();
}

// The loop has no exit of its own: StopWatch ends it. The check comes before the yield, so the
// first step already looks for changes.
generic::Steps LootController::WatchChanges() {
  while (true) {
    CheckChanges();
    co_yield generic::NextFrame();
  }
}

void LootController::OnTimeWarped(std::shared_ptr<const model::WarpData> warp) {
  if (!warp) return;
  // The old mark has to be read before Restore overwrites it, or the comparison at the end would
  // never see a change.
  const bool wasPending = LootProfile && LootProfile->HasPendingLoot();
  // The warp carries the server's own pending mark, so a local drop no longer waits for
  // confirmation.
  _dropAwaitingServer = false;
  if (LootProfile) LootProfile->Restore(warp->HasPendingLoot);
  if (GoldProfile) GoldProfile->Restore(warp->GoldData.Gold, (*LootConfig)[LootType::Gold]);
  // The souls that the warp left inactive are the server's count, not an addition to ours.
  const std::int32_t inactiveSouls = (*LootConfig)[LootType::InactiveSoul];
  if (LootProfile && (*LootConfig)[inactiveSouls])
    LootProfile->Set(inactiveSouls, Quad(warp->InactiveSouls), LootStorageType::Default);
  if (LootProfile && wasPending != warp->HasPendingLoot) NotifyPendingChanged();
}

void LootController::OnDarkRitual(std::shared_ptr<const model::DarkRitualData> data) {
  if (!data || !GoldProfile) return;
  GoldProfile->Restore(Quad(data->Gold), (*LootConfig)[LootType::Gold]);
}

// The map keeps ownership of the factory. Using find leaves the table unchanged for an unbound
// kind, and callers must check for null.
LootFactory* LootController::operator[](LootType type) const {
  auto found = _factories.find(type);
  return found == _factories.end() ? nullptr : found->second.get();
}

IssueResult LootController::Issue(const config::LootData& loot, model::LootIssueSource source,
                                  LootStorageType storage) {
  auto entry = (*LootConfig)[loot.Id()];
  if (!entry) return std::nullopt;
  LootFactory* factory = (*this)[entry->Type()];
  if (!factory) return std::nullopt;
  IssueResult record = factory->IssueLoot(loot, entry, source, storage);
  if (record) record->Packed = true;
  return record;
}

// Records keep the order and number of the input, failures included: three amounts with an unknown
// second item give three records, the second one empty. The packs are only attached to the result
// and are not opened here.
model::IssuedLootCollection LootController::Issue(std::span<const config::LootData> loot,
                                                  model::LootIssueSource source,
                                                  std::optional<config::PackFormats> packs) {
  std::vector<IssueResult> records;
  records.reserve(loot.size());
  for (const auto& each : loot) records.push_back(Issue(each, source, LootStorageType::Default));
  return model::IssuedLootCollection(std::move(records), source, std::move(packs));
}

model::IssuedLootCollection LootController::Issue(const config::PackFormats& packs,
                                                  model::LootIssueSource source) {
  if (packs.Count() == 0 || packs.IsRandom()) return model::IssuedLootCollection({}, source);
  // The values are unrolled into single formats: elements A with value 2 and B with value 1 become
  // A, A, B. A value of zero or less adds nothing.
  std::vector<config::LootFormat> formats;
  for (const auto& element : packs) {
    for (std::int32_t i = 0; i < element.Value; ++i) formats.push_back(element.LootFormat);
  }
  model::LootDraw draw(0, 0);
  auto issue = [&](const config::LootData& data) { return Issue(data, source, LootStorageType::Default); };
  // The count is read when the generator asks for it, not captured beforehand, so it reflects the
  // profile at that moment.
  auto stored = [&](std::int32_t id) { return LootProfile->Count(id, LootStorageType::Default); };
  return model::IssuedLootCollection(GenerateAndIssue(*LootConfig, formats, draw, issue, stored), source,
                                     packs);
}

void LootController::NotifyPendingChanged() {
  if (LootNotifier) LootNotifier->Notify<model::LootEvents::PendingLootChanged>();
}

// While loot is already pending, another drop changes nothing and sends no event. Otherwise the
// mark is set at once, ahead of the server's reply.
void LootController::OnMobKilled(bool mobHasLoot) {
  if (LootProfile->HasPendingLoot() || !mobHasLoot) return;
  LootProfile->Restore(true);
  _dropAwaitingServer = true;
  NotifyPendingChanged();
}

// For example, a drop sets the waiting flag, and a "not pending" reply is then ignored. A
// "pending" reply clears the flag, and after it a "not pending" reply is believed again.
void LootController::OnPendingLootStatus(bool pending) {
  // Kills reach the server in batches, and the reply to one sent before the drop still has none.
  if (!pending && _dropAwaitingServer) return;
  if (pending) _dropAwaitingServer = false;
  const bool was = LootProfile->HasPendingLoot();
  LootProfile->Restore(pending);
  if (was != pending) NotifyPendingChanged();
}

// The loot is stored before the mark is cleared and the event sent, so listeners find the new
// amounts in place. The event goes out even for an empty list.
void LootController::OnPendingLootCollected(std::span<const config::LootData> loot) {
  for (const auto& each : loot) Issue(each, model::LootIssueSource::PendingLoot, LootStorageType::Default);
  // The collection was sent after every kill, so its answer is the server's whole word.
  _dropAwaitingServer = false;
  LootProfile->Restore(false);
  NotifyPendingChanged();
}

// Amounts replace what is held: with 5 held, an update of 3 leaves 3. If an id appears twice, the
// last amount wins.
void LootController::OnLootUpdate(std::span<const config::LootData> loot) {
  for (const auto& each : loot) LootProfile->Set(each.Id(), each.Count(), LootStorageType::Default);
}

// Amounts are added to what is held: with 5 held, a delta of -2 leaves 3. The count is read anew
// for each entry, so repeated ids add up.
void LootController::OnLootDelta(std::span<const config::LootData> loot) {
  for (const auto& each : loot) {
    const Quad current = LootProfile->Count(each.Id(), LootStorageType::Default);
    LootProfile->Set(each.Id(), current + each.Count(), LootStorageType::Default);
  }
}

// The call stands on the left of each "or" so that it runs even when a change is already known.
// The other way round, a gold change would skip the loot profile, whose mark would then raise a
// second event a frame later.
void LootController::CheckChanges() {
  bool changed = false;
  if (GoldProfile) changed = GoldProfile->CheckChanges() || changed;
  if (LootProfile) changed = LootProfile->CheckChanges() || changed;
  if (changed && LootNotifier) LootNotifier->Notify<model::LootEvents::SomeLootChanged>();
}

}  // namespace orvik::core
