/*
 * Turns an amount of loot into a write to a profile store or an event, and returns a record of the
 * count, the stock before and the stock after. IssueLoot filters the amount and then hands it to
 * the Issue of the kind. The kinds kept in the loot profile share one path: read the stock,
 * truncate and cap the sum, keep the old stock if that is larger, write it, and report the
 * difference. Gold goes to its own profile with no cap applied here. Whole heroes are turned into
 * shards through the shard factory they derive from, and artifacts only raise an event.
 */
#include "core/loot/loot_factories.h"

#include <fmt/format.h>

#include "config/heroes/heroes_config.h"
#include "config/loot/loot_config.h"
#include "generic/debug/debug.h"
#include "generic/numbers/quad_math.h"
#include "model/bank/bank_helper.h"
#include "model/events/artifacts_events.h"
#include "model/events/currency_events.h"
#include "model/events/heroes_events.h"
#include "model/gameplay/constants.h"
#include "model/heroes/heroes_profile_interface.h"

namespace orvik::core {

using config::LootType;
using generic::Quad;

namespace {

// Built on the first call and shared after that, so the cap is converted to a Quad once.
const Quad& Billion() {
  static const Quad value(model::constants::MaxLootThreshold);
  return value;
}

// Stores hold whole units, so a fraction in an amount is dropped before the write.
Quad Whole(Quad value) { return Quad::Truncate(value); }

model::LootIssuedData Record(const LootEntryPtr& entry, Quad count, Quad before, Quad after) {
  return model::LootIssuedData(entry, count, before, after);
}

}  // namespace

// Guard in front of the virtual Issue: a caller that goes to Issue directly skips both checks.
// Negative amounts stop here for every kind, and zero goes on only where ProcessZeroValues is
// true, as it is for gold.
IssueResult LootFactory::IssueLoot(const config::LootData& data, const LootEntryPtr& entry,
                                   model::LootIssueSource source, model::LootStorageType storage) {
  if (data.Count() < Quad::Zero) return std::nullopt;
  if (data.Count() == Quad::Zero && !ProcessZeroValues()) return std::nullopt;
  return Issue(data, entry, source, storage);
}

// The record carries what was really added, not what was asked. With a cap of 100, a stock of 95
// and an amount of 10, the total is 100 and the record says 5. At the cap a record still comes
// back, with a count of zero.
IssueResult ClassicLootFactory::Issue(const config::LootData& data, const LootEntryPtr& entry,
                                      model::LootIssueSource, model::LootStorageType storage) {
  const Quad before = LootProfile->Count(data.Id(), storage);
  Quad total = Whole(Quad::Min(before + data.Count(), Billion()));
  // A stock already above the cap is kept: issuing never takes loot away.
  if (total < before) total = before;
  LootProfile->Set(data.Id(), total, storage);
  return Record(entry, total - before, before, total);
}

// Stock is kept under the entry's ID. A sum below zero is raised to zero, so a stock of -5 with 3
// added becomes 0 and the record counts 5.
IssueResult ExpandablesFactory::Issue(const config::LootData& data, const LootEntryPtr& entry,
                                      model::LootIssueSource, model::LootStorageType storage) {
  const std::int32_t id = entry->ID();
  const Quad before = LootProfile->Count(id, storage);
  const Quad sum = before + data.Count();
  Quad total = sum < Quad::Zero ? Quad::Zero : Whole(Quad::Min(sum, Billion()));
  // Keeps a positive stock that the cap or the truncation would lower; a negative one may only
  // rise to zero or more.
  if (total < before && before > Quad::Zero) total = before;
  LootProfile->Set(id, total, storage);
  // The write above is done even when nothing was added; only the record is withheld.
  if (total - before <= Quad::Zero) return std::nullopt;
  return Record(entry, total - before, before, total);
}

// Both soul kinds share a cap of their own, the other currencies take the general one.
Quad StoredOnLootCurrencyFactory::Threshold() const {
  if (_type == LootType::Soul || _type == LootType::InactiveSoul) {
    return Quad(model::constants::MaxSoulThreshold);
  }
  return Billion();
}

// The factory's own _type picks the event, while the parameter only sets the flag of SoulsChanged,
// which is true for Soul and false for InactiveSoul. Kinds not listed raise nothing.
void StoredOnLootCurrencyFactory::NotifyCurrencyChanged(LootType type) {
  if (!CurrencyNotifier) return;
  using E = model::CurrencyEvents;
  switch (_type) {
    case LootType::GildPoint:
      CurrencyNotifier->Notify<E::GildPointsChanged>();
      break;
    case LootType::GreenShard:
      CurrencyNotifier->Notify<E::GreenShardsChanged>();
      break;
    case LootType::Heart:
      CurrencyNotifier->Notify<E::HeartsChanged>();
      break;
    case LootType::Bottle:
      CurrencyNotifier->Notify<E::MagicBottlesChanged>();
      break;
    case LootType::Soul:
    case LootType::InactiveSoul:
      CurrencyNotifier->Notify<E::SoulsChanged>(type == LootType::Soul);
      break;
    case LootType::VoidShard:
      CurrencyNotifier->Notify<E::VoidShardsChanged>();
      break;
    case LootType::Tomato:
      CurrencyNotifier->Notify<E::TomatosChanged>();
      break;
    case LootType::InappTicket:
      CurrencyNotifier->Notify<E::InappTicketsChanged>();
      break;
    case LootType::Doubloon:
      CurrencyNotifier->Notify<E::DoubloonChanged>();
      break;
    default:
      break;
  }
}

// The changed event goes out after the write, so listeners that read the profile find the new
// stock. It is raised even when a full store took nothing, in which case the result is empty.
IssueResult StoredOnLootCurrencyFactory::Issue(const config::LootData& data, const LootEntryPtr& entry,
                                               model::LootIssueSource, model::LootStorageType storage) {
  const std::int32_t id = entry->ID();
  const Quad before = LootProfile->Count(id, storage);
  const Quad sum = data.Count() + before;
  Quad stored = Whole(Quad::Min(sum, Threshold()));
  if (stored < before) stored = before;
  LootProfile->Set(id, stored, storage);
  // The record tells what was stored, so a capped store is not shown more than it holds.
  const Quad delta = stored - before;
  IssueResult record;
  if (delta > Quad::Zero) record = Record(entry, delta, before, stored);
  NotifyCurrencyChanged(entry->Type());
  // Hearts have a second event that carries the amount gained; it uses the capped delta and is
  // left out when nothing was added.
  if (delta > Quad::Zero && _type == LootType::Heart && CurrencyNotifier) {
    CurrencyNotifier->Notify<model::CurrencyEvents::HeartsEarned>(delta);
  }
  return record;
}

// The storage type is ignored: gold is read and written in the default storage.
IssueResult GoldFactory::Issue(const config::LootData& data, const LootEntryPtr& entry,
                               model::LootIssueSource, model::LootStorageType) {
  return Issue(entry, data.Count());
}

// This overload can be called without passing through IssueLoot, so it checks for negative amounts
// itself. Kinds other than the two gold ones give no record.
IssueResult GoldFactory::Issue(const LootEntryPtr& entry, Quad amount) {
  if (amount < Quad::Zero) return std::nullopt;
  if (entry->Type() == LootType::LeveledGold) {
    // The inner lookup gives the ID of the plain gold entry and the outer one gives the entry
    // itself. Levelled gold is therefore stored and recorded as plain gold.
    auto gold = LootConfig ? (*LootConfig)[(*LootConfig)[LootType::Gold]] : nullptr;
    if (!gold) return std::nullopt;
    return IssueLeveledGold(gold, amount);
  }
  if (entry->Type() == LootType::Gold) return IssueGold(entry, amount);
  return std::nullopt;
}

IssueResult GoldFactory::IssueGold(const LootEntryPtr& entry, Quad amount) {
  const Quad before = GoldProfile->Count(entry->ID(), model::LootStorageType::Default);
  GoldProfile->Set(entry->ID(), before + amount, model::LootStorageType::Default);
  // The stock is read back from the profile, so the record shows what it holds after the write;
  // the count stays the amount that was asked.
  const Quad after = GoldProfile->Count(entry->ID(), model::LootStorageType::Default);
  if (CurrencyNotifier) {
    CurrencyNotifier->Notify<model::CurrencyEvents::GoldEarned>(amount);
    CurrencyNotifier->Notify<model::CurrencyEvents::GoldChanged>();
  }
  return Record(entry, amount, before, after);
}

IssueResult GoldFactory::IssueLeveledGold(const LootEntryPtr& entry, Quad amount) {
  // Without the bank's worth of a reward nothing is issued, rather than gold of a wrong size.
  if (!BankHelper) return std::nullopt;
  // The amount here is the size of a reward, not gold; the bank helper takes it as an integer and
  // returns the gold to issue.
  return IssueGold(entry, BankHelper->GetGoldValueForReward(generic::ClampToLong(amount)));
}

// The config lookup finds the hero that the shards belong to, whose ID the event needs. The shards
// themselves are stored under the loot entry's ID, so the two IDs must not be mixed up.
IssueResult HeroShardsFactory::Issue(const config::LootData& data, const LootEntryPtr& entry,
                                     model::LootIssueSource, model::LootStorageType storage) {
  auto hero = HeroesConfig ? HeroesConfig->GetHeroEntryByLootID(data.Id(), entry->Type()) : nullptr;
  if (!hero) {
    generic::debug::LogError(
        fmt::format("Can not issue hero shard loot with ID={} - can not find it in HeroesConfig", data.Id()));
    return std::nullopt;
  }
  if (hero->TotalShardsCount == 0) {
    generic::debug::LogError(
        fmt::format("Can not issue ALL hero loot with ID={} - total shards count is zero", data.Id()));
    return std::nullopt;
  }
  return IssueShards(entry, hero->ID, data.Count(), storage);
}

IssueResult HeroShardsFactory::IssueShards(const LootEntryPtr& entry, std::int32_t heroId, Quad count,
                                           model::LootStorageType storage) {
  const Quad before = LootProfile->Count(entry->ID(), storage);
  Quad total = Whole(Quad::Min(before + count, Quad(Threshold)));
  // A stock already above the cap is kept: issuing never takes shards away.
  if (total < before) total = before;
  const Quad delta = total - before;
  // Leaves before the write and the event, so a stock at its cap causes no false change notice.
  if (delta == Quad::Zero) return std::nullopt;
  LootProfile->Set(entry->ID(), total, storage);
  if (HeroesNotifier) HeroesNotifier->Notify<model::HeroesEvents::HeroShardsChanged>(heroId);
  return Record(entry, delta, before, total);
}

// Splits copies into an unlock and shards. For a hero of 50 shards, two copies give 100 shards if
// the player has the hero. If not, three copies raise the unlock event once and the other two give
// 100 shards, and the record returned is then the one for the shards.
IssueResult HeroesFactory::Issue(const config::LootData& data, const LootEntryPtr& entry,
                                 model::LootIssueSource, model::LootStorageType storage) {
  auto hero = HeroesConfig ? HeroesConfig->GetHeroEntryByLootID(data.Id(), entry->Type()) : nullptr;
  if (!hero) {
    generic::debug::LogError(
        fmt::format("Can not issue hero shard loot with ID={} - can not find it in HeroesConfig", data.Id()));
    return std::nullopt;
  }
  const Quad shards(static_cast<std::int64_t>(hero->TotalShardsCount));
  // Presence has to be read before HeroLootIssued is raised, since a listener may unlock the hero
  // on that event and the first copy would then count as a duplicate.
  if (HeroesProfile && HeroesProfile->IsHeroPresent(hero->ID)) {
    return IssueShards(*hero, shards * data.Count(), true, storage);
  }
  if (HeroesNotifier) HeroesNotifier->Notify<model::HeroesEvents::HeroLootIssued>(hero->ID);
  if (data.Count() <= Quad::One) return Record(entry, Quad::One, Quad::Zero, Quad::One);
  if (hero->TotalShardsCount == 0) {
    generic::debug::LogWarning(
        fmt::format("Can not issue ALL hero loot with ID={} - total shards count is zero", data.Id()));
    return std::nullopt;
  }
  return IssueShards(*hero, shards * (data.Count() - Quad::One), false, storage);
}

// Finds the loot entry of the hero's shards and passes the count on. The presence flag is used
// only in the warning text.
IssueResult HeroesFactory::IssueShards(const config::HeroConfigEntry& hero, Quad count, bool isHeroWasPresent,
                                       model::LootStorageType storage) {
  if (hero.TotalShardsCount == 0) {
    generic::debug::LogWarning(fmt::format(
        "Can not issue hero loot with ID={} - hero already unlocked={} and total shards count is zero",
        hero.ID, isHeroWasPresent ? "True" : "False"));
    return std::nullopt;
  }
  auto shardEntry = LootConfig ? (*LootConfig)[hero.ShardLootID] : nullptr;
  if (!shardEntry) {
    generic::debug::LogError(fmt::format("Shards entry {} is null for hero {}", hero.ShardLootID, hero.ID));
    return std::nullopt;
  }
  // Resolves to the base class overload, which the using declaration in the class keeps visible;
  // without it the overload declared here would hide it.
  return IssueShards(shardEntry, hero.ID, count, storage);
}

// The amount is not read: one call stands for one artifact, recorded as going from 0 to 1, and no
// profile is written here.
IssueResult ArtifactsFactory::Issue(const config::LootData&, const LootEntryPtr& entry,
                                    model::LootIssueSource, model::LootStorageType) {
  if (ArtifactsNotifier) ArtifactsNotifier->Notify<model::ArtifactsEvents::IssueLocal>(entry->ID());
  return Record(entry, Quad::One, Quad::Zero, Quad::One);
}

}  // namespace orvik::core
